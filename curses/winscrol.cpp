// winscrol.cpp - moving the lines of a window up or down, and the
// scrolling region.
//
// The scrolling region (region_top .. region_bottom, the whole window until
// wsetscrreg changes it) is what scroll, wscrl and output past its bottom
// line move; the lines outside it stay put.
//
// lines_move shifts a band of lines by n and brings in blank lines (spaces
// in the window's attribute byte).  An ordinary window owns its rows, so
// the line table's pointers trade places and no cells are copied.  A
// sub-window's rows are its parent's cells at its place: it copies the
// cells within its columns instead, so that it stays a view of its parent
// (a character written at its (0, 0) still lands in the parent's cell at
// that place).  Every line of the band is marked changed over its width.

#include "cursesp.h"

#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)winscrol.cpp 1.0 2026-12-20";

namespace tarnquill {

void lines_move(WINDOW *win, int16_t top, int16_t bottom, int n) {
    CELL blank = blank_of(win);
    int16_t width = win->maxx;
    int16_t height = static_cast<int16_t>(bottom - top + 1);
    // Moving up, each line takes the line `by` below it, from the top down;
    // moving down, from the bottom up.  The rows left over at the far end
    // are blanked, so the order in which they end up does not matter.
    int step = 1;
    CELL **row = win->line + top;
    int16_t by = static_cast<int16_t>(n > height ? height : n);
    if (n < 0) {
        step = -1;
        row = win->line + bottom;
        by = static_cast<int16_t>(n < -height ? height : -n);
    }
    for (int16_t k = by; k < height; k++, row += step) {
        CELL **from = row + step * by;
        if (win->flags & WIN_SUBWINDOW) {
            memcpy(*row, *from, static_cast<size_t>(width) * sizeof(CELL));
        } else {
            CELL *t = *row;
            *row = *from;
            *from = t;
        }
    }
    for (; by > 0; by--, row += step)
        for (int16_t x = 0; x < width; x++) (*row)[x] = blank;
    for (int16_t y = top; y <= bottom; y++) range_whole(win, y);
}

} // namespace tarnquill

using namespace tarnquill;

// Up one line, the cursor staying on its text; refused without scrolling
// or with the cursor outside the scrolling region.
extern "C" int scroll(WINDOW *win) {
    if (!win || !win->scroll_ok) return ERR;
    int16_t top = win->region_top, bottom = win->region_bottom;
    if (win->cury < top || win->cury > bottom) return ERR;
    lines_move(win, top, bottom, 1);
    if (win->cury > top) win->cury--;
    return OK;
}

// The region up n lines (down for n < 0); the cursor stays where it is.
extern "C" int wscrl(WINDOW *win, int n) {
    if (!win || !win->scroll_ok) return ERR;
    if (n != 0) lines_move(win, win->region_top, win->region_bottom, n);
    return OK;
}

extern "C" int scrl(int n) {
    return wscrl(stdscr, n);
}

extern "C" int wsetscrreg(WINDOW *win, int16_t top, int16_t bottom) {
    if (!win || top < 0 || top > bottom || bottom >= win->maxy) return ERR;
    win->region_top = top;
    win->region_bottom = bottom;
    return OK;
}

extern "C" int setscrreg(int16_t top, int16_t bottom) {
    return wsetscrreg(stdscr, top, bottom);
}
