#!/bin/sh
# Installs the project into a scratch prefix and builds two small programs
# against the installed tree: one with CMake's find_package, one with
# pkg-config, both linked with the emulated port; then runs them.
set -eu
src=$1
work=$2
cxx=$3
rm -rf "$work"
mkdir -p "$work"
cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF -DTARNQUILL_DOS=OFF \
      -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_INSTALL_PREFIX="$work/prefix" >/dev/null
cmake --build "$work/build" -j 4 >/dev/null
cmake --install "$work/build" >/dev/null

mkdir -p "$work/consumer"
cp "$src/tests/install/consumer.c" "$work/consumer/main.c"
cat > "$work/consumer/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(consumer C CXX)
find_package(tarnquill REQUIRED)
add_executable(consumer main.c)
target_link_libraries(consumer PRIVATE tarnquill::emulated)
set_target_properties(consumer PROPERTIES LINKER_LANGUAGE CXX)
CM
cmake -S "$work/consumer" -B "$work/consumer/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer/build" >/dev/null
"$work/consumer/build/consumer"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/lib64/pkgconfig"
# shellcheck disable=SC2046
cc -o "$work/consumer/pc" "$work/consumer/main.c" $(pkg-config --cflags --libs tarnquill-emulated)
"$work/consumer/pc"

# The terminal port needs no C++ run-time library: a C program links it with cc
# alone, and runs with its output recorded in a file.
cat > "$work/consumer/term.c" <<'C'
#include <curses.h>

int main(void) {
    initscr();
    mvaddstr(0, 0, "installed");
    refresh();
    endwin();
    return 0;
}
C
# shellcheck disable=SC2046
cc -o "$work/consumer/term" "$work/consumer/term.c" $(pkg-config --cflags --libs tarnquill-terminal)
"$work/consumer/term" < /dev/null > "$work/consumer/term.out"
grep -q installed "$work/consumer/term.out"
