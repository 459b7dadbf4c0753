#!/bin/sh
# dosbox-run.sh - runs DOS programs in DOSBox without a window and tells
# whether they ran to their end.
#
#   dosbox-run.sh -w WORKDIR [-t SECONDS] [-C CYCLES] [-f FILE]... [-c COMMAND]...
#                 [-l LOG]
#
# WORKDIR is made afresh; its folder c/ becomes drive C: and receives the
# FILEs.  The COMMANDs become the batch file RUN.BAT, which ends by writing
# the marker END.TXT.  DOSBox itself always exits with status 0 and hangs
# on a fault, so the run is killed after SECONDS (default 120) and counts as
# failed unless the marker is there.  With -l, LOG (a check log written by
# a test program, see dostest.h) is printed and must hold an "end:" line
# and no "not ok" line.  CYCLES is DOSBox's emulated speed (default max:
# as fast as this machine goes; "fixed N" for measurements).
set -eu

work="" limit=120 cycles=max log="" files="" commands=""
nl='
'
while getopts "w:t:C:f:c:l:" opt; do
    case $opt in
    w) work=$OPTARG ;;
    t) limit=$OPTARG ;;
    C) cycles=$OPTARG ;;
    f) files="$files$OPTARG$nl" ;;
    c) commands="$commands$OPTARG$nl" ;;
    l) log=$OPTARG ;;
    *) echo "usage: $0 -w WORKDIR [-t SECONDS] [-C CYCLES] [-f FILE]... [-c COMMAND]... [-l LOG]" >&2
       exit 2 ;;
    esac
done
[ -n "$work" ] || { echo "$0: -w WORKDIR is needed" >&2; exit 2; }
command -v dosbox >/dev/null || { echo "$0: dosbox is not installed" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/c" "$work/home"
work=$(cd "$work" && pwd)
printf '%s' "$files" | while IFS= read -r f; do cp "$f" "$work/c/"; done

# DOS text files end their lines with CR LF.
{
    echo "@echo off"
    printf '%s' "$commands"
    echo "echo end> END.TXT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"

cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=4
[cpu]
core=normal
cputype=386
cycles=$cycles
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
@echo off
mount c "$work/c"
c:
call RUN.BAT
exit
CONF

# A private HOME: DOSBox would otherwise read and write its configuration
# in the user's.
status=0
HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    timeout -k 5 "$limit" dosbox -conf "$work/dosbox.conf" > "$work/dosbox.log" 2>&1 || status=$?
if [ ! -f "$work/c/END.TXT" ]; then
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        echo "DOSBox was stopped after $limit s: a program hung or did not end"
    else
        echo "DOSBox ended (status $status) before the batch reached its end"
    fi
    [ -z "$log" ] || [ ! -f "$work/c/$log" ] || { echo "--- $log"; cat "$work/c/$log"; }
    echo "--- DOSBox output"
    tail -n 20 "$work/dosbox.log"
    exit 1
fi
if [ -n "$log" ]; then
    if [ ! -f "$work/c/$log" ]; then
        echo "the program wrote no $log"
        exit 1
    fi
    tr -d '\r' < "$work/c/$log"
    if grep -q '^not ok' "$work/c/$log"; then exit 1; fi
    grep -q '^end:' "$work/c/$log" || { echo "$log has no end line"; exit 1; }
fi
exit 0
