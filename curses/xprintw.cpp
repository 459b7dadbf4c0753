// xprintw.cpp - the X/Open profile's formatted output: the library's own
// formatter (format.h), its text written as the profile's waddstr writes it
// (newlines clear the rest of their line, characters in the window's
// rendition).  The first character that cannot be written stops it: ERR.
// With UTF-8 text (a UTF-8 locale) the runs go through the decoder, which
// keeps a sequence that one run ends in the middle of for the next.

#include "format.h"
#include "xopenp.h"

#include "utf8.h"

[[gnu::used]] static const char ident[] = "@(#)xprintw.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

namespace {

struct WindowSink {
    FormatSink base;
    TextStream text; // the window is text.out.win
};

int window_put(FormatSink *sink, const char *text, size_t n) {
    TextStream &s = reinterpret_cast<WindowSink *>(sink)->text;
    if (!profile_utf8()) return text_write(s.out.win, text, n) == OK;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < n; i++)
        if (text_byte<ProfileWriter>(s.out, s.d, p[i]) == ERR) return 0;
    return 1;
}

} // namespace

int vw_printw(WINDOW *win, const char *fmt, va_list varglist) {
    if (!win || !fmt) return ERR;
    WindowSink sink = {{window_put}, {{win, -1}, {}}};
    int r = format_out(&sink.base, fmt, varglist) < 0 ? ERR : OK;
    if (r == OK && profile_utf8()) r = text_end<ProfileWriter>(sink.text.out, sink.text.d);
    return changed(win, r);
}
int vwprintw(WINDOW *win, const char *fmt, va_list varglist) {
    return vw_printw(win, fmt, varglist);
}
int wprintw(WINDOW *win, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int result = vw_printw(win, fmt, args);
    va_end(args);
    return result;
}
int printw(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int result = vw_printw(stdscr, fmt, args);
    va_end(args);
    return result;
}
int mvwprintw(WINDOW *win, int y, int x, const char *fmt, ...) {
    if (wmove(win, y, x) == ERR) return ERR;
    va_list args;
    va_start(args, fmt);
    int result = vw_printw(win, fmt, args);
    va_end(args);
    return result;
}
int mvprintw(int y, int x, const char *fmt, ...) {
    if (wmove(stdscr, y, x) == ERR) return ERR;
    va_list args;
    va_start(args, fmt);
    int result = vw_printw(stdscr, fmt, args);
    va_end(args);
    return result;
}
