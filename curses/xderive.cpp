// xderive.cpp - the X/Open profile's derived windows and pads: the library's
// own (derwin, dupwin, wresize, pads, syncok), with the profile's sizes,
// results and renditions.  A derived window starts with its parent's
// attributes and background, a copy with its original's; a resized window
// blanks its new cells in its background; a character echoed through a pad
// is shown where the pad was shown last.

#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xderive.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

WINDOW *derwin(WINDOW *orig, int nlines, int ncols, int begin_y, int begin_x) {
    if (nlines < 0 || ncols < 0) return nullptr;
    return window_made(
        lib::derwin(orig, clamp16(nlines), clamp16(ncols), clamp16(begin_y), clamp16(begin_x)),
        orig);
}
int mvderwin(WINDOW *win, int par_y, int par_x) {
    return from_lib(lib::mvderwin(win, clamp16(par_y), clamp16(par_x)));
}
// The copy has the original's record, its attributes and background among it; it is listed
// on its own.
WINDOW *dupwin(WINDOW *win) {
    WINDOW *copy = lib::dupwin(win);
    if (!copy) return nullptr;
    copy->xo_flags &= static_cast<uint8_t>(~flag_listed);
    return window_made(copy, win);
}
int wresize(WINDOW *win, int lines, int columns) {
    if (lines < 1 || columns < 1) return ERR;
    Background blank(win);
    return from_lib(lib::wresize(win, clamp16(lines), clamp16(columns)));
}
int syncok(WINDOW *win, bool bf) {
    return from_lib(lib::syncok(win, bf));
}

WINDOW *newpad(int nlines, int ncols) {
    if (nlines < 1 || ncols < 1) return nullptr;
    return window_made(lib::newpad(clamp16(nlines), clamp16(ncols)), nullptr);
}
WINDOW *subpad(WINDOW *orig, int nlines, int ncols, int begin_y, int begin_x) {
    if (nlines < 0 || ncols < 0) return nullptr;
    return window_made(
        lib::subpad(orig, clamp16(nlines), clamp16(ncols), clamp16(begin_y), clamp16(begin_x)),
        orig);
}
int pnoutrefresh(WINDOW *pad, int pminrow, int pmincol, int sminrow, int smincol, int smaxrow,
                 int smaxcol) {
    return from_lib(lib::pnoutrefresh(pad, clamp16(pminrow), clamp16(pmincol), clamp16(sminrow),
                                      clamp16(smincol), clamp16(smaxrow), clamp16(smaxcol)));
}
int prefresh(WINDOW *pad, int pminrow, int pmincol, int sminrow, int smincol, int smaxrow,
             int smaxcol) {
    resume();
    return from_lib(lib::prefresh(pad, clamp16(pminrow), clamp16(pmincol), clamp16(sminrow),
                                  clamp16(smincol), clamp16(smaxrow), clamp16(smaxcol)));
}

// The character as waddch writes it, then the pad shown again where it was shown last (not
// at all when it never was).
int tarnquill::xo::pad_echoed(WINDOW *pad) {
    if (!pad->pad_shown) return OK;
    return prefresh(pad, pad->pad_y, pad->pad_x, pad->pad_top, pad->pad_left, pad->pad_bottom,
                    pad->pad_right);
}
int pechochar(WINDOW *pad, chtype ch) {
    if (!pad || !(pad->flags & WIN_PAD) || waddch(pad, ch) == ERR) return ERR;
    return pad_echoed(pad);
}
int wechochar(WINDOW *win, const chtype ch) {
    if (win && (win->flags & WIN_PAD)) return pechochar(win, ch);
    if (waddch(win, ch) == ERR) return ERR;
    return wrefresh(win);
}
int echochar(const chtype ch) {
    return wechochar(stdscr, ch);
}
