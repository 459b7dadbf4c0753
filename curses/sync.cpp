// sync.cpp - the change ranges of derived windows and their ancestors.
//
// A derived window shares its cells with its parent (and through it with
// every ancestor), but each window keeps change ranges of its own, so a
// change made through one is not what a refresh of another copies.  These
// operations carry the marks across: up to every ancestor (wsyncup, and at
// each change of a window with syncok on), or down from the ancestors
// (wsyncdown).  A window's line y, columns c1..c2, is its parent's line
// pary + y, columns parx + c1 .. parx + c2, and so on upwards; a part that
// falls outside an ancestor (one that resizeterm made smaller) is not
// marked there or above.  wcursyncup carries the cursor up the same way.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)sync.cpp 1.0 2026-12-21";

using namespace tarnquill;

namespace {

// Marks line y, columns c1..c2 of win, in each of its ancestors.
void mark_ancestors(const WINDOW *win, int y, int c1, int c2) {
    for (const WINDOW *w = win; w->parent; w = w->parent) {
        WINDOW *p = w->parent;
        y += w->pary;
        c1 += w->parx;
        c2 += w->parx;
        if (y >= p->maxy || c1 >= p->maxx) return;
        if (c2 >= p->maxx) c2 = p->maxx - 1;
        range_mark(p, static_cast<int16_t>(y), static_cast<int16_t>(c1), static_cast<int16_t>(c2));
    }
}

// range_widen for a window with syncok on.
void widen_and_sync(WINDOW *win, int y, int c1, int c2) {
    range_mark(win, static_cast<int16_t>(y), static_cast<int16_t>(c1), static_cast<int16_t>(c2));
    mark_ancestors(win, y, c1, c2);
}

} // namespace

extern "C" {

int syncok(WINDOW *win, int16_t flag) {
    if (!win) return ERR;
    sync_hook = widen_and_sync;
    win->sync_ok = static_cast<uint8_t>(flag);
    return OK;
}

void wsyncup(WINDOW *win) {
    if (!win) return;
    for (int y = 0; y < win->maxy; y++)
        if (win->first_changed[y] != -1)
            mark_ancestors(win, y, win->first_changed[y], win->last_changed[y]);
}

void wsyncdown(WINDOW *win) {
    if (!win) return;
    int oy = 0, ox = 0; // where win's (0, 0) lies in the ancestor
    for (const WINDOW *w = win; w->parent; w = w->parent) {
        const WINDOW *p = w->parent;
        oy += w->pary;
        ox += w->parx;
        for (int y = 0; y < win->maxy && oy + y < p->maxy; y++) {
            int first = p->first_changed[oy + y];
            if (first == -1) continue;
            int c1 = first - ox, c2 = p->last_changed[oy + y] - ox;
            if (c1 < 0) c1 = 0;
            if (c2 >= win->maxx) c2 = win->maxx - 1;
            if (c1 <= c2)
                range_mark(win, static_cast<int16_t>(y), static_cast<int16_t>(c1),
                           static_cast<int16_t>(c2));
        }
    }
}

void wcursyncup(WINDOW *win) {
    if (!win) return;
    int y = win->cury, x = win->curx;
    for (const WINDOW *w = win; w->parent; w = w->parent) {
        WINDOW *p = w->parent;
        y += w->pary;
        x += w->parx;
        if (y >= p->maxy || x >= p->maxx) return;
        p->cury = static_cast<int16_t>(y);
        p->curx = static_cast<int16_t>(x);
    }
}

} // extern "C"
