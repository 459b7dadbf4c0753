#!/bin/sh
# Instructions a waddstr of an 80-character line takes (callgrind, in write_lines, divided by
# the lines): the library's plain waddstr, the one of a program that links UTF-8 decoding
# with it off and on, and on for a line of French (accented letters decoded).
# Usage: bench/text/text_cost.sh BUILD_DIR   (a Release build with the benchmarks: make bench)
set -eu
build=${1:-build}
dir="$build/bench/text"
if ! command -v valgrind >/dev/null 2>&1; then
    echo "text_cost.sh: no valgrind (make bench installs it)"
    exit 0
fi
lines=1000
cost() { # program mode
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*write_lines*' \
        "$dir/$1" "$2" "$lines" >/dev/null 2>&1
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    rm -f "$out"
    echo $((total / lines))
}
printf '%-60s %s\n' "waddstr of an 80-character line" "instructions"
printf '%-60s %s\n' "plain (a program without use_utf8)" "$(cost text_cost_bytes off)"
printf '%-60s %s\n' "use_utf8 linked, decoding off" "$(cost text_cost_utf8 off)"
printf '%-60s %s\n' "decoding on, ASCII" "$(cost text_cost_utf8 on)"
printf '%-60s %s\n' "decoding on, French (80 characters, 92 bytes, 12 accented)" "$(cost text_cost_utf8 latin)"
