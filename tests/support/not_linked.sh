#!/bin/sh
# not_linked.sh NM PROGRAM SYMBOL... - the program defines none of the symbols: a program
# that does not use a part of the library carries none of that part's code.
set -eu
nm=$1
program=$2
shift 2
found=0
for symbol in "$@"; do
    if "$nm" --defined-only "$program" | awk '{ print $NF }' | grep -qx "$symbol"; then
        echo "$program carries $symbol"
        found=1
    fi
done
[ "$found" = 0 ] && echo "$program carries none of: $*"
exit "$found"
