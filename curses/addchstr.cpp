// addchstr.cpp - storing cells with their own attribute bytes.
//
// waddchnstr copies cells from the cursor to the right as they are given:
// no control character is translated, the window's attrs play no part, the
// copy stops at the end of the line (it never wraps) or at a cell of 0, and
// the cursor does not move.  Only cells that change widen the line's change
// range, as character output does.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)addchstr.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" {

int waddchnstr(WINDOW *win, const CELL *chstr, int n) {
    if (!chstr || !cursor_inside(win)) return ERR;
    int16_t x0 = win->curx;
    CELL *row = win->line[win->cury] + x0;
    // The bound is taken once: a store into the row could be a store into the window's record
    // for all the compiler knows, which would read it again for every cell.
    int room = win->maxx - x0;
    if (n >= 0 && n < room) room = n;
    int first = -1, last = -1;
    for (int i = 0; i < room && chstr[i]; i++) {
        if (row[i] == chstr[i]) continue;
        row[i] = chstr[i];
        if (first < 0) first = i;
        last = i;
    }
    if (first >= 0)
        range_widen(win, win->cury, static_cast<int16_t>(x0 + first),
                    static_cast<int16_t>(x0 + last));
    return OK;
}

int waddchstr(WINDOW *win, const CELL *chstr) {
    return waddchnstr(win, chstr, -1);
}

int addchnstr(const CELL *chstr, int n) {
    return waddchnstr(stdscr, chstr, n);
}

int addchstr(const CELL *chstr) {
    return waddchnstr(stdscr, chstr, -1);
}

int mvwaddchnstr(WINDOW *win, int16_t y, int16_t x, const CELL *chstr, int n) {
    return wmove(win, y, x) == ERR ? ERR : waddchnstr(win, chstr, n);
}

int mvwaddchstr(WINDOW *win, int16_t y, int16_t x, const CELL *chstr) {
    return mvwaddchnstr(win, y, x, chstr, -1);
}

int mvaddchnstr(int16_t y, int16_t x, const CELL *chstr, int n) {
    return mvwaddchnstr(stdscr, y, x, chstr, n);
}

int mvaddchstr(int16_t y, int16_t x, const CELL *chstr) {
    return mvwaddchnstr(stdscr, y, x, chstr, -1);
}

} // extern "C"
