// newwin.cpp - creating windows.
//
// A window made by newwin owns its record, its line table, its two change
// arrays and one row of cells per line, each row allocated on its own.  A
// sub-window owns its record, line table and change arrays; its rows point
// into its parent's rows, so the two share cells, while each keeps change
// ranges of its own.  Nothing links a sub-window to its parent.
//
// A creator either returns a complete window or releases all it obtained
// and returns null.

#include "cursesp.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)newwin.cpp 1.0 2026-12-20";

namespace tarnquill {

// The record with its line table (row pointers still null) and change
// arrays, every field at its starting value and every line changed over
// its whole width; null when memory runs out or lines < 1.
WINDOW *window_alloc(int16_t lines, int16_t cols, int16_t begy, int16_t begx) {
    // calloc: every field that starts at 0 (cursor, flags, options, border
    // overrides, region_top) is 0 already.
    WINDOW *win = static_cast<WINDOW *>(calloc(1, sizeof(WINDOW)));
    if (!win) return nullptr;
    CELL **line = nullptr;
    int16_t *first = nullptr, *last = nullptr;
    if (lines > 0) {
        size_t n = static_cast<size_t>(lines);
        line = static_cast<CELL **>(calloc(n, sizeof(CELL *)));
        if (line) first = static_cast<int16_t *>(calloc(n, sizeof(int16_t)));
        if (first) last = static_cast<int16_t *>(calloc(n, sizeof(int16_t)));
    }
    if (!last) {
        free(first);
        free(line);
        free(win);
        return nullptr;
    }
    win->maxy = lines;
    win->maxx = cols;
    win->begy = begy;
    win->begx = begx;
    win->attrs = normal_rendition;
    win->tabsize = 8;
    win->do_clear = lines == LINES && cols == COLS;
    win->lines_changed = 1; // every line changed, below
    win->line = line;
    win->first_changed = first;
    win->last_changed = last;
    win->region_bottom = static_cast<int16_t>(lines - 1);
    win->delay = -1;
    for (int i = 0; i < lines; i++) last[i] = static_cast<int16_t>(cols - 1);
    position_flags(win);
    return win;
}

} // namespace tarnquill

using namespace tarnquill;

extern "C" WINDOW *newwin(int16_t lines, int16_t cols, int16_t begy, int16_t begx) {
    if (lines == 0) lines = static_cast<int16_t>(LINES - begy);
    if (cols == 0) cols = static_cast<int16_t>(COLS - begx);
    WINDOW *win = window_alloc(lines, cols, begy, begx);
    if (!win) return nullptr;
    for (int i = 0; i < lines; i++) {
        CELL *row = cols > 0 ? static_cast<CELL *>(malloc(static_cast<size_t>(cols) * sizeof(CELL)))
                             : nullptr;
        if (!row) {
            for (int k = 0; k < i; k++) free(win->line[k]);
            free(win->first_changed);
            free(win->last_changed);
            free(win->line);
            free(win);
            return nullptr;
        }
        for (int x = 0; x < cols; x++) row[x] = plain_blank;
        win->line[i] = row;
    }
    return win;
}

extern "C" WINDOW *subwin(WINDOW *orig, int16_t lines, int16_t cols, int16_t begy, int16_t begx) {
    if (!orig || begy < orig->begy || begx < orig->begx || begy + lines > orig->begy + orig->maxy ||
        begx + cols > orig->begx + orig->maxx)
        return nullptr;
    int dy = begy - orig->begy, dx = begx - orig->begx;
    if (lines == 0) lines = static_cast<int16_t>(orig->maxy - dy);
    if (cols == 0) cols = static_cast<int16_t>(orig->maxx - dx);
    // No columns, or a negative count that passed the test above: no
    // window, as newwin gives none (window_alloc refuses the lines).
    if (cols <= 0) return nullptr;
    WINDOW *win = window_alloc(lines, cols, begy, begx);
    if (!win) return nullptr;
    for (int i = 0; i < lines; i++) win->line[i] = orig->line[dy + i] + dx;
    win->flags |= WIN_SUBWINDOW;
    return win;
}
