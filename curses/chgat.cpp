// chgat.cpp - changing the rendition of cells already written.
//
// wchgat gives n cells from the cursor (to the end of the line for n < 0;
// it never wraps) the attribute byte that wattrset would make of the code,
// keeping their characters; the cursor stays.  Only cells that change widen
// the line's change range.  The curses call's shape is kept: a colour pair
// and an options pointer, which here must be 0 and NULL, since the code
// holds the colours.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)chgat.cpp 1.0 2026-12-21";

namespace tarnquill {

int cells_restyle(WINDOW *win, int n, uint16_t attrs) {
    if (!cursor_inside(win)) return ERR;
    CELL *row = win->line[win->cury];
    CELL byte = attrs & 0xFF00;
    int end = win->maxx;
    if (n >= 0 && n < end - win->curx) end = win->curx + n;
    int first = -1, last = -1;
    for (int x = win->curx; x < end; x++) {
        CELL cell = static_cast<CELL>((row[x] & 0xFF) | byte);
        if (row[x] == cell) continue;
        row[x] = cell;
        if (first < 0) first = x;
        last = x;
    }
    if (first >= 0) range_widen(win, win->cury, first, last);
    return OK;
}

} // namespace tarnquill

using namespace tarnquill;

extern "C" {

int wchgat(WINDOW *win, int n, uint16_t attr, int16_t color, const void *opts) {
    if (color != 0 || opts) return ERR;
    return cells_restyle(win, n, attr == 0 ? normal_rendition : attr_convert(attr));
}

int chgat(int n, uint16_t attr, int16_t color, const void *opts) {
    return wchgat(stdscr, n, attr, color, opts);
}

int mvwchgat(WINDOW *win, int16_t y, int16_t x, int n, uint16_t attr, int16_t color,
             const void *opts) {
    return wmove(win, y, x) == ERR ? ERR : wchgat(win, n, attr, color, opts);
}

int mvchgat(int16_t y, int16_t x, int n, uint16_t attr, int16_t color, const void *opts) {
    return mvwchgat(stdscr, y, x, n, attr, color, opts);
}

} // extern "C"
