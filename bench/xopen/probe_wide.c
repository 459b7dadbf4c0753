/*
 * probe_wide.c - probe.c written with the X/Open profile's wide characters (a wide string,
 * a cchar_t, wget_wch), so that its size less probe.c's in the profile is what a program
 * carries for the wide interface (bench/xopen/size.sh, and WPROBE.COM on MS-DOS).
 */
#include <curses.h>

int main(void) {
    WINDOW *w;
    cchar_t bang;
    wint_t key;
    initscr();
    cbreak();
    noecho();
    w = newwin(5, 30, 2, 2);
    wattrset(w, A_BOLD);
    mvwaddwstr(w, 1, 1, L"hello");
    setcchar(&bang, L"!", A_REVERSE, 0, NULL);
    wadd_wch(w, &bang);
    wrefresh(w);
    wget_wch(w, &key);
    delwin(w);
    endwin();
    return 0;
}
