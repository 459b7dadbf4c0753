/* hello.c - the smallest Tarnquill program, in C: a framed window with a
   greeting, shown until a key is pressed. */
#include <curses.h>

int main(void) {
    WINDOW *win;

    initscr();
    win = newwin(5, 30, (LINES - 5) / 2, (COLS - 30) / 2);
    if (!win) {
        endwin();
        return 1;
    }
    wattrset(win, A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE));
    werase(win);
    wattrset(win, A_FG(PC_BROWN) | A_BG(PC_BLUE) | A_BOLD);
    box(win, ACS_VLINE, ACS_HLINE);
    mvwaddstr(win, 2, 4, "Hello from Tarnquill!");
    wmove(win, 4, 29);
    wrefresh(win);
    cbreak(); /* any key, not a line ended by Enter */
    noecho(); /* and without showing it */
    wgetch(win);
    delwin(win);
    endwin();
    return 0;
}
