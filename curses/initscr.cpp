// initscr.cpp - the library state, and starting the library.
//
// initscr settles the screen size, saves the DOS Ctrl-Break state and
// creates the three standard windows: vscreen (what the screen is to show),
// curscr (what it shows) and stdscr (the default window).  It does not touch
// the screen: vscreen is created with do_clear set, so the first update
// clears the screen and paints it whole.
//
// The screen is the size of the images initscr made: vscreen->maxy lines by
// vscreen->maxx columns, 1 to 255 each (a position reaches the port as 8
// bits).  What a program stores in LINES and COLS afterwards changes
// nothing until the next initscr.  While the library runs, initscr leaves
// everything as it is.

#include "cursesp.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)initscr.cpp 1.0 2026-12-20";

extern "C" {
int16_t LINES = 0;
int16_t COLS = 0;
WINDOW *stdscr = nullptr;
WINDOW *curscr = nullptr;
}

namespace tarnquill {
WINDOW *vscreen = nullptr;
int16_t cursor_row = -1, cursor_col = -1;
uint8_t nl_mode, cbreak_mode, echo_mode, raw_mode, refresh_break, orig_break;
} // namespace tarnquill

using namespace tarnquill;

// A standard window, or the end of the program: the library cannot run
// without all three.
static WINDOW *standard_window() {
    WINDOW *win = newwin(LINES, COLS, 0, 0);
    if (!win) exit(1);
    return win;
}

// The most lines or columns a screen has: positions reach the port as
// their low 8 bits.
constexpr int16_t max_side = 255;

extern "C" int initscr(void) {
    if (stdscr) return OK;
    if (LINES < 0 || COLS < 0) {
        io_message("initscr: LINES and COLS cannot be negative");
        exit(1);
    }
    cursor_row = -1;
    cursor_col = -1;
    nl_mode = 1;
    raw_mode = 0;
    cbreak_mode = 0;
    echo_mode = 1;
    refresh_break = 0;
    orig_break = static_cast<uint8_t>(io_getbreak());
    if (LINES == 0) LINES = 25;
    if (COLS == 0) COLS = static_cast<int16_t>(io_columns());
    if (LINES > max_side) LINES = max_side;
    if (COLS > max_side) COLS = max_side;
    vscreen = standard_window();
    curscr = standard_window();
    stdscr = standard_window();
    curscr->do_clear = 0;
    return OK;
}
