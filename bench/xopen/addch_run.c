/*
 * addch_run.c - instructions per waddch: the library's own waddch of a character, and the
 * X/Open profile's of a chtype with attributes and of a plain character, each on a cell that
 * changes.  Run under callgrind with --toggle-collect=run (addch_instructions.sh):
 *
 *     addch_run default|attr|plain N
 *
 * The library runs on the emulated screen; the loop's own few instructions are counted in
 * each alike.
 */
#include <curses.h>
#include <stdlib.h>
#include <string.h>

void default_addch(WINDOW *w, long n);
void xopen_addch_attr(WINDOW *w, long n);
void xopen_addch_plain(WINDOW *w, long n);
WINDOW *xopen_start(void);

__attribute__((noinline)) void run(void (*loop)(WINDOW *, long), WINDOW *w, long n) {
    loop(w, n);
}

int main(int argc, char **argv) {
    void (*loop)(WINDOW *, long) = default_addch;
    long n = argc > 2 ? atol(argv[2]) : 100000;
    WINDOW *w = xopen_start();
    if (argc > 1 && strcmp(argv[1], "attr") == 0) loop = xopen_addch_attr;
    if (argc > 1 && strcmp(argv[1], "plain") == 0) loop = xopen_addch_plain;
    run(loop, w, n / 10); /* warm: every cell written once */
    run(loop, w, n);
    endwin();
    return 0;
}
