// move.cpp - cursor movement within a window.  The row must lie inside the
// scrolling region, the column inside the window.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)move.cpp 1.0 2026-12-20";

extern "C" {

int wmove(WINDOW *win, int16_t y, int16_t x) {
    if (!win || x < 0 || x >= win->maxx || y < win->region_top || y > win->region_bottom)
        return ERR;
    win->curx = x;
    win->cury = y;
    return OK;
}

int move(int16_t y, int16_t x) {
    return wmove(stdscr, y, x);
}

} // extern "C"
