// xopenp.h - what the modules of the X/Open profile share: the profile's
// header (its functions are defined under their X/Open names, which the
// header gives the entry points tarnquill_xopen_NAME), the library's
// internals, and the library's own functions under names of their own.
//
// Data model.  A window of the profile keeps, besides the library's fields:
//   xo_attrs  its attributes and colour pair (attr_t), as wattrset sets them;
//   xo_bkgd   its background (chtype: character, attributes, pair);
//   attrs     the attribute byte that a character without attributes of its
//             own is written in: xo_attrs joined to the background's
//             rendition, converted (window_sync keeps it so);
//   xo_key, xo_byte  the last rendition of a character with attributes of
//             its own and its byte, so that a run of such characters is
//             converted once.
// Erasing, scrolling and inserting blank with the background's rendition:
// the profile gives attrs the background's byte for the length of such a
// call (Background below).
//
// A rendition (attributes and pair) becomes a PC attribute byte through
// the pair's colours; every conversion notes, per byte, the rendition that
// made it last (rendition_of), which winch gives back.  The profile keeps a
// list of its windows (xo_next), so that a change of a pair's colours
// reaches the byte each window writes in.
//
// Results: the library's functions give OK 1 and ERR 0 (lib_ok, lib_err),
// the profile's OK 0 and ERR -1; from_lib turns one into the other.
#ifndef TARNQUILL_XOPENP_H
#define TARNQUILL_XOPENP_H

#define TARNQUILL_XOPEN
#include "curses.h"

#include "cursesp.h"

// The library's own function NAME, reached from the profile's modules.
#define TQ_LIBRARY(name) __asm__(TQ_XOPEN_STR(__USER_LABEL_PREFIX__) #name)

namespace tarnquill::xo {

constexpr int lib_ok = 1, lib_err = 0;
inline int from_lib(int result) {
    return result - 1; // 1 -> 0, 0 -> -1
}

// The library's functions the profile calls.
namespace lib {
WINDOW *newwin(int16_t, int16_t, int16_t, int16_t) TQ_LIBRARY(newwin);
WINDOW *subwin(WINDOW *, int16_t, int16_t, int16_t, int16_t) TQ_LIBRARY(subwin);
int delwin(WINDOW *) TQ_LIBRARY(delwin);
int mvwin(WINDOW *, int16_t, int16_t) TQ_LIBRARY(mvwin);
int initscr() TQ_LIBRARY(initscr);
int endwin() TQ_LIBRARY(endwin);
int wnoutrefresh(WINDOW *) TQ_LIBRARY(wnoutrefresh);
int wrefresh(WINDOW *) TQ_LIBRARY(wrefresh);
int doupdate() TQ_LIBRARY(doupdate);
int redrawwin(WINDOW *) TQ_LIBRARY(redrawwin);
int wredrawln(WINDOW *, int, int) TQ_LIBRARY(wredrawln);
int touchwin(WINDOW *) TQ_LIBRARY(touchwin);
int touchline(WINDOW *, int, int) TQ_LIBRARY(touchline);
int untouchwin(WINDOW *) TQ_LIBRARY(untouchwin);
int is_wintouched(const WINDOW *) TQ_LIBRARY(is_wintouched);
int is_linetouched(const WINDOW *, int) TQ_LIBRARY(is_linetouched);
int wmove(WINDOW *, int16_t, int16_t) TQ_LIBRARY(wmove);
int winsch(WINDOW *, int16_t) TQ_LIBRARY(winsch);
int wdelch(WINDOW *) TQ_LIBRARY(wdelch);
int winsdelln(WINDOW *, int) TQ_LIBRARY(winsdelln);
int scroll(WINDOW *) TQ_LIBRARY(scroll);
int wscrl(WINDOW *, int) TQ_LIBRARY(wscrl);
int wsetscrreg(WINDOW *, int16_t, int16_t) TQ_LIBRARY(wsetscrreg);
uint8_t clearok(WINDOW *, int16_t) TQ_LIBRARY(clearok);
uint8_t leaveok(WINDOW *, int16_t) TQ_LIBRARY(leaveok);
uint8_t scrollok(WINDOW *, int16_t) TQ_LIBRARY(scrollok);
uint8_t nodelay(WINDOW *, int16_t) TQ_LIBRARY(nodelay);
uint8_t keypad(WINDOW *, int16_t) TQ_LIBRARY(keypad);
void wtimeout(WINDOW *, int) TQ_LIBRARY(wtimeout);
int wgetch(WINDOW *) TQ_LIBRARY(wgetch);
int ungetch(int16_t) TQ_LIBRARY(ungetch);
int flushinp() TQ_LIBRARY(flushinp);
int wgetnstr(WINDOW *, char *, int) TQ_LIBRARY(wgetnstr);
int cbreak() TQ_LIBRARY(cbreak);
int nocbreak() TQ_LIBRARY(nocbreak);
int echo() TQ_LIBRARY(echo);
int noecho() TQ_LIBRARY(noecho);
int raw() TQ_LIBRARY(raw);
int noraw() TQ_LIBRARY(noraw);
int nl() TQ_LIBRARY(nl);
int nonl() TQ_LIBRARY(nonl);
int napms(int) TQ_LIBRARY(napms);
int beep() TQ_LIBRARY(beep);
int resizeterm(int, int) TQ_LIBRARY(resizeterm);
mmask_t mousemask(mmask_t, mmask_t *) TQ_LIBRARY(mousemask);
int getmouse(MEVENT *) TQ_LIBRARY(getmouse);
int ungetmouse(const MEVENT *) TQ_LIBRARY(ungetmouse);
int wenclose(const WINDOW *, int, int) TQ_LIBRARY(wenclose);
int wmouse_trafo(const WINDOW *, int *, int *, int) TQ_LIBRARY(wmouse_trafo);
void hidecursor() TQ_LIBRARY(hidecursor);
int use_utf8(int) TQ_LIBRARY(use_utf8);
void showcursor() TQ_LIBRARY(showcursor);
WINDOW *derwin(WINDOW *, int16_t, int16_t, int16_t, int16_t) TQ_LIBRARY(derwin);
int mvderwin(WINDOW *, int16_t, int16_t) TQ_LIBRARY(mvderwin);
WINDOW *dupwin(WINDOW *) TQ_LIBRARY(dupwin);
int wresize(WINDOW *, int16_t, int16_t) TQ_LIBRARY(wresize);
int syncok(WINDOW *, int16_t) TQ_LIBRARY(syncok);
WINDOW *newpad(int16_t, int16_t) TQ_LIBRARY(newpad);
WINDOW *subpad(WINDOW *, int16_t, int16_t, int16_t, int16_t) TQ_LIBRARY(subpad);
int pnoutrefresh(WINDOW *, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t)
    TQ_LIBRARY(pnoutrefresh);
int prefresh(WINDOW *, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) TQ_LIBRARY(prefresh);
int copywin(const WINDOW *, WINDOW *, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int)
    TQ_LIBRARY(copywin);
int overlay(const WINDOW *, WINDOW *) TQ_LIBRARY(overlay);
int overwrite(const WINDOW *, WINDOW *) TQ_LIBRARY(overwrite);
int winsnstr(WINDOW *, const char *, int) TQ_LIBRARY(winsnstr);
// The library's own screen size, which the profile's int LINES and COLS follow.
extern int16_t LINES TQ_LIBRARY(LINES);
extern int16_t COLS TQ_LIBRARY(COLS);
} // namespace lib

// The profile's LINES and COLS made the library's (after anything that may change the size:
// initscr, resizeterm, a key read, flushinp).
inline void sizes_sync() {
    ::LINES = lib::LINES;
    ::COLS = lib::COLS;
}

// Sizes and positions of the profile (int) as the library's (16 bits), out of range clamped.
inline int16_t clamp16(int v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// xo_flags.
constexpr uint8_t flag_immediate = 0x01; // immedok: refresh after each change
constexpr uint8_t flag_notimeout = 0x02; // notimeout: an Escape does not wait
constexpr uint8_t flag_listed = 0x04;    // on the profile's list of windows
constexpr uint8_t flag_moved = 0x08;     // wmove since the last refresh of the window
constexpr uint8_t flag_idlok = 0x10;     // idlok asked (the refresh needs no leave)
constexpr uint8_t flag_idcok = 0x20;     // idcok asked
inline void flag_set(WINDOW *win, uint8_t flag, bool on) {
    if (on)
        win->xo_flags |= flag;
    else
        win->xo_flags &= static_cast<uint8_t>(~flag);
}

// Colours and renditions (xattr.cpp).
constexpr int pair_count = 256;
constexpr int colour_count = 16;
extern int8_t pair_fg[pair_count], pair_bg[pair_count]; // X/Open numbers; -1 the default
extern uint8_t pair_pc[pair_count];                     // PC colours: bg << 4 | fg
extern bool colour_started, default_colours;
extern attr_t rendition_of[256]; // the rendition that last made each attribute byte
extern WINDOW *windows;          // the profile's windows, newest first
void colours_reset();            // at initscr: pair 0 everywhere, the renditions forgotten
uint8_t byte_of(attr_t rendition);
// The rendition of a write of a character with attributes a: a joined to the
// window's attributes and its background's.
inline attr_t write_rendition(const WINDOW *win, attr_t a) {
    attr_t r = (a | win->xo_attrs | win->xo_bkgd) & (A_ATTRIBUTES & ~A_COLOR & ~A_ALTCHARSET);
    attr_t p = a & A_COLOR;
    if (!p) p = win->xo_attrs & A_COLOR;
    if (!p) p = win->xo_bkgd & A_COLOR;
    return r | p;
}
// Makes attrs the byte of the window's rendition and forgets the cached one.
void window_sync(WINDOW *win);
// The background's cell: its character (a blank for 0) in its rendition.
CELL background_cell(const WINDOW *win);
// The attribute byte (high byte) of a character with attributes a written into win; the
// character itself, when A_ALTCHARSET asks for the line-drawing set, is translated.
uint16_t char_byte(WINDOW *win, attr_t a);
unsigned alt_char(unsigned c);
// The chtype a cell reads back as.
chtype cell_chtype(CELL cell);
// The profile's windows: listed at creation, taken off at delwin.
void window_list(WINDOW *win);
void window_unlist(WINDOW *win);
// A window the library made becomes one of the profile's: its parent's attributes and
// background (or A_NORMAL and a blank), its byte, listed.  Null stays null.
WINDOW *window_made(WINDOW *win, const WINDOW *parent);

// For the length of a call of the library's that blanks, attrs holds the background's byte.
struct Background {
    WINDOW *win;
    uint16_t keep;
    explicit Background(WINDOW *w) : win(w), keep(w ? w->attrs : 0) {
        if (w) w->attrs = static_cast<uint16_t>(background_cell(w) & 0xFF00);
    }
    ~Background() {
        if (win) win->attrs = keep;
    }
    Background(const Background &) = delete;
    Background &operator=(const Background &) = delete;
};

// Start and stop (xwindow.cpp): endwin has given the display back; curs_set's state.
extern bool suspended;
extern int cursor_state;
extern bool mouse_found; // a mousemask since initscr found the display's mouse (has_mouse)
void resume();           // a refresh after endwin takes the display again
// Keys (xinput.cpp): the profile's key table in force; ESCDELAY and the port's wait for the
// rest of a key's sequence made one (the port's, unless the program set ESCDELAY first).
void keys_start();
void escdelay_start();
// A read from the keyboard through win, for the length of the object (wgetch and the line
// reads, which X/Open reads as by repeated wgetch): the display taken again after endwin, the
// window refreshed first when it changed or its cursor moved since its last refresh (a pad is
// not), a new ESCDELAY told to the port, halfdelay's limit on a read that would wait for ever,
// and notimeout's Escape that does not wait.
struct KeyRead {
    WINDOW *win;
    bool timed, no_escape_wait;
    explicit KeyRead(WINDOW *w);
    ~KeyRead();
    KeyRead(const KeyRead &) = delete;
    KeyRead &operator=(const KeyRead &) = delete;
};

// Output (xoutput.cpp): the cursor's cell becomes cell, the cursor moves on.
int cell_put(WINDOW *win, CELL cell);
// waddch without immedok: control characters act or show as ^X.
int char_out(WINDOW *win, chtype ch);
// The cell of a chtype written whole (no control character acting), and storing a cell at
// (y, x), the change range widened when it changes.
CELL cell_of(WINDOW *win, chtype ch);
void cell_set(WINDOW *win, int16_t y, int16_t x, CELL cell);
// A pad written into by pechochar or pecho_wchar shown again where it was shown last (not at
// all when it never was).
int pad_echoed(WINDOW *pad);
// wmove for the profile: ERR outside the window; notes the move for wgetch's refresh.
int moved(WINDOW *win, int y, int x);
// Whether the profile's strings are UTF-8: initscr asks the locale, where the system has one;
// MS-DOS (freestanding) has none, so there they never are and no decoder is linked.
inline bool profile_utf8() {
#if __STDC_HOSTED__
    return utf8_text != nullptr;
#else
    return false;
#endif
}
// The profile's writer for UTF-8 text (utf8.h): ASCII as waddch writes it, a code page
// glyph as a cell in the window's rendition.
struct ProfileWriter {
    static int ascii(WINDOW *win, uint8_t c) { return char_out(win, c); }
    static int glyph(WINDOW *win, int code) {
        return cell_put(win, static_cast<CELL>(win->attrs | code));
    }
};
// n characters of text written as waddch writes each (formatted output).
int text_write(WINDOW *win, const char *text, size_t n);
// A window with immedok set is refreshed after a change.
inline int changed(WINDOW *win, int result) {
    if (win && (win->xo_flags & flag_immediate)) lib::wrefresh(win);
    return result;
}

} // namespace tarnquill::xo

#endif
