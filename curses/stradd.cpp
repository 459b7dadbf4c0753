// stradd.cpp - string output: waddch for each byte, up to the first
// failure or the count asked for.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)stradd.cpp 1.0 2026-12-20";

namespace {

// At most n characters of str (all for n < 0); inlined in both string
// operations, so that waddstr's loop keeps no count.
[[gnu::always_inline]] inline int add_chars(WINDOW *win, const char *str, int n) {
    if (!win || !str) return ERR;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(str);
    for (int i = 0; p[i] && (n < 0 || i < n); i++)
        if (waddch(win, p[i]) == ERR) return ERR;
    return OK;
}

} // namespace

extern "C" {

int waddnstr(WINDOW *win, const char *str, int n) {
    return add_chars(win, str, n);
}

int waddstr(WINDOW *win, const char *str) {
    return add_chars(win, str, -1);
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
