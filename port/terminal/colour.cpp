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
// These point into tables made when the port is compiled, one for each character set, colour
// mode and set of SGR parameters; only the pens of the terminal's own colours are made when a
// program asks for them.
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

// The pen of attribute byte a in colour mode `mode`, with or without the terminal's own
// colours for light grey and black.
constexpr unsigned pen_of_attr(unsigned a, Colours mode, bool default_colours) {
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
    if (default_colours && fg == 0 && bg == 7) {
        p = pen_plain | pen_reverse; // reverse video of the terminal's own colours
    } else if (default_colours) {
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

constexpr char *put_number(char *p, unsigned n) {
    if (n >= 100) *p++ = static_cast<char>('0' + n / 100);
    if (n >= 10) *p++ = static_cast<char>('0' + n / 10 % 10);
    *p++ = static_cast<char>('0' + n % 10);
    return p;
}

constexpr char *put_text(char *p, const char *s) {
    while (*s) *p++ = *s++;
    return p;
}

// The SGR parameters for foreground (fg) or background colour c, in truecolor or not.
constexpr Param colour_param(bool fg, unsigned c, bool truecolor) {
    Param r{};
    char *p = r.text;
    if (fg && c == fg_default)
        p = put_text(p, "39");
    else if (!fg && c == bg_default)
        p = put_text(p, "49");
    else if (truecolor) {
        p = put_text(p, fg ? "38;2;" : "48;2;");
        p = put_number(p, vga_rgb[c][0]);
        *p++ = ';';
        p = put_number(p, vga_rgb[c][1]);
        *p++ = ';';
        p = put_number(p, vga_rgb[c][2]);
    } else if (fg) {
        p = put_number(p, c < 8 ? 30 + ansi_of_pc[c] : 90 + ansi_of_pc[c - 8]);
    } else {
        p = put_number(p, 40 + ansi_of_pc[c]);
    }
    r.len = static_cast<uint8_t>(p - r.text);
    return r;
}

// The tables of one character set, of one colour mode and of one set of parameters, made when
// the port is built: a start only chooses them (making them was a tenth of a start).
struct Glyphs {
    char glyph[256][4] = {};
    uint8_t len[256] = {};
    uint16_t glyph_of[256] = {};
    constexpr explicit Glyphs(bool utf8) {
        for (int code = 0; code < 256; code++) {
            char *g = glyph[code];
            unsigned cp = utf8 ? cp437_glyph[code] : static_cast<unsigned char>(cp437_ascii[code]);
            if (cp < 0x80) {
                g[0] = static_cast<char>(cp);
                len[code] = 1;
            } else if (cp < 0x800) {
                g[0] = static_cast<char>(0xC0 | cp >> 6);
                g[1] = static_cast<char>(0x80 | (cp & 0x3F));
                len[code] = 2;
            } else {
                g[0] = static_cast<char>(0xE0 | cp >> 12);
                g[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
                g[2] = static_cast<char>(0x80 | (cp & 0x3F));
                len[code] = 3;
            }
        }
        for (unsigned code = 0; code < 256; code++) {
            bool blank = len[code] == 1 && glyph[code][0] == ' ';
            // In the ASCII stand-in many codes look alike: the key names the glyph
            // shown.  Glyph ids are codes whose glyph is that glyph.
            unsigned id = utf8 ? code : static_cast<unsigned char>(cp437_ascii[code]);
            glyph_of[code] = static_cast<uint16_t>(blank ? glyph_blank : id);
        }
    }
};

struct Pens {
    uint32_t pen_key[256] = {}, paper_key[256] = {};
    constexpr Pens() = default;
    constexpr Pens(Colours mode, bool default_colours) { fill(mode, default_colours); }
    constexpr void fill(Colours mode, bool default_colours) {
        for (unsigned attr = 0; attr < 256; attr++) {
            unsigned pen = pen_of_attr(attr, mode, default_colours);
            pen_key[attr] = pen << 8;
            paper_key[attr] = key_blank | paper_of_pen(pen);
        }
    }
};

// (In sixteen colours every colour's parameters are two characters: 30-37, 90-97, 39, 40-47,
// 49.)
struct Params {
    Param fg[17] = {}, bg[9] = {};
    constexpr explicit Params(bool truecolor) {
        for (unsigned c = 0; c <= fg_default; c++) fg[c] = colour_param(true, c, truecolor);
        for (unsigned c = 0; c <= bg_default; c++) bg[c] = colour_param(false, c, truecolor);
    }
};

constexpr Glyphs utf8_glyphs(true), ascii_glyphs(false);
// (Sixteen colours and truecolor have the same pens; only their parameters differ.)
constexpr Pens colour_pens(Colours::sixteen, false), mono_pens(Colours::mono, false);
constexpr Params sixteen_params(false), truecolor_params(true);
constexpr bool two_characters(const Params &p) {
    for (const Param &f : p.fg)
        if (f.len != 2) return false;
    for (const Param &b : p.bg)
        if (b.len != 2) return false;
    return true;
}
static_assert(two_characters(sixteen_params), "the encoder stores sixteen colours' SGR whole");
// The terminal's own colours (io_option), filled when a program asks for them.
Pens own_colour_pens;

} // namespace

void build_tables() {
    const Glyphs &g = display.utf8 ? utf8_glyphs : ascii_glyphs;
    display.glyph = g.glyph;
    display.glyph_len = g.len;
    display.glyph_of = g.glyph_of;
    const Pens *p = display.colours == Colours::mono ? &mono_pens : &colour_pens;
    if (display.default_colours && display.colours != Colours::mono) {
        own_colour_pens.fill(display.colours, true);
        p = &own_colour_pens;
    }
    display.pen_key = p->pen_key;
    display.paper_key = p->paper_key;
    const Params &c = display.colours == Colours::truecolor ? truecolor_params : sixteen_params;
    display.fg_param = c.fg;
    display.bg_param = c.bg;
    display.short_params = &c == &sixteen_params;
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
