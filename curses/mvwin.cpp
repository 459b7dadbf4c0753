// mvwin.cpp - moving a window on the screen.
//
// Only begy and begx change (and the position bits, worked out again as
// creation does), and every line is marked changed, so that the next
// refresh copies the window whole to its new place.  The cells stay where
// they are in memory.  A window is moved only to where it lies wholly on
// the screen.  A sub-window is not moved: its rows are its parent's cells
// at its place, so moved it would show them somewhere else (mvderwin shows
// another part of the parent instead).  A pad has no place on the screen to
// move: pnoutrefresh says where it shows.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)mvwin.cpp 1.0 2026-12-20";

using namespace tarnquill;

extern "C" int mvwin(WINDOW *win, int16_t y, int16_t x) {
    if (!win || !vscreen || (win->flags & (WIN_SUBWINDOW | WIN_PAD))) return ERR;
    if (y < 0 || x < 0 || y + win->maxy > vscreen->maxy || x + win->maxx > vscreen->maxx)
        return ERR;
    win->begy = y;
    win->begx = x;
    position_flags(win);
    for (int16_t i = 0; i < win->maxy; i++) range_whole(win, i);
    return OK;
}
