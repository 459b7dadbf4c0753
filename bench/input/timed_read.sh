#!/bin/sh
# Prints how long a timed-out wgetch takes past its timeout and the
# processor time it uses while it waits, on the terminal port in a
# pseudo-terminal (bench/input/timed_read.cpp).
# Usage: bench/input/timed_read.sh BUILD_DIR   (a Release build with the benchmarks: make bench)
set -eu
build=${1:-build}
program="$build/bench/input/timed_read"
if [ ! -x "$program" ]; then
    echo "no $program: the terminal port is not built"
    exit 0
fi
"$program" 20
