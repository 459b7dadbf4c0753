#!/bin/sh
# Compiles the window library as the 16-bit MS-DOS build does (freestanding,
# no exceptions, no RTTI, no C++ run-time) and prints the object sizes.  Fails
# when a module needs anything that target cannot give it.
set -eu
src=${1:-$(dirname "$0")/..}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cxx=${CXX16:-g++}
flags="-m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
 -fno-asynchronous-unwind-tables -fno-pic -fno-pie -fno-stack-protector -fcf-protection=none
 -mno-mmx -mno-sse -std=c++20 -Wall -Wextra -Werror -DTARNQUILL_NO_FLOAT -I$src/port/shared"
# The library's modules and the formatter it shares with the DOS run-time.
for f in "$src"/curses/*.cpp "$src"/port/shared/format.cpp; do
    # shellcheck disable=SC2086
    $cxx $flags -c "$f" -o "$out/$(basename "$f" .cpp).o"
done
# Nothing may be needed beyond what the DOS run-time gives: memory, and the streams that the X/Open
# profile's windows in files (xdump.cpp, linked only by a program that calls them) write and read.
allowed="malloc calloc free exit memcpy memset memmove memcmp fopen fclose fread fwrite fflush"
undefined=$(nm -u "$out"/*.o | awk 'NF==2 {print $2}' | sort -u)
for sym in $undefined; do
    case "$sym" in io_*) continue ;; esac
    case " $allowed " in *" $sym "*) continue ;; esac
    # The library's own symbols, defined in one module and used in another.
    if nm --defined-only "$out"/*.o | awk '{print $3}' | grep -qx "$sym"; then continue; fi
    echo "the library needs $sym, which the DOS run-time does not give" >&2
    exit 1
done
size -t "$out"/*.o | tail -n 1 | awk '{print "library, 16-bit: text " $1 " data " $2 " bss " $3 " bytes"}'
