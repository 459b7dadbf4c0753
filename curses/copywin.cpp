// copywin.cpp - copying cells from one window into another.
//
// copywin copies a rectangle of cells, attribute bytes included, from a
// place in the source into a rectangle of the destination; with overlay,
// blanks (cells whose character is a space, whatever their attribute) are
// not copied, so the destination shows through them.  overwrite and
// overlay copy where the two windows overlap on the screen (by begy, begx).
// Only cells that change widen the destination's change ranges, as
// character output does; the cursors stay.
//
// Windows that share cells (a window and itself, or any two derived from
// the same window) may overlap in memory, and a cell copied early could be
// read again later as a source.  Such a copy goes through a buffer of the
// whole rectangle; windows with cells of their own are copied directly.

#include "cursesp.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)copywin.cpp 1.0 2026-12-21";

using namespace tarnquill;

namespace {

// The window whose rows a window's cells are part of.
const WINDOW *root_of(const WINDOW *win) {
    while (win->parent) win = win->parent;
    return win;
}

constexpr CELL character_mask = 0xFF;

} // namespace

extern "C" {

int copywin(const WINDOW *src, WINDOW *dst, int16_t sminrow, int16_t smincol, int16_t dminrow,
            int16_t dmincol, int16_t dmaxrow, int16_t dmaxcol, int overlay) {
    if (!src || !dst || sminrow < 0 || smincol < 0 || dminrow < 0 || dmincol < 0 ||
        dmaxrow < dminrow || dmaxcol < dmincol || dmaxrow >= dst->maxy || dmaxcol >= dst->maxx)
        return ERR;
    int height = dmaxrow - dminrow + 1, width = dmaxcol - dmincol + 1;
    if (sminrow + height > src->maxy || smincol + width > src->maxx) return ERR;
    // Where the source is read from: its own rows, or a copy of the rectangle
    // when the two share cells.
    CELL *buffer = nullptr;
    if (root_of(src) == root_of(dst)) {
        buffer = static_cast<CELL *>(malloc(static_cast<size_t>(height) * width * sizeof(CELL)));
        if (!buffer) return ERR;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                buffer[y * width + x] = src->line[sminrow + y][smincol + x];
    }
    for (int y = 0; y < height; y++) {
        const CELL *from = buffer ? buffer + y * width : src->line[sminrow + y] + smincol;
        CELL *to = dst->line[dminrow + y] + dmincol;
        int first = -1, last = -1;
        for (int x = 0; x < width; x++) {
            if (overlay && (from[x] & character_mask) == ' ') continue;
            if (to[x] == from[x]) continue;
            to[x] = from[x];
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) range_widen(dst, dminrow + y, dmincol + first, dmincol + last);
    }
    free(buffer);
    return OK;
}
}

namespace {

// copywin over the part of the screen where the two windows overlap.
int copy_overlap(const WINDOW *src, WINDOW *dst, int overlay) {
    if (!src || !dst) return ERR;
    int top = src->begy > dst->begy ? src->begy : dst->begy;
    int left = src->begx > dst->begx ? src->begx : dst->begx;
    int bottom = src->begy + src->maxy < dst->begy + dst->maxy ? src->begy + src->maxy
                                                               : dst->begy + dst->maxy;
    int right = src->begx + src->maxx < dst->begx + dst->maxx ? src->begx + src->maxx
                                                              : dst->begx + dst->maxx;
    if (top >= bottom || left >= right) return ERR; // they do not overlap
    return copywin(src, dst, static_cast<int16_t>(top - src->begy),
                   static_cast<int16_t>(left - src->begx), static_cast<int16_t>(top - dst->begy),
                   static_cast<int16_t>(left - dst->begx),
                   static_cast<int16_t>(bottom - 1 - dst->begy),
                   static_cast<int16_t>(right - 1 - dst->begx), overlay);
}

} // namespace

extern "C" {

int overlay(const WINDOW *src, WINDOW *dst) {
    return copy_overlap(src, dst, 1);
}

int overwrite(const WINDOW *src, WINDOW *dst) {
    return copy_overlap(src, dst, 0);
}

} // extern "C"
