// touch.cpp - telling the refresh what to copy and what to write.
//
// Touching a line widens its change range to the whole width, so that the
// next wnoutrefresh copies it into vscreen whatever it believed; the update
// then writes what differs from curscr.  Redrawing goes one stage further:
// wredrawln marks the window's screen lines in curscr's change ranges,
// which say where the display may not show what curscr records (a display
// damaged from outside), and makes them pending in vscreen over the whole
// width.  The update writes every cell of such a line, equal or not, and
// clears the mark.  A pad's screen lines are those where it was last shown.
// The port is told of each line too (IO_OPTION_REPAINT_ROW), since a port
// that keeps a copy of the display would take a cell written as it was for
// no change.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)touch.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" {

int touchline(WINDOW *win, int start, int count) {
    if (!win || start < 0 || start >= win->maxy || count < 0) return ERR;
    for (int y = start; y < win->maxy && y - start < count; y++)
        range_whole(win, static_cast<int16_t>(y));
    return OK;
}

int touchwin(WINDOW *win) {
    return win ? touchline(win, 0, win->maxy) : ERR;
}

int untouchwin(WINDOW *win) {
    if (!win) return ERR;
    for (int y = 0; y < win->maxy; y++) win->first_changed[y] = -1;
    return OK;
}

int is_wintouched(const WINDOW *win) {
    if (!win) return 0;
    for (int y = 0; y < win->maxy; y++)
        if (win->first_changed[y] != -1) return 1;
    return 0;
}

int is_linetouched(const WINDOW *win, int line) {
    return win && line >= 0 && line < win->maxy && win->first_changed[line] != -1;
}

int wredrawln(WINDOW *win, int beg, int num) {
    if (!win || !vscreen || beg < 0 || beg >= win->maxy || num < 0) return ERR;
    for (int i = beg; i < win->maxy && i - beg < num; i++) {
        int y = win->begy + i;
        // A pad's lines are on the screen where pnoutrefresh last showed them.
        if (win->flags & WIN_PAD) {
            y = win->pad_top + i - win->pad_y;
            if (!win->pad_shown || y < win->pad_top || y > win->pad_bottom) continue;
        }
        if (y < 0 || y >= vscreen->maxy) continue; // off the screen
        range_whole(curscr, static_cast<int16_t>(y));
        range_whole(vscreen, static_cast<int16_t>(y));
        io_option(IO_OPTION_REPAINT_ROW, static_cast<uint16_t>(y));
    }
    return OK;
}

int redrawwin(WINDOW *win) {
    return win ? wredrawln(win, 0, win->maxy) : ERR;
}

} // extern "C"
