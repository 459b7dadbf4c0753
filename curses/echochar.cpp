// echochar.cpp - a character written and shown at once: waddch and the
// window's refresh in one call, for a program that echoes what is typed.
// A pad is shown where it was last shown (pechochar).

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)echochar.cpp 1.0 2026-12-21";

using namespace tarnquill;

extern "C" {

int wechochar(WINDOW *win, int16_t ch) {
    if (win && (win->flags & WIN_PAD)) return pechochar(win, ch);
    return waddch(win, ch) == ERR ? ERR : wrefresh(win);
}

int echochar(int16_t ch) {
    return wechochar(stdscr, ch);
}

} // extern "C"
