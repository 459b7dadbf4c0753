// format.h - the library's own printf formatter: the formatted output of
// the window library, and the C run-time's printf family where the system
// has none (MS-DOS).
//
// The result is what the C library's vsnprintf makes of the same format
// and arguments, character for character, for every conversion it knows:
//   d i u x X o c s p %        flags - + space # 0, width and precision
//                              (also *), lengths hh h l ll z j t
//   f F e E g G                the exact decimal value of the double,
//                              rounded to nearest with ties to even; not
//                              in a build with TARNQUILL_NO_FLOAT (MS-DOS:
//                              no floating point is linked there)
// %s of a null pointer gives "(null)" (nothing when the precision is below
// 6) and %p of a null pointer "(nil)", as the GNU C library has them.  A
// directive the formatter does not know (%n, %a, %lc, %ls, %Lf, an unknown
// letter, or floating point without it) is written out as it stands, and
// its argument, where its type is known, is taken and ignored, so the
// directives after it still get theirs.  So is a directive whose width or
// precision in the format is beyond INT_MAX.  Every width and precision
// from the arguments is exact, INT_MIN's magnitude (2^31) included.
//
// The text goes to the sink in runs as it is made (short pieces gathered
// up to 64 characters), so no result is too long, and the formatter needs
// no heap.
// Freestanding: stdarg.h and stddef.h only, and no 64-bit division (16-bit
// MS-DOS has no libgcc).
#ifndef TARNQUILL_FORMAT_H
#define TARNQUILL_FORMAT_H

#include <stdarg.h>
#include <stddef.h>

namespace tarnquill {

// Where formatted text goes.  put takes the next n characters of the
// result (NUL characters included, for %c of 0) and returns nonzero to go
// on or 0 to stop the formatting at once.  repeat, where a sink gives it,
// takes n copies of one character, a space or a zero (the padding of a
// width, the zeros of a precision), with the same answer; a run of 2^31 is
// then one call, and a sink that can do less work than n characters' (a
// full buffer, a window that scrolls) gives the result its length asks for
// in the time it needs.  Without it the runs go to put.  A sink with state
// of its own has a FormatSink as its first member.
struct FormatSink {
    int (*put)(FormatSink *sink, const char *text, size_t n);
    int (*repeat)(FormatSink *sink, char c, size_t n) = nullptr;
};

// Formats `format` with `args` into `sink`.  Returns the length of the
// whole result, as vsnprintf counts it, or -1 when the sink stopped the
// formatting or the length does not fit in an int; the sink has had the
// whole text all the same (a length that does not fit in an int is only a
// result that cannot be told).
int format_out(FormatSink *sink, const char *format, va_list args);

} // namespace tarnquill

#endif
