#!/bin/sh
# Runs every benchmark program of a release build and prints its figures.
set -eu
build=${1:-build}
for b in $(find "$build/bench" -type f -executable -name 'bench_*' | sort); do
    echo "== $b"
    "$b" --benchmark_min_time=0.2
done
for s in $(find bench -name '*.sh' -type f | sort); do
    echo "== $s"
    sh "$s" "$build"
done
