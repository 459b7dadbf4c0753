/*
 * pager.c - a table larger than the screen, kept in a pad and shown a
 * screenful at a time with prefresh, as X/Open curses programs page.  Build
 * it in the X/Open profile:
 *
 *     cc pager.c $(pkg-config --cflags --libs tarnquill-xopen)
 *
 * The arrow keys scroll by a line or a column, PgUp and PgDn by a screen,
 * Home and End to the top and the bottom, q ends.
 */
#include <curses.h>

#define ROWS 60 /* 60 x 100 cells: 12,000 bytes, which a .COM program has room for too */
#define WIDTH 100

/* Row n of the table: its number, a bar as long as the square's last two digits, and the
   square itself at the far right, beyond an 80-column screen. */
static void fill(WINDOW *pad) {
    int n, i;
    for (n = 0; n < ROWS; n++) {
        long square = (long)(n + 1) * (n + 1);
        int bar = (int)(square % 100) / 2;
        wattrset(pad, COLOR_PAIR(1) | A_BOLD);
        mvwprintw(pad, n, 0, "%4d ", n + 1);
        wattrset(pad, n % 2 ? COLOR_PAIR(2) : COLOR_PAIR(3));
        for (i = 0; i < bar; i++) waddch(pad, ACS_CKBOARD);
        wattrset(pad, A_NORMAL);
        mvwprintw(pad, n, WIDTH - 20, "| %4d^2 = %-8ld", n + 1, square);
    }
}

int main(void) {
    WINDOW *pad;
    int top = 0, left = 0, ch, page;

    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(1, COLOR_YELLOW, COLOR_BLACK);
    init_pair(2, COLOR_CYAN, COLOR_BLACK);
    init_pair(3, COLOR_GREEN, COLOR_BLACK);
    init_pair(4, COLOR_BLACK, COLOR_WHITE);
    pad = newpad(ROWS, WIDTH);
    if (pad == NULL) {
        endwin();
        fprintf(stderr, "pager: no memory for the pad\n");
        return 1;
    }
    fill(pad);
    page = LINES - 2;
    for (;;) {
        int last = top + page > ROWS ? ROWS : top + page;
        attrset(COLOR_PAIR(4));
        mvhline(0, 0, ' ', COLS);
        mvprintw(0, 1, "Squares: rows %d-%d of %d, columns %d-%d of %d", top + 1, last, ROWS,
                 left + 1, left + COLS > WIDTH ? WIDTH : left + COLS, WIDTH);
        mvhline(LINES - 1, 0, ' ', COLS);
        mvaddstr(LINES - 1, 1, "arrows, PgUp, PgDn, Home, End scroll; q quits");
        attrset(A_NORMAL);
        wnoutrefresh(stdscr);
        pnoutrefresh(pad, top, left, 1, 0, LINES - 2, COLS - 1);
        doupdate();
        ch = getch();
        if (ch == 'q' || ch == ERR) break;
        switch (ch) {
        case KEY_UP: top--; break;
        case KEY_DOWN: top++; break;
        case KEY_LEFT: left--; break;
        case KEY_RIGHT: left++; break;
        case KEY_PPAGE: top -= page; break;
        case KEY_NPAGE: top += page; break;
        case KEY_HOME: top = 0; break;
        case KEY_END: top = ROWS - page; break;
        default: break;
        }
        if (top > ROWS - page) top = ROWS - page;
        if (top < 0) top = 0;
        if (left > WIDTH - COLS) left = WIDTH - COLS;
        if (left < 0) left = 0;
    }
    delwin(pad);
    endwin();
    return 0;
}
