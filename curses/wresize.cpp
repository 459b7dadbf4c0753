// wresize.cpp - a window of another size.
//
// The new body (line table, change arrays and, for a window that owns its
// rows, the rows) is made complete before anything changes, so running out
// of memory leaves the window as it was.  A window of its own keeps the
// cells that fit and blanks the new ones in its attribute byte, as erasing
// does; a derived window is a view of its parent, so it is resized within
// the parent and shows the parent's cells wherever it reaches.  The cursor
// moves in to the last line or column when it falls outside; a scrolling
// region that covered the whole window covers the new whole, and so does
// one that no longer fits.  Every line is marked changed.  The screen
// cells the window no longer covers keep what they show until something
// else is refreshed there.
//
// Refused: the standard windows (resizeterm resizes the screen), and a
// window with children, whose rows point into the cells it would release.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)wresize.cpp 1.0 2026-12-21";

using namespace tarnquill;

extern "C" int wresize(WINDOW *win, int16_t lines, int16_t cols) {
    if (!win || win == stdscr || win == curscr || win->children || lines < 1 || cols < 1)
        return ERR;
    WINDOW *p = win->parent;
    if (p && (win->pary + lines > p->maxy || win->parx + cols > p->maxx)) return ERR;
    WINDOW *body = p ? window_alloc(lines, cols, 0, 0) : newwin(lines, cols, 0, 0);
    if (!body) return ERR;
    if (!p) {
        CELL blank = blank_of(win);
        for (int y = 0; y < lines; y++)
            for (int x = 0; x < cols; x++)
                body->line[y][x] = y < win->maxy && x < win->maxx ? win->line[y][x] : blank;
    }
    body_take(win, body);
    if (p) {
        rows_of_parent(win);
        body->maxy = 0; // its rows are the parent's: delwin is to release none of them
    }
    delwin(body); // the old body
    position_flags(win);
    win->pad_shown = 0; // shown anew, wherever it is shown next
    // (Marked again through the change-range rule: with syncok, in the ancestors too.)
    for (int16_t y = 0; y < lines; y++) range_whole(win, y);
    return OK;
}
