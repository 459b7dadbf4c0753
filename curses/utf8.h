// utf8.h - UTF-8 text into cells, for the modules that decode it (utf8.cpp, the wide
// interface).  Not installed.
//
// Utf8Decoder takes bytes one at a time and keeps a sequence that is not complete yet, so
// text may come in pieces (the formatter's runs).  Each byte is either part of a well-formed
// sequence or bad, and a bad byte is one character of its own, the replacement glyph: a lead
// byte whose sequence breaks off, a continuation byte without a lead, an overlong form, a
// surrogate, a code point beyond U+10FFFF, the bytes C0, C1 and F5-FF.  A byte that breaks a
// sequence off is looked at again as the start of the next character, so a good character is
// never swallowed by a bad one before it.
//
// TextOut writes the characters into a window, through the writer of the profile that uses
// it: ASCII as waddch writes it (control characters act or show as ^X), every other
// character as the one cell of its glyph, its fallback or the replacement glyph
// (cp437_nearest), stored as the code itself (a decoded ☺ is the glyph 0x01, not a control
// character).  A character that takes no cell (a combining
// mark, a zero-width space) writes nothing, except that a combining mark right after a letter
// whose accented form the code page has turns the letter's cell into that glyph (e and U+0301
// make é).
#ifndef TARNQUILL_UTF8_H
#define TARNQUILL_UTF8_H

#include "cursesp.h"

#include "../port/cp437.h"

namespace tarnquill {

// What one byte makes of the decoder: a character, the bad bytes a broken sequence leaves,
// or nothing yet.  `bad` bytes come before `cp`, which is valid when has_cp is set.
struct Utf8Step {
    uint8_t bad;
    bool has_cp;
    uint32_t cp;
};

constexpr uint32_t utf8_bad = 0xFFFFFFFF; // a bad byte, in the character streams below

inline Utf8Step utf8_take(Utf8Decoder &d, uint8_t b) {
    Utf8Step s{0, false, 0};
    if (d.need) {
        if (b >= d.lo && b <= d.hi) {
            d.cp = d.cp << 6 | (b & 0x3F);
            d.have++;
            d.lo = 0x80;
            d.hi = 0xBF;
            if (--d.need == 0) {
                s.has_cp = true;
                s.cp = d.cp;
            }
            return s;
        }
        s.bad = d.have; // the sequence broke off; b starts afresh
        d.need = 0;
    }
    uint8_t need = 0, lo = 0x80, hi = 0xBF;
    uint32_t bits = 0;
    if (b < 0x80) {
        s.has_cp = true;
        s.cp = b;
        return s;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1, bits = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2, bits = b & 0x0F;
        if (b == 0xE0) lo = 0xA0; // below: overlong
        if (b == 0xED) hi = 0x9F; // above: surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3, bits = b & 0x07;
        if (b == 0xF0) lo = 0x90; // below: overlong
        if (b == 0xF4) hi = 0x8F; // above: beyond U+10FFFF
    } else {
        s.bad++; // a continuation byte alone, C0, C1, F5-FF
        return s;
    }
    d.cp = bits;
    d.need = need;
    d.have = 1;
    d.lo = lo;
    d.hi = hi;
    return s;
}

// The bytes of a sequence that the text ended in the middle of: bad, each.
inline uint8_t utf8_end(Utf8Decoder &d) {
    uint8_t bad = d.need ? d.have : 0;
    d.need = 0;
    return bad;
}

// The characters of at most n bytes of UTF-8 (n < 0: up to a NUL byte), one at a time:
// next(cp) gives the next, utf8_bad for each bad byte, and false at the end.
struct Utf8Reader {
    const unsigned char *p;
    int n;
    int i = 0;
    Utf8Decoder d{};
    uint8_t bad = 0;
    bool has = false;
    uint32_t cp = 0;
    bool next(uint32_t &out) {
        for (;;) {
            if (bad) {
                bad--;
                out = utf8_bad;
                return true;
            }
            if (has) {
                has = false;
                out = cp;
                return true;
            }
            if ((n >= 0 && i >= n) || !p[i]) {
                bad = utf8_end(d);
                if (!bad) return false;
                continue;
            }
            Utf8Step s = utf8_take(d, p[i++]);
            bad = s.bad;
            has = s.has_cp;
            cp = s.cp;
        }
    }
};

// The UTF-8 form of cp (at most U+10FFFF, no surrogate) in out; its length.
inline int utf8_put(uint32_t cp, char *out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    int n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    for (int i = n - 1; i > 0; i--) {
        out[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    out[0] = static_cast<char>((0xF00 >> n) | cp); // 110xxxxx, 1110xxxx, 11110xxx
    return n;
}

// The cell of the character written before the cursor: the one to its left, or the last of
// the line above when that character wrapped the cursor (or scrolled the window: its line
// moved up with it); false at the window's first cell.
inline bool cell_before_cursor(const WINDOW *win, int16_t &y, int16_t &x) {
    y = win->cury;
    x = static_cast<int16_t>(win->curx - 1);
    if (x < 0) {
        y--;
        x = static_cast<int16_t>(win->maxx - 1);
    }
    return y >= 0;
}

// A combining mark: the letter before it takes the accented glyph when the code page has one
// and its cell still holds the letter as this text wrote it; otherwise the mark is dropped.
inline void mark_after(TextOut &t, uint32_t mark) {
    WINDOW *win = t.win;
    int letter = t.prev;
    t.prev = -1;
    int code = letter >= 0 ? code_compose(letter, mark) : -1;
    int16_t y, x;
    if (code < 0 || !cell_before_cursor(win, y, x)) return;
    CELL &at = win->line[y][x];
    CELL attr = win->attrs & 0xFF00;
    if (at != (attr | letter)) return;
    at = static_cast<CELL>(attr | code);
    range_widen(win, y, x, x);
}

// The functions below write through a Writer W, which the profile that uses them gives:
//   static int ascii(WINDOW *win, uint8_t c)  an ASCII character, control characters acting
//                                             or shown as ^X (as waddch has them)
//   static int glyph(WINDOW *win, int code)   the cell of a code page 437 code as it is,
//                                             in the window's rendition, the cursor moving on
// each OK, or ERR when the window refuses it.

// One character (utf8_bad for a bad byte); ERR when the window refuses it.
template <class W> int text_put(TextOut &t, uint32_t cp) {
    if (cp < 0x80) {
        t.prev = static_cast<int>(cp);
        return W::ascii(t.win, static_cast<uint8_t>(cp));
    }
    int code = cp == utf8_bad ? CP437_REPLACEMENT : code_nearest(cp);
    if (code == CP437_NO_CELL) {
        mark_after(t, cp);
        return OK;
    }
    t.prev = code;
    return W::glyph(t.win, code);
}

// A byte of the text beyond ASCII, or one in the middle of a sequence.
template <class W> int text_byte_slow(TextOut &t, Utf8Decoder &d, uint8_t b) {
    Utf8Step s = utf8_take(d, b);
    for (; s.bad; s.bad--)
        if (text_put<W>(t, utf8_bad) == ERR) return ERR;
    return s.has_cp ? text_put<W>(t, s.cp) : OK;
}

// The next byte of UTF-8 text that comes in pieces (wprintw's runs): OK, or ERR when the
// window refuses a character.  An ASCII byte between characters takes the short way.
template <class W>
[[gnu::always_inline]] inline int text_byte(TextOut &t, Utf8Decoder &d, uint8_t b) {
    if (b < 0x80 && !d.need) {
        t.prev = b;
        return W::ascii(t.win, b);
    }
    return text_byte_slow<W>(t, d, b);
}

// The end of the text: the bytes of a sequence it broke off in are bad.
template <class W> int text_end(TextOut &t, Utf8Decoder &d) {
    for (uint8_t bad = utf8_end(d); bad; bad--)
        if (text_put<W>(t, utf8_bad) == ERR) return ERR;
    return OK;
}

// At most n bytes of str (all of it for n < 0), as waddnstr writes them with decoding on.
// A run of ASCII goes to W::ascii as the bytes of a string without decoding do, the
// decoder's state untouched (the letter a mark may follow is taken from the run's end), so
// decoding costs ASCII text only the test of each byte's top bit.
template <class W> [[gnu::always_inline]] inline int text_add(WINDOW *win, const char *str, int n) {
    if (!win || !str) return ERR;
    TextOut t{win, -1};
    Utf8Decoder d{};
    const unsigned char *p = reinterpret_cast<const unsigned char *>(str);
    for (int i = 0;;) {
        int run = i;
        for (; (n < 0 || i < n) && p[i] && p[i] < 0x80; i++)
            if (W::ascii(win, p[i]) == ERR) return ERR;
        if ((n >= 0 && i >= n) || !p[i]) break;
        if (i > run) t.prev = p[i - 1];
        do
            if (text_byte_slow<W>(t, d, p[i++]) == ERR) return ERR;
        while (d.need && (n < 0 || i < n) && p[i]);
    }
    return text_end<W>(t, d);
}

// The Unicode character of the character key code that wgetch handed out last: the one it
// was typed as, else the ASCII character or the code page glyph of its code.
inline uint32_t key_unicode(int code) {
    if (key_char) return key_char;
    return code < 0x80 ? static_cast<uint32_t>(code) : code_glyph(code & 0xFF);
}

// The line of wgetnstr in UTF-8 (lineedit.h's Line): n bytes at most, a character only whole.
struct Utf8Line {
    char *buf;
    int len, n;
    bool store(int code) {
        char bytes[4];
        int k = utf8_put(key_unicode(code), bytes);
        if (len + k > n) return false;
        for (int i = 0; i < k; i++) buf[len++] = bytes[i];
        buf[len] = '\0';
        return true;
    }
    bool erase() {
        if (len == 0) return false;
        do len--;
        while (len > 0 && (buf[len] & 0xC0) == 0x80);
        buf[len] = '\0';
        return true;
    }
};

} // namespace tarnquill

#endif
