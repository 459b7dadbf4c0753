// winerase.cpp - blanking: the scrolling region (werase, wclear), the rest
// of a line (wclrtoeol) and the rest of the window (wclrtobot).  Blanks are
// spaces in the window's current attribute byte, and every cell blanked is
// marked changed, whatever it held before.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)winerase.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

// Blanks line y from column x to its end.
[[gnu::always_inline]] inline void line_blank(WINDOW *win, int16_t y, int16_t x) {
    CELL blank = blank_of(win);
    CELL *row = win->line[y];
    for (int16_t i = x; i < win->maxx; i++) row[i] = blank;
    range_widen(win, y, x, static_cast<int16_t>(win->maxx - 1));
}

} // namespace

extern "C" {

int werase(WINDOW *win) {
    if (!win) return ERR;
    for (int16_t y = win->region_top; y <= win->region_bottom; y++) line_blank(win, y, 0);
    win->cury = win->region_top;
    win->curx = 0;
    return OK;
}

int erase(void) {
    return werase(stdscr);
}

int wclear(WINDOW *win) {
    if (werase(win) == ERR) return ERR;
    clearok(win, 1);
    return OK;
}

int clear(void) {
    return wclear(stdscr);
}

int wclrtoeol(WINDOW *win) {
    if (!cursor_inside(win)) return ERR;
    line_blank(win, win->cury, win->curx);
    return OK;
}

int clrtoeol(void) {
    return wclrtoeol(stdscr);
}

int wclrtobot(WINDOW *win) {
    if (!cursor_inside(win)) return ERR;
    line_blank(win, win->cury, win->curx);
    for (int16_t y = static_cast<int16_t>(win->cury + 1); y < win->maxy; y++) line_blank(win, y, 0);
    return OK;
}

int clrtobot(void) {
    return wclrtobot(stdscr);
}

} // extern "C"
