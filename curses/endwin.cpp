// endwin.cpp - stopping the library.
//
// endwin releases the three standard windows and gives the machine back:
// the cursor shape (if hidecursor hid it), the cursor at the start of the
// screen's last line, the DOS Ctrl-Break state initscr found.  The screen
// keeps what the last update left there.  Without a running library there
// is nothing to stop: ERR, and the machine is not touched.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)endwin.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" int endwin(void) {
    WINDOW *s = stdscr, *c = curscr, *v = vscreen;
    if (!s) return ERR;
    int16_t last = static_cast<int16_t>(v->maxy - 1);
    // The pointers would dangle until the next initscr; null makes a stray
    // use fail at once instead of touching freed memory (and lets delwin,
    // which refuses the standard windows, release them).
    stdscr = curscr = vscreen = nullptr;
    delwin(s);
    delwin(c);
    delwin(v);
    showcursor();
    io_gotoxy(last, 0);
    io_flush();
    io_setbreak(orig_break);
    io_release();
    return OK;
}
