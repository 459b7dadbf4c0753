// xwindow.cpp - the X/Open profile's start and stop, windows, refresh,
// options and the calls of the cursor and the screen.
//
// endwin suspends the library as X/Open has it: the display is given back
// (cursor shape, cursor at the last line, Ctrl-Break state, the port's own
// release) but every window stays, and the next refresh (or key read)
// takes the display again and repaints it whole.  The windows go only with
// delscreen, which ends the library as its own endwin does.
//
// The profile lists the windows it makes (stdscr among them), so that a new
// colour of a pair reaches the byte each one writes in; a window of the
// profile starts with A_NORMAL and a blank background, a sub-window with
// its parent's attributes and background.
//
// curs_set: 0 is the library's hidden cursor, 1 the shape the cursor had
// (hidecursor saved it), 2 a block of the same height from its top line.
//
// Text: initscr reads the program's locale (LC_CTYPE, as setlocale set it
// before) and turns the library's UTF-8 text on when it is UTF-8, so that
// waddstr, printw and wgetnstr take and give multibyte text as in other
// curses libraries; otherwise a byte is a code page 437 character.  MS-DOS
// has no locale: its code page is the text's.

#include "xopenp.h"

#if __STDC_HOSTED__
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#endif

[[gnu::used]] static const char ident[] = "@(#)xwindow.cpp 1.0 2027-01-10";

extern "C" {
int LINES = 0, COLS = 0; // the library's, as int (sizes_sync)
}

namespace tarnquill::xo {

bool suspended = false; // endwin has given the display back; the next refresh takes it
int cursor_state = 1;   // curs_set's visibility
bool mouse_found = false;

namespace {

struct tarnquill_xopen_screen *screen_made = nullptr;
bool environment_size = true; // use_env

// The environment's LINES and COLUMNS (use_env), where they make the screen smaller than the
// display: a number from 1 up, else 0.
#if __STDC_HOSTED__
int environment_side(const char *name, int display) {
    const char *v = getenv(name);
    if (!v || !*v) return 0;
    char *end;
    long n = strtol(v, &end, 10);
    return *end || n < 1 || n >= display ? 0 : static_cast<int>(n);
}
#endif

// Whether the program's locale takes text as UTF-8: the two bytes of é read as one
// character, U+00E9.
#if __STDC_HOSTED__
bool locale_utf8() {
    mbstate_t state;
    memset(&state, 0, sizeof state);
    wchar_t wc = 0;
    return mbrtowc(&wc, "\xC3\xA9", 2, &state) == 2 && wc == 0xE9;
}
#endif

void cursor_apply() {
    if (cursor_state == 0) lib::hidecursor();
    if (cursor_state == 2) {
        if (!cursor_saved) {
            saved_cursor_shape = io_getcursorshape();
            cursor_saved = 1;
        }
        io_setcursorshape(0, saved_cursor_shape & 0xFF);
    }
}

} // namespace

WINDOW *window_made(WINDOW *win, const WINDOW *parent) {
    if (!win) return nullptr;
    if (parent) {
        win->xo_attrs = parent->xo_attrs;
        win->xo_bkgd = parent->xo_bkgd;
    }
    window_sync(win);
    window_list(win);
    return win;
}

// A refresh after endwin takes the display again: the cursor as curs_set left it, and the
// whole screen painted anew.
void resume() {
    if (!suspended || !stdscr) return;
    suspended = false;
    cursor_row = cursor_col = -1;
    vscreen->do_clear = 1;
    cursor_apply();
}

} // namespace tarnquill::xo

// The screen newterm makes: the library has one.
struct tarnquill_xopen_screen {
    int unused;
};

using namespace tarnquill;
using namespace tarnquill::xo;

WINDOW *initscr(void) {
    if (stdscr) return stdscr;
    // The program's screen apart from the shell's, where the display has one (a terminal's
    // alternate screen), so that the shell's comes back at endwin.
    io_option(IO_OPTION_ALTERNATE, 1);
    // A size the program stored first is the library's to take, as its own LINES and COLS;
    // else the environment's, when it makes the screen smaller (use_env).
    lib::LINES = clamp16(LINES);
    lib::COLS = clamp16(COLS);
#if __STDC_HOSTED__
    if (environment_size && !LINES) lib::LINES = clamp16(environment_side("LINES", io_rows()));
    if (environment_size && !COLS) lib::COLS = clamp16(environment_side("COLUMNS", io_columns()));
#endif
    lib::initscr();
    sizes_sync();
    // Out of raw mode, the terminal's own signal keys: Ctrl-C interrupts, Ctrl-Z suspends.
    io_option(IO_OPTION_SIGNAL_KEYS, 1);
#if __STDC_HOSTED__
    lib::use_utf8(locale_utf8());
#endif
    suspended = false;
    cursor_state = 1;
    mouse_found = false;
    colours_reset();
    keys_start();
    escdelay_start();
    stdscr->xo_flags = 0;
    return window_made(stdscr, nullptr);
}

int endwin(void) {
    if (!stdscr || suspended) return ERR;
    if (cursor_state != 1) lib::showcursor();
    io_gotoxy(static_cast<int16_t>(vscreen->maxy - 1), 0);
    io_flush();
    io_setbreak(orig_break);
    io_release();
    suspended = true;
    return OK;
}

bool isendwin(void) {
    return suspended;
}

static tarnquill_xopen_screen the_screen;

SCREEN *newterm(const char *, FILE *, FILE *) {
    if (screen_made) return nullptr;
    initscr();
    screen_made = &the_screen;
    return screen_made;
}
SCREEN *set_term(SCREEN *screen) {
    return screen && screen == screen_made ? screen : nullptr;
}
// The library's end: its standard windows go (the program's own windows are the program's
// to delete first).
void delscreen(SCREEN *screen) {
    if (!screen || screen != screen_made) return;
    if (stdscr) {
        window_unlist(stdscr);
        if (!suspended) endwin();
        // The port's own keys and colours again, asked before the library's end gives the
        // display back for good (asking takes it).
        io_option(IO_OPTION_SIGNAL_KEYS, 0);
        if (default_colours) io_option(IO_OPTION_DEFAULT_COLOURS, 0);
        lib::endwin();
    }
    suspended = false;
    screen_made = nullptr;
    // A new screen starts without colours, as the first did.
    colour_started = default_colours = false;
    COLORS = COLOR_PAIRS = 0;
}

WINDOW *newwin(int nlines, int ncols, int begin_y, int begin_x) {
    if (nlines < 0 || ncols < 0) return nullptr;
    return window_made(
        lib::newwin(clamp16(nlines), clamp16(ncols), clamp16(begin_y), clamp16(begin_x)), nullptr);
}
WINDOW *subwin(WINDOW *orig, int nlines, int ncols, int begin_y, int begin_x) {
    if (nlines < 0 || ncols < 0) return nullptr;
    return window_made(
        lib::subwin(orig, clamp16(nlines), clamp16(ncols), clamp16(begin_y), clamp16(begin_x)),
        orig);
}
// (A window with children stays, and stays listed.)
int delwin(WINDOW *win) {
    if (!win || win == stdscr || win == curscr || win->children > 0) return ERR;
    window_unlist(win);
    return from_lib(lib::delwin(win));
}
int mvwin(WINDOW *win, int y, int x) {
    return from_lib(lib::mvwin(win, clamp16(y), clamp16(x)));
}

int wnoutrefresh(WINDOW *win) {
    if (win) win->xo_flags &= static_cast<uint8_t>(~flag_moved);
    return from_lib(lib::wnoutrefresh(win));
}
int doupdate(void) {
    resume();
    return from_lib(lib::doupdate());
}
int wrefresh(WINDOW *win) {
    resume();
    if (win) win->xo_flags &= static_cast<uint8_t>(~flag_moved);
    return from_lib(lib::wrefresh(win));
}
int refresh(void) {
    return wrefresh(stdscr);
}
int redrawwin(WINDOW *win) {
    return from_lib(lib::redrawwin(win));
}
int wredrawln(WINDOW *win, int beg_line, int num_lines) {
    return from_lib(lib::wredrawln(win, beg_line, num_lines));
}
int touchwin(WINDOW *win) {
    return from_lib(lib::touchwin(win));
}
int touchline(WINDOW *win, int start, int count) {
    return from_lib(lib::touchline(win, start, count));
}
int untouchwin(WINDOW *win) {
    return from_lib(lib::untouchwin(win));
}
// changed 1 touches the lines, 0 marks them unchanged.
int wtouchln(WINDOW *win, int y, int n, int changed_flag) {
    if (!win || y < 0 || y >= win->maxy || n < 0) return ERR;
    if (changed_flag) return from_lib(lib::touchline(win, y, n));
    for (int i = y; i < win->maxy && i < y + n; i++) win->first_changed[i] = -1;
    return OK;
}
bool is_linetouched(WINDOW *win, int line) {
    return lib::is_linetouched(win, line) == 1;
}
bool is_wintouched(WINDOW *win) {
    return lib::is_wintouched(win) == 1;
}

int clearok(WINDOW *win, bool bf) {
    if (!win) return ERR;
    lib::clearok(win, bf);
    return OK;
}
int idlok(WINDOW *win, bool bf) {
    if (!win) return ERR;
    flag_set(win, flag_idlok, bf);
    return OK;
}
void idcok(WINDOW *win, bool bf) {
    if (win) flag_set(win, flag_idcok, bf);
}
void immedok(WINDOW *win, bool bf) {
    if (win) flag_set(win, flag_immediate, bf);
}
int leaveok(WINDOW *win, bool bf) {
    if (!win) return ERR;
    lib::leaveok(win, bf);
    return OK;
}
int scrollok(WINDOW *win, bool bf) {
    if (!win) return ERR;
    lib::scrollok(win, bf);
    return OK;
}

int curs_set(int visibility) {
    if (!stdscr || visibility < 0 || visibility > 2) return ERR;
    int before = cursor_state;
    cursor_state = visibility;
    if (visibility == 1)
        lib::showcursor();
    else
        cursor_apply();
    io_flush();
    return before;
}

int beep(void) {
    return from_lib(lib::beep());
}

// The screen in reverse video for a tenth of a second, written past the library's images
// (which stay as they are), then put back.
int flash(void) {
    if (!stdscr || suspended) return ERR;
    for (int pass = 0; pass < 2; pass++) {
        for (int16_t y = 0; y < curscr->maxy; y++)
            for (int16_t x = 0; x < curscr->maxx; x++) {
                CELL c = curscr->line[y][x];
                unsigned a = c >> 8;
                if (pass == 0) a = (a & 0x88) | (a & 0x07) << 4 | (a & 0x70) >> 4;
                io_gotoxy(y, x);
                io_putcell(c & 0xFF, static_cast<uint16_t>(a));
            }
        io_flush();
        if (pass == 0) io_delay(100);
    }
    if (cursor_row >= 0) io_gotoxy(cursor_row, cursor_col);
    io_flush();
    return OK;
}

int mvcur(int, int, int newrow, int newcol) {
    if (!stdscr || newrow < 0 || newcol < 0 || newrow >= vscreen->maxy || newcol >= vscreen->maxx)
        return ERR;
    cursor_row = static_cast<int16_t>(newrow);
    cursor_col = static_cast<int16_t>(newcol);
    io_gotoxy(cursor_row, cursor_col);
    io_flush();
    return OK;
}

int napms(int ms) {
    return from_lib(lib::napms(ms));
}
int delay_output(int ms) {
    return napms(ms);
}
int baudrate(void) {
    return 38400;
}
char *longname(void) {
    static char name[] = "Tarnquill PC text screen";
    return name;
}
char *termname(void) {
    static char name[] = "pc";
    return name;
}
bool has_ic(void) {
    return true;
}
bool has_il(void) {
    return true;
}
// The port keeps the terminal's modes: it sets the program's at initscr and when a refresh
// takes the display again, and gives the shell's back at endwin.
int def_prog_mode(void) {
    return stdscr ? OK : ERR;
}
int def_shell_mode(void) {
    return stdscr ? OK : ERR;
}
int reset_prog_mode(void) {
    return stdscr ? OK : ERR;
}
int reset_shell_mode(void) {
    return stdscr ? OK : ERR;
}
int savetty(void) {
    return stdscr ? OK : ERR;
}
int resetty(void) {
    return stdscr ? OK : ERR;
}
int resizeterm(int lines, int columns) {
    int r = from_lib(lib::resizeterm(lines, columns));
    sizes_sync();
    return r;
}
int resize_term(int lines, int columns) {
    return resizeterm(lines, columns);
}
bool is_term_resized(int lines, int columns) {
    return lines != LINES || columns != COLS;
}

void use_env(bool bf) {
    environment_size = bf;
}
void filter(void) {}
void nofilter(void) {}
const char *curses_version(void) {
    return "Tarnquill 1.0 (X/Open curses)";
}
// The virtual screen's cursor: where the next doupdate leaves the display's.
void tarnquill_xopen_getsyx(int *y, int *x) {
    bool left = !vscreen || vscreen->leave_cursor;
    *y = left ? -1 : vscreen->cury;
    *x = left ? -1 : vscreen->curx;
}
void tarnquill_xopen_setsyx(int y, int x) {
    if (!vscreen) return;
    vscreen->leave_cursor = y == -1 && x == -1;
    if (vscreen->leave_cursor || y < 0 || x < 0 || y >= vscreen->maxy || x >= vscreen->maxx) return;
    vscreen->cury = static_cast<int16_t>(y);
    vscreen->curx = static_cast<int16_t>(x);
}

bool is_cleared(const WINDOW *win) {
    return win && win->do_clear;
}
bool is_idcok(const WINDOW *win) {
    return win && (win->xo_flags & flag_idcok);
}
bool is_idlok(const WINDOW *win) {
    return win && (win->xo_flags & flag_idlok);
}
bool is_immedok(const WINDOW *win) {
    return win && (win->xo_flags & flag_immediate);
}
bool is_keypad(const WINDOW *win) {
    return win && win->use_keypad;
}
bool is_leaveok(const WINDOW *win) {
    return win && win->leave_cursor;
}
bool is_nodelay(const WINDOW *win) {
    return win && win->no_delay;
}
bool is_notimeout(const WINDOW *win) {
    return win && (win->xo_flags & flag_notimeout);
}
bool is_pad(const WINDOW *win) {
    return win && (win->flags & WIN_PAD);
}
bool is_scrollok(const WINDOW *win) {
    return win && win->scroll_ok;
}
bool is_subwin(const WINDOW *win) {
    return win && win->parent;
}
bool is_syncok(const WINDOW *win) {
    return win && win->sync_ok;
}
WINDOW *wgetparent(const WINDOW *win) {
    return win ? win->parent : nullptr;
}
int wgetscrreg(const WINDOW *win, int *top, int *bottom) {
    if (!win || !top || !bottom) return ERR;
    *top = win->region_top;
    *bottom = win->region_bottom;
    return OK;
}
