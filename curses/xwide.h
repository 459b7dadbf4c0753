// xwide.h - what the X/Open profile's wide-character modules share (xwchar.cpp,
// xwinput.cpp, xwframe.cpp): reading wide strings, a cchar_t as a cell and back.
//
// A character of a wide string is one wchar_t, or a surrogate pair where wchar_t has 16
// bits (Windows).  The cell of a cchar_t is the code of its character (cp437_nearest), or
// of the accented glyph its first combining mark makes of an ASCII letter where the code
// page has one; its rendition is the cchar_t's attr, as a chtype's.  A cell reads back as
// the Unicode character of its glyph (0x00, a blank, as U+0020) and the rendition winch
// gives.
#ifndef TARNQUILL_XWIDE_H
#define TARNQUILL_XWIDE_H

#include "xopenp.h"

#include "utf8.h"

namespace tarnquill {
// wgetnstr's line as wide characters (wideline.cpp, a module of the library's own): OK 1 or
// ERR 0.
int wide_getnstr(WINDOW *win, wint_t *buf, int n);
} // namespace tarnquill

namespace tarnquill::xo {

// The character at s[i], i moved past it; s has at most end wide characters (a cchar_t's
// CCHARW_MAX), or a 0 ends it.
inline uint32_t wide_next(const wchar_t *s, int &i, int end = 0x7FFFFFFF) {
    uint32_t c = static_cast<uint32_t>(s[i++]);
    if (sizeof(wchar_t) == 2 && c >= 0xD800 && c < 0xDC00 && i < end) {
        uint32_t low = static_cast<uint32_t>(s[i]) & 0xFFFF;
        if (low >= 0xDC00 && low < 0xE000) {
            i++;
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return c;
}

// The code of the cell that a cchar_t's characters make, or CP437_NO_CELL when its first
// character takes no cell (marks alone).
int cchar_code(const cchar_t *wch);
// A cchar_t as a chtype: its cell's code (a blank for marks alone) and its rendition.
inline chtype cchar_chtype(const cchar_t *wch) {
    int code = cchar_code(wch);
    return static_cast<chtype>(code < 0 ? ' ' : code) | (wch->attr & A_ATTRIBUTES);
}
// A cell as a cchar_t.
void cell_cchar(CELL cell, cchar_t *out);
// Characters put in at the cursor, in order, as winsch puts each (wins_nwstr, and winsnstr
// with UTF-8 text): next(cp) gives the next character, false at the end.  The rest of the line
// moves right (what passes its end is lost); a combining mark goes on the letter just put in;
// the cursor stays.
template <class Next> int chars_insert(WINDOW *win, Next next) {
    int16_t y = win->cury, x0 = win->curx, x = x0;
    int prev = -1, r = OK;
    for (uint32_t cp; r == OK && next(cp);) {
        int code = code_nearest(cp);
        if (code == CP437_NO_CELL) { // a mark: on the letter just put in
            int accented = prev >= 0 ? code_compose(prev, cp) : -1;
            prev = -1;
            if (accented < 0) continue;
            CELL &at = win->line[y][x - 1];
            at = static_cast<CELL>((at & 0xFF00) | accented);
            range_widen(win, y, static_cast<int16_t>(x - 1), static_cast<int16_t>(x - 1));
            continue;
        }
        if (x >= win->maxx) break;
        win->curx = x++;
        r = winsch(win, static_cast<chtype>(code));
        prev = code;
    }
    win->curx = x0;
    return r;
}

// A wide character for a wint_t: beyond U+FFFF as U+FFFD where wint_t has 16 bits.
inline wint_t wint_of(uint32_t cp) {
    if (sizeof(wint_t) < 4 && cp > 0xFFFF) cp = 0xFFFD;
    return static_cast<wint_t>(cp);
}

} // namespace tarnquill::xo

#endif
