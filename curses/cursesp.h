// cursesp.h - what the modules of the window library share among
// themselves: the library state and the internal routines.  Not installed;
// programs see only curses.h.
//
// The library state is one set of variables for the whole program, each
// defined in the module that owns it:
//   initscr.cpp  screen size, the standard windows, cursor cache, modes
//   update.cpp   update_win
//   option.cpp   the saved cursor shape
//   charget.cpp  the input buffers and the key table
//   mouse.cpp    the mouse mask, its events and clicks
#ifndef TARNQUILL_CURSESP_H
#define TARNQUILL_CURSESP_H

#include "curses.h"

#include <stddef.h>

#include "../port/cursesio.h"

namespace tarnquill {

// The image the screen is to show after the next update.
extern WINDOW *vscreen;
// The window the incremental update reads (vscreen).
extern WINDOW *update_win;
// The window through which the current keyboard read goes.
extern WINDOW *input_win;

// Hardware cursor as the update last placed it; -1, -1 when unknown.
extern int16_t cursor_row, cursor_col;

// Modes: initscr sets the defaults, the operations of modes.cpp the rest.
extern uint8_t nl_mode;       // newline output returns to column 0; Enter reads as 10
extern uint8_t cbreak_mode;   // input not collected line by line
extern uint8_t echo_mode;     // typed characters are echoed
extern uint8_t raw_mode;      // keys through the BIOS, no line buffer
extern uint8_t refresh_break; // an update stops when input is pending
extern uint8_t orig_break;    // DOS Ctrl-Break checking state initscr found

// Cursor shape saved by the first hidecursor of a run.
extern uint8_t cursor_saved;
extern uint16_t saved_cursor_shape;

// Input buffers.
constexpr int line_buf_size = 200;
constexpr int line_max = 198; // keys a line read stores
constexpr int pushback_size = 10;
extern int16_t line_buf[line_buf_size];
extern int16_t line_count, line_next;
extern int16_t pushback[pushback_size];
extern int16_t pushback_count;
// Beside each key: the Unicode character it was typed as, when its code page 437 code does
// not say it, else 0; key_char for the key wgetch handed out last (charget.cpp).
extern uint32_t line_char[line_buf_size];
extern uint32_t pushback_char[pushback_size];
extern uint32_t key_char;
// Pushes a key back with its character (ungetch: 0); ERR when the stack is full.
int key_push(int16_t code, uint32_t ch);

struct KeyPair {
    int16_t scan; // PC keyboard scan code
    int16_t code; // key code
};
constexpr int key_pairs = 46;
extern const KeyPair key_table[key_pairs + 1];
// The table key_translate walks, sorted by scan code and ended by a scan code of 256:
// key_table, or the X/Open profile's.
extern const KeyPair *key_map;

constexpr CELL plain_blank = 0x0020;
// What the screen shows after a clear (screen_clear): a space, light grey on black.
constexpr CELL cleared_blank = 0x0720;
// The normal rendition, light grey on black: what a new window writes in.
constexpr uint16_t normal_rendition = 0x0700;

// Window creation (newwin.cpp).
WINDOW *window_alloc(int16_t lines, int16_t cols, int16_t begy, int16_t begx);
// Points a derived window's rows at its parent's cells from (pary, parx) on.
void rows_of_parent(WINDOW *win);
// Sets the three position bits of flags from the window's place and size
// and LINES and COLS, as creation does.
inline void position_flags(WINDOW *win) {
    uint16_t flags = win->flags & ~(WIN_LAST_LINE | WIN_FULL_SCREEN | WIN_LOWER_RIGHT);
    if (win->begy + win->maxy == LINES) {
        flags |= WIN_LAST_LINE;
        if (win->begx == 0 && win->maxx == COLS && win->begy == 0) flags |= WIN_FULL_SCREEN;
        if (win->begx + win->maxx == COLS) flags |= WIN_LOWER_RIGHT;
    }
    win->flags = flags;
}

// The lines that may have a change range while lines_changed is set (lines_top ..
// lines_bottom): kept where the build optimizes for speed.  Where it optimizes for size (the
// MS-DOS build: 25 lines, whose cost is the BIOS calls) they are every line of the window, and
// a refresh looks at each; those fields are then not kept.
#ifdef __OPTIMIZE_SIZE__
constexpr bool line_bounds_kept = false;
#else
constexpr bool line_bounds_kept = true;
#endif
inline int changed_top(const WINDOW *win) {
    return line_bounds_kept ? win->lines_top : 0;
}
inline int changed_bottom(const WINDOW *win) {
    return line_bounds_kept ? win->lines_bottom : win->maxy - 1;
}
// Every line of win may have a change range.
inline void all_lines_changed(WINDOW *win) {
    win->lines_changed = 1;
    if (line_bounds_kept) {
        win->lines_top = 0;
        win->lines_bottom = static_cast<int16_t>(win->maxy - 1);
    }
}

// Gives win the size, line table and change arrays of body, and body win's,
// to be released with it (resizeterm, wresize).  The cursor moves in to the
// new last line or column when it falls outside; a scrolling region that
// covered the whole window, or no longer fits, covers the new whole.  The
// new arrays come from window creation, every line changed.
inline void body_take(WINDOW *win, WINDOW *body) {
    bool whole_region = win->region_top == 0 && win->region_bottom == win->maxy - 1;
    auto swap = [](auto &a, auto &b) {
        auto t = a;
        a = b;
        b = t;
    };
    swap(win->line, body->line);
    swap(win->first_changed, body->first_changed);
    swap(win->last_changed, body->last_changed);
    swap(win->maxy, body->maxy);
    swap(win->maxx, body->maxx);
    if (whole_region || win->region_bottom >= win->maxy) {
        win->region_top = 0;
        win->region_bottom = static_cast<int16_t>(win->maxy - 1);
    }
    if (win->cury >= win->maxy) win->cury = static_cast<int16_t>(win->maxy - 1);
    if (win->curx >= win->maxx) win->curx = static_cast<int16_t>(win->maxx - 1);
    all_lines_changed(win);
}

// Output (charadd.cpp).
int char_add(WINDOW *win, int16_t ch, int translate);
int16_t line_advance(WINDOW *win, int16_t y);

// Update (update.cpp).
void screen_redraw(WINDOW *win);
int line_transform(int16_t y);
void screen_clear();
void cursor_goto(int16_t row, int16_t col);
void cell_output(CELL cell);
void update_screen();
// The search for lines that moved (update.cpp), reached through line_mover, which the operations
// that move a window's lines set (scrollok turning scrolling on, winsdelln and its forms): a
// program that never moves lines carries none of its code, which counts on MS-DOS, and pays
// nothing for it in an update.
void lines_moved();
extern void (*line_mover)();

#ifndef TARNQUILL_XOPEN // (the X/Open profile's modules have other results)
// doupdate's body, inline so that wrefresh shares it: an update with nothing pending only
// places the cursor (when it stands elsewhere) and flushes; its work is out of line.
inline int update_now() {
    WINDOW *v = vscreen;
    if (!v) return ERR;
    if (curscr->do_clear | v->do_clear | v->lines_changed) update_screen();
    // (Stored only when it changes: an update at rest writes no memory of the library's.)
    if (curscr->cury != v->cury || curscr->curx != v->curx) {
        curscr->cury = v->cury;
        curscr->curx = v->curx;
    }
    if (cursor_row != v->cury || cursor_col != v->curx) cursor_goto(v->cury, v->curx);
    io_flush();
    return OK;
}
#endif

// Code page 437 and Unicode for the library's modules (codepage.cpp): port/cp437.h's
// cp437_nearest, cp437_compose and cp437_glyph, out of line, so that a program carries one
// copy of their tables however many modules use them.
int code_nearest(uint32_t cp);
int code_compose(int code, uint32_t mark);
uint32_t code_glyph(int code);

// UTF-8 text (utf8.cpp; the decoder in utf8.h).  While the program has decoding on
// (use_utf8), utf8_text points to the decoder's operations; while it is null, the bytes of a
// string are code page 437 characters, a cell each.  The string operations reach the decoder
// only through it, and waddstr and waddnstr through utf8.cpp's own definitions, which take
// the place of stradd.cpp's weak ones: a program that never calls use_utf8 carries none of
// it (on MS-DOS the demonstration program writes strings, and every byte counts there).
struct Utf8Decoder {
    uint32_t cp;    // the bits of the sequence so far
    uint8_t need;   // continuation bytes still to come; 0 between characters
    uint8_t have;   // bytes of the sequence taken, its lead byte included
    uint8_t lo, hi; // the range the next continuation byte must lie in
};
struct TextOut {
    WINDOW *win;
    int prev; // the code of the cell this text wrote last, for a combining mark after it
};
struct TextStream { // text that comes in pieces (wprintw's runs)
    TextOut out;
    Utf8Decoder d;
};
struct Utf8Ops {
    int (*put)(TextStream *s, const char *text, size_t n); // OK, or ERR when a cell is refused
    int (*end)(TextStream *s);                             // the bytes of a broken-off sequence
    int (*getnstr)(WINDOW *win, char *buf, int n);         // wgetnstr's line, in UTF-8
};
extern const Utf8Ops *utf8_text;

// Attributes (attrib.cpp).
uint16_t attr_convert(ATTR code);
// n cells from the cursor (to the end of the line for n < 0) take the attribute byte in the
// high byte of attrs, keeping their characters; ERR with the cursor outside (chgat.cpp).
int cells_restyle(WINDOW *win, int n, uint16_t attrs);

// Keyboard (charget.cpp).
uint8_t input_pending();
int key_read_bios();
int key_read_dos();
int key_translate(uint16_t key);

// The mouse (mouse.cpp), reached through hooks that mousemask and ungetmouse
// set, so that a program that never asks for the mouse carries none of its
// code (which counts on MS-DOS).  mouse_key: what the port's mouse word just
// read is for the program, KEY_MOUSE or -1.  mouse_flush: the events
// getmouse has not taken are thrown away (flushinp).
extern int (*mouse_key)();
extern void (*mouse_flush)();

// Change ranges are widened only through these two, which keep the window's lines_changed
// true: set whenever a line gets a range, so that a window without it has none and a refresh
// need not look at its lines; and lines_top .. lines_bottom around every line that got one
// since lines_changed was set, so that a refresh looks at those lines alone.  A window with syncok
// on has each change marked in its ancestors too, through sync_hook, which syncok sets (so that a
// program that never calls it carries none of that code).

// range_widen for a window with syncok on: its range and its ancestors' (sync.cpp).
extern void (*sync_hook)(WINDOW *win, int y, int c1, int c2);

// Widens line y's change range by columns c1 .. c2 (the change-range rule), in this window
// only.
inline void range_mark(WINDOW *win, int16_t y, int16_t c1, int16_t c2) {
    int16_t &first = win->first_changed[y];
    int16_t &last = win->last_changed[y];
    if (first == -1) {
        first = c1;
        last = c2;
        if (!line_bounds_kept) {
            win->lines_changed = 1;
        } else if (!win->lines_changed) {
            win->lines_changed = 1;
            win->lines_top = win->lines_bottom = y;
        } else if (y < win->lines_top) {
            win->lines_top = y;
        } else if (y > win->lines_bottom) {
            win->lines_bottom = y;
        }
        return;
    }
    if (c1 < first) first = c1;
    if (c2 > last) last = c2;
}

// Widens line y's change range by columns c1 .. c2, and the ancestors' with syncok.  (Out of
// line where the build optimizes for size, as the MS-DOS build does: it is called from many
// places.)
#ifdef __OPTIMIZE_SIZE__
[[gnu::noinline]]
#endif
inline void
range_widen(WINDOW *win, int y, int c1, int c2) {
    if (win->sync_ok) [[unlikely]]
        return sync_hook(win, y, c1, c2);
    range_mark(win, static_cast<int16_t>(y), static_cast<int16_t>(c1), static_cast<int16_t>(c2));
}

// Marks line y changed over the whole width, as erasing and scrolling do.
inline void range_whole(WINDOW *win, int16_t y) {
    range_widen(win, y, 0, win->maxx - 1);
}

// String output (stradd.cpp): at most n characters of str (all for n < 0), each through
// waddch, the bytes taken as code page 437 characters; inlined where it is used, so that
// waddstr's loop keeps no count.  Where the build optimizes for speed, the printable
// characters that do not reach the line's last column (where waddch wraps or scrolls) are
// stored here as waddch stores them, a run at a time, the change range widened once for the
// run's changed cells: the same cells, cursor and range, with a few instructions a character
// where waddch's were some seventy.  Every other character goes through waddch.
[[gnu::always_inline]] inline int bytes_add(WINDOW *win, const char *str, int n) {
    if (!win || !str) return ERR;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(str);
#ifndef __OPTIMIZE_SIZE__
    for (int i = 0; p[i] && (n < 0 || i < n); i++) {
        int y = win->cury, x = win->curx, last = win->maxx - 1;
        if (y >= 0 && y < win->maxy && x >= 0 && p[i] >= ' ' && p[i] != 127 && x < last) {
            CELL *row = win->line[y];
            auto attrs = static_cast<CELL>(win->attrs & 0xFF00);
            int lo = -1, hi = -1;
            do {
                auto cell = static_cast<CELL>(attrs | p[i]);
                if (row[x] != cell) {
                    if (lo < 0) lo = x;
                    hi = x;
                    row[x] = cell;
                }
                x++, i++;
            } while (x < last && p[i] >= ' ' && p[i] != 127 && (n < 0 || i < n));
            win->curx = static_cast<int16_t>(x);
            if (lo >= 0) range_widen(win, y, lo, hi);
            if (!p[i] || (n >= 0 && i >= n)) break;
        }
        if (waddch(win, p[i]) == ERR) return ERR;
    }
    return OK;
#else
    for (int i = 0; p[i] && (n < 0 || i < n); i++)
        if (waddch(win, p[i]) == ERR) return ERR;
    return OK;
#endif
}

// Whether there is a window and its cursor is on one of its cells.
inline bool cursor_inside(const WINDOW *win) {
    return win && win->cury >= 0 && win->cury < win->maxy && win->curx >= 0 &&
           win->curx < win->maxx;
}

// The blank that erasing and scrolling write: a space in the window's
// current attribute byte.
inline CELL blank_of(const WINDOW *win) {
    return static_cast<CELL>((win->attrs & 0xFF00) | ' ');
}

// Lines top..bottom of a window move up by n lines (down for n < 0), blanks
// come in, and every line of the band is marked changed (winscrol.cpp).
void lines_move(WINDOW *win, int16_t top, int16_t bottom, int n);

} // namespace tarnquill

#endif
