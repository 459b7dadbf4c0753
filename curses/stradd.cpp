// stradd.cpp - string output: waddch for each byte, up to the first
// failure.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)stradd.cpp 1.0 2026-12-20";

extern "C" {

int waddstr(WINDOW *win, const char *str) {
    if (!win || !str) return ERR;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(str); *p; p++)
        if (waddch(win, *p) == ERR) return ERR;
    return OK;
}

int addstr(const char *str) {
    return waddstr(stdscr, str);
}

int mvwaddstr(WINDOW *win, int16_t y, int16_t x, const char *str) {
    return wmove(win, y, x) == ERR ? ERR : waddstr(win, str);
}

int mvaddstr(int16_t y, int16_t x, const char *str) {
    return mvwaddstr(stdscr, y, x, str);
}

} // extern "C"
