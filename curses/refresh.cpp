// refresh.cpp - the first stage of a refresh: a window into vscreen.
//
// wnoutrefresh copies the changed range of each changed line of a window
// into vscreen at the window's screen position, widens vscreen's range for
// that row and marks the window's line clean (first_changed alone = -1).  The changed lines
// all lie in lines_top .. lines_bottom, and no other line is looked at.
// Lines and columns that fall outside the screen (the size of vscreen, as
// initscr made it) are clipped: vscreen has no cells there.  A window whose
// lines_changed is clear has no changed line, and costs nothing more.  Without a
// window, or before initscr and after endwin, nothing is done: ERR.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)refresh.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

// Copies the changed lines of win into vscreen and marks them clean.
[[gnu::noinline]] void copy_changed_lines(WINDOW *win) {
    int lines = vscreen->maxy, cols = vscreen->maxx;
    for (int i = changed_top(win); i <= changed_bottom(win); i++) {
        if (win->first_changed[i] == -1) continue;
        int y = win->begy + i;
        int f = win->first_changed[i], l = win->last_changed[i];
        win->first_changed[i] = -1;
        if (y < 0 || y >= lines) continue;
        // Clip the columns to the screen.
        if (win->begx + f < 0) f = -win->begx;
        if (win->begx + l >= cols) l = cols - 1 - win->begx;
        if (f > l) continue;
        const CELL *from = win->line[i];
        CELL *to = vscreen->line[y] + win->begx;
        for (int x = f; x <= l; x++) to[x] = from[x];
        int16_t sf = static_cast<int16_t>(win->begx + f), sl = static_cast<int16_t>(win->begx + l);
        range_mark(vscreen, static_cast<int16_t>(y), sf, sl);
    }
}

} // namespace

extern "C" int wnoutrefresh(WINDOW *win) {
    // A pad has no place on the screen of its own: pnoutrefresh shows it.
    if (!win || !vscreen || (win->flags & WIN_PAD)) return ERR;
    // A window without lines_changed has no line to copy.
    if (win->lines_changed) {
        win->lines_changed = 0;
        copy_changed_lines(win);
    }
    if (win->do_clear) {
        win->do_clear = 0;
        vscreen->do_clear = 1;
    }
    if (!win->leave_cursor) {
        auto y = static_cast<int16_t>(win->begy + win->cury);
        auto x = static_cast<int16_t>(win->begx + win->curx);
        if (vscreen->cury != y || vscreen->curx != x) {
            vscreen->cury = y;
            vscreen->curx = x;
        }
    }
    return OK;
}

extern "C" int wrefresh(WINDOW *win) {
    if (!win) return ERR;
    if (win == curscr) {
        curscr->do_clear = 1;
        return update_now();
    }
    // (wnoutrefresh refuses a pad, and any window without a running library.)
    if (wnoutrefresh(win) == ERR) return ERR;
    return update_now();
}

extern "C" int refresh(void) {
    return wrefresh(stdscr);
}
