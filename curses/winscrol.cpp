// winscrol.cpp - scrolling a window's region up one line.
//
// The rows are not copied: the line table's pointers move up one place and
// the row that was on top, blanked, becomes the bottom line.  On a
// sub-window only its own table turns; the parent sees one blanked row.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)winscrol.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" int scroll(WINDOW *win) {
    CELL blank = static_cast<CELL>((win->attrs & 0xFF00) | ' ');
    if (!win->scroll_ok) return ERR;
    int16_t top = win->region_top, bottom = win->region_bottom;
    if (win->cury < top || win->cury > bottom) return ERR;
    CELL *spare = win->line[top];
    for (int16_t y = top; y < bottom; y++) {
        win->line[y] = win->line[y + 1];
        range_whole(win, y);
    }
    for (int x = 0; x < win->maxx; x++) spare[x] = blank;
    win->line[bottom] = spare;
    if (win->cury > top) win->cury--;
    range_whole(win, bottom);
    return OK;
}
