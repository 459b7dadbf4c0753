// xdump.cpp - the X/Open profile's windows in files: putwin and getwin, scr_dump and
// scr_restore.
//
// The file a window is written to holds, in this order, each number 32 bits little-endian:
//   the 8 bytes "TQWIN01\n"
//   its lines, columns, screen row and column, cursor row and column, the scrolling
//   region's first and last lines, its attributes (attr_t, with the pair), its background
//   (chtype), its options (the bits of Option below) and its key read's delay
//   every cell, row by row, as the chtype winch reads it
// so that a window read back has the renditions it was written in whatever the attribute
// bytes are in the program that reads it (the colour pairs are that program's).  getwin takes
// nothing else: a file that is not one, is cut short or has a size no window can have gives
// NULL, and no window is left made.
//
// scr_dump writes curscr (what the display shows) so; scr_restore reads such a file into the
// image of what the screen is to show, so that the next doupdate shows it.  A module of its
// own: only a program that keeps windows in files carries it (and the C library's stdio).

#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xdump.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

namespace {

constexpr char magic[8] = {'T', 'Q', 'W', 'I', 'N', '0', '1', '\n'};

enum Option : uint32_t {
    option_pad = 1,
    option_scroll = 2,
    option_leave = 4,
    option_keypad = 8,
    option_nodelay = 16,
    option_clear = 32,
    option_immediate = 64,
    option_notimeout = 128,
    option_idlok = 256,
    option_idcok = 512,
    option_sync = 1024,
};

constexpr int header_words = 12;
constexpr int chunk = 64; // numbers written or read at a time

void put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t *p) {
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool write_words(FILE *f, const uint32_t *words, int n) {
    uint8_t bytes[4 * chunk];
    for (int i = 0; i < n; i += chunk) {
        int k = n - i < chunk ? n - i : chunk;
        for (int j = 0; j < k; j++) put32(bytes + 4 * j, words[i + j]);
        if (fwrite(bytes, 4, static_cast<size_t>(k), f) != static_cast<size_t>(k)) return false;
    }
    return true;
}
bool read_words(FILE *f, uint32_t *words, int n) {
    uint8_t bytes[4 * chunk];
    for (int i = 0; i < n; i += chunk) {
        int k = n - i < chunk ? n - i : chunk;
        if (fread(bytes, 4, static_cast<size_t>(k), f) != static_cast<size_t>(k)) return false;
        for (int j = 0; j < k; j++) words[i + j] = get32(bytes + 4 * j);
    }
    return true;
}

uint32_t options_of(const WINDOW *w) {
    uint32_t o = 0;
    if (w->flags & WIN_PAD) o |= option_pad;
    if (w->scroll_ok) o |= option_scroll;
    if (w->leave_cursor) o |= option_leave;
    if (w->use_keypad) o |= option_keypad;
    if (w->no_delay) o |= option_nodelay;
    if (w->do_clear) o |= option_clear;
    if (w->xo_flags & flag_immediate) o |= option_immediate;
    if (w->xo_flags & flag_notimeout) o |= option_notimeout;
    if (w->xo_flags & flag_idlok) o |= option_idlok;
    if (w->xo_flags & flag_idcok) o |= option_idcok;
    if (w->sync_ok) o |= option_sync;
    return o;
}

void options_set(WINDOW *w, uint32_t o) {
    w->scroll_ok = (o & option_scroll) != 0;
    w->leave_cursor = (o & option_leave) != 0;
    w->use_keypad = (o & option_keypad) != 0;
    w->no_delay = (o & option_nodelay) != 0;
    w->do_clear = (o & option_clear) != 0;
    flag_set(w, flag_immediate, o & option_immediate);
    flag_set(w, flag_notimeout, o & option_notimeout);
    flag_set(w, flag_idlok, o & option_idlok);
    flag_set(w, flag_idcok, o & option_idcok);
}

// Whether v is a line or column count (sizes) or position (places) a window may have.
bool size_ok(uint32_t v) {
    return v >= 1 && v <= 0x7FFF;
}
bool place_ok(uint32_t v) {
    return v <= 0x7FFF;
}

// A window made of what putwin wrote, or null.
WINDOW *window_read(FILE *f) {
    char head[sizeof magic];
    uint32_t h[header_words];
    if (!f || fread(head, 1, sizeof head, f) != sizeof head) return nullptr;
    for (size_t i = 0; i < sizeof magic; i++)
        if (head[i] != magic[i]) return nullptr;
    if (!read_words(f, h, header_words)) return nullptr;
    uint32_t lines = h[0], cols = h[1], begy = h[2], begx = h[3], cury = h[4], curx = h[5],
             top = h[6], bottom = h[7], options = h[10];
    if (!size_ok(lines) || !size_ok(cols) || !place_ok(begy) || !place_ok(begx) || cury >= lines ||
        curx >= cols || top > bottom || bottom >= lines)
        return nullptr;
    WINDOW *w = (options & option_pad) ? newpad(static_cast<int>(lines), static_cast<int>(cols))
                                       : newwin(static_cast<int>(lines), static_cast<int>(cols),
                                                static_cast<int>(begy), static_cast<int>(begx));
    if (!w) return nullptr;
    uint32_t row[chunk];
    for (int16_t y = 0; y < w->maxy; y++)
        for (int16_t x = 0; x < w->maxx; x += chunk) {
            int k = w->maxx - x < chunk ? w->maxx - x : chunk;
            if (!read_words(f, row, k)) {
                delwin(w);
                return nullptr;
            }
            for (int j = 0; j < k; j++)
                cell_set(w, y, static_cast<int16_t>(x + j), cell_of(w, row[j]));
        }
    // The window's own state after its cells, which are written in their own renditions.
    w->xo_attrs = h[8];
    w->xo_bkgd = h[9];
    window_sync(w);
    options_set(w, options);
    w->delay = static_cast<int32_t>(h[11]);
    w->region_top = static_cast<int16_t>(top);
    w->region_bottom = static_cast<int16_t>(bottom);
    w->cury = static_cast<int16_t>(cury);
    w->curx = static_cast<int16_t>(curx);
    if (options & option_sync) lib::syncok(w, 1);
    return w;
}

} // namespace

int putwin(WINDOW *win, FILE *filep) {
    if (!win || !filep) return ERR;
    uint32_t h[header_words] = {static_cast<uint32_t>(win->maxy),
                                static_cast<uint32_t>(win->maxx),
                                static_cast<uint32_t>(win->begy),
                                static_cast<uint32_t>(win->begx),
                                static_cast<uint32_t>(win->cury),
                                static_cast<uint32_t>(win->curx),
                                static_cast<uint32_t>(win->region_top),
                                static_cast<uint32_t>(win->region_bottom),
                                win->xo_attrs,
                                win->xo_bkgd,
                                options_of(win),
                                static_cast<uint32_t>(win->delay)};
    if (fwrite(magic, 1, sizeof magic, filep) != sizeof magic) return ERR;
    if (!write_words(filep, h, header_words)) return ERR;
    uint32_t row[chunk];
    for (int16_t y = 0; y < win->maxy; y++)
        for (int16_t x = 0; x < win->maxx; x += chunk) {
            int k = win->maxx - x < chunk ? win->maxx - x : chunk;
            for (int j = 0; j < k; j++) row[j] = cell_chtype(win->line[y][x + j]);
            if (!write_words(filep, row, k)) return ERR;
        }
    return fflush(filep) == 0 ? OK : ERR;
}

WINDOW *getwin(FILE *filep) {
    if (!stdscr) return nullptr;
    return window_read(filep);
}

int scr_dump(const char *filename) {
    if (!curscr || !filename) return ERR;
    FILE *f = fopen(filename, "wb");
    if (!f) return ERR;
    int r = putwin(curscr, f);
    return fclose(f) == 0 ? r : ERR;
}

// The screen that was dumped becomes what the screen is to show (as much of it as fits), every
// line of it to be written at the next doupdate.
int scr_restore(const char *filename) {
    if (!vscreen || !filename) return ERR;
    FILE *f = fopen(filename, "rb");
    if (!f) return ERR;
    WINDOW *w = window_read(f);
    fclose(f);
    if (!w) return ERR;
    for (int16_t y = 0; y < vscreen->maxy; y++) {
        for (int16_t x = 0; x < vscreen->maxx; x++)
            vscreen->line[y][x] = y < w->maxy && x < w->maxx ? w->line[y][x] : cleared_blank;
        range_mark(vscreen, y, 0, static_cast<int16_t>(vscreen->maxx - 1));
    }
    delwin(w);
    return OK;
}

// What the display shows is the port's to know: the library cannot be told.
int scr_init(const char *) {
    return ERR;
}
int scr_set(const char *) {
    return ERR;
}
