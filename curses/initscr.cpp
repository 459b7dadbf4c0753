// initscr.cpp - the library state, starting the library, and a new size
// for its screen.
//
// initscr settles the screen size (the display's rows and its mode's
// columns, unless the program stored LINES or COLS first), saves the DOS
// Ctrl-Break state and creates the three standard windows: vscreen (what
// the screen is to show), curscr (what it shows) and stdscr (the default
// window).  It does not touch the screen: vscreen is created with do_clear
// set, so the first update clears the screen and paints it whole.
//
// resizeterm gives stdscr, vscreen and curscr a new size while they keep
// their records (programs hold stdscr and compare with curscr): new bodies
// (line tables, change arrays, rows) are made first, complete, as windows
// of their own; only when all three exist are they swapped in, and the old
// bodies released with those windows, so a failure changes nothing.
// stdscr and vscreen then hold the cells of the old ones that fit, curscr
// blanks; the screen is taken to show nothing known (the cursor cache says
// nowhere), and vscreen asks for a clear and a full repaint at the next
// update, since a display that changed size shows whatever its own
// rewrapping left.
//
// The screen is the size of the images initscr (or resizeterm) made:
// vscreen->maxy lines by vscreen->maxx columns, 1 to 255 each (a position
// reaches the port as 8 bits).  What a program stores in LINES and COLS
// afterwards changes nothing until the next initscr.  While the library
// runs, initscr leaves everything as it is.

#include "cursesp.h"

#include <stdlib.h>
#include <string.h>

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
    if (LINES == 0) LINES = static_cast<int16_t>(io_rows());
    if (COLS == 0) COLS = static_cast<int16_t>(io_columns());
    if (LINES > max_side) LINES = max_side;
    if (COLS > max_side) COLS = max_side;
    vscreen = standard_window();
    curscr = standard_window();
    stdscr = standard_window();
    curscr->do_clear = 0;
    // curscr's lines are not marked for redrawing: a program that turns the first clear off
    // (clearok(curscr, 0)) keeps the screen it found, and draws over it.
    memset(curscr->first_changed, 0xFF, static_cast<size_t>(LINES) * sizeof(int16_t));
    return OK;
}

namespace {

int16_t smaller(int a, int b) {
    return static_cast<int16_t>(a < b ? a : b);
}

// Copies the cells of from that fit into body, which is no larger than the
// screen.
void copy_fitting(const WINDOW *from, WINDOW *body) {
    int16_t rows = smaller(from->maxy, body->maxy), cols = smaller(from->maxx, body->maxx);
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++) body->line[y][x] = from->line[y][x];
}

// Gives win the size and the cells of body, and body the old ones, released
// with it; the cursor and the scrolling region as body_take leaves them.
void take_body(WINDOW *win, WINDOW *body) {
    body_take(win, body);
    win->flags = WIN_LAST_LINE | WIN_FULL_SCREEN | WIN_LOWER_RIGHT;
    delwin(body);
}

} // namespace

extern "C" int resizeterm(int lines, int cols) {
    if (!stdscr || lines < 1 || cols < 1 || lines > max_side || cols > max_side) return ERR;
    auto l = static_cast<int16_t>(lines), c = static_cast<int16_t>(cols);
    // The size is the images' (LINES and COLS may hold what a program
    // stored in them since).
    if (l != vscreen->maxy || c != vscreen->maxx) {
        WINDOW *body[3] = {newwin(l, c, 0, 0), newwin(l, c, 0, 0), newwin(l, c, 0, 0)};
        if (!body[0] || !body[1] || !body[2]) {
            for (WINDOW *b : body) delwin(b);
            return ERR;
        }
        copy_fitting(stdscr, body[0]);
        copy_fitting(vscreen, body[1]);
        take_body(stdscr, body[0]);
        take_body(vscreen, body[1]);
        take_body(curscr, body[2]);
    }
    LINES = l;
    COLS = c;
    // The display shows nothing the library knows of: a clear and a full
    // repaint from vscreen, the cursor placed afresh.
    curscr->do_clear = 0;
    vscreen->do_clear = 1;
    cursor_row = cursor_col = -1;
    return OK;
}
