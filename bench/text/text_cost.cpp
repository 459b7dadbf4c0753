// text_cost.cpp - waddstr of an 80-character line, many times, in write_lines, whose
// instructions text_cost.sh counts with callgrind.  Built twice: without use_utf8 (the
// library's plain waddstr) and with it (TEXT_COST_UTF8; "off" or "on" as the argument).
// The text is ASCII, or with "latin" a line of French with twelve accented letters.

#include "curses.h"
#include "emulated.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char ascii_line[] =
    "The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs!!";
const char latin_line[] = "L'\xC3\xA9t\xC3\xA9 d\xC3\xA9j\xC3\xA0 pass\xC3\xA9, "
                          "la for\xC3\xAAt br\xC3\xBBle; o\xC3\xB9 est le caf\xC3\xA9 "
                          "d'\xC3\xA9t\xC3\xA9 ? Tr\xC3\xA8s bien, merci! Adieu";

[[gnu::noinline]] void write_lines(WINDOW *w, const char *text, int count) {
    for (int i = 0; i < count; i++) {
        wmove(w, 1, 0);
        waddstr(w, text);
    }
}

} // namespace

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "off";
    int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    emu_reset(25, 80);
    initscr();
#ifdef TEXT_COST_UTF8
    use_utf8(std::strcmp(mode, "off") != 0);
#endif
    WINDOW *w = newwin(3, 80, 0, 0);
    const char *text = std::strcmp(mode, "latin") == 0 ? latin_line : ascii_line;
    write_lines(w, text, count);
    std::printf("%d lines of %zu bytes written\n", count, std::strlen(text));
    delwin(w);
    endwin();
    return 0;
}
