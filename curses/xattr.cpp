// xattr.cpp - the X/Open profile's renditions: colour pairs, the conversion
// of attributes and a pair into a PC attribute byte and back, a window's
// attributes and its background.
//
// A rendition becomes a byte as a PC shows it: the pair's colours (X/Open's
// colour n is the PC's colour with red and blue swapped; 8 + n is bright),
// then reverse (or standout) swaps foreground and background, bold (or
// underline, which a colour text screen cannot draw) sets the intensity
// bit, dim shows light grey and white as dark grey and takes the intensity
// off other colours, blink sets the blink bit, invisible makes the
// foreground the background.  The background has no intensity bit: a
// bright background shows dark.
//
// rendition_of[byte] is the rendition that last became that byte (attributes
// and pair, without A_ALTCHARSET, which changes the character only): winch
// reads a cell's byte back through it.  Two renditions that the PC shows
// alike read back as the one converted last.  Bytes no conversion made
// (the blank of a new window, 0x00; the default rendition, 0x07) read as
// A_NORMAL, or as bold, blink and the lowest pair that has their colours.

#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xattr.cpp 1.0 2027-01-10";

extern "C" {
int COLORS = 0;
int COLOR_PAIRS = 0;
}

namespace tarnquill::xo {

int8_t pair_fg[pair_count], pair_bg[pair_count];
uint8_t pair_pc[pair_count];
bool colour_started = false, default_colours = false;
attr_t rendition_of[256];
WINDOW *windows = nullptr;

namespace {

constexpr attr_t unknown = 0xFFFFFFFF; // no conversion has made this byte

// X/Open's colour c (0-15) as a PC colour: red and blue trade places.
constexpr unsigned pc_colour(unsigned c) {
    return (c & 1) << 2 | (c & 2) | (c & 4) >> 2 | (c & 8);
}
static_assert(pc_colour(COLOR_RED) == 4 && pc_colour(COLOR_BLUE) == 1 &&
              pc_colour(COLOR_YELLOW) == 6 && pc_colour(COLOR_CYAN) == 3 &&
              pc_colour(8 + COLOR_WHITE) == 15);

// The PC colours of a pair's foreground and background; -1 is light grey and black, the
// colours a terminal's own are shown for.
uint8_t pair_byte(int fg, int bg) {
    unsigned f = fg < 0 ? 7 : pc_colour(static_cast<unsigned>(fg));
    unsigned b = bg < 0 ? 0 : pc_colour(static_cast<unsigned>(bg)) & 7;
    return static_cast<uint8_t>(b << 4 | f);
}

constexpr uint8_t natural(attr_t a, uint8_t pc) {
    unsigned fg = pc & 15, bg = pc >> 4;
    if (a & (A_REVERSE | A_STANDOUT)) {
        unsigned t = fg;
        fg = bg;
        bg = t & 7;
    }
    if (a & (A_BOLD | A_UNDERLINE)) fg |= 8;
    if (a & A_DIM) fg = fg == 7 || fg == 15 ? 8 : fg == 8 ? 8 : fg & 7;
    if (a & A_INVIS) fg = bg;
    return static_cast<uint8_t>((a & A_BLINK ? 0x80 : 0) | bg << 4 | fg);
}
static_assert(natural(0, 0x07) == 0x07);
static_assert(natural(A_BOLD | A_REVERSE, 0x07) == 0x78);
static_assert(natural(A_BOLD | A_BLINK, 0x14) == 0x9C);
static_assert(natural(A_DIM, 0x07) == 0x08 && natural(A_DIM, 0x0C) == 0x04);
static_assert(natural(A_INVIS, 0x1E) == 0x11);

// A rendition for a byte no conversion made: its blink and intensity, and the lowest pair
// whose colours it shows (pair 0 when none has).
attr_t derived(uint8_t byte) {
    attr_t a = (byte & 0x80 ? A_BLINK : 0) | (byte & 0x08 ? A_BOLD : 0);
    uint8_t colours = byte & 0x77;
    int limit = colour_started ? pair_count : 1;
    for (int p = 0; p < limit; p++)
        if ((pair_pc[p] & 0x77) == colours) return a | COLOR_PAIR(p);
    return a;
}

} // namespace

void colours_reset() {
    if (!colour_started) {
        pair_fg[0] = COLOR_WHITE;
        pair_bg[0] = COLOR_BLACK;
        pair_pc[0] = 0x07;
        for (int p = 1; p < pair_count; p++) {
            pair_fg[p] = pair_fg[0];
            pair_bg[p] = pair_bg[0];
            pair_pc[p] = pair_pc[0];
        }
    }
    for (attr_t &r : rendition_of) r = unknown;
    rendition_of[0x00] = A_NORMAL;
    rendition_of[pair_pc[0]] = A_NORMAL;
}

uint8_t byte_of(attr_t rendition) {
    uint8_t byte = natural(rendition, pair_pc[PAIR_NUMBER(rendition)]);
    rendition_of[byte] = rendition & ~A_ALTCHARSET;
    return byte;
}

void window_sync(WINDOW *win) {
    win->attrs = static_cast<uint16_t>(byte_of(write_rendition(win, 0)) << 8);
    win->xo_key = 0;
}

CELL background_cell(const WINDOW *win) {
    unsigned c = win->xo_bkgd & A_CHARTEXT;
    attr_t r = win->xo_bkgd & (A_ATTRIBUTES & ~A_ALTCHARSET);
    return static_cast<CELL>(byte_of(r) << 8 | (c ? c : ' '));
}

uint16_t char_byte(WINDOW *win, attr_t a) {
    auto byte = static_cast<uint16_t>(byte_of(write_rendition(win, a)) << 8);
    if (!(a & A_ALTCHARSET)) {
        win->xo_key = a;
        win->xo_byte = byte;
    }
    return byte;
}

// The VT100 line-drawing set as code page 437 draws it, from '+' (0x2B) to '~' (0x7E); 0
// where the character stands for itself.
namespace {
constexpr uint8_t vt100_first = 0x2B;
constexpr uint8_t vt100_lines[0x7F - vt100_first] = {
    /* + , - . / */ 0x1A,
    0x1B,
    0x18,
    0x19,
    0,
    /* 0 */ 0xDB,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    /* : ; < = > ? @ */ 0,
    0,
    0,
    0,
    0,
    0,
    0,
    /* A-Z */ 0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    /* [ \ ] ^ _ */ 0,
    0,
    0,
    0,
    0,
    /* ` a b c d e f g h i */ 0x04,
    0xB1,
    0,
    0,
    0,
    0,
    0xF8,
    0xF1,
    0xB0,
    0x0F,
    /* j k l m n o p q r s */ 0xD9,
    0xBF,
    0xDA,
    0xC0,
    0xC5,
    0xC4,
    0xC4,
    0xC4,
    0xC4,
    0x5F,
    /* t u v w x y z { | } ~ */ 0xC3,
    0xB4,
    0xC1,
    0xC2,
    0xB3,
    0xF3,
    0xF2,
    0xE3,
    0xD8,
    0x9C,
    0xF9};
} // namespace

unsigned alt_char(unsigned c) {
    if (c < vt100_first || c > 0x7E) return c;
    unsigned d = vt100_lines[c - vt100_first];
    return d ? d : c;
}

chtype cell_chtype(CELL cell) {
    uint8_t byte = cell >> 8;
    attr_t r = rendition_of[byte];
    if (r == unknown) r = rendition_of[byte] = derived(byte);
    return (cell & 0xFF) | r;
}

void window_list(WINDOW *win) {
    win->xo_next = windows;
    win->xo_flags |= flag_listed;
    windows = win;
}

void window_unlist(WINDOW *win) {
    if (!(win->xo_flags & flag_listed)) return;
    for (WINDOW **p = &windows; *p; p = &(*p)->xo_next)
        if (*p == win) {
            *p = win->xo_next;
            return;
        }
}

namespace {

// A pair's colours changed: every window writes in its rendition's new byte.
void windows_sync() {
    for (WINDOW *w = windows; w; w = w->xo_next) window_sync(w);
}

bool colour_ok(int c) {
    return c >= 0 ? c < colour_count : c == -1 && default_colours;
}

int attr_apply(WINDOW *win, attr_t attrs) {
    if (!win) return ERR;
    win->xo_attrs = attrs & A_ATTRIBUTES;
    window_sync(win);
    return OK;
}

} // namespace

} // namespace tarnquill::xo

using namespace tarnquill;
using namespace tarnquill::xo;

// A pair given to wattron replaces the window's; one given to wattroff
// (any of its bits) clears it.
int wattron(WINDOW *win, int attrs) {
    if (!win) return ERR;
    attr_t a = static_cast<attr_t>(attrs);
    attr_t now = win->xo_attrs;
    if (a & A_COLOR) now &= ~A_COLOR;
    return attr_apply(win, now | a);
}
int wattroff(WINDOW *win, int attrs) {
    if (!win) return ERR;
    attr_t a = static_cast<attr_t>(attrs);
    attr_t now = win->xo_attrs & ~(a & ~A_COLOR);
    if (a & A_COLOR) now &= ~A_COLOR;
    return attr_apply(win, now);
}
int wattrset(WINDOW *win, int attrs) {
    return attr_apply(win, static_cast<attr_t>(attrs));
}
int attron(int attrs) {
    return wattron(stdscr, attrs);
}
int attroff(int attrs) {
    return wattroff(stdscr, attrs);
}
int attrset(int attrs) {
    return wattrset(stdscr, attrs);
}
int wattr_on(WINDOW *win, attr_t attrs, void *opts) {
    return opts ? ERR : wattron(win, static_cast<int>(attrs));
}
int wattr_off(WINDOW *win, attr_t attrs, void *opts) {
    return opts ? ERR : wattroff(win, static_cast<int>(attrs));
}
int wattr_set(WINDOW *win, attr_t attrs, short pair, void *opts) {
    if (opts || pair < 0 || pair >= pair_count) return ERR;
    return attr_apply(win, (attrs & ~A_COLOR) | COLOR_PAIR(pair));
}
int wattr_get(WINDOW *win, attr_t *attrs, short *pair, void *opts) {
    if (!win || opts) return ERR;
    if (attrs) *attrs = win->xo_attrs;
    if (pair) *pair = static_cast<short>(PAIR_NUMBER(win->xo_attrs));
    return OK;
}
int attr_on(attr_t attrs, void *opts) {
    return wattr_on(stdscr, attrs, opts);
}
int attr_off(attr_t attrs, void *opts) {
    return wattr_off(stdscr, attrs, opts);
}
int attr_set(attr_t attrs, short pair, void *opts) {
    return wattr_set(stdscr, attrs, pair, opts);
}
int attr_get(attr_t *attrs, short *pair, void *opts) {
    return wattr_get(stdscr, attrs, pair, opts);
}
int wcolor_set(WINDOW *win, short pair, void *opts) {
    if (!win || opts || pair < 0 || pair >= pair_count) return ERR;
    return attr_apply(win, (win->xo_attrs & ~A_COLOR) | COLOR_PAIR(pair));
}
int color_set(short pair, void *opts) {
    return wcolor_set(stdscr, pair, opts);
}
int wstandout(WINDOW *win) {
    return wattron(win, static_cast<int>(A_STANDOUT));
}
int wstandend(WINDOW *win) {
    return wattrset(win, 0);
}
int standout(void) {
    return wstandout(stdscr);
}
int standend(void) {
    return wstandend(stdscr);
}
// What the screen can show: all but A_PROTECT and A_ALTCHARSET are shown (some alike).
attr_t termattrs(void) {
    return A_STANDOUT | A_UNDERLINE | A_REVERSE | A_BLINK | A_DIM | A_BOLD | A_INVIS | A_ALTCHARSET;
}
attr_t term_attrs(void) {
    return termattrs();
}
// The window's attributes with its pair, as wattrset set them.
int getattrs(const WINDOW *win) {
    return win ? static_cast<int>(win->xo_attrs) : ERR;
}

int start_color(void) {
    if (!stdscr) return ERR;
    if (!colour_started) {
        colour_started = true;
        for (int p = 1; p < pair_count; p++) {
            pair_fg[p] = pair_fg[0];
            pair_bg[p] = pair_bg[0];
            pair_pc[p] = pair_pc[0];
        }
    }
    COLORS = colour_count;
    COLOR_PAIRS = pair_count;
    return OK;
}
bool has_colors(void) {
    return true;
}
bool can_change_color(void) {
    return false;
}
int init_color(short, short, short, short) {
    return ERR;
}

int init_pair(short pair, short f, short b) {
    if (!colour_started || pair < 1 || pair >= pair_count || !colour_ok(f) || !colour_ok(b))
        return ERR;
    pair_fg[pair] = static_cast<int8_t>(f);
    pair_bg[pair] = static_cast<int8_t>(b);
    pair_pc[pair] = pair_byte(f, b);
    windows_sync();
    return OK;
}

int pair_content(short pair, short *f, short *b) {
    if (pair < 0 || pair >= pair_count || (!colour_started && pair != 0)) return ERR;
    if (f) *f = pair_fg[pair];
    if (b) *b = pair_bg[pair];
    return OK;
}

// The VGA's text colours on X/Open's scale of 0 to 1000 (0xAA is 667, 0x55 333).
int color_content(short color, short *r, short *g, short *b) {
    if (color < 0 || color >= colour_count) return ERR;
    unsigned pc = pc_colour(static_cast<unsigned>(color));
    short lo = pc & 8 ? 333 : 0, hi = pc & 8 ? 1000 : 667;
    short red = pc & 4 ? hi : lo, green = pc & 2 ? hi : lo, blue = pc & 1 ? hi : lo;
    if (pc == 6) green = 333; // brown: the VGA's dark yellow has half its green
    if (r) *r = red;
    if (g) *g = green;
    if (b) *b = blue;
    return OK;
}

int assume_default_colors(int fg, int bg) {
    if (!stdscr) return ERR;
    if (fg < -1 || fg >= colour_count || bg < -1 || bg >= colour_count) return ERR;
    // -1 is the display's own colour: light grey and black show as its colours from now on.
    if (fg < 0 || bg < 0) {
        default_colours = true;
        io_option(IO_OPTION_DEFAULT_COLOURS, 1);
    }
    uint8_t old = pair_pc[0];
    pair_fg[0] = static_cast<int8_t>(fg);
    pair_bg[0] = static_cast<int8_t>(bg);
    pair_pc[0] = pair_byte(fg, bg);
    if (!colour_started)
        for (int p = 1; p < pair_count; p++) pair_pc[p] = pair_pc[0];
    rendition_of[pair_pc[0]] = A_NORMAL;
    // stdscr's cells in the old default rendition take the new one, so that a program that
    // sets its colours first starts on a screen of them.
    if (old != pair_pc[0])
        for (int y = 0; y < stdscr->maxy; y++)
            for (int x = 0; x < stdscr->maxx; x++) {
                CELL &c = stdscr->line[y][x];
                if ((c >> 8) == old || (c >> 8) == 0)
                    c = static_cast<CELL>(pair_pc[0] << 8 | (c & 0xFF));
            }
    lib::touchwin(stdscr);
    windows_sync();
    return OK;
}

int use_default_colors(void) {
    return assume_default_colors(-1, -1);
}

void wbkgdset(WINDOW *win, chtype ch) {
    if (!win) return;
    win->xo_bkgd = ch & ~A_ALTCHARSET;
    if (ch & A_ALTCHARSET) win->xo_bkgd = (ch & A_ATTRIBUTES & ~A_ALTCHARSET) | alt_char(ch & 0xFF);
    window_sync(win);
}
void bkgdset(chtype ch) {
    wbkgdset(stdscr, ch);
}

// The cells in the old background's rendition take the new one's, and those that held the
// old background's character the new character.
int wbkgd(WINDOW *win, chtype ch) {
    if (!win) return ERR;
    CELL old = background_cell(win);
    wbkgdset(win, ch);
    CELL now = background_cell(win);
    uint16_t old_byte = old & 0xFF00;
    unsigned old_char = old & 0xFF;
    for (int y = 0; y < win->maxy; y++) {
        CELL *row = win->line[y];
        for (int x = 0; x < win->maxx; x++) {
            CELL c = row[x];
            if ((c & 0xFF00) != old_byte && c != plain_blank) continue;
            bool blank = (c & 0xFF) == old_char || c == plain_blank;
            row[x] = blank ? now : static_cast<CELL>((now & 0xFF00) | (c & 0xFF));
        }
    }
    lib::touchwin(win);
    return changed(win, OK);
}
int bkgd(chtype ch) {
    return wbkgd(stdscr, ch);
}
chtype getbkgd(WINDOW *win) {
    if (!win) return static_cast<chtype>(ERR);
    return win->xo_bkgd & A_CHARTEXT ? win->xo_bkgd : win->xo_bkgd | ' ';
}
