// boxes.cpp - frames of line-drawing characters.
//
// The corners are chosen from code page 437 by the side characters: a
// double (0xBA) or single (0xB3) vertical line gets matching corners,
// joined to a double horizontal line when the horizontal character is
// 0xCD and to a single one otherwise.  Any other vertical character is
// used for the corners too.  A nonzero border byte of the window replaces
// its character whatever was chosen.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)boxes.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

enum { LEFT, RIGHT, TOP, BOTTOM, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };

struct Corners {
    uint8_t vert, horz; // 0 for "any other"
    uint8_t tl, tr, bl, br;
};

constexpr Corners corner_table[] = {
    {0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC}, // ║ ═  ╔ ╗ ╚ ╝
    {0xBA, 0, 0xD6, 0xB7, 0xD3, 0xBD},    // ║ ─  ╓ ╖ ╙ ╜
    {0xB3, 0xCD, 0xD5, 0xB8, 0xD4, 0xBE}, // │ ═  ╒ ╕ ╘ ╛
    {0xB3, 0, 0xDA, 0xBF, 0xC0, 0xD9},    // │ ─  ┌ ┐ └ ┘
};

} // namespace

extern "C" {

int wboxrect(WINDOW *win, int16_t y0, int16_t x0, int16_t y1, int16_t x1, int16_t vert,
             int16_t horz) {
    if (y1 == 0) y1 = static_cast<int16_t>(win->maxy - 1);
    if (x1 == 0) x1 = static_cast<int16_t>(win->maxx - 1);
    if (!(0 <= y0 && y0 < y1 && y1 <= win->maxy - 1 && 0 <= x0 && x0 < x1 && x1 <= win->maxx - 1))
        return ERR;
    uint8_t v = vert & 0xFF, h = horz & 0xFF;
    uint8_t ch[8] = {v, v, h, h, v, v, v, v};
    for (const Corners &c : corner_table) {
        if (c.vert == v && (c.horz == h || c.horz == 0)) {
            ch[TOP_LEFT] = c.tl;
            ch[TOP_RIGHT] = c.tr;
            ch[BOTTOM_LEFT] = c.bl;
            ch[BOTTOM_RIGHT] = c.br;
            break;
        }
    }
    for (int i = 0; i < 8; i++)
        if (win->border[i]) ch[i] = win->border[i];
    CELL attr = win->attrs & 0xFF00;
    auto cell = [attr, &ch](int which) { return static_cast<CELL>(attr | ch[which]); };
    for (int x = x0 + 1; x < x1; x++) {
        win->line[y0][x] = cell(TOP);
        win->line[y1][x] = cell(BOTTOM);
    }
    for (int y = y0 + 1; y < y1; y++) {
        win->line[y][x0] = cell(LEFT);
        win->line[y][x1] = cell(RIGHT);
    }
    win->line[y0][x0] = cell(TOP_LEFT);
    win->line[y0][x1] = cell(TOP_RIGHT);
    win->line[y1][x0] = cell(BOTTOM_LEFT);
    win->line[y1][x1] = cell(BOTTOM_RIGHT);
    for (int16_t y = y0; y <= y1; y++) range_widen(win, y, x0, x1);
    return OK;
}

int box(WINDOW *win, int16_t vert, int16_t horz) {
    return wboxrect(win, 0, 0, 0, 0, vert, horz);
}

} // extern "C"
