// wininfo.cpp - what a program reads of a window: the cell at the cursor,
// the cursor, the screen position and the size.  Without a window each
// gives -1, which no cell, position or size is.

#include "cursesp.h"

using namespace tarnquill;

[[gnu::used]] static const char ident[] = "@(#)wininfo.cpp 1.0 2026-12-20";

extern "C" {

int winch(WINDOW *win) {
    if (!cursor_inside(win)) return -1;
    return win->line[win->cury][win->curx];
}

int inch(void) {
    return winch(stdscr);
}

int mvwinch(WINDOW *win, int16_t y, int16_t x) {
    return wmove(win, y, x) == ERR ? -1 : winch(win);
}

int mvinch(int16_t y, int16_t x) {
    return mvwinch(stdscr, y, x);
}

int getcury(const WINDOW *win) {
    return win ? win->cury : -1;
}
int getcurx(const WINDOW *win) {
    return win ? win->curx : -1;
}
int getbegy(const WINDOW *win) {
    return win ? win->begy : -1;
}
int getbegx(const WINDOW *win) {
    return win ? win->begx : -1;
}
int getmaxy(const WINDOW *win) {
    return win ? win->maxy : -1;
}
int getmaxx(const WINDOW *win) {
    return win ? win->maxx : -1;
}

} // extern "C"
