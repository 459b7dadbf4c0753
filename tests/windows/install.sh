#!/bin/sh
# install.sh SOURCE WINDOWS_BUILD WORK WINE64 PREFIX_FILE
#
# Installs the Windows build (cmake --install) into a scratch prefix, as a MinGW user would,
# then moves the installed tree elsewhere, so that only a relocatable installation works, and
# builds against the moved tree with the MinGW-w64 compiler: with CMake's find_package under
# the installed toolchain file (lib/cmake/tarnquill/tarnquill-windows-toolchain.cmake, which
# finds its own tree), the hello example on the Windows console port and the install test's
# consumer on the emulated port; with pkg-config, the consumer again. Both consumers then run
# under Wine (in the prefix named in PREFIX_FILE) and must say "ok".
set -eu
src=$1 build=$2 work=$3 wine=$4 prefix_file=$5
rm -rf "$work"
mkdir -p "$work/consumer"
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
p=$work/prefix
toolchain=$p/lib/cmake/tarnquill/tarnquill-windows-toolchain.cmake
[ -f "$toolchain" ] || { echo "no $toolchain in the installed tree" >&2; exit 1; }
if grep -rq "$work/first" "$p/lib/pkgconfig" "$p/lib/cmake"; then
    echo "the installed files name the prefix they were installed to" >&2
    exit 1
fi

cp "$src/examples/hello.c" "$work/consumer/console.c"
cp "$src/tests/install/consumer.c" "$work/consumer/headless.c"
cat >"$work/consumer/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(consumer C CXX)
find_package(tarnquill REQUIRED)
add_executable(console console.c)
target_link_libraries(console PRIVATE tarnquill::windows)
set_target_properties(console PROPERTIES LINKER_LANGUAGE CXX)
add_executable(headless headless.c)
target_link_libraries(headless PRIVATE tarnquill::emulated)
CM
# Nothing tells CMake where the tree is but the toolchain file's own place.
cmake -S "$work/consumer" -B "$work/consumer/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
cmake --build "$work/consumer/build" >/dev/null
test -f "$work/consumer/build/console.exe"

export PKG_CONFIG_LIBDIR="$p/lib/pkgconfig"
# shellcheck disable=SC2046
x86_64-w64-mingw32-gcc -static -o "$work/consumer/pc.exe" "$work/consumer/headless.c" \
    $(pkg-config --cflags --libs tarnquill-emulated)
wine_prefix=$(cat "$prefix_file")
for program in build/headless.exe pc.exe; do
    out=$(WINEPREFIX=$wine_prefix WINEDEBUG=-all "$wine" "$work/consumer/$program" \
          </dev/null 2>/dev/null | tr -d '\r')
    [ "$out" = ok ] || { echo "$program said: $out" >&2; exit 1; }
done
echo ok
