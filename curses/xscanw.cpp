// xscanw.cpp - the X/Open profile's scanw family: a line read as wgetnstr
// reads it, then taken apart as vsscanf takes a string apart.
//
// The scanner is the profile's own (MS-DOS has no C library's): white space
// in the format skips white space, other characters must match, and each
// directive % [*] [width] [hh|h|l|ll|j|z|t] conversion reads
//   d i u o x X   an integer (i: 0x hexadecimal, 0 octal), with a sign
//   c             width characters (1), white space included
//   s             a word
//   [set]         the longest run of characters in (or, [^...], not in) set
//   n             the characters read so far (no item)
//   %             a %
//   e f g E F G a A  a floating-point number as strtod reads it (with l a
//                 double, with L a long double), on a hosted system
// storing it unless * says not to.  The result is the number of items
// stored, or ERR when the input ended before the first conversion.  The
// MS-DOS build (freestanding: no strtod) reads no floating point: such a
// directive ends the scan, as a conversion that fails does.

#include "xopenp.h"

#if __STDC_HOSTED__
#include <stdlib.h>
#endif

[[gnu::used]] static const char ident[] = "@(#)xscanw.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

namespace {

constexpr int longest_line = 255;

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

enum Size { size_hh, size_h, size_int, size_l, size_ll, size_L };

void store_integer(va_list *args, Size size, unsigned long long v, bool is_unsigned) {
    switch (size) {
    case size_hh: *va_arg(*args, signed char *) = static_cast<signed char>(v); break;
    case size_h: *va_arg(*args, short *) = static_cast<short>(v); break;
    case size_int:
        if (is_unsigned)
            *va_arg(*args, unsigned *) = static_cast<unsigned>(v);
        else
            *va_arg(*args, int *) = static_cast<int>(v);
        break;
    case size_l: *va_arg(*args, long *) = static_cast<long>(v); break;
    case size_ll:
    case size_L: *va_arg(*args, long long *) = static_cast<long long>(v); break;
    }
}

bool floating(char conv) {
    switch (conv) {
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'F':
    case 'G':
    case 'a':
    case 'A': return true;
    default: return false;
    }
}

#if __STDC_HOSTED__
// A floating-point number from in, at most width characters of it, stored (unless skip) as
// size says; the characters it took, or 0 when there is no number there.
size_t scan_floating(const char *in, int width, Size size, bool skip, va_list *args) {
    char text[longest_line + 1];
    size_t n = 0;
    while (in[n] && n < static_cast<size_t>(width) && n < static_cast<size_t>(longest_line)) {
        text[n] = in[n];
        n++;
    }
    text[n] = '\0';
    char *end = text;
    if (size == size_L) {
        long double v = strtold(text, &end);
        if (!skip && end != text) *va_arg(*args, long double *) = v;
    } else if (size == size_l) {
        double v = strtod(text, &end);
        if (!skip && end != text) *va_arg(*args, double *) = v;
    } else {
        float v = strtof(text, &end);
        if (!skip && end != text) *va_arg(*args, float *) = v;
    }
    return static_cast<size_t>(end - text);
}
#endif

// Whether c is in the set [set_start, set_end) of a %[ directive.
bool in_set(const char *set, const char *end, char c) {
    bool negate = *set == '^';
    if (negate) set++;
    bool found = false;
    for (const char *p = set; p < end; p++) {
        if (p[1] == '-' && p + 2 < end) {
            if (static_cast<unsigned char>(c) >= static_cast<unsigned char>(p[0]) &&
                static_cast<unsigned char>(c) <= static_cast<unsigned char>(p[2]))
                found = true;
            p += 2;
        } else if (*p == c)
            found = true;
    }
    return found != negate;
}

int scan(const char *in, const char *fmt, va_list *args) {
    const char *start = in;
    int items = 0;
    bool converted = false;
    while (*fmt) {
        if (space(*fmt)) {
            while (space(*fmt)) fmt++;
            while (space(*in)) in++;
            continue;
        }
        if (*fmt != '%' || fmt[1] == '%') {
            if (*fmt == '%') fmt++;
            if (*in != *fmt) break;
            in++;
            fmt++;
            continue;
        }
        fmt++;
        bool skip = *fmt == '*';
        if (skip) fmt++;
        int width = 0;
        while (*fmt >= '0' && *fmt <= '9') width = width * 10 + (*fmt++ - '0');
        Size size = size_int;
        if (*fmt == 'h')
            size = *++fmt == 'h' ? (fmt++, size_hh) : size_h;
        else if (*fmt == 'l')
            size = *++fmt == 'l' ? (fmt++, size_ll) : size_l;
        else if (*fmt == 'j' || *fmt == 'z' || *fmt == 't')
            size = (fmt++, size_l);
        else if (*fmt == 'L')
            size = (fmt++, size_L);
        char conv = *fmt++;
        if (conv == 'n') {
            if (!skip)
                store_integer(args, size, static_cast<unsigned long long>(in - start), false);
            continue;
        }
        if (conv != 'c' && conv != '[')
            while (space(*in)) in++;
        if (!*in) return converted ? items : ERR;
        converted = true;
        if (width == 0) width = conv == 'c' ? 1 : 0x7FFF;
        if (conv == 'c' || conv == 's' || conv == '[') {
            const char *set = fmt, *set_end = fmt;
            if (conv == '[') {
                if (*set_end == '^') set_end++;
                if (*set_end == ']') set_end++;
                while (*set_end && *set_end != ']') set_end++;
                fmt = *set_end ? set_end + 1 : set_end;
            }
            char *out = skip ? nullptr : va_arg(*args, char *);
            int n = 0;
            for (; *in && n < width; n++, in++) {
                if (conv == 's' && space(*in)) break;
                if (conv == '[' && !in_set(set, set_end, *in)) break;
                if (out) out[n] = *in;
            }
            if (n == 0) break;
            if (out && conv != 'c') out[n] = '\0';
            if (out) items++;
            continue;
        }
        if (floating(conv)) {
#if __STDC_HOSTED__
            size_t taken = scan_floating(in, width, size, skip, args);
            if (taken == 0) break;
            in += taken;
            if (!skip) items++;
            continue;
#else
            break;
#endif
        }
        int base = conv == 'o' ? 8 : conv == 'x' || conv == 'X' ? 16 : conv == 'i' ? 0 : 10;
        if (conv != 'd' && conv != 'i' && conv != 'u' && conv != 'o' && conv != 'x' && conv != 'X')
            break;
        const char *p = in;
        int left = width;
        bool negative = false;
        if ((*p == '-' || *p == '+') && left > 0) {
            negative = *p == '-';
            p++;
            left--;
        }
        if (left > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && (base == 0 || base == 16) &&
            digit_value(p[2]) < 16) {
            base = 16;
            p += 2;
            left -= 2;
        } else if (base == 0)
            base = *p == '0' ? 8 : 10;
        unsigned long long v = 0;
        const char *digits = p;
        while (left > 0 && digit_value(*p) < base) {
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit_value(*p++));
            left--;
        }
        if (p == digits) break;
        in = p;
        if (negative) v = 0 - v;
        if (!skip) {
            store_integer(args, size, v, conv != 'd' && conv != 'i');
            items++;
        }
    }
    return items;
}

} // namespace

int vw_scanw(WINDOW *win, const char *fmt, va_list varglist) {
    if (!win || !fmt) return ERR;
    char line[longest_line + 1];
    if (wgetnstr(win, line, longest_line) == ERR) return ERR;
    va_list args;
    va_copy(args, varglist);
    int result = scan(line, fmt, &args);
    va_end(args);
    return result;
}
int vwscanw(WINDOW *win, const char *fmt, va_list varglist) {
    return vw_scanw(win, fmt, varglist);
}
int wscanw(WINDOW *win, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int result = vw_scanw(win, fmt, args);
    va_end(args);
    return result;
}
int scanw(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int result = vw_scanw(stdscr, fmt, args);
    va_end(args);
    return result;
}
int mvwscanw(WINDOW *win, int y, int x, const char *fmt, ...) {
    if (wmove(win, y, x) == ERR) return ERR;
    va_list args;
    va_start(args, fmt);
    int result = vw_scanw(win, fmt, args);
    va_end(args);
    return result;
}
int mvscanw(int y, int x, const char *fmt, ...) {
    if (wmove(stdscr, y, x) == ERR) return ERR;
    va_list args;
    va_start(args, fmt);
    int result = vw_scanw(stdscr, fmt, args);
    va_end(args);
    return result;
}
