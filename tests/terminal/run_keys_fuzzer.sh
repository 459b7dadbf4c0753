#!/bin/sh
# run_keys_fuzzer.sh SOURCE_DIR BUILD_DIR [libFuzzer options...]
# Builds the key decoder's libFuzzer target with clang (-fsanitize=fuzzer with AddressSanitizer,
# leak checking included, and UndefinedBehaviorSanitizer) and runs it. Default: a fixed seed
# and a fixed number of runs, so that it is repeatable in the test suite; pass e.g.
# -max_total_time=600 for a long session. Exits 77 (skipped) when clang++ is not installed.
set -eu
src=$1
out=$2
shift 2
cxx=""
for c in clang++-14 clang++; do
    if command -v "$c" >/dev/null 2>&1; then cxx=$c; break; fi
done
if [ -z "$cxx" ]; then
    echo "clang++ not installed: libFuzzer run skipped" >&2
    exit 77
fi
mkdir -p "$out"
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$src/port/shared" -I"$src/tests/terminal" \
    "$src/tests/terminal/keys_fuzzer.cpp" "$src/port/shared/keydecode.cpp" \
    "$src/port/shared/pcmachine.cpp" \
    -o "$out/keys_fuzzer"
if [ $# -eq 0 ]; then
    rm -rf "$out/keys_corpus" # a fresh corpus: the same runs every time
    set -- -seed=1 -runs=60000 -max_len=256
fi
mkdir -p "$out/keys_corpus"
exec "$out/keys_fuzzer" "$@" "$out/keys_corpus"
