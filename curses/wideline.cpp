// wideline.cpp - reading a line with editing into wide characters, for the X/Open
// profile's wgetn_wstr: the library's own line input (lineedit.h: the same keys, echo and
// modes as wgetnstr), each character kept as the Unicode character it was typed as.
//
// buf[0 .. len - 1] are the characters typed and not erased, buf[len] is 0 from the start
// to the end, and nothing is stored at buf[n + 1] or beyond.  A wint_t of 16 bits (Windows)
// holds a character beyond U+FFFF as U+FFFD.

#include "lineedit.h"
#include "utf8.h"

#include <wchar.h>

[[gnu::used]] static const char ident[] = "@(#)wideline.cpp 1.0 2026-12-20";

namespace tarnquill {

namespace {

struct WideLine {
    wint_t *buf;
    int len, n;
    bool store(int code) {
        if (len >= n) return false;
        uint32_t cp = key_unicode(code);
        if (sizeof(wint_t) < 4 && cp > 0xFFFF) cp = 0xFFFD;
        buf[len++] = static_cast<wint_t>(cp);
        buf[len] = 0;
        return true;
    }
    bool erase() {
        if (len == 0) return false;
        buf[--len] = 0;
        return true;
    }
};

} // namespace

int wide_getnstr(WINDOW *win, wint_t *buf, int n) {
    if (!win || !buf || !stdscr) return ERR;
    if (n < 0) n = getstr_limit;
    WideLine line{buf, 0, n};
    buf[0] = 0;
    return line_edit(win, line);
}

} // namespace tarnquill
