#!/bin/sh
# measure.sh BUILD - the Windows console port's figures under Wine: the size of the programs,
# the letters scene's cost per step and the processor time a prompt takes while it waits.
# Runs BUILD/windows/winbench.exe (built with the tests) in a pseudo-terminal, in a Wine
# prefix of its own that it removes afterwards. Says so and does nothing when the Windows
# programs or Wine are not there.
set -eu
build=${1:-build}
dir=$build/windows
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ ! -f "$dir/winbench.exe" ] || [ ! -x "$wine" ]; then
    echo "windows: no $dir/winbench.exe or no wine64; nothing measured"
    exit 0
fi
exec python3 "$(dirname "$0")/measure.py" "$dir" "$wine"
