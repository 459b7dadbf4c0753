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
python3 - "$dos/DEMO.map" "$size" <<'PY'
import re, sys
# Bytes of code and data in DEMO.COM per part, from the link map.
parts = {"library (curses/)": 0, "DOS port": 0, "run-time": 0, "demonstration": 0}
bss = 0
pending = None
started = False
for line in open(sys.argv[1]):
    # Before this line the map lists the sections the link threw away.
    if line.startswith("Linker script and memory map"):
        started = True
    if not started:
        continue
    m = re.match(r"^ (\.\S+)\s*$", line)
    if m:
        pending = m.group(1)
        continue
    m = re.match(r"^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)", line)
    if not m:
        pending = None
        continue
    name = m.group(1) or pending
    pending = None
    if not name or name.startswith((".comment", ".note", ".debug", ".eh_frame")):
        continue
    n = int(m.group(3), 16)
    src = m.group(4)
    if name.startswith(".bss"):
        bss += n
        continue
    if "dos_curses" in src:
        parts["library (curses/)"] += n
    elif "dos_port" in src:
        parts["DOS port"] += n
    elif "dos_rt" in src:
        parts["run-time"] += n
    elif src.endswith(".obj"):
        parts["demonstration"] += n
for k, v in parts.items():
    print("  %-20s %6d bytes" % (k, v))
print("  %-20s %6d bytes" % ("alignment padding", int(sys.argv[2]) - sum(parts.values())))
print("  %-20s %6d bytes (not in the file)" % ("BSS", bss))
PY

# What the mouse costs a program that uses it (MOUSE.COM links both halves).
if [ -f "$dos/MOUSE.map" ]; then
    python3 - "$dos/MOUSE.map" <<'PY'
import re, sys
parts = {"the library's mouse module": [0, 0], "the port's mouse (dosmouse.cpp)": [0, 0]}
pending, started = None, False
for line in open(sys.argv[1]):
    if line.startswith("Linker script and memory map"):
        started = True
    if not started:
        continue
    m = re.match(r"^ (\.\S+)\s*$", line)
    if m:
        pending = m.group(1)
        continue
    m = re.match(r"^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)", line)
    name, pending = (m.group(1) or pending) if m else None, None
    if not m or not name:
        continue
    src = m.group(4)
    part = ("the library's mouse module" if "dos_curses.a(mouse.cpp" in src else
            "the port's mouse (dosmouse.cpp)" if "dosmouse" in src else None)
    if part:
        parts[part][1 if name.startswith(".bss") else 0] += int(m.group(3), 16)
print("the mouse, in a program that uses it (none of it in DEMO.COM):")
for k, (file_bytes, bss) in parts.items():
    print("  %-32s %5d bytes, BSS %d" % (k, file_bytes, bss))
PY
fi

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
