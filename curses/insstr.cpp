// insstr.cpp - inserting a string at the cursor.
//
// The characters go in at the cursor, in order, and the rest of the line
// moves right by as many cells; what passes the end of the line is lost,
// and so are the characters of the string that find no cell.  Each is
// stored as it is (every code is a glyph, as winsch stores it) in the
// window's attribute byte.  The cursor stays; the cells from the cursor to
// the end of the line are marked changed.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)insstr.cpp 1.0 2026-12-21";

using namespace tarnquill;

extern "C" {

// At most n characters of str (all of it for n < 1, as in curses).
int winsnstr(WINDOW *win, const char *str, int n) {
    if (!str || !cursor_inside(win)) return ERR;
    const unsigned char *s = reinterpret_cast<const unsigned char *>(str);
    int room = win->maxx - win->curx, k = 0;
    while (k < room && (n < 1 || k < n) && s[k]) k++;
    if (k == 0) return OK;
    CELL *row = win->line[win->cury] + win->curx;
    for (int x = room - 1; x >= k; x--) row[x] = row[x - k];
    CELL attr = win->attrs & 0xFF00;
    for (int i = 0; i < k; i++) row[i] = static_cast<CELL>(attr | s[i]);
    range_widen(win, win->cury, win->curx, win->maxx - 1);
    return OK;
}

int winsstr(WINDOW *win, const char *str) {
    return winsnstr(win, str, -1);
}

int insstr(const char *str) {
    return winsnstr(stdscr, str, -1);
}

int insnstr(const char *str, int n) {
    return winsnstr(stdscr, str, n);
}

int mvwinsnstr(WINDOW *win, int16_t y, int16_t x, const char *str, int n) {
    return wmove(win, y, x) == ERR ? ERR : winsnstr(win, str, n);
}

int mvwinsstr(WINDOW *win, int16_t y, int16_t x, const char *str) {
    return mvwinsnstr(win, y, x, str, -1);
}

int mvinsstr(int16_t y, int16_t x, const char *str) {
    return mvwinsnstr(stdscr, y, x, str, -1);
}

int mvinsnstr(int16_t y, int16_t x, const char *str, int n) {
    return mvwinsnstr(stdscr, y, x, str, n);
}

} // extern "C"
