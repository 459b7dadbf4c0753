// snprintf.cpp - snprintf, vsnprintf, sprintf and vsprintf on the window
// library's formatter (the same text as wprintw makes).
//
// The text goes into the caller's buffer as far as it holds n - 1
// characters and a NUL; what does not fit is counted and dropped, so the
// result is the length the whole text needs, as the C standard has it
// (n may be 0, and the buffer NULL with it).  sprintf trusts its buffer
// to hold the whole text, as the C library's does.

#include "format.h"

#include <stdint.h>
#include <stdio.h>

[[gnu::used]] static const char ident[] = "@(#)snprintf.cpp 1.0 2026-12-20";

namespace {

struct BufferSink {
    tarnquill::FormatSink base;
    char *at;     // where the next character goes
    size_t space; // characters that still fit before the NUL
};

int buffer_put(tarnquill::FormatSink *sink, const char *text, size_t n) {
    BufferSink *b = reinterpret_cast<BufferSink *>(sink);
    for (size_t i = 0; i < n && b->space > 0; i++, b->space--) *b->at++ = text[i];
    return 1;
}

// A run of one character (padding): what fits, and the rest only counted, so that a width of
// 2^31 costs what the buffer holds.
int buffer_repeat(tarnquill::FormatSink *sink, char c, size_t n) {
    BufferSink *b = reinterpret_cast<BufferSink *>(sink);
    for (; n > 0 && b->space > 0; n--, b->space--) *b->at++ = c;
    return 1;
}

} // namespace

extern "C" {

int vsnprintf(char *s, size_t n, const char *format, va_list args) {
    BufferSink sink = {{buffer_put, buffer_repeat}, s, n ? n - 1 : 0};
    int length = tarnquill::format_out(&sink.base, format, args);
    if (n) *sink.at = '\0';
    return length;
}

int snprintf(char *s, size_t n, const char *format, ...) {
    va_list args;
    va_start(args, format);
    int length = vsnprintf(s, n, format, args);
    va_end(args);
    return length;
}

int vsprintf(char *s, const char *format, va_list args) {
    return vsnprintf(s, SIZE_MAX, format, args);
}

int sprintf(char *s, const char *format, ...) {
    va_list args;
    va_start(args, format);
    int length = vsnprintf(s, SIZE_MAX, format, args);
    va_end(args);
    return length;
}

} // extern "C"
