// pad.cpp - pads: windows not tied to the screen, shown a rectangle at a
// time.
//
// A pad is a window with WIN_PAD set, at (0, 0) of its own coordinates; its
// parts (subpad, or derwin of a pad) are pads too, placed in those
// coordinates.  wnoutrefresh refuses pads; pnoutrefresh copies a rectangle
// of one into vscreen instead, as wnoutrefresh copies a window: vscreen's
// ranges widened over what was copied, the pad's shown lines marked clean,
// the clear request passed on, the cursor set where the pad's is shown.
//
// The pad remembers where it was last shown (pad_shown and the six pad_
// fields).  Shown again at the same place, only the changed cells of its
// shown lines are copied, as for a window.  Shown anywhere else, every cell
// of the rectangle is copied, since vscreen holds other cells of the pad, or
// none, there.  Marking a shown line clean also forgets changes in columns
// not shown; they are copied when the rectangle moves onto them, which
// copies it whole.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)pad.cpp 1.0 2026-12-21";

using namespace tarnquill;

namespace {

int at_least_0(int v) {
    return v < 0 ? 0 : v;
}

int smaller(int a, int b) {
    return a < b ? a : b;
}

bool is_pad(const WINDOW *win) {
    return win && (win->flags & WIN_PAD);
}

} // namespace

extern "C" {

WINDOW *newpad(int16_t lines, int16_t cols) {
    if (lines < 1 || cols < 1) return nullptr;
    WINDOW *pad = newwin(lines, cols, 0, 0);
    if (!pad) return nullptr;
    pad->flags |= WIN_PAD;
    pad->do_clear = 0; // a pad of the screen's size is not the screen
    return pad;
}

WINDOW *subpad(WINDOW *orig, int16_t lines, int16_t cols, int16_t begy, int16_t begx) {
    return is_pad(orig) ? derwin(orig, lines, cols, begy, begx) : nullptr;
}

int pnoutrefresh(WINDOW *pad, int16_t pminrow, int16_t pmincol, int16_t sminrow, int16_t smincol,
                 int16_t smaxrow, int16_t smaxcol) {
    if (!is_pad(pad) || !vscreen) return ERR;
    int py = at_least_0(pminrow), px = at_least_0(pmincol);
    int top = at_least_0(sminrow), left = at_least_0(smincol);
    if (smaxrow < top || smaxcol < left || smaxrow >= vscreen->maxy || smaxcol >= vscreen->maxx ||
        py >= pad->maxy || px >= pad->maxx)
        return ERR;
    // The screen rectangle, cut where the pad ends.
    int bottom = smaller(smaxrow, top + pad->maxy - 1 - py);
    int right = smaller(smaxcol, left + pad->maxx - 1 - px);
    bool again = pad->pad_shown && pad->pad_y == py && pad->pad_x == px && pad->pad_top == top &&
                 pad->pad_left == left && pad->pad_bottom == bottom && pad->pad_right == right;
    // The pad's tables in locals: the stores into vscreen below could be to
    // them as far as the compiler knows, and would make it load them again.
    int16_t *firsts = pad->first_changed + py, *lasts = pad->last_changed + py;
    CELL *const *rows = pad->line + py;
    int count = bottom - top + 1, last_x = px + right - left;
    int i = 0;
    // Shown again as it is: the clean lines at the top have nothing to copy (at rest, all).
    if (again)
        while (i < count && firsts[i] == -1) i++;
    for (; i < count; i++) {
        int f = px, l = last_x;
        if (again) {
            // Shown as it is: a clean line has nothing to copy.
            if (firsts[i] == -1) continue;
            if (firsts[i] > f) f = firsts[i];
            if (lasts[i] < l) l = lasts[i];
        }
        firsts[i] = -1;
        if (f > l) continue;
        const CELL *from = rows[i];
        CELL *to = vscreen->line[top + i] + left - px;
        for (int x = f; x <= l; x++) to[x] = from[x];
        range_mark(vscreen, static_cast<int16_t>(top + i), static_cast<int16_t>(left + f - px),
                   static_cast<int16_t>(left + l - px));
    }
    pad->pad_shown = 1;
    pad->pad_y = static_cast<int16_t>(py);
    pad->pad_x = static_cast<int16_t>(px);
    pad->pad_top = static_cast<int16_t>(top);
    pad->pad_left = static_cast<int16_t>(left);
    pad->pad_bottom = static_cast<int16_t>(bottom);
    pad->pad_right = static_cast<int16_t>(right);
    if (pad->do_clear) {
        pad->do_clear = 0;
        vscreen->do_clear = 1;
    }
    // The cursor goes where the pad's is shown; a cursor outside what is
    // shown has no place on the screen, and the screen's stays.
    int cy = top + pad->cury - py, cx = left + pad->curx - px;
    if (!pad->leave_cursor && cy >= top && cy <= bottom && cx >= left && cx <= right) {
        vscreen->cury = static_cast<int16_t>(cy);
        vscreen->curx = static_cast<int16_t>(cx);
    }
    return OK;
}

int prefresh(WINDOW *pad, int16_t pminrow, int16_t pmincol, int16_t sminrow, int16_t smincol,
             int16_t smaxrow, int16_t smaxcol) {
    if (pnoutrefresh(pad, pminrow, pmincol, sminrow, smincol, smaxrow, smaxcol) == ERR) return ERR;
    return doupdate();
}

int pechochar(WINDOW *pad, int16_t ch) {
    if (!is_pad(pad) || waddch(pad, ch) == ERR) return ERR;
    if (!pad->pad_shown) return OK; // shown at the first prefresh
    return prefresh(pad, pad->pad_y, pad->pad_x, pad->pad_top, pad->pad_left, pad->pad_bottom,
                    pad->pad_right);
}

} // extern "C"
