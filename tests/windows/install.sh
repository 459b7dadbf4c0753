#!/bin/sh
# install.sh SOURCE WINDOWS_BUILD WORK WINE64 PREFIX_FILE
#
# Installs the Windows build (cmake --install) into a scratch prefix, as a MinGW user would,
# and builds two programs against the installed tree with the MinGW-w64 compiler: the hello
# example with CMake's find_package and the Windows console port, and the install test's
# consumer with pkg-config and the emulated port, which then runs under Wine (in the prefix
# named in PREFIX_FILE) and must say "ok".
set -eu
src=$1 build=$2 work=$3 wine=$4 prefix_file=$5
rm -rf "$work"
mkdir -p "$work/consumer"
cmake --install "$build" --prefix "$work/prefix" >/dev/null

cp "$src/examples/hello.c" "$work/consumer/console.c"
cp "$src/tests/install/consumer.c" "$work/consumer/headless.c"
cat >"$work/consumer/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(consumer C CXX)
find_package(tarnquill REQUIRED)
add_executable(console console.c)
target_link_libraries(console PRIVATE tarnquill::windows)
set_target_properties(console PROPERTIES LINKER_LANGUAGE CXX)
CM
cmake -S "$work/consumer" -B "$work/consumer/build" \
      -DCMAKE_TOOLCHAIN_FILE="$src/port/windows/toolchain.cmake" \
      -DCMAKE_FIND_ROOT_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer/build" >/dev/null
test -f "$work/consumer/build/console.exe"

export PKG_CONFIG_LIBDIR="$work/prefix/lib/pkgconfig"
# shellcheck disable=SC2046
x86_64-w64-mingw32-gcc -static -o "$work/consumer/headless.exe" "$work/consumer/headless.c" \
    $(pkg-config --define-variable=prefix="$work/prefix" --cflags --libs tarnquill-emulated)
out=$(WINEPREFIX=$(cat "$prefix_file") WINEDEBUG=-all "$wine" "$work/consumer/headless.exe" \
      </dev/null 2>/dev/null | tr -d '\r')
[ "$out" = ok ] || { echo "headless.exe said: $out" >&2; exit 1; }
echo ok
