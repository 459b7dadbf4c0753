// endwin.cpp - stopping the library.
//
// endwin releases the three standard windows and gives the machine back:
// the cursor shape (if hidecursor hid it), the cursor at the start of the
// last line, the DOS Ctrl-Break state initscr found.  The screen keeps what
// the last update left there.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)endwin.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" int endwin(void) {
    delwin(stdscr);
    delwin(curscr);
    delwin(vscreen);
    // The pointers would dangle until the next initscr; null makes a stray
    // use fail at once instead of touching freed memory.
    stdscr = curscr = vscreen = nullptr;
    showcursor();
    io_gotoxy(static_cast<int16_t>(LINES - 1), 0);
    io_flush();
    io_setbreak(orig_break);
    io_release();
    return OK;
}
