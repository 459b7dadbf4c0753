// getstr.cpp - reading a line with editing into a string (the editing itself is
// lineedit.h's).
//
// wgetnstr keeps the line in the caller's buffer: buf[0 .. len - 1] are the characters typed
// and not erased, and buf[len] is NUL from the start to the end, so the buffer holds a string
// whatever ends the input.  Nothing is ever stored at buf[n + 1] or beyond.  Each character
// is a byte, its code page 437 code, unless the program has UTF-8 on (use_utf8): then
// utf8.cpp keeps the line, in UTF-8, with n the bytes it may hold.

#include "lineedit.h"

[[gnu::used]] static const char ident[] = "@(#)getstr.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

struct ByteLine {
    char *buf;
    int len, n;
    bool store(int c) {
        if (len >= n) return false;
        buf[len++] = static_cast<char>(c);
        buf[len] = '\0';
        return true;
    }
    bool erase() {
        if (len == 0) return false;
        buf[--len] = '\0';
        return true;
    }
};

} // namespace

extern "C" {

int wgetnstr(WINDOW *win, char *buf, int n) {
    if (!win || !buf || !stdscr) return ERR;
    if (n < 0) n = getstr_limit;
    if (utf8_text) return utf8_text->getnstr(win, buf, n);
    ByteLine line{buf, 0, n};
    buf[0] = '\0';
    return line_edit(win, line);
}

int wgetstr(WINDOW *win, char *buf) {
    return wgetnstr(win, buf, getstr_limit);
}

int mvwgetnstr(WINDOW *win, int16_t y, int16_t x, char *buf, int n) {
    if (!win || !stdscr || wmove(win, y, x) == ERR) return ERR;
    return wgetnstr(win, buf, n);
}

int mvwgetstr(WINDOW *win, int16_t y, int16_t x, char *buf) {
    return mvwgetnstr(win, y, x, buf, getstr_limit);
}

int getnstr(char *buf, int n) {
    return wgetnstr(stdscr, buf, n);
}

int getstr(char *buf) {
    return wgetnstr(stdscr, buf, getstr_limit);
}

int mvgetnstr(int16_t y, int16_t x, char *buf, int n) {
    return mvwgetnstr(stdscr, y, x, buf, n);
}

int mvgetstr(int16_t y, int16_t x, char *buf) {
    return mvwgetnstr(stdscr, y, x, buf, getstr_limit);
}

} // extern "C"
