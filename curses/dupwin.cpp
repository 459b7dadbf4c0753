// dupwin.cpp - a window of its own with another window's cells.
//
// The copy has the source's record (size, place, cursor, rendition,
// options, scrolling region, border bytes, timeout, and the fields other
// modules keep there) with cells, line table and change arrays of its own.
// It is no sub-window, whatever the source was: it has no parent and no
// children, and does not sync.  A pad's copy is a pad.  Every line of the
// copy is changed, so that its first refresh shows it whole, as a new
// window's does.  A field added to the record that owns memory needs its
// own copy here.

#include "cursesp.h"

#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)dupwin.cpp 1.0 2026-12-21";

using namespace tarnquill;

extern "C" WINDOW *dupwin(WINDOW *win) {
    if (!win) return nullptr;
    WINDOW *copy = newwin(win->maxy, win->maxx, win->begy, win->begx);
    if (!copy) return nullptr;
    for (int y = 0; y < win->maxy; y++)
        memcpy(copy->line[y], win->line[y], static_cast<size_t>(win->maxx) * sizeof(CELL));
    const WINDOW own = *copy; // the body newwin made, every line changed
    *copy = *win;
    copy->line = own.line;
    copy->first_changed = own.first_changed;
    copy->last_changed = own.last_changed;
    all_lines_changed(copy);
    copy->flags = static_cast<uint16_t>(win->flags & ~WIN_SUBWINDOW);
    copy->parent = nullptr;
    copy->pary = copy->parx = 0;
    copy->children = 0;
    copy->sync_ok = 0;
    copy->pad_shown = 0;
    return copy;
}
