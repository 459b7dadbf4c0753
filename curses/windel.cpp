// windel.cpp - releasing windows.
//
// delwin releases what the window owns: its rows unless it is a
// sub-window (whose rows belong to its parent), then its change arrays, its
// line table and its record.  It does not touch the screen.  The standard
// windows belong to the library until endwin: delwin refuses them.

#include "cursesp.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)windel.cpp 1.0 2026-12-20";

extern "C" int delwin(WINDOW *win) {
    if (!win || win == stdscr || win == curscr) return ERR;
    if (!(win->flags & WIN_SUBWINDOW))
        for (int i = 0; i < win->maxy && win->line[i]; i++) free(win->line[i]);
    free(win->first_changed);
    free(win->last_changed);
    free(win->line);
    free(win);
    return OK;
}
