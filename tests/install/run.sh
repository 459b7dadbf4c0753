#!/bin/sh
# run.sh SOURCE WORK CXX - the installed package, used as a program outside the tree would.
#
# Builds the project (release, the MS-DOS pieces included when the compiler can), installs
# it with cmake --install --prefix and then moves the installed tree elsewhere, so that
# only a relocatable installation works.  From the moved tree: a C-only CMake project
# (project(app C)) and a C-only pkg-config build, each linking the emulated and the terminal
# port with the C compiler and running; the manual page and the examples; the X/Open profile
# by pkg-config and CMake, and the classic curses programs of tests/xopen/programs built
# unchanged by pkg-config's tarnquill-xopen as C89, C99, C11 and C++; and, with the
# MS-DOS pieces, a .COM made by tarnquill_add_dos_program and the same program by the
# pkg-config recipe, both run under DOSBox; with the web pieces (emscripten), a C page made by
# tarnquill_add_web_program in a project configured with emcmake, and the same page by emcc
# and pkg-config, both given an argument and a file by the page's address and run in
# headless Chromium, and a program without main, which must not link.  First of all: an
# installation after only what make demo builds either works or says what to build.
set -eu
src=$1
work=$2
cxx=$3
rm -rf "$work"
mkdir -p "$work"
cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF \
      -DTARNQUILL_WINDOWS=OFF -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
# What make demo builds.
cmake --build "$work/build" -j 4 --target tarnquill-demo tarnquill_libraries >/dev/null
if cmake --install "$work/build" --prefix "$work/early" > "$work/early.log" 2>&1; then
    echo "ok - an installation after make demo works"
else
    # (CMake wraps the message's lines.)
    tr -s ' \n' '  ' < "$work/early.log" |
        grep -Eq "build them first: cmake --build $work/build --target tarnquill_(dos|web)" || {
        echo "not ok - an installation after make demo failed without saying what to build:"
        cat "$work/early.log"
        exit 1
    }
    echo "ok - an installation after make demo names what to build first"
fi
cmake --build "$work/build" -j 4 >/dev/null
cmake --install "$work/build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
p=$work/prefix
dos=no
[ -f "$p/lib/tarnquill/dos/libtarnquill_dos.a" ] && dos=yes

grep -rq "$work/first" "$p/lib/pkgconfig" "$p/lib/cmake" && {
    echo "not ok - the installed files name the prefix they were installed to"
    exit 1
}
[ -f "$p/share/man/man3/tarnquill.3" ] || { echo "not ok - no manual page"; exit 1; }
[ -f "$p/share/doc/tarnquill/examples/view.c" ] || { echo "not ok - no examples"; exit 1; }
[ -f "$p/include/tarnquill/pckeys.h" ] || { echo "not ok - no key-code header"; exit 1; }
echo "ok - relocatable; manual page, examples and headers installed"
# Every picture the installed README and reference manual show is there.
doc=$p/share/doc/tarnquill
for md in README.md api.md; do
    links=$(grep -o '](\([^)]*\.png\))' "$doc/$md" | sed 's/^](//; s/)$//')
    [ -n "$links" ] || { echo "not ok - the installed $md shows no picture"; exit 1; }
    for link in $links; do
        [ -f "$doc/$link" ] || { echo "not ok - the installed $md shows $link, not installed"; exit 1; }
    done
done
echo "ok - the pictures of the installed README and manual are where their links say"

mkdir -p "$work/consumer"
cp "$src/tests/install/consumer.c" "$work/consumer/main.c"
cat > "$work/consumer/term.c" <<'C'
#include <curses.h>
#ifndef TARNQUILL_CURSES_H
#error "<curses.h> is not Tarnquill's"
#endif

int main(void) {
    initscr();
    mvprintw(0, 0, "installed %d", 42);
    refresh();
    endwin();
    return 0;
}
C
cat > "$work/consumer/dos.c" <<'C'
#include <curses.h>
#include <stdio.h>

int main(int argc, char **argv) {
    FILE *f = fopen("OUT.TXT", "w");
    if (!f) return 1;
    fprintf(f, "%d %s\n", argc, argc > 1 ? argv[1] : "");
    fclose(f);
    initscr();
    mvaddstr(0, 0, "installed");
    refresh();
    endwin();
    return 0;
}
C
cat > "$work/consumer/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(consumer C)
find_package(tarnquill REQUIRED)
add_executable(consumer main.c)
target_link_libraries(consumer PRIVATE tarnquill::emulated)
add_executable(term term.c)
target_link_libraries(term PRIVATE tarnquill::terminal)
if(tarnquill_DOS_FOUND)
  tarnquill_add_dos_program(DOSPROG dos.c)
endif()
CM
cmake -S "$work/consumer" -B "$work/consumer/build" -DCMAKE_PREFIX_PATH="$p" >/dev/null
cmake --build "$work/consumer/build" >/dev/null
"$work/consumer/build/consumer" >/dev/null
"$work/consumer/build/term" < /dev/null > "$work/consumer/term.out"
grep -q "installed 42" "$work/consumer/term.out"
echo "ok - a C-only CMake project links the emulated and the terminal port"

# Warnings are errors in the project's own build only: nothing installed asks for -Werror, a
# program with a warning of its own builds against the package (and against the tree taken
# in as a subdirectory), and the tree's own sources there are compiled without -Werror.
if grep -rl -e "-Werror" "$p" >/dev/null; then
    echo "not ok - the installation asks for -Werror: $(grep -rl -e "-Werror" "$p")"
    exit 1
fi
mkdir -p "$work/warns"
cat > "$work/warns/main.c" <<'C'
#include <curses.h>

int main(void) {
    int unused; /* a warning of the program's own */
    initscr();
    endwin();
    return 0;
}
C
cat > "$work/warns/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(warns C CXX)
if(TARNQUILL_TREE)
  add_subdirectory(${TARNQUILL_TREE} tarnquill)
else()
  find_package(tarnquill REQUIRED)
endif()
add_executable(warns main.c)
target_compile_options(warns PRIVATE -Wall)
target_link_libraries(warns PRIVATE tarnquill::emulated)
CM
cmake -S "$work/warns" -B "$work/warns/package" -DCMAKE_PREFIX_PATH="$p" >/dev/null
cmake --build "$work/warns/package" >/dev/null 2>&1 || {
    echo "not ok - a program with a warning does not build against the installed package"
    exit 1
}
cmake -S "$work/warns" -B "$work/warns/tree" -DTARNQUILL_TREE="$src" -DTARNQUILL_DOS=OFF \
      -DTARNQUILL_WEB=OFF -DTARNQUILL_WINDOWS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$work/warns/tree" -j 4 --target warns >/dev/null 2>&1 || {
    echo "not ok - a program with a warning does not build with the tree as its subdirectory"
    exit 1
}
if grep -q -e "-Werror" "$work/warns/tree/compile_commands.json"; then
    echo "not ok - the tree taken in as a subdirectory compiles with -Werror"
    exit 1
fi
echo "ok - -Werror is the project's own: neither the package nor the tree as a subdirectory"

export PKG_CONFIG_PATH="$p/lib/pkgconfig"
# shellcheck disable=SC2046
cc -o "$work/consumer/pc" "$work/consumer/main.c" $(pkg-config --cflags --libs tarnquill-emulated)
"$work/consumer/pc" >/dev/null
# shellcheck disable=SC2046
cc -o "$work/consumer/pcterm" "$work/consumer/term.c" \
   $(pkg-config --cflags --libs tarnquill-terminal)
"$work/consumer/pcterm" < /dev/null > "$work/consumer/pcterm.out"
grep -q "installed 42" "$work/consumer/pcterm.out"
echo "ok - cc and pkg-config link the emulated and the terminal port"

# The X/Open profile: an example built by pkg-config's tarnquill-xopen, a program of the
# profile on the emulated screen (tarnquill-xopen-profile beside tarnquill-emulated), and
# both by CMake's tarnquill::xopen and tarnquill::xopen_profile.
cat > "$work/consumer/xopen.c" <<'C'
#include <curses.h>
#include <emulated.h>

int main(void) {
    initscr();
    if (OK != 0 || ERR != -1) return 1;
    start_color();
    init_pair(1, COLOR_RED, COLOR_BLUE);
    mvaddch(0, 0, 'x' | A_BOLD | COLOR_PAIR(1));
    refresh();
    if (emu_cell(0, 0) != 0x1C78 || mvinch(0, 0) != ('x' | A_BOLD | COLOR_PAIR(1))) return 1;
    endwin();
    printf("xopen ok\n");
    return 0;
}
C
# shellcheck disable=SC2046
cc -o "$work/consumer/lights" "$p/share/doc/tarnquill/examples/lights.c" \
   $(pkg-config --cflags --libs tarnquill-xopen)
# shellcheck disable=SC2046
cc -o "$work/consumer/xopen" "$work/consumer/xopen.c" \
   $(pkg-config --cflags --libs tarnquill-xopen-profile tarnquill-emulated)
"$work/consumer/xopen" | grep -q "xopen ok"
mkdir -p "$work/xopen-cmake"
cp "$work/consumer/xopen.c" "$p/share/doc/tarnquill/examples/lights.c" "$work/xopen-cmake/"
cat > "$work/xopen-cmake/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(xopen_consumer C)
find_package(tarnquill REQUIRED)
add_executable(lights lights.c)
target_link_libraries(lights PRIVATE tarnquill::xopen)
add_executable(xopen xopen.c)
target_link_libraries(xopen PRIVATE tarnquill::xopen_profile tarnquill::emulated)
CM
cmake -S "$work/xopen-cmake" -B "$work/xopen-cmake/build" -DCMAKE_PREFIX_PATH="$p" >/dev/null
cmake --build "$work/xopen-cmake/build" >/dev/null
"$work/xopen-cmake/build/xopen" | grep -q "xopen ok"
echo "ok - the X/Open profile by pkg-config (tarnquill-xopen, tarnquill-xopen-profile) and CMake"
# Classic curses programs of a user's own build unchanged against the installed package: each
# C one as C89, C99 and C11, and as C++, the C++ one as C++, without a warning.
xflags=$(pkg-config --cflags --libs tarnquill-xopen)
for prog in "$src"/tests/xopen/programs/*.c; do
    for std in c89 c99 c11; do
        # shellcheck disable=SC2086
        cc -std=$std -Wall -Wextra -pedantic -Werror -o "$work/consumer/xprog" "$prog" $xflags ||
            { echo "not ok - $(basename "$prog") does not build as $std"; exit 1; }
    done
    # shellcheck disable=SC2086
    "$cxx" -x c++ -std=c++11 -Wall -Wextra -pedantic -Werror -o "$work/consumer/xprog" "$prog" \
        $xflags || { echo "not ok - $(basename "$prog") does not build as C++"; exit 1; }
done
# shellcheck disable=SC2086
"$cxx" -std=c++17 -Wall -Wextra -pedantic -Werror -o "$work/consumer/xprog" \
    "$src/tests/xopen/programs/chat.cpp" $xflags ||
    { echo "not ok - chat.cpp does not build"; exit 1; }
echo "ok - the X/Open programs build unchanged with pkg-config: C89, C99, C11 and C++"
# Programs written for ncurses include <ncurses.h> or <ncursesw/curses.h>: the package's own
# aliases of <curses.h>, found first on its include path, so that no other library's header
# is taken.  Each alias is checked to be the package's before anything is compiled with it.
for alias in ncurses.h ncursesw/curses.h ncursesw/ncurses.h; do
    grep -q '^#include "\(\.\./\)\{0,1\}curses.h"$' "$p/include/tarnquill/$alias" 2>/dev/null ||
        { echo "not ok - the package installs no $alias of its own"; exit 1; }
    printf '#include <%s>\n%s\n' "$alias" '
#ifndef TARNQUILL_CURSES_H
#error "not the package'"'"'s curses.h"
#endif
int main(void) {
    initscr();
    mvaddch(0, 0, (chtype)'"'"'x'"'"' | A_BOLD);
    endwin();
    return OK == 0 && ERR == -1 ? 0 : 1;
}' > "$work/consumer/alias.c"
    # shellcheck disable=SC2086
    cc -std=c99 -Wall -Werror -H -o "$work/consumer/alias" "$work/consumer/alias.c" $xflags \
        2> "$work/consumer/alias.trace" ||
        { echo "not ok - #include <$alias> does not build"; cat "$work/consumer/alias.trace"; exit 1; }
    ours=$(cd "$p/include/tarnquill" && pwd -P)
    grep '^\.* .*curses' "$work/consumer/alias.trace" | sed 's/^\.* //' | while read -r h; do
        case $(cd "$(dirname "$h")" && pwd -P) in
        "$ours" | "$ours/ncursesw") ;;
        *) echo "not ok - #include <$alias> took $h, not the package's"; exit 1 ;;
        esac
    done
    "$work/consumer/alias" < /dev/null > /dev/null 2>&1 ||
        { echo "not ok - the program that includes <$alias> does not run"; exit 1; }
done
echo "ok - <ncurses.h>, <ncursesw/curses.h> and <ncursesw/ncurses.h> are the package's curses.h"

if [ -f "$p/lib/tarnquill/web/libtarnquill_web.a" ]; then
    w=$work/web
    mkdir -p "$w/nomain"
    cat > "$w/page.c" <<'C'
#include <curses.h>
#include <stdio.h>
#include <string.h>

/* page ARG FILE: the argument and the first line of the file, on the screen. */
int main(int argc, char **argv) {
    char line[64] = "";
    FILE *f = argc > 2 ? fopen(argv[2], "r") : NULL;
    if (f) {
        if (!fgets(line, sizeof line, f)) line[0] = '\0';
        fclose(f);
    }
    line[strcspn(line, "\r\n")] = '\0';
    initscr();
    mvprintw(0, 0, "installed %d %s %s", argc, argc > 1 ? argv[1] : "-", line);
    refresh();
    endwin();
    return 0;
}
C
    cat > "$w/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(page C)
find_package(tarnquill REQUIRED)
tarnquill_add_web_program(page TITLE "A page of one's own" page.c)
CM
    echo 'int helper(void) { return 1; }' > "$w/nomain/nomain.c"
    cat > "$w/nomain/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(nomain C)
find_package(tarnquill REQUIRED)
tarnquill_add_web_program(nomain nomain.c)
CM
    # Debian's emcc finds its JavaScript tools' modules through NODE_PATH.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$w" -B "$w/build" -DCMAKE_FIND_ROOT_PATH="$p" > "$w/configure.log" 2>&1 || {
        cat "$w/configure.log"
        exit 1
    }
    cmake --build "$w/build" >/dev/null
    printf 'the first line\r\nthe second\r\n' > "$w/build/DATA.TXT"
    emcmake cmake -S "$w/nomain" -B "$w/nomain/build" -DCMAKE_FIND_ROOT_PATH="$p" \
        > "$w/nomain-configure.log" 2>&1 || { cat "$w/nomain-configure.log"; exit 1; }
    if cmake --build "$w/nomain/build" > "$w/nomain.log" 2>&1; then
        echo "not ok - a web program without main linked"
        exit 1
    fi
    grep -q 'undefined exported symbol: "_main"' "$w/nomain.log" || {
        echo "not ok - a web program without main failed without saying main is missing:"
        cat "$w/nomain.log"
        exit 1
    }
    echo "ok - a web program without main does not link"
    mkdir -p "$w/pc"
    # shellcheck disable=SC2046
    emcc "$w/page.c" $(pkg-config --cflags --libs tarnquill-web) -o "$w/pc/pc.js"
    sed -e 's/@PROGRAM@/pc/g' -e 's/@TITLE@/pkg-config page/g' \
        "$(pkg-config --variable=page tarnquill-web)" > "$w/pc/pc.html"
    cp "$w/build/DATA.TXT" "$w/pc/"
    if command -v chromium >/dev/null; then
        python3 "$src/tests/install/web_page.py" "$w/build" \
            "page.html?arg=hello&arg=DATA.TXT&file=DATA.TXT" "installed 3 hello the first line"
        python3 "$src/tests/install/web_page.py" "$w/pc" \
            "pc.html?arg=there&arg=DATA.TXT&file=DATA.TXT" "installed 3 there the first line"
        echo "ok - web pages of one's own, by tarnquill_add_web_program and by pkg-config"
    else
        echo "ok - # skip: no Chromium to show the web pages built"
    fi
else
    echo "ok - # skip: no web pieces (emscripten is not installed)"
fi

[ $dos = yes ] || { echo "ok - # skip: no MS-DOS pieces (the compiler has no -m16)"; exit 0; }
# The make-style recipe of docs/dos.md.
d=$work/consumer/recipe
mkdir -p "$d"
# shellcheck disable=SC2046
gcc $(pkg-config --cflags tarnquill-dos) -isystem "$(gcc -print-file-name=include)" \
    -c "$work/consumer/dos.c" -o "$d/dos.o"
# shellcheck disable=SC2046
gcc -o "$d/DOSPROG.elf" "$d/dos.o" $(pkg-config --libs tarnquill-dos)
objcopy -O binary "$d/DOSPROG.elf" "$d/RECIPE.COM"
if ! command -v dosbox >/dev/null; then
    echo "ok - # skip: DOSBox is not installed to run the MS-DOS programs"
    exit 0
fi
"$src/tests/dos/dosbox-run.sh" -w "$work/dosbox" -t 60 -f "$work/consumer/build/DOSPROG.COM" \
    -f "$d/RECIPE.COM" -c "DOSPROG first" -c "copy OUT.TXT FIRST.TXT" -c "RECIPE second"
printf '2 first\r\n' | cmp -s - "$work/dosbox/c/FIRST.TXT" || {
    echo "not ok - DOSPROG.COM (tarnquill_add_dos_program) did not run as it should"; exit 1; }
printf '2 second\r\n' | cmp -s - "$work/dosbox/c/OUT.TXT" || {
    echo "not ok - RECIPE.COM (the pkg-config recipe) did not run as it should"; exit 1; }
echo "ok - MS-DOS programs of one's own, by tarnquill_add_dos_program and by pkg-config"
