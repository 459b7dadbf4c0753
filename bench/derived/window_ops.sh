#!/bin/sh
# Instructions each operation on pads, derived windows and cells takes (callgrind, inside
# op_run, divided by the calls), on the emulated screen: bench/derived/window_ops.cpp says
# what each one does.  waddch and a refresh at rest are there to compare with.
# Usage: bench/derived/window_ops.sh BUILD_DIR   (a Release build: make build)
set -eu
build=${1:-build}
program="$build/bench/derived/window_ops"
if ! command -v valgrind >/dev/null 2>&1; then
    echo "window_ops.sh: no valgrind (make bench installs it)"
    exit 0
fi
calls=1000
printf '%-20s %s\n' "operation" "instructions"
for op in waddch waddch_synced wrefresh_at_rest prefresh_at_rest prefresh_one_cell \
    prefresh_scrolled subwin_delwin derwin_delwin dupwin_delwin wresize copywin_10x40 \
    overwrite_25x80 wchgat_40 winsnstr_10 winchnstr_80 winnstr_80 wsyncup; do
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=op_run \
        "$program" "$op" "$calls" >/dev/null 2>&1
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    rm -f "$out"
    printf '%-20s %s\n' "$op" $((total / calls))
done
