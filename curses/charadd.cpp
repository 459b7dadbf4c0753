// charadd.cpp - character output, the core of the write path.
//
// char_add stores a CELL, (attrs & 0xFF00) | code, at the window's cursor
// and advances the cursor, wrapping at the end of a line and scrolling at
// the bottom of the scrolling region when the window allows it.  A stored
// cell widens its line's change range only when it differs from what was
// there, so rewriting unchanged text costs the refresh nothing.  With
// translation, backspace, tab, newline and carriage return act, and the
// other control codes show as ^X.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)charadd.cpp 1.0 2026-12-20";

namespace tarnquill {

// The line on which output continues after line y, or -1 when output
// cannot go on.  At the bottom of the region the window scrolls and output
// stays on the (now blank) bottom line; above the region output runs on
// into it, below it down to the last line.
int16_t line_advance(WINDOW *win, int16_t y) {
    if (y + 1 <= win->region_bottom) return static_cast<int16_t>(y + 1);
    // Below the region nothing scrolls: down to the window's last line.
    if (y > win->region_bottom) return static_cast<int16_t>(y + 1 < win->maxy ? y + 1 : -1);
    if (!win->scroll_ok) return -1;
    scroll(win);
    return y;
}

// Shows a control code as a caret and a second character.
static int caret_pair(WINDOW *win, int second) {
    if (char_add(win, '^', 1) == ERR) return ERR;
    return char_add(win, static_cast<int16_t>(second), 1);
}

int char_add(WINDOW *win, int16_t ch, int translate) {
    if (!win || win->cury < 0 || win->cury >= win->maxy || win->curx < 0 || win->curx >= win->maxx)
        return ERR;
    int c = ch & 0xFF;
    if (translate && (c < 32 || c == 127)) {
        switch (c) {
        case 8:
            if (win->curx > 0) win->curx--;
            return OK;
        case 9: {
            int stop = (win->curx / win->tabsize + 1) * win->tabsize;
            for (int k = win->curx; k < stop; k++) {
                if (char_add(win, ' ', 1) == ERR) return ERR;
                if (win->curx == 0) break; // wrapped: a tab never runs on
            }
            return OK;
        }
        case 10: {
            int16_t col = nl_mode && !raw_mode ? 0 : win->curx;
            int16_t y = line_advance(win, win->cury);
            if (y < 0) return ERR;
            win->cury = y;
            win->curx = col;
            return OK;
        }
        case 13: win->curx = 0; return OK;
        case 127: return caret_pair(win, '?');
        default: return caret_pair(win, c + 64);
        }
    }
    CELL cell = static_cast<CELL>((win->attrs & 0xFF00) | c);
    CELL &at = win->line[win->cury][win->curx];
    if (at != cell) range_widen(win, win->cury, win->curx, win->curx);
    at = cell;
    if (win->curx + 1 < win->maxx) {
        win->curx++;
        return OK;
    }
    int16_t y = line_advance(win, win->cury);
    if (y < 0) return ERR; // the cursor stays on the last cell
    win->cury = y;
    win->curx = 0;
    return OK;
}

} // namespace tarnquill

using namespace tarnquill;

extern "C" {

int waddch(WINDOW *win, int16_t ch) {
    return char_add(win, ch, 1);
}
int addch(int16_t ch) {
    return waddch(stdscr, ch);
}

int mvwaddch(WINDOW *win, int16_t y, int16_t x, int16_t ch) {
#ifdef __OPTIMIZE_SIZE__
    return wmove(win, y, x) == ERR ? ERR : waddch(win, ch);
#else
    // Where the build optimizes for speed, wmove's test and stores are made here, so that
    // char_add, inlined after them, knows the cursor inside and does not test it again.
    if (!win || x < 0 || x >= win->maxx || y < 0 || y >= win->maxy) return ERR;
    win->curx = x;
    win->cury = y;
    return char_add(win, ch, 1);
#endif
}

int mvaddch(int16_t y, int16_t x, int16_t ch) {
    return mvwaddch(stdscr, y, x, ch);
}

int waddchraw(WINDOW *win, int16_t ch) {
    return char_add(win, ch, 0);
}
int addchraw(int16_t ch) {
    return waddchraw(stdscr, ch);
}

int mvwaddchraw(WINDOW *win, int16_t y, int16_t x, int16_t ch) {
    return wmove(win, y, x) == ERR ? ERR : waddchraw(win, ch);
}

int mvaddchraw(int16_t y, int16_t x, int16_t ch) {
    return mvwaddchraw(stdscr, y, x, ch);
}

// Stores a whole cell, attribute byte included, and always marks it
// changed.  A position outside the window has no cell and is ignored.
void mvwputcell(WINDOW *win, int16_t y, int16_t x, CELL cell) {
    if (!win || y < 0 || y >= win->maxy || x < 0 || x >= win->maxx) return;
    win->line[y][x] = cell;
    range_widen(win, y, x, x);
}

} // extern "C"
