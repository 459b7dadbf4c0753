// newwin.cpp - creating windows.
//
// A window made by newwin owns its record, its line table, its two change
// arrays and one row of cells per line, each row allocated on its own.  A
// derived window (subwin, derwin, subpad) owns its record, line table and
// change arrays; its rows point into its parent's rows, so the two share
// cells, while each keeps change ranges of its own.  It is linked to its
// parent (parent, and the parent's cell pary, parx that is its top-left
// one), and the parent counts it among its children until it is deleted,
// so that a parent is neither released nor resized under it.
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
    all_lines_changed(win); // every line changed, below
    win->line = line;
    win->first_changed = first;
    win->last_changed = last;
    win->region_bottom = static_cast<int16_t>(lines - 1);
    win->delay = -1;
    for (int i = 0; i < lines; i++) last[i] = static_cast<int16_t>(cols - 1);
    position_flags(win);
    return win;
}

void (*sync_hook)(WINDOW *win, int y, int c1, int c2) = nullptr;

void rows_of_parent(WINDOW *win) {
    CELL **from = win->parent->line + win->pary;
    for (int i = 0; i < win->maxy; i++) win->line[i] = from[i] + win->parx;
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

// derwin, subpad and the X/Open profile make their windows here too, giving
// screen positions worked out from the parent's place.
extern "C" WINDOW *subwin(WINDOW *orig, int16_t lines, int16_t cols, int16_t begy, int16_t begx) {
    if (!orig) return nullptr;
    int dy = begy - orig->begy, dx = begx - orig->begx;
    if (dy < 0 || dx < 0 || dy + lines > orig->maxy || dx + cols > orig->maxx) return nullptr;
    if (lines == 0) lines = static_cast<int16_t>(orig->maxy - dy);
    if (cols == 0) cols = static_cast<int16_t>(orig->maxx - dx);
    // No columns, or a negative count that passed the test above: no
    // window, as newwin gives none (window_alloc refuses the lines).
    if (cols <= 0) return nullptr;
    WINDOW *win = window_alloc(lines, cols, begy, begx);
    if (!win) return nullptr;
    win->parent = orig;
    win->pary = static_cast<int16_t>(dy);
    win->parx = static_cast<int16_t>(dx);
    orig->children++;
    // A part of a pad is a pad.  (Set before the rows: so the compiler keeps
    // fewer values alive, which on MS-DOS is 40 bytes.)
    win->flags = static_cast<uint16_t>(win->flags | WIN_SUBWINDOW | (orig->flags & WIN_PAD));
    CELL **from = orig->line + dy, **to = win->line;
    for (int i = 0; i < lines; i++) to[i] = from[i] + dx;
    return win;
}
