// insdel.cpp - inserting and deleting characters and lines at the cursor.
//
// A character goes in at the cursor and the rest of the line moves right,
// its last cell lost; a deleted character's place is taken by the rest of
// the line moving left, a blank coming in at the end.  Lines go in or out
// at the cursor's line, the lines below moving down or up to the window's
// last line (the scrolling region plays no part), blank lines coming in.
// The cursor stays where it is; every cell that moved is marked changed.
// Blanks are spaces in the window's attribute byte, as erasing writes.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)insdel.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" {

int winsch(WINDOW *win, int16_t ch) {
    if (!cursor_inside(win)) return ERR;
    CELL *row = win->line[win->cury];
    for (int16_t x = static_cast<int16_t>(win->maxx - 1); x > win->curx; x--) row[x] = row[x - 1];
    row[win->curx] = static_cast<CELL>((win->attrs & 0xFF00) | (ch & 0xFF));
    range_widen(win, win->cury, win->curx, static_cast<int16_t>(win->maxx - 1));
    return OK;
}

int insch(int16_t ch) {
    return winsch(stdscr, ch);
}

int mvwinsch(WINDOW *win, int16_t y, int16_t x, int16_t ch) {
    return wmove(win, y, x) == ERR ? ERR : winsch(win, ch);
}

int mvinsch(int16_t y, int16_t x, int16_t ch) {
    return mvwinsch(stdscr, y, x, ch);
}

int wdelch(WINDOW *win) {
    if (!cursor_inside(win)) return ERR;
    CELL *row = win->line[win->cury];
    int16_t last = static_cast<int16_t>(win->maxx - 1);
    for (int16_t x = win->curx; x < last; x++) row[x] = row[x + 1];
    row[last] = blank_of(win);
    range_widen(win, win->cury, win->curx, last);
    return OK;
}

int delch(void) {
    return wdelch(stdscr);
}

int mvwdelch(WINDOW *win, int16_t y, int16_t x) {
    return wmove(win, y, x) == ERR ? ERR : wdelch(win);
}

int mvdelch(int16_t y, int16_t x) {
    return mvwdelch(stdscr, y, x);
}

int winsdelln(WINDOW *win, int n) {
    if (!cursor_inside(win)) return ERR;
    // Inserting moves the lines down, deleting moves them up; more than the
    // lines there are blanks them all.
    int height = win->maxy - win->cury;
    if (n > height) n = height;
    if (n < -height) n = -height;
    if (n != 0) lines_move(win, win->cury, static_cast<int16_t>(win->maxy - 1), -n);
    line_mover = lines_moved; // lines moved: the update looks for them from now on
    return OK;
}

int insdelln(int n) {
    return winsdelln(stdscr, n);
}

int winsertln(WINDOW *win) {
    return winsdelln(win, 1);
}

int insertln(void) {
    return winsdelln(stdscr, 1);
}

int wdeleteln(WINDOW *win) {
    return winsdelln(win, -1);
}

int deleteln(void) {
    return winsdelln(stdscr, -1);
}

} // extern "C"
