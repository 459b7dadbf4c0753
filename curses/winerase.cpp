// winerase.cpp - blanking a window's scrolling region with spaces in the
// window's current attribute byte.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)winerase.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" {

int werase(WINDOW *win) {
    if (!win) return ERR;
    CELL blank = blank_of(win);
    for (int16_t y = win->region_top; y <= win->region_bottom; y++) {
        CELL *row = win->line[y];
        for (int x = 0; x < win->maxx; x++) row[x] = blank;
        range_whole(win, y);
    }
    win->cury = win->region_top;
    win->curx = 0;
    return OK;
}

int erase(void) {
    return werase(stdscr);
}

} // extern "C"
