// utf8.cpp - UTF-8 text for programs that ask for it (use_utf8).
//
// With UTF-8 on, the string operations take their text as UTF-8 and keep each character in
// one cell (utf8.h says how): waddstr and waddnstr (and so all their forms), wprintw and its
// forms, and wgetnstr and its forms, which hand out the line in UTF-8.  Off, the default,
// every byte is a code page 437 character, as it always was, so a program that writes the
// code page's bytes itself is unchanged.  The setting is the program's, not a screen's: it
// may be made before initscr and outlives endwin.
//
// A program links this module only when it calls use_utf8.  Its waddstr and waddnstr take
// the place of the weak ones in stradd.cpp; the formatter's sink and wgetnstr reach the rest
// through utf8_text, which use_utf8 sets.

#include "lineedit.h"
#include "utf8.h"

[[gnu::used]] static const char ident[] = "@(#)utf8.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

// The default profile's writer (utf8.h).
struct LibraryWriter {
    static int ascii(WINDOW *win, uint8_t c) { return waddch(win, c); }
    static int glyph(WINDOW *win, int code) { return char_add(win, static_cast<int16_t>(code), 0); }
};

int stream_put(TextStream *s, const char *text, size_t n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < n; i++)
        if (text_byte<LibraryWriter>(s->out, s->d, p[i]) == ERR) return ERR;
    return OK;
}

int stream_end(TextStream *s) {
    return text_end<LibraryWriter>(s->out, s->d);
}

int line_getnstr(WINDOW *win, char *buf, int n) {
    Utf8Line line{buf, 0, n};
    buf[0] = '\0';
    return line_edit(win, line);
}

const Utf8Ops ops = {stream_put, stream_end, line_getnstr};

} // namespace

extern "C" {

int use_utf8(int on) {
    int before = utf8_text != nullptr;
    if (on >= 0) utf8_text = on ? &ops : nullptr;
    return before;
}

int waddnstr(WINDOW *win, const char *str, int n) {
    return utf8_text ? text_add<LibraryWriter>(win, str, n) : bytes_add(win, str, n);
}

int waddstr(WINDOW *win, const char *str) {
    return utf8_text ? text_add<LibraryWriter>(win, str, -1) : bytes_add(win, str, -1);
}

} // extern "C"
