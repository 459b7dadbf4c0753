// getstr.cpp - reading a line with editing.
//
// wgetnstr keeps the line in the caller's buffer: buf[0 .. len - 1] are the
// characters typed and not erased, and buf[len] is NUL from the start to
// the end, so the buffer holds a string whatever ends the input.  Nothing
// is ever stored at buf[n + 1] or beyond.
//
// Keys come through wgetch one at a time, in cbreak mode without the
// library's echo, whatever the modes are (keys of a typed line not yet
// handed out and pushed-back keys come first); the modes are put back as
// they were after every key.  Keys of a typed line were echoed when they
// were typed and are not echoed again.  Printable characters (32-126, 128-255) are
// stored; Backspace (8, and 127) erases the last one, Ctrl-U all of them;
// Enter (10 or 13) ends the input and is not stored.  A character beyond n
// is refused with the bell.  Other control codes and every key code are
// ignored, except KEY_RESIZE, after which the window is refreshed at once.
//
// The echo: when echo_mode is on, each stored character takes one cell at
// the window's cursor, through waddch, so the character before the cursor
// is the last one stored: erasing steps back one cell (from column 0 to
// the end of the line above), blanks it and leaves the cursor there.  When
// the last echo could not advance (the window's last cell, and it may not
// scroll) the cursor stands on that character instead: no further
// character fits, and erasing blanks the cell under the cursor.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)getstr.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

constexpr int getstr_limit = 255; // what wgetstr reads at most

constexpr int ctrl_u = 21;

struct Echo {
    WINDOW *win;
    bool on;    // this key is echoed
    bool stuck; // the last echo stands under the cursor
};

// Blanks the cell under the cursor, leaving the cursor where it is.
void blank_here(WINDOW *win) {
    int16_t y = win->cury, x = win->curx;
    waddch(win, ' ');
    wmove(win, y, x);
}

// Takes the last character off the screen.
void unecho(Echo &e) {
    WINDOW *w = e.win;
    if (e.stuck) {
        e.stuck = false;
        blank_here(w);
        return;
    }
    int16_t y = w->cury, x = w->curx;
    if (x > 0) {
        x--;
    } else if (y > w->region_top) {
        y--;
        x = static_cast<int16_t>(w->maxx - 1);
    } else {
        return; // the start of the input scrolled off the window
    }
    wmove(w, y, x);
    blank_here(w);
}

// One key, read in cbreak mode without echo; the modes are put back.
// typed_before: the key comes from a line typed in line mode, which
// echoed it then.
int next_key(WINDOW *win, bool &typed_before) {
    typed_before = pushback_count == 0 && line_next < line_count;
    uint8_t cbreak = cbreak_mode, echo = echo_mode;
    cbreak_mode = 1;
    echo_mode = 0;
    int c = wgetch(win);
    cbreak_mode = cbreak;
    echo_mode = echo;
    return c;
}

} // namespace

extern "C" {

int wgetnstr(WINDOW *win, char *buf, int n) {
    if (!win || !buf || !stdscr) return ERR;
    if (n < 0) n = getstr_limit;
    Echo e{win, false, false};
    int len = 0;
    buf[0] = '\0';
    for (;;) {
        bool typed_before;
        int c = next_key(win, typed_before);
        e.on = echo_mode && !typed_before;
        if (c == -1) return ERR; // the window's time ran out
        if (c == '\n' || c == '\r') return OK;
        if (c == 8 || c == 127 || c == ctrl_u) {
            do {
                if (len == 0) break;
                buf[--len] = '\0';
                if (e.on) unecho(e);
            } while (c == ctrl_u);
        } else if ((c >= 32 && c < 127) || (c >= 128 && c < 256)) {
            if (len >= n || e.stuck) {
                beep();
                continue;
            }
            buf[len++] = static_cast<char>(c);
            buf[len] = '\0';
            if (e.on) e.stuck = waddch(win, static_cast<int16_t>(c)) == ERR;
        } else if (c != KEY_RESIZE) {
            continue;
        }
        if (e.on || c == KEY_RESIZE) wrefresh(win);
    }
}

int wgetstr(WINDOW *win, char *buf) {
    return wgetnstr(win, buf, getstr_limit);
}

int mvwgetnstr(WINDOW *win, int16_t y, int16_t x, char *buf, int n) {
    if (!win || !stdscr || wmove(win, y, x) == ERR) return ERR;
    return wgetnstr(win, buf, n);
}

int mvwgetstr(WINDOW *win, int16_t y, int16_t x, char *buf) {
    return mvwgetnstr(win, y, x, buf, getstr_limit);
}

int getnstr(char *buf, int n) {
    return wgetnstr(stdscr, buf, n);
}

int getstr(char *buf) {
    return wgetnstr(stdscr, buf, getstr_limit);
}

int mvgetnstr(int16_t y, int16_t x, char *buf, int n) {
    return mvwgetnstr(stdscr, y, x, buf, n);
}

int mvgetstr(int16_t y, int16_t x, char *buf) {
    return mvwgetnstr(stdscr, y, x, buf, getstr_limit);
}

} // extern "C"
