// lineedit.h - reading a line with editing, for wgetnstr and its kin (getstr.cpp), which
// keep the line as code page 437 bytes, as UTF-8 (utf8.cpp) or as wide characters.  Not
// installed.
//
// line_edit keeps the line in a buffer of the caller's kind (Line below): it holds the
// characters typed and not erased, as a terminated string whatever ends the input, and takes
// a character only while there is room for it.
//
// Keys come through wgetch one at a time, in cbreak mode without the library's echo,
// whatever the modes are (keys of a typed line not yet handed out and pushed-back keys come
// first); the modes are put back as they were after every key.  Keys of a typed line were
// echoed when they were typed and are not echoed again.  Printable characters (32-126,
// 128-255, and any key typed as a character beyond ASCII) are stored; Backspace (8, and 127) erases
// the last one, Ctrl-U all of them; Enter (10 or 13) ends the input and is not stored.  A character
// the buffer has no room for is refused with the bell.  Other control codes and every key code are
// ignored, except KEY_RESIZE, after which the window is refreshed at once.
//
// The echo: when echo_mode is on, each stored character takes one cell at the window's
// cursor, through waddch, so the character before the cursor is the last one stored: erasing
// steps back one cell (from column 0 to the end of the line above), blanks it and leaves the
// cursor there.  When the last echo could not advance (the window's last cell, and it may not
// scroll) the cursor stands on that character instead: no further character fits, and
// erasing blanks the cell under the cursor.
#ifndef TARNQUILL_LINEEDIT_H
#define TARNQUILL_LINEEDIT_H

#include "cursesp.h"

namespace tarnquill {

// A Line has:
//   bool store(int code)  takes the character whose key code is code (its cell's code; the
//                         character typed is key_unicode(code)), or says false when it has
//                         no room
//   bool erase()          takes the last character back, or says false when there is none
// and starts out empty.

constexpr int getstr_limit = 255; // what wgetstr reads at most

struct LineEcho {
    WINDOW *win;
    bool on;    // this key is echoed
    bool stuck; // the last echo stands under the cursor
};

// Blanks the cell under the cursor, leaving the cursor where it is.
inline void blank_here(WINDOW *win) {
    int16_t y = win->cury, x = win->curx;
    waddch(win, ' ');
    wmove(win, y, x);
}

// Takes the last character off the screen.
inline void unecho(LineEcho &e) {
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
inline int line_key(WINDOW *win, bool &typed_before) {
    typed_before = pushback_count == 0 && line_next < line_count;
    uint8_t cbreak = cbreak_mode, echo = echo_mode;
    cbreak_mode = 1;
    echo_mode = 0;
    int c = wgetch(win);
    cbreak_mode = cbreak;
    echo_mode = echo;
    return c;
}

constexpr int ctrl_u = 21;

// The line until Enter (OK) or until the window's time runs out (ERR).
template <class Line> int line_edit(WINDOW *win, Line &line) {
    LineEcho e{win, false, false};
    for (;;) {
        bool typed_before;
        int c = line_key(win, typed_before);
        e.on = echo_mode && !typed_before;
        if (c == -1) return ERR; // the window's time ran out
        if (c == '\n' || c == '\r') return OK;
        // A key typed as a character beyond ASCII is one whatever its code (☺ is 0x01).
        bool glyph = c >= 0 && c < 256 && key_char >= 0x80;
        if (!glyph && (c == 8 || c == 127 || c == ctrl_u)) {
            do {
                if (!line.erase()) break;
                if (e.on) unecho(e);
            } while (c == ctrl_u);
        } else if (glyph || (c >= 32 && c < 127) || (c >= 128 && c < 256)) {
            if (e.stuck || !line.store(c)) {
                beep();
                continue;
            }
            if (e.on) e.stuck = char_add(win, static_cast<int16_t>(c), !glyph) == ERR;
        } else if (c != KEY_RESIZE) {
            continue;
        }
        if (e.on || c == KEY_RESIZE) wrefresh(win);
    }
}

} // namespace tarnquill

#endif
