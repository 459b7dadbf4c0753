#!/bin/sh
# freestanding-check.sh [SOURCE_DIR] - compiles the demonstration's own
# sources (main flow, scenes, tables, the shared generator, the entry point)
# as the 16-bit MS-DOS build does: freestanding, no exceptions, no RTTI, no
# C++ run-time.  Fails when they need anything beyond the window library,
# the platform operations (platform.h) and the C functions the DOS run-time
# gives; prints the objects' sizes.
set -eu
src=${1:-$(dirname "$0")/../..}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cxx=${CXX16:-g++}
flags="-m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
 -fno-asynchronous-unwind-tables -fno-pic -fno-pie -fno-stack-protector -fcf-protection=none
 -mno-mmx -mno-sse -std=c++20 -Wall -Wextra -Wpedantic -Werror -DTARNQUILL_NO_FLOAT -I$src/curses -I$src/port -I$src/port/shared"
mkdir "$out/lib" "$out/demo"
for f in "$src"/curses/*.cpp "$src"/port/shared/format.cpp; do
    # shellcheck disable=SC2086
    $cxx $flags -c "$f" -o "$out/lib/$(basename "$f" .cpp).o"
done
for f in demo.cpp tables.cpp rand.cpp main.cpp; do
    # shellcheck disable=SC2086
    $cxx $flags -c "$src/demo/$f" -o "$out/demo/$(basename "$f" .cpp).o"
done
allowed="malloc free exit strlen strcpy strncpy memset memcpy memmove memcmp"
defined=$(nm --defined-only "$out"/lib/*.o "$out"/demo/*.o | awk 'NF==3 {print $3}')
for sym in $(nm -u "$out"/demo/*.o | awk 'NF==2 {print $2}' | sort -u); do
    case "$sym" in plat_rand | plat_rand_reset) ;; plat_*) continue ;; esac
    case " $allowed " in *" $sym "*) continue ;; esac
    if printf '%s\n' "$defined" | grep -qx "$sym"; then continue; fi
    echo "the demonstration needs $sym, which neither the library, the platform nor the DOS run-time gives" >&2
    exit 1
done
size -t "$out"/demo/*.o | tail -n 1 | awk '{print "demonstration, 16-bit: text " $1 " data " $2 " bss " $3 " bytes"}'
