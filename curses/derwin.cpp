// derwin.cpp - derived windows: made, moved within the parent, and asked
// where they lie in it.
//
// A derived window shows a rectangle of its parent's cells: its row i is
// the parent's row pary + i from column parx on.  The link (parent, pary,
// parx) is what mvderwin changes; the window keeps its place on the screen
// (begy, begx), so moving it within the parent shows another part of the
// parent there.  The parent counts its children, and a window with children
// is not moved within its own parent: their rows point at the cells it
// shows now.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)derwin.cpp 1.0 2026-12-21";

using namespace tarnquill;

extern "C" {

// subwin with the place given in the parent's positions.  (A place beyond
// the 16-bit screen positions gives no window, as subwin refuses it.)
WINDOW *derwin(WINDOW *orig, int16_t lines, int16_t cols, int16_t pary, int16_t parx) {
    if (!orig || pary < 0 || parx < 0) return nullptr;
    return subwin(orig, lines, cols, static_cast<int16_t>(orig->begy + pary),
                  static_cast<int16_t>(orig->begx + parx));
}

int mvderwin(WINDOW *win, int16_t pary, int16_t parx) {
    if (!win || !win->parent || win->children) return ERR;
    const WINDOW *p = win->parent;
    if (pary < 0 || parx < 0 || pary + win->maxy > p->maxy || parx + win->maxx > p->maxx)
        return ERR;
    win->pary = pary;
    win->parx = parx;
    rows_of_parent(win);
    // Other cells show there now: the next refresh copies them all.
    for (int16_t y = 0; y < win->maxy; y++) range_whole(win, y);
    return OK;
}

int getpary(const WINDOW *win) {
    return win && win->parent ? win->pary : -1;
}

int getparx(const WINDOW *win) {
    return win && win->parent ? win->parx : -1;
}

} // extern "C"
