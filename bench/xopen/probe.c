/*
 * probe.c - the same small program in either profile (compiled once as it is and once with
 * TARNQUILL_XOPEN), so that the difference of their sizes is what a program carries for the
 * X/Open profile (bench/xopen/size.sh, and PROBE.COM and XPROBE.COM on MS-DOS).
 */
#include <curses.h>

int main(void) {
    WINDOW *w;
    initscr();
    cbreak();
    noecho();
    w = newwin(5, 30, 2, 2);
    wattrset(w, A_BOLD);
    mvwaddstr(w, 1, 1, "hello");
    wattrset(w, A_REVERSE);
    waddch(w, '!');
    wrefresh(w);
    wgetch(w);
    delwin(w);
    endwin();
    return 0;
}
