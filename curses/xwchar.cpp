// xwchar.cpp - the X/Open profile's wide characters in windows: cchar_t made and taken
// apart, written (wadd_wch, waddwstr, wadd_wchnstr), inserted (wins_wch, wins_nwstr),
// read back (win_wch, win_wchnstr, winnwstr), and shown (wunctrl, key_name).
//
// Every character takes one cell, as xwide.h says which: wadd_wch and waddwstr write as
// waddch does (ASCII control characters act or show as ^X, the cursor moves on, wraps and
// scrolls), wadd_wchnstr stores cells whole from the cursor to the end of its line and
// leaves the cursor, the inserting forms store them as winsch does.  A combining mark
// makes the letter before it the accented glyph where the code page has one: within a
// cchar_t, within a string (waddwstr, as UTF-8 text does), and for a cchar_t of marks alone
// written with wadd_wch, on the cell before the cursor; otherwise it is dropped.

#include "xwide.h"

[[gnu::used]] static const char ident[] = "@(#)xwchar.cpp 1.0 2026-12-20";

namespace tarnquill::xo {

int cchar_code(const cchar_t *wch) {
    int i = 0;
    uint32_t cp = wide_next(wch->chars, i, CCHARW_MAX);
    int code = code_nearest(cp);
    if (code == CP437_NO_CELL || cp >= 0x80) return code;
    while (i < CCHARW_MAX && wch->chars[i]) {
        int accented = code_compose(code, wide_next(wch->chars, i, CCHARW_MAX));
        if (accented >= 0) return accented;
    }
    return code;
}

void cell_cchar(CELL cell, cchar_t *out) {
    out->attr = cell_chtype(cell) & A_ATTRIBUTES;
    out->chars[0] = static_cast<wchar_t>(code_glyph(cell & 0xFF));
    for (int i = 1; i < CCHARW_MAX; i++) out->chars[i] = 0;
}

namespace {

// Marks alone: on the letter in the cell before the cursor, when the code page has the
// accented glyph.
void marks_on_previous(WINDOW *win, const wchar_t *marks) {
    int16_t y, x;
    if (!cell_before_cursor(win, y, x)) return;
    CELL &at = win->line[y][x];
    for (int i = 0; i < CCHARW_MAX && marks[i];) {
        int accented = code_compose(at & 0xFF, wide_next(marks, i, CCHARW_MAX));
        if (accented < 0) continue;
        at = static_cast<CELL>((at & 0xFF00) | accented);
        range_widen(win, y, x, x);
        return;
    }
}

int wch_write(WINDOW *win, const cchar_t *wch) {
    if (!cursor_inside(win) || !wch) return ERR;
    int code = cchar_code(wch);
    if (code == CP437_NO_CELL) {
        marks_on_previous(win, wch->chars);
        return OK;
    }
    attr_t a = wch->attr & A_ATTRIBUTES;
    if (code < 0x80 && static_cast<uint32_t>(wch->chars[0]) < 0x80)
        return char_out(win, static_cast<chtype>(code) | a); // control characters act
    return cell_put(win, cell_of(win, static_cast<chtype>(code) | a));
}

wchar_t unctrl_buf[CCHARW_MAX + 2];
char key_name_buf[5];

} // namespace

} // namespace tarnquill::xo

using namespace tarnquill;
using namespace tarnquill::xo;

// wch: one character and combining marks after it, CCHARW_MAX wide characters at most
// (L"" makes a cchar_t of no character); the pair is a colour pair of the profile's (0 to
// 255).  A cchar_t of CCHARW_MAX characters has no L'\0' after them.
int setcchar(cchar_t *wcval, const wchar_t *wch, const attr_t attrs, short color_pair,
             const void *opts) {
    if (!wcval || !wch || opts || color_pair < 0 || color_pair >= pair_count) return ERR;
    int n = 0;
    while (wch[n])
        if (++n > CCHARW_MAX) return ERR;
    for (int i = 0, k = 0; i < n; k++)
        if (code_nearest(wide_next(wch, i)) != CP437_NO_CELL && k > 0)
            return ERR; // a second character that takes a cell
    wcval->attr = (attrs & A_ATTRIBUTES & ~A_COLOR) | COLOR_PAIR(color_pair);
    for (int i = 0; i < CCHARW_MAX; i++) wcval->chars[i] = i < n ? wch[i] : 0;
    return OK;
}

// With wch NULL, the number of wide characters getcchar would store, the L'\0' included.
int getcchar(const cchar_t *wcval, wchar_t *wch, attr_t *attrs, short *color_pair, void *opts) {
    if (!wcval || opts) return ERR;
    int n = 0;
    while (n < CCHARW_MAX && wcval->chars[n]) n++;
    if (!wch) return n + 1;
    if (!attrs || !color_pair) return ERR;
    for (int i = 0; i < n; i++) wch[i] = wcval->chars[i];
    wch[n] = 0;
    *attrs = wcval->attr & A_ATTRIBUTES & ~A_COLOR;
    *color_pair = static_cast<short>(PAIR_NUMBER(wcval->attr));
    return OK;
}

int wadd_wch(WINDOW *win, const cchar_t *wch) {
    return changed(win, wch_write(win, wch));
}
int add_wch(const cchar_t *wch) {
    return wadd_wch(stdscr, wch);
}
int mvwadd_wch(WINDOW *win, int y, int x, const cchar_t *wch) {
    return moved(win, y, x) == ERR ? ERR : wadd_wch(win, wch);
}
int mvadd_wch(int y, int x, const cchar_t *wch) {
    return mvwadd_wch(stdscr, y, x, wch);
}
int wecho_wchar(WINDOW *win, const cchar_t *wch) {
    if (win && (win->flags & WIN_PAD)) return pecho_wchar(win, wch);
    if (wch_write(win, wch) == ERR) return ERR;
    return wrefresh(win);
}
int pecho_wchar(WINDOW *pad, const cchar_t *wch) {
    if (!pad || !(pad->flags & WIN_PAD) || wch_write(pad, wch) == ERR) return ERR;
    return pad_echoed(pad);
}
int echo_wchar(const cchar_t *wch) {
    return wecho_wchar(stdscr, wch);
}

// At most n cells (n < 0: up to a cchar_t of no character) from the cursor to the end of
// the line, each whole; the cursor stays.
int wadd_wchnstr(WINDOW *win, const cchar_t *wchstr, int n) {
    if (!cursor_inside(win) || !wchstr) return ERR;
    int16_t y = win->cury;
    for (int i = 0; win->curx + i < win->maxx && (n < 0 || i < n) && wchstr[i].chars[0]; i++)
        cell_set(win, y, static_cast<int16_t>(win->curx + i),
                 cell_of(win, cchar_chtype(&wchstr[i])));
    return changed(win, OK);
}
int wadd_wchstr(WINDOW *win, const cchar_t *wchstr) {
    return wadd_wchnstr(win, wchstr, -1);
}
int add_wchstr(const cchar_t *wchstr) {
    return wadd_wchnstr(stdscr, wchstr, -1);
}
int add_wchnstr(const cchar_t *wchstr, int n) {
    return wadd_wchnstr(stdscr, wchstr, n);
}
int mvwadd_wchnstr(WINDOW *win, int y, int x, const cchar_t *wchstr, int n) {
    return moved(win, y, x) == ERR ? ERR : wadd_wchnstr(win, wchstr, n);
}
int mvwadd_wchstr(WINDOW *win, int y, int x, const cchar_t *wchstr) {
    return mvwadd_wchnstr(win, y, x, wchstr, -1);
}
int mvadd_wchstr(int y, int x, const cchar_t *wchstr) {
    return mvwadd_wchnstr(stdscr, y, x, wchstr, -1);
}
int mvadd_wchnstr(int y, int x, const cchar_t *wchstr, int n) {
    return mvwadd_wchnstr(stdscr, y, x, wchstr, n);
}

// At most n wide characters (n < 0: all), in the window's rendition, as waddch writes.
int waddnwstr(WINDOW *win, const wchar_t *wstr, int n) {
    if (!win || !wstr) return ERR;
    TextOut t{win, -1};
    int r = OK;
    for (int i = 0; r == OK && (n < 0 || i < n) && wstr[i];)
        r = text_put<ProfileWriter>(t, wide_next(wstr, i));
    return changed(win, r);
}
int waddwstr(WINDOW *win, const wchar_t *wstr) {
    return waddnwstr(win, wstr, -1);
}
int addwstr(const wchar_t *wstr) {
    return waddnwstr(stdscr, wstr, -1);
}
int addnwstr(const wchar_t *wstr, int n) {
    return waddnwstr(stdscr, wstr, n);
}
int mvwaddnwstr(WINDOW *win, int y, int x, const wchar_t *wstr, int n) {
    return moved(win, y, x) == ERR ? ERR : waddnwstr(win, wstr, n);
}
int mvwaddwstr(WINDOW *win, int y, int x, const wchar_t *wstr) {
    return mvwaddnwstr(win, y, x, wstr, -1);
}
int mvaddwstr(int y, int x, const wchar_t *wstr) {
    return mvwaddnwstr(stdscr, y, x, wstr, -1);
}
int mvaddnwstr(int y, int x, const wchar_t *wstr, int n) {
    return mvwaddnwstr(stdscr, y, x, wstr, n);
}

int wins_wch(WINDOW *win, const cchar_t *wch) {
    if (!cursor_inside(win) || !wch || cchar_code(wch) == CP437_NO_CELL) return ERR;
    return winsch(win, cchar_chtype(wch));
}
int ins_wch(const cchar_t *wch) {
    return wins_wch(stdscr, wch);
}
int mvwins_wch(WINDOW *win, int y, int x, const cchar_t *wch) {
    return moved(win, y, x) == ERR ? ERR : wins_wch(win, wch);
}
int mvins_wch(int y, int x, const cchar_t *wch) {
    return mvwins_wch(stdscr, y, x, wch);
}

// At most n wide characters (n < 0: all) put in at the cursor, in order, the rest of the
// line moving right (what passes its end is lost); each stored as winsch stores it, in the
// window's rendition.  The cursor stays.
int wins_nwstr(WINDOW *win, const wchar_t *wstr, int n) {
    if (!cursor_inside(win) || !wstr) return ERR;
    int i = 0;
    return chars_insert(win, [&](uint32_t &cp) {
        if ((n >= 0 && i >= n) || !wstr[i]) return false;
        cp = wide_next(wstr, i);
        return true;
    });
}
int wins_wstr(WINDOW *win, const wchar_t *wstr) {
    return wins_nwstr(win, wstr, -1);
}
int ins_wstr(const wchar_t *wstr) {
    return wins_nwstr(stdscr, wstr, -1);
}
int ins_nwstr(const wchar_t *wstr, int n) {
    return wins_nwstr(stdscr, wstr, n);
}
int mvwins_nwstr(WINDOW *win, int y, int x, const wchar_t *wstr, int n) {
    return moved(win, y, x) == ERR ? ERR : wins_nwstr(win, wstr, n);
}
int mvwins_wstr(WINDOW *win, int y, int x, const wchar_t *wstr) {
    return mvwins_nwstr(win, y, x, wstr, -1);
}
int mvins_wstr(int y, int x, const wchar_t *wstr) {
    return mvwins_nwstr(stdscr, y, x, wstr, -1);
}
int mvins_nwstr(int y, int x, const wchar_t *wstr, int n) {
    return mvwins_nwstr(stdscr, y, x, wstr, n);
}

int win_wch(WINDOW *win, cchar_t *wcval) {
    if (!cursor_inside(win) || !wcval) return ERR;
    cell_cchar(win->line[win->cury][win->curx], wcval);
    return OK;
}
int in_wch(cchar_t *wcval) {
    return win_wch(stdscr, wcval);
}
int mvwin_wch(WINDOW *win, int y, int x, cchar_t *wcval) {
    return moved(win, y, x) == ERR ? ERR : win_wch(win, wcval);
}
int mvin_wch(int y, int x, cchar_t *wcval) {
    return mvwin_wch(stdscr, y, x, wcval);
}

// At most n cells (n < 0: to the end of the line) and a cchar_t of no character.
int win_wchnstr(WINDOW *win, cchar_t *wchstr, int n) {
    if (!cursor_inside(win) || !wchstr) return ERR;
    const CELL *row = win->line[win->cury];
    int i = 0;
    for (int x = win->curx; x < win->maxx && (n < 0 || i < n); x++)
        cell_cchar(row[x], &wchstr[i++]);
    wchstr[i].attr = 0;
    for (int k = 0; k < CCHARW_MAX; k++) wchstr[i].chars[k] = 0;
    return OK;
}
int win_wchstr(WINDOW *win, cchar_t *wchstr) {
    return win_wchnstr(win, wchstr, -1);
}
int in_wchstr(cchar_t *wchstr) {
    return win_wchnstr(stdscr, wchstr, -1);
}
int in_wchnstr(cchar_t *wchstr, int n) {
    return win_wchnstr(stdscr, wchstr, n);
}
int mvwin_wchnstr(WINDOW *win, int y, int x, cchar_t *wchstr, int n) {
    return moved(win, y, x) == ERR ? ERR : win_wchnstr(win, wchstr, n);
}
int mvwin_wchstr(WINDOW *win, int y, int x, cchar_t *wchstr) {
    return mvwin_wchnstr(win, y, x, wchstr, -1);
}
int mvin_wchstr(int y, int x, cchar_t *wchstr) {
    return mvwin_wchnstr(stdscr, y, x, wchstr, -1);
}
int mvin_wchnstr(int y, int x, cchar_t *wchstr, int n) {
    return mvwin_wchnstr(stdscr, y, x, wchstr, n);
}

// At most n characters (n < 0: to the end of the line) and an L'\0'; the number stored.
int winnwstr(WINDOW *win, wchar_t *wstr, int n) {
    if (!cursor_inside(win) || !wstr) return ERR;
    const CELL *row = win->line[win->cury];
    int i = 0;
    for (int x = win->curx; x < win->maxx && (n < 0 || i < n); x++)
        wstr[i++] = static_cast<wchar_t>(code_glyph(row[x] & 0xFF));
    wstr[i] = 0;
    return i;
}
int winwstr(WINDOW *win, wchar_t *wstr) {
    return winnwstr(win, wstr, -1);
}
int inwstr(wchar_t *wstr) {
    return winnwstr(stdscr, wstr, -1);
}
int innwstr(wchar_t *wstr, int n) {
    return winnwstr(stdscr, wstr, n);
}
int mvwinnwstr(WINDOW *win, int y, int x, wchar_t *wstr, int n) {
    return moved(win, y, x) == ERR ? ERR : winnwstr(win, wstr, n);
}
int mvwinwstr(WINDOW *win, int y, int x, wchar_t *wstr) {
    return mvwinnwstr(win, y, x, wstr, -1);
}
int mvinwstr(int y, int x, wchar_t *wstr) {
    return mvwinnwstr(stdscr, y, x, wstr, -1);
}
int mvinnwstr(int y, int x, wchar_t *wstr, int n) {
    return mvwinnwstr(stdscr, y, x, wstr, n);
}

// A character as it shows: ^X for an ASCII control character, ^? for DEL, else its
// characters as they are.
wchar_t *wunctrl(cchar_t *wc) {
    if (!wc) return nullptr;
    uint32_t c = static_cast<uint32_t>(wc->chars[0]);
    if (c < 32 || c == 127) {
        unctrl_buf[0] = '^';
        unctrl_buf[1] = static_cast<wchar_t>(c == 127 ? '?' : c + 64);
        unctrl_buf[2] = 0;
        return unctrl_buf;
    }
    int i = 0;
    for (; i < CCHARW_MAX && wc->chars[i]; i++) unctrl_buf[i] = wc->chars[i];
    unctrl_buf[i] = 0;
    return unctrl_buf;
}

// A character as a string of the program's text: ^X for a control character, ^? for DEL;
// else in UTF-8 when the locale is UTF-8, or as its code page 437 byte.
const char *key_name(wchar_t c) {
    uint32_t cp = static_cast<uint32_t>(c);
    int n;
    if (cp < 32 || cp == 127) {
        key_name_buf[0] = '^';
        key_name_buf[1] = static_cast<char>(cp == 127 ? '?' : cp + 64);
        n = 2;
    } else if (profile_utf8()) {
        n = cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) ? 0 : utf8_put(cp, key_name_buf);
    } else {
        int code = code_nearest(cp);
        n = code == CP437_NO_CELL ? 0 : 1;
        key_name_buf[0] = static_cast<char>(code);
    }
    key_name_buf[n] = '\0';
    return key_name_buf;
}

int erasewchar(wchar_t *ch) {
    if (!ch) return ERR;
    *ch = static_cast<wchar_t>(erasechar());
    return OK;
}
int killwchar(wchar_t *ch) {
    if (!ch) return ERR;
    *ch = static_cast<wchar_t>(killchar());
    return OK;
}
