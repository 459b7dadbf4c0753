#!/bin/sh
# addch_instructions.sh BUILD - instructions per waddch under callgrind: the library's own
# waddch against the X/Open profile's, of a chtype with attributes and of a plain character
# (bench/xopen/addch_run.c).  Prints one line each, and the profile's as a share of the
# library's.  Needs valgrind; says so and ends when it is missing.
set -eu
build=${1:-build}
run=$build/bench/xopen/addch_run
if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed: no instruction counts"
    exit 0
fi
n=200000
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/$1" --toggle-collect=run \
        "$run" "$1" "$n" >/dev/null 2>&1
    # Both runs of `run` are counted: the warm one has n / 10 characters.
    awk -v n="$n" '/^(summary|totals):/ {print $2 / (n + n / 10); exit}' "$out/$1"
}
d=$(count default)
a=$(count attr)
p=$(count plain)
echo "waddch, library's own, a character:        $d instructions"
echo "waddch, X/Open profile, chtype with attrs: $a instructions ($(awk -v a="$a" -v d="$d" 'BEGIN {printf "%+.1f%%", (a / d - 1) * 100}'))"
echo "waddch, X/Open profile, plain chtype:      $p instructions ($(awk -v a="$p" -v d="$d" 'BEGIN {printf "%+.1f%%", (a / d - 1) * 100}'))"
