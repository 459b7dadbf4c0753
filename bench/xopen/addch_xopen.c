/* addch_xopen.c - the X/Open profile's half of the waddch measurement (addch_run.c). */
#define TARNQUILL_XOPEN
#include <curses.h>

/* n chtypes with attributes of their own (bold, a pair), each cell changing. */
void xopen_addch_attr(WINDOW *w, long n) {
    long i;
    for (i = 0; i < n; i++) {
        if (w->curx == w->maxx - 1) wmove(w, 0, 0);
        waddch(w, (i & 1 ? 'x' : 'y') | A_BOLD | COLOR_PAIR(1));
    }
}

/* n plain characters, in the window's rendition. */
void xopen_addch_plain(WINDOW *w, long n) {
    long i;
    for (i = 0; i < n; i++) {
        if (w->curx == w->maxx - 1) wmove(w, 0, 0);
        waddch(w, i & 1 ? 'x' : 'y');
    }
}

WINDOW *xopen_start(void) {
    WINDOW *w;
    initscr();
    start_color();
    init_pair(1, COLOR_RED, COLOR_BLUE);
    w = newwin(1, 2000, 0, 0);
    wattrset(w, COLOR_PAIR(2));
    return w;
}
