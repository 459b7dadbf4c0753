// boxes.cpp - frames and lines of line-drawing characters.
//
// box and wboxrect choose the corners from code page 437 by the side
// characters: a double (0xBA) or single (0xB3) vertical line gets matching
// corners, joined to a double horizontal line when the horizontal
// character is 0xCD and to a single one otherwise.  Any other vertical
// character is used for the corners too.  A nonzero border byte of the
// window replaces its character whatever was chosen.  wborder draws the
// eight characters it is given, 0 standing for the single line.
//
// A frame is drawn from a 3 x 3 layout of characters, row by row: top-left,
// top, top-right; left, (inside), right; bottom-left, bottom, bottom-right.
// Each cell carries the window's attribute byte; every frame line is marked
// changed from the frame's left column to its right one.  Lines drawn with
// whline and wvline start at the cursor, stop at the window's edge and
// leave the cursor where it is.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)boxes.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

// Where each border byte (left, right, top, bottom, top-left, top-right,
// bottom-left, bottom-right) goes in the layout.
constexpr uint8_t layout_place[8] = {3, 5, 1, 7, 0, 2, 6, 8};

// Corners for a double or single vertical line, joined to a double
// horizontal line or to any other: top-left, top-right, bottom-left,
// bottom-right.
constexpr uint8_t corner_table[4][4] = {
    {0xC9, 0xBB, 0xC8, 0xBC}, // ║ ═  ╔ ╗ ╚ ╝
    {0xD6, 0xB7, 0xD3, 0xBD}, // ║ ─  ╓ ╖ ╙ ╜
    {0xD5, 0xB8, 0xD4, 0xBE}, // │ ═  ╒ ╕ ╘ ╛
    {0xDA, 0xBF, 0xC0, 0xD9}, // │ ─  ┌ ┐ └ ┘
};

// The single line of code page 437 for each place, in border order: what
// wborder draws for a 0.
constexpr uint8_t single_frame[8] = {ACS_VLINE,    ACS_VLINE,    ACS_HLINE,    ACS_HLINE,
                                     ACS_ULCORNER, ACS_URCORNER, ACS_LLCORNER, ACS_LRCORNER};

// The cell a line is drawn with: ch's low byte, or the default line for 0.
CELL line_cell(const WINDOW *win, int16_t ch, uint8_t otherwise) {
    uint8_t c = ch & 0xFF;
    return static_cast<CELL>((win->attrs & 0xFF00) | (c ? c : otherwise));
}

// Draws the frame y0..y1 x y0..x1 from its layout; the rectangle has been
// checked.
[[gnu::always_inline]] inline void frame_draw(WINDOW *win, int16_t y0, int16_t x0, int16_t y1,
                                              int16_t x1, const uint8_t *layout) {
    CELL attr = win->attrs & 0xFF00;
    for (int16_t y = y0; y <= y1; y++) {
        const uint8_t *c = layout + (y == y0 ? 0 : y == y1 ? 6 : 3);
        CELL *row = win->line[y];
        row[x0] = static_cast<CELL>(attr | c[0]);
        row[x1] = static_cast<CELL>(attr | c[2]);
        if (c != layout + 3)
            for (int16_t x = static_cast<int16_t>(x0 + 1); x < x1; x++)
                row[x] = static_cast<CELL>(attr | c[1]);
        range_widen(win, y, x0, x1);
    }
}

} // namespace

extern "C" {

int wboxrect(WINDOW *win, int16_t y0, int16_t x0, int16_t y1, int16_t x1, int16_t vert,
             int16_t horz) {
    if (!win) return ERR;
    if (y1 == 0) y1 = static_cast<int16_t>(win->maxy - 1);
    if (x1 == 0) x1 = static_cast<int16_t>(win->maxx - 1);
    if (!(0 <= y0 && y0 < y1 && y1 <= win->maxy - 1 && 0 <= x0 && x0 < x1 && x1 <= win->maxx - 1))
        return ERR;
    uint8_t v = vert & 0xFF, h = horz & 0xFF;
    uint8_t layout[9] = {v, h, v, v, 0, v, v, h, v};
    if (v == 0xBA || v == 0xB3) {
        const uint8_t *c = corner_table[(v == 0xB3 ? 2 : 0) + (h == 0xCD ? 0 : 1)];
        layout[0] = c[0];
        layout[2] = c[1];
        layout[6] = c[2];
        layout[8] = c[3];
    }
    for (int i = 0; i < 8; i++)
        if (win->border[i]) layout[layout_place[i]] = win->border[i];
    frame_draw(win, y0, x0, y1, x1, layout);
    return OK;
}

int box(WINDOW *win, int16_t vert, int16_t horz) {
    return wboxrect(win, 0, 0, 0, 0, vert, horz);
}

int wborder(WINDOW *win, int16_t ls, int16_t rs, int16_t ts, int16_t bs, int16_t tl, int16_t tr,
            int16_t bl, int16_t br) {
    if (!win || win->maxy < 2 || win->maxx < 2) return ERR;
    const int16_t given[8] = {ls, rs, ts, bs, tl, tr, bl, br};
    uint8_t layout[9] = {};
    for (int i = 0; i < 8; i++) {
        uint8_t c = given[i] & 0xFF;
        layout[layout_place[i]] = c ? c : single_frame[i];
    }
    frame_draw(win, 0, 0, static_cast<int16_t>(win->maxy - 1), static_cast<int16_t>(win->maxx - 1),
               layout);
    return OK;
}

int border(int16_t ls, int16_t rs, int16_t ts, int16_t bs, int16_t tl, int16_t tr, int16_t bl,
           int16_t br) {
    return wborder(stdscr, ls, rs, ts, bs, tl, tr, bl, br);
}

int whline(WINDOW *win, int16_t ch, int n) {
    if (!cursor_inside(win)) return ERR;
    CELL c = line_cell(win, ch, ACS_HLINE);
    CELL *row = win->line[win->cury];
    int16_t x = win->curx;
    for (; x < win->maxx && n > 0; x++, n--) row[x] = c;
    if (x > win->curx) range_widen(win, win->cury, win->curx, static_cast<int16_t>(x - 1));
    return OK;
}

int wvline(WINDOW *win, int16_t ch, int n) {
    if (!cursor_inside(win)) return ERR;
    CELL c = line_cell(win, ch, ACS_VLINE);
    for (int16_t y = win->cury; y < win->maxy && n > 0; y++, n--) {
        win->line[y][win->curx] = c;
        range_widen(win, y, win->curx, win->curx);
    }
    return OK;
}

int hline(int16_t ch, int n) {
    return whline(stdscr, ch, n);
}

int vline(int16_t ch, int n) {
    return wvline(stdscr, ch, n);
}

int mvwhline(WINDOW *win, int16_t y, int16_t x, int16_t ch, int n) {
    return wmove(win, y, x) == ERR ? ERR : whline(win, ch, n);
}

int mvwvline(WINDOW *win, int16_t y, int16_t x, int16_t ch, int n) {
    return wmove(win, y, x) == ERR ? ERR : wvline(win, ch, n);
}

int mvhline(int16_t y, int16_t x, int16_t ch, int n) {
    return mvwhline(stdscr, y, x, ch, n);
}

int mvvline(int16_t y, int16_t x, int16_t ch, int n) {
    return mvwvline(stdscr, y, x, ch, n);
}

} // extern "C"
