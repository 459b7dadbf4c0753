#!/bin/sh
# measure.sh [BUILD] - the MS-DOS figures of the demonstration program:
# the size of DEMO.COM (goal: at most 20 KiB) and what each part of it
# takes, and the heap and stack that DEMOSTAT.COM (DEMO.COM with a hook that
# writes its figures at exit) used in two runs under DOSBox:
#   typeahead  x, y, Escape typed ahead: letters, sub-windows, map, ticker,
#              first prompt, credits (the run the tests check)
#   bounce     x, y, a, b, Escape: as above, then the bouncing characters
#              and the second prompt
# and the library's pace on the BIOS (LETTERS.COM: the letters scene and
# full redraws) at a fixed emulated speed of 20000 cycles a millisecond.
# Prints figures only; nothing here passes or fails.
set -eu
build=${1:-build}
root=$(cd "$(dirname "$0")/../.." && pwd)
dos=$build/dos
if [ ! -f "$dos/DEMO.COM" ] || [ ! -f "$dos/DEMOSTAT.COM" ]; then
    echo "no $dos/DEMO.COM: the MS-DOS programs are not built (needs g++ -m16)"
    exit 0
fi

size=$(wc -c < "$dos/DEMO.COM")
echo "DEMO.COM: $size bytes ($(( (size + 1023) / 1024 )) KiB; goal at most 20480 bytes)"
# What each part of it takes (from the link map), and what the mouse costs a program that
# uses it (MOUSE.COM links both halves; none of it is in DEMO.COM): the figures of
# tools/figures.py, which docs/dos.md shows.
python3 "$root/tools/figures.py" "$build" --show | grep '^dos\.' | sed 's/^/  /'

run() {
    name=$1
    shift
    work=$build/dos-measure/$name
    "$root/tests/dos/dosbox-run.sh" -w "$work" -t 120 -f "$dos/DEMOSTAT.COM" \
        -f "$dos/TYPEKEYS.COM" -c "TYPEKEYS $*" -c DEMOSTAT.COM > /dev/null ||
        { echo "$name run: DOSBox did not finish"; return; }
    if [ ! -f "$work/c/STATS.TXT" ]; then
        echo "$name run: no STATS.TXT"
        return
    fi
    echo "$name run (keys $*):"
    tr -d '\r' < "$work/c/STATS.TXT" | grep -v '^end:' | sed 's/^/  /'
}
run typeahead 2D78 1579 011B
run bounce 2D78 1579 1E61 3062 011B

work=$build/dos-measure/letters
if "$root/tests/dos/dosbox-run.sh" -w "$work" -t 120 -C "fixed 20000" -f "$dos/LETTERS.COM" \
    -c LETTERS.COM > /dev/null && [ -f "$work/c/BENCH.TXT" ]; then
    echo "library pace under DOSBox at 20000 cycles/ms:"
    tr -d '\r' < "$work/c/BENCH.TXT" | grep -v '^end:' | sed 's/^/  /'
else
    echo "letters run: DOSBox did not finish"
fi
