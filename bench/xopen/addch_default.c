/* addch_default.c - the default profile's half of the waddch measurement (addch_run.c). */
#include <curses.h>

/* n characters written with the library's own waddch, each cell changing. */
void default_addch(WINDOW *w, long n) {
    long i;
    for (i = 0; i < n; i++) {
        if (w->curx == w->maxx - 1) wmove(w, 0, 0);
        waddch(w, (int16_t)(i & 1 ? 'x' : 'y'));
    }
}
