// windel.cpp - releasing windows.
//
// delwin releases what the window owns: its rows unless it is a derived
// window (whose rows belong to its parent, which then counts one child
// less), then its change arrays, its line table and its record.  It does
// not touch the screen.  The standard windows belong to the library until
// endwin, and a window with children holds the cells they show: delwin
// refuses them.  (endwin releases the standard windows through delwin, so a
// standard window with children outlives the library, and its children
// can still be deleted.)

#include "cursesp.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)windel.cpp 1.0 2026-12-20";

extern "C" int delwin(WINDOW *win) {
    if (!win || win == stdscr || win == curscr || win->children) return ERR;
    if (win->parent)
        win->parent->children--;
    else
        for (int i = 0; i < win->maxy && win->line[i]; i++) free(win->line[i]);
    free(win->first_changed);
    free(win->last_changed);
    free(win->line);
    free(win);
    return OK;
}
