#!/bin/sh
# dos-demo.sh [DEMO.COM] - plays the demonstration program in DOSBox, in a
# window.  dos-demo.sh --check only says whether there is a display to open
# it on (make dos-demo asks first, before building anything).  When it ends (Escape at a prompt, or Ctrl-C), DOSBox waits for
# a key and closes.  DOSBOX_CYCLES sets the emulated processor's speed
# (default "fixed 20000", about a 386 at 33 MHz; "max" is as fast as this
# machine goes).
set -eu
if [ -z "${DISPLAY:-}" ]; then
    echo "$0: no display (DISPLAY is not set): DOSBox plays the demonstration in an X window." >&2
    echo "Run it where there is one, or see it headless: make test runs it under DOSBox" >&2
    echo "without a window (tests/dos)." >&2
    exit 1
fi
[ "${1:-}" = --check ] && exit 0
com=${1:-build/dos/DEMO.COM}
[ -f "$com" ] || { echo "$0: no $com (make dos-demo builds it)" >&2; exit 1; }
command -v dosbox >/dev/null || { echo "$0: dosbox is not installed" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/c" "$dir/home"
cp "$com" "$dir/c/DEMO.COM"
cat > "$dir/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=4
[cpu]
core=normal
cputype=386
cycles=${DOSBOX_CYCLES:-fixed 20000}
[mixer]
nosound=true
[autoexec]
@echo off
mount c "$dir/c" > NUL
c:
cls
DEMO.COM
pause
exit
CONF
# DOSBox keeps its own configuration in the home folder; give it a private
# one, keeping the X display's authority where it was.
XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority} HOME="$dir/home" dosbox -conf "$dir/dosbox.conf" \
    > "$dir/dosbox.log" 2>&1 || { cat "$dir/dosbox.log" >&2; exit 1; }
