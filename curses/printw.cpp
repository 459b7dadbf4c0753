// printw.cpp - formatted output into a window.
//
// The formatter (format.h) hands its result to a sink that writes each
// character with waddch, so formatted text follows the rules of waddstr:
// control characters translated, wrapping, scrolling.  The first character
// waddch refuses stops the formatting: ERR, with what was written before it
// left in the window.  Nothing is buffered, so no result is too long; a
// result longer than an int can count is written all the same, and OK.
//
// A run of padding (one character n times, n up to 2^31 and more) costs
// what the window can show, not n: once the window has scrolled the run
// through its whole scrolling region, every further line of the run leaves
// the window as it found it (see window_repeat), so only the remainder of
// the run modulo a line is written.
//
// With UTF-8 on (use_utf8) the runs go through the decoder instead, which
// keeps a sequence that one run ends in the middle of for the next.

#include "cursesp.h"
#include "format.h"

[[gnu::used]] static const char ident[] = "@(#)printw.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

struct WindowSink {
    FormatSink base;
    TextStream text; // the window is text.out.win
    bool refused;    // a character was refused
};

int window_put(FormatSink *sink, const char *text, size_t n) {
    auto *ws = reinterpret_cast<WindowSink *>(sink);
    if (utf8_text) {
        ws->refused = utf8_text->put(&ws->text, text, n) == ERR;
        return !ws->refused;
    }
    for (size_t i = 0; i < n; i++)
        if (waddch(ws->text.out.win, static_cast<unsigned char>(text[i])) == ERR) {
            ws->refused = true;
            return 0;
        }
    return 1;
}

// n copies of c (a space or a zero, a printable character) with the end
// state of n calls of waddch, cells, change ranges and cursor.  A wrap at
// the bottom-right of the scrolling region scrolls it and leaves the cursor
// at the start of its bottom line; from there the next maxx characters fill
// that line and scroll again.  Once that has happened more times than the
// region has lines, every line of the region is a full line of c and
// marked changed over its width, so each further maxx characters leave the
// window exactly as it was: only the rest of the run modulo maxx is
// written.  Without scrolling, the run ends at the region's (or window's)
// bottom-right within a window's worth of cells.  So the work is at most
// about twice the window's cells, whatever n.  With UTF-8 on, the first
// copy goes through the decoder when a sequence is pending (the run breaks
// it off); the rest are ASCII, as waddch writes them.
int window_repeat(FormatSink *sink, char c, size_t n) {
    auto *ws = reinterpret_cast<WindowSink *>(sink);
    WINDOW *win = ws->text.out.win;
    if (utf8_text && n > 0) {
        if (ws->text.d.need) { // the run breaks off the sequence
            if (!window_put(sink, &c, 1)) return 0;
            n--;
        }
        ws->text.out.prev = static_cast<unsigned char>(c);
    }
    size_t region = static_cast<size_t>(win->region_bottom - win->region_top + 1), scrolls = 0;
    while (n > 0) {
        bool at_end = win->cury == win->region_bottom && win->curx == win->maxx - 1;
        if (waddch(win, static_cast<unsigned char>(c)) == ERR) {
            ws->refused = true;
            return 0;
        }
        n--;
        if (at_end && win->cury == win->region_bottom && win->curx == 0 && ++scrolls > region)
            n %= static_cast<size_t>(win->maxx);
    }
    return 1;
}

} // namespace

extern "C" {

int vw_printw(WINDOW *win, const char *format, va_list args) {
    if (!win || !format) return ERR;
    WindowSink sink = {{window_put, window_repeat}, {{win, -1}, {}}, false};
    format_out(&sink.base, format, args);
    if (utf8_text && !sink.refused) sink.refused = utf8_text->end(&sink.text) == ERR;
    return sink.refused ? ERR : OK;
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
