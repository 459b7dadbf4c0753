// colour.cpp - the terminal port's colour modes and character sets: what a PC cell looks like
// on the terminal.
//
// Data model
//   display.default_colours  io_option: light grey foregrounds and black backgrounds as the
//                      terminal's own colours (39, 49), black on light grey as 7 on them
//   display.colours        the colour mode, read from the environment at each take:
//                      sixteen    PC colours in ANSI order, intense foregrounds as 90-97
//                      truecolor  the exact VGA colours (COLORTERM = truecolor or 24bit)
//                      mono       a monochrome adapter's rendering (NO_COLOR set, not empty):
//                                 a non-black background as reverse video, intensity as bold,
//                                 blink as blink
//   display.utf8           the character set: code page 437 glyphs in UTF-8, or ASCII stand-ins
//                    (cp437ascii.h) when the locale is not UTF-8
//   display.glyph[code]    the bytes sent for a glyph id (a code, or in ASCII the stand-in's code)
//   display.glyph_of, pen_key, paper_key   what a cell's key (output.h) follows from: its
//                    code's glyph id (or that it shows a blank) and its attribute byte's pen
//                    (or the paper of a blank in it), so that cells that render alike have
//                    equal keys and the difference skips them
//
// Sequences (SGR parameters; the encoder joins them into CSI ... m):
//   30-37 90-97 39   foreground: PC colours 0-7, 8-15, the terminal's default
//   40-47 49         background: PC colours 0-7, the terminal's default
//   38;2;r;g;b       truecolor foreground, 48;2;r;g;b background
//   1 5 7            bold, blink, reverse (set in the pen; the encoder sends them)

#include "output.h"

#include "../cp437.h"
#include "cp437ascii.h"

#include <stdlib.h>
#include <string.h>

#include <langinfo.h>
#include <locale.h>

[[gnu::used]] static const char ident[] = "@(#)colour.cpp 1.1 2026-12-20";

namespace term {
namespace {

// PC colour numbers have blue in bit 0, ANSI ones red.
constexpr unsigned ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t vga_rgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

unsigned pen_of_attr(unsigned a, Colours mode) {
    if (mode == Colours::mono) {
        // A monochrome adapter: a non-black background as reverse video,
        // intensity as bold, blink as blink.
        unsigned p = pen_plain;
        if (a & 0x08) p |= pen_bold;
        if (a & 0x80) p |= pen_blink;
        if (a & 0x70) p |= pen_reverse;
        return p;
    }
    unsigned fg = a & 0x0F, bg = a >> 4 & 7, p;
    if (display.default_colours && fg == 0 && bg == 7) {
        p = pen_plain | pen_reverse; // reverse video of the terminal's own colours
    } else if (display.default_colours) {
        // Light grey (white, with intensity) is the terminal's foreground, black its
        // background: the bright form of the default foreground is bold.
        p = make_pen(fg == 7 || fg == 15 ? fg_default : fg, bg == 0 ? bg_default : bg);
        if (fg == 15) p |= pen_bold;
    } else {
        p = make_pen(fg, bg);
    }
    if (a & 0x80) p |= pen_blink;
    return p;
}

} // namespace

unsigned paper_of_pen(unsigned p) {
    if (p & pen_reverse) return paper_reverse;
    return pen_bg(p);
}

namespace {

char *put_number(char *p, unsigned n) {
    if (n >= 100) *p++ = static_cast<char>('0' + n / 100);
    if (n >= 10) *p++ = static_cast<char>('0' + n / 10 % 10);
    *p++ = static_cast<char>('0' + n % 10);
    return p;
}

char *put_text(char *p, const char *s) {
    while (*s) *p++ = *s++;
    return p;
}

} // namespace

char *colour_params(char *p, bool fg, unsigned c) {
    if (fg && c == fg_default) return put_text(p, "39");
    if (!fg && c == bg_default) return put_text(p, "49");
    if (display.colours == Colours::truecolor) {
        p = put_text(p, fg ? "38;2;" : "48;2;");
        p = put_number(p, vga_rgb[c][0]);
        *p++ = ';';
        p = put_number(p, vga_rgb[c][1]);
        *p++ = ';';
        return put_number(p, vga_rgb[c][2]);
    }
    if (fg) return put_number(p, c < 8 ? 30 + ansi_of_pc[c] : 90 + ansi_of_pc[c - 8]);
    return put_number(p, 40 + ansi_of_pc[c]);
}

void build_tables() {
    for (int code = 0; code < 256; code++) {
        char *g = display.glyph[code];
        memset(g, 0, sizeof display.glyph[code]);
        unsigned cp;
        if (display.utf8)
            cp = cp437_glyph[code];
        else
            cp = static_cast<unsigned char>(cp437_ascii[code]);
        if (cp < 0x80) {
            g[0] = static_cast<char>(cp);
            display.glyph_len[code] = 1;
        } else if (cp < 0x800) {
            g[0] = static_cast<char>(0xC0 | cp >> 6);
            g[1] = static_cast<char>(0x80 | (cp & 0x3F));
            display.glyph_len[code] = 2;
        } else {
            g[0] = static_cast<char>(0xE0 | cp >> 12);
            g[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            g[2] = static_cast<char>(0x80 | (cp & 0x3F));
            display.glyph_len[code] = 3;
        }
        g[display.glyph_len[code]] = '\0';
    }
    for (unsigned code = 0; code < 256; code++) {
        bool blank = display.glyph_len[code] == 1 && display.glyph[code][0] == ' ';
        // In the ASCII stand-in many codes look alike: the key names the glyph
        // shown.  Glyph ids are codes whose glyph is that glyph.
        unsigned id = display.utf8 ? code : static_cast<unsigned char>(cp437_ascii[code]);
        display.glyph_of[code] = static_cast<uint16_t>(blank ? glyph_blank : id);
    }
    for (unsigned c = 0; c <= fg_default; c++) {
        Param &f = display.fg_param[c];
        f.len = static_cast<uint8_t>(colour_params(f.text, true, c) - f.text);
    }
    for (unsigned c = 0; c <= bg_default; c++) {
        Param &b = display.bg_param[c];
        b.len = static_cast<uint8_t>(colour_params(b.text, false, c) - b.text);
    }
    for (unsigned attr = 0; attr < 256; attr++) {
        unsigned pen = pen_of_attr(attr, display.colours);
        display.pen_key[attr] = pen << 8;
        display.paper_key[attr] = key_blank | paper_of_pen(pen);
    }
}

namespace {

// Whether the locale the environment names is a UTF-8 one, by its name.
// The name of the locale the environment asks for LC_CTYPE (LC_ALL, else LC_CTYPE, else LANG),
// or an empty string.
const char *locale_name() {
    const char *names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char *n : names) {
        const char *v = getenv(n);
        if (v && *v) return v;
    }
    return "";
}

bool utf8_by_name(const char *v) {
    return strcasestr(v, "utf-8") || strcasestr(v, "utf8");
}

} // namespace

bool locale_is_utf8() {
    // A name that says its character set, and the C locale, say it all: loading the locale (its
    // files, its aliases) would cost more than the rest of taking the terminal.
    const char *name = locale_name();
    if (utf8_by_name(name)) return true;
    if (!*name || strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0) return false;
    // Any other name: the locale the environment asks for, read without leaving it set: the
    // program's own locale is its business.
    char keep[256];
    const char *now = setlocale(LC_CTYPE, nullptr);
    if (!now) now = "C";
    if (strlen(now) >= sizeof keep) return false; // not put back: not changed
    strcpy(keep, now);
    bool utf8 = false;
    if (setlocale(LC_CTYPE, "")) {
        const char *set = nl_langinfo(CODESET);
        utf8 = set && (strcmp(set, "UTF-8") == 0 || strcmp(set, "utf8") == 0);
    }
    // (A locale that is named but not installed, without a character set in its name: ASCII.)
    setlocale(LC_CTYPE, keep);
    return utf8;
}

Colours colours_from_environment() {
    const char *no = getenv("NO_COLOR");
    if (no && *no) return Colours::mono;
    const char *ct = getenv("COLORTERM");
    if (ct && (strcmp(ct, "truecolor") == 0 || strcmp(ct, "24bit") == 0)) return Colours::truecolor;
    return Colours::sixteen;
}

} // namespace term
