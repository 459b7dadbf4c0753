// stradd.cpp - string output: waddch for each byte, up to the first
// failure or the count asked for.
//
// waddstr and waddnstr are weak here: utf8.cpp, which a program links when
// it calls use_utf8, gives the forms that decode UTF-8 when it is on.  The
// other forms call them by name, so they follow whichever is linked.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)stradd.cpp 1.0 2026-12-20";

namespace tarnquill {
const Utf8Ops *utf8_text = nullptr;
}

using namespace tarnquill;

extern "C" {

[[gnu::weak]] int waddnstr(WINDOW *win, const char *str, int n) {
    return bytes_add(win, str, n);
}

[[gnu::weak]] int waddstr(WINDOW *win, const char *str) {
    return bytes_add(win, str, -1);
}

int addstr(const char *str) {
    return waddstr(stdscr, str);
}

int addnstr(const char *str, int n) {
    return waddnstr(stdscr, str, n);
}

int mvwaddstr(WINDOW *win, int16_t y, int16_t x, const char *str) {
    return wmove(win, y, x) == ERR ? ERR : waddstr(win, str);
}

int mvaddstr(int16_t y, int16_t x, const char *str) {
    return mvwaddstr(stdscr, y, x, str);
}

int mvwaddnstr(WINDOW *win, int16_t y, int16_t x, const char *str, int n) {
    return wmove(win, y, x) == ERR ? ERR : waddnstr(win, str, n);
}

int mvaddnstr(int16_t y, int16_t x, const char *str, int n) {
    return mvwaddnstr(stdscr, y, x, str, n);
}

} // extern "C"
