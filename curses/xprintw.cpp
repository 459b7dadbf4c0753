// xprintw.cpp - the X/Open profile's formatted output: the library's own
// formatter (format.h), its text written as the profile's waddstr writes it
// (newlines clear the rest of their line, characters in the window's
// rendition).  The first character that cannot be written stops it: ERR.

#include "format.h"
#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xprintw.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

namespace {

struct WindowSink {
    FormatSink base;
    WINDOW *win;
};

int window_put(FormatSink *sink, const char *text, size_t n) {
    return text_write(reinterpret_cast<WindowSink *>(sink)->win, text, n) == OK;
}

} // namespace

int vw_printw(WINDOW *win, const char *fmt, va_list varglist) {
    if (!win || !fmt) return ERR;
    WindowSink sink = {{window_put}, win};
    return changed(win, format_out(&sink.base, fmt, varglist) < 0 ? ERR : OK);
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
