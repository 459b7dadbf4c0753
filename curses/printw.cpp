// printw.cpp - formatted output into a window.
//
// The formatter (format.h) hands its result to a sink that writes each
// character with waddch, so formatted text follows the rules of waddstr:
// control characters translated, wrapping, scrolling.  The first character
// waddch refuses stops the formatting: ERR, with what was written before it
// left in the window.  Nothing is buffered, so no result is too long.

#include "cursesp.h"
#include "format.h"

[[gnu::used]] static const char ident[] = "@(#)printw.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

struct WindowSink {
    FormatSink base;
    WINDOW *win;
};

int window_put(FormatSink *sink, const char *text, size_t n) {
    WINDOW *win = reinterpret_cast<WindowSink *>(sink)->win;
    for (size_t i = 0; i < n; i++)
        if (waddch(win, static_cast<unsigned char>(text[i])) == ERR) return 0;
    return 1;
}

} // namespace

extern "C" {

int vw_printw(WINDOW *win, const char *format, va_list args) {
    if (!win || !format) return ERR;
    WindowSink sink = {{window_put}, win};
    return format_out(&sink.base, format, args) < 0 ? ERR : OK;
}

int vwprintw(WINDOW *win, const char *format, va_list args) {
    return vw_printw(win, format, args);
}

int wprintw(WINDOW *win, const char *format, ...) {
    va_list args;
    va_start(args, format);
    int result = vw_printw(win, format, args);
    va_end(args);
    return result;
}

int printw(const char *format, ...) {
    va_list args;
    va_start(args, format);
    int result = vw_printw(stdscr, format, args);
    va_end(args);
    return result;
}

int mvwprintw(WINDOW *win, int16_t y, int16_t x, const char *format, ...) {
    if (wmove(win, y, x) == ERR) return ERR;
    va_list args;
    va_start(args, format);
    int result = vw_printw(win, format, args);
    va_end(args);
    return result;
}

int mvprintw(int16_t y, int16_t x, const char *format, ...) {
    if (wmove(stdscr, y, x) == ERR) return ERR;
    va_list args;
    va_start(args, format);
    int result = vw_printw(stdscr, format, args);
    va_end(args);
    return result;
}

} // extern "C"
