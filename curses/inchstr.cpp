// inchstr.cpp - reading a line of a window back: its cells, or its
// characters.
//
// Both read from the cursor to the right, at most n (to the end of the line
// for n < 0), never past the end of the line, and end what they store with
// a 0: winchnstr gives the cells with their attribute bytes, winnstr the
// characters.  Code 0, which the PC shows as a blank, comes out of winnstr
// as a space, so that the string is as long as the line read.  The cursor
// stays.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)inchstr.cpp 1.0 2026-12-21";

using namespace tarnquill;

namespace {

// How many cells a read of at most n from the cursor takes (n < 0: to the
// end of the line); -1 when the cursor is outside the window.
int cells_to_read(const WINDOW *win, int n) {
    if (!cursor_inside(win)) return -1;
    int room = win->maxx - win->curx;
    return n < 0 || n > room ? room : n;
}

} // namespace

extern "C" {

int winchnstr(WINDOW *win, CELL *chstr, int n) {
    int k = chstr ? cells_to_read(win, n) : -1;
    if (k < 0) return ERR;
    const CELL *row = win->line[win->cury] + win->curx;
    for (int i = 0; i < k; i++) chstr[i] = row[i];
    chstr[k] = 0;
    return OK;
}

int winchstr(WINDOW *win, CELL *chstr) {
    return winchnstr(win, chstr, -1);
}

int inchnstr(CELL *chstr, int n) {
    return winchnstr(stdscr, chstr, n);
}

int inchstr(CELL *chstr) {
    return winchnstr(stdscr, chstr, -1);
}

int mvwinchnstr(WINDOW *win, int16_t y, int16_t x, CELL *chstr, int n) {
    return wmove(win, y, x) == ERR ? ERR : winchnstr(win, chstr, n);
}

int mvwinchstr(WINDOW *win, int16_t y, int16_t x, CELL *chstr) {
    return mvwinchnstr(win, y, x, chstr, -1);
}

int mvinchnstr(int16_t y, int16_t x, CELL *chstr, int n) {
    return mvwinchnstr(stdscr, y, x, chstr, n);
}

int mvinchstr(int16_t y, int16_t x, CELL *chstr) {
    return mvwinchnstr(stdscr, y, x, chstr, -1);
}

int winnstr(WINDOW *win, char *str, int n) {
    int k = str ? cells_to_read(win, n) : -1;
    if (k < 0) return ERR;
    const CELL *row = win->line[win->cury] + win->curx;
    for (int i = 0; i < k; i++) {
        char c = static_cast<char>(row[i] & 0xFF);
        str[i] = c ? c : ' ';
    }
    str[k] = '\0';
    return OK;
}

int winstr(WINDOW *win, char *str) {
    return winnstr(win, str, -1);
}

int innstr(char *str, int n) {
    return winnstr(stdscr, str, n);
}

int instr(char *str) {
    return winnstr(stdscr, str, -1);
}

int mvwinnstr(WINDOW *win, int16_t y, int16_t x, char *str, int n) {
    return wmove(win, y, x) == ERR ? ERR : winnstr(win, str, n);
}

int mvwinstr(WINDOW *win, int16_t y, int16_t x, char *str) {
    return mvwinnstr(win, y, x, str, -1);
}

int mvinnstr(int16_t y, int16_t x, char *str, int n) {
    return mvwinnstr(stdscr, y, x, str, n);
}

int mvinstr(int16_t y, int16_t x, char *str) {
    return mvwinnstr(stdscr, y, x, str, -1);
}

} // extern "C"
