// move.cpp - cursor movement within a window.  Any cell of the window may
// take the cursor, inside the scrolling region or outside it (a status line
// that the region leaves out is written there).

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)move.cpp 1.0 2026-12-20";

extern "C" {

int wmove(WINDOW *win, int16_t y, int16_t x) {
    if (!win || x < 0 || x >= win->maxx || y < 0 || y >= win->maxy) return ERR;
    win->curx = x;
    win->cury = y;
    return OK;
}

int move(int16_t y, int16_t x) {
    return wmove(stdscr, y, x);
}

} // extern "C"
