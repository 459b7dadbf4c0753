// xwinput.cpp - the X/Open profile's wide keyboard input: wget_wch, unget_wch and
// wgetn_wstr.
//
// wget_wch reads a key as wgetch does (the window refreshed first when it changed, the
// keypad, the timeouts, Alt as Escape and the character) and hands out what it is: a key
// code (KEY_CODE_YES), or a character (OK): the Unicode character it was typed as (also one
// the code page lacks, which the echo showed as its fallback), the ASCII control character
// of a control key, or the Unicode character of a code page 437 code pushed back with
// ungetch.  unget_wch pushes a character back whole: the next wget_wch gives it, the next
// wgetch its cell's code.

#include "xwide.h"

[[gnu::used]] static const char ident[] = "@(#)xwinput.cpp 1.0 2026-12-20";

using namespace tarnquill;
using namespace tarnquill::xo;

int wget_wch(WINDOW *win, wint_t *wch) {
    if (!wch) return ERR;
    int c = wgetch(win);
    if (c == ERR) return ERR;
    if (c >= KEY_CODE_YES) {
        *wch = static_cast<wint_t>(c);
        return KEY_CODE_YES;
    }
    *wch = wint_of(key_unicode(c));
    return OK;
}
int get_wch(wint_t *wch) {
    return wget_wch(stdscr, wch);
}
int mvwget_wch(WINDOW *win, int y, int x, wint_t *wch) {
    return moved(win, y, x) == ERR ? ERR : wget_wch(win, wch);
}
int mvget_wch(int y, int x, wint_t *wch) {
    return mvwget_wch(stdscr, y, x, wch);
}

// ERR for a character that takes no cell (a combining mark alone), and when the push-back
// stack is full.
int unget_wch(const wchar_t wch) {
    uint32_t cp = static_cast<uint32_t>(wch);
    int code = code_nearest(cp);
    if (code == CP437_NO_CELL) return ERR;
    return from_lib(key_push(static_cast<int16_t>(code), cp < 0x80 ? 0 : cp));
}

// The line as wgetnstr reads it, each character a wide one: at most n (n < 0: 255), and
// a 0 after them (wstr needs n + 1).
int wgetn_wstr(WINDOW *win, wint_t *wstr, int n) {
    if (!win || !stdscr) return ERR;
    KeyRead read(win);
    return from_lib(wide_getnstr(win, wstr, n));
}
int wget_wstr(WINDOW *win, wint_t *wstr) {
    return wgetn_wstr(win, wstr, -1);
}
int get_wstr(wint_t *wstr) {
    return wgetn_wstr(stdscr, wstr, -1);
}
int getn_wstr(wint_t *wstr, int n) {
    return wgetn_wstr(stdscr, wstr, n);
}
int mvwgetn_wstr(WINDOW *win, int y, int x, wint_t *wstr, int n) {
    return moved(win, y, x) == ERR ? ERR : wgetn_wstr(win, wstr, n);
}
int mvwget_wstr(WINDOW *win, int y, int x, wint_t *wstr) {
    return mvwgetn_wstr(win, y, x, wstr, -1);
}
int mvget_wstr(int y, int x, wint_t *wstr) {
    return mvwgetn_wstr(stdscr, y, x, wstr, -1);
}
int mvgetn_wstr(int y, int x, wint_t *wstr, int n) {
    return mvwgetn_wstr(stdscr, y, x, wstr, n);
}
