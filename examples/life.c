/*
 * life.c - Conway's game of life that keeps no board of its own: each
 * generation is read back from the window with mvwinch, as X/Open curses
 * programs read their screens, and the next one written over it.  Build it
 * in the X/Open profile:
 *
 *     cc life.c $(pkg-config --cflags --libs tarnquill-xopen)
 *
 * Space shows the next generation, r runs them (a key stops), c clears,
 * q ends.  A live cell is a bold O, a cell born this generation green.
 */
#include <curses.h>
#include <stdlib.h>

#define ROWS 16
#define COLS_ 40

static WINDOW *field;

static int alive(int y, int x) {
    if (y < 0) y += ROWS;
    if (y >= ROWS) y -= ROWS;
    if (x < 0) x += COLS_;
    if (x >= COLS_) x -= COLS_;
    return (mvwinch(field, 1 + y, 1 + x) & A_CHARTEXT) == 'O';
}

static int neighbours(int y, int x) {
    int dy, dx, n = 0;
    for (dy = -1; dy <= 1; dy++)
        for (dx = -1; dx <= 1; dx++)
            if (dy || dx) n += alive(y + dy, x + dx);
    return n;
}

/* The next generation from the cells on the window, then written onto it. */
static int step(void) {
    static char next[ROWS][COLS_];
    int y, x, count = 0;
    for (y = 0; y < ROWS; y++)
        for (x = 0; x < COLS_; x++) {
            int n = neighbours(y, x);
            next[y][x] = (char)(n == 3 ? (alive(y, x) ? 1 : 2) : n == 2 && alive(y, x));
        }
    for (y = 0; y < ROWS; y++)
        for (x = 0; x < COLS_; x++) {
            chtype c = next[y][x] == 1   ? 'O' | A_BOLD | COLOR_PAIR(1)
                       : next[y][x] == 2 ? 'O' | A_BOLD | COLOR_PAIR(2)
                                         : ' ';
            mvwaddch(field, 1 + y, 1 + x, c);
            count += next[y][x] != 0;
        }
    return count;
}

static void put(int y, int x) {
    mvwaddch(field, 1 + y, 1 + x, 'O' | A_BOLD | COLOR_PAIR(1));
}

static void seed(void) {
    /* a glider, a blinker and a beacon */
    put(1, 2), put(2, 3), put(3, 1), put(3, 2), put(3, 3);
    put(8, 10), put(8, 11), put(8, 12);
    put(2, 30), put(2, 31), put(3, 30), put(4, 33), put(5, 32), put(5, 33);
}

int main(void) {
    long generation = 0;
    int ch, running = 0, population;

    initscr();
    cbreak();
    noecho();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_GREEN, COLOR_BLUE);
    init_pair(3, COLOR_YELLOW, COLOR_BLACK);
    field = newwin(ROWS + 2, COLS_ + 2, 1, 2);
    if (field == NULL) {
        endwin();
        fprintf(stderr, "life: the screen is too small\n");
        return 1;
    }
    wbkgd(field, ' ' | COLOR_PAIR(1));
    box(field, 0, 0);
    seed();
    population = 14;
    mvaddstr(ROWS + 3, 2, "Space: next  r: run  c: clear  q: quit");
    for (;;) {
        attron(COLOR_PAIR(3) | A_BOLD);
        mvprintw(0, 2, "Generation %-6ld population %-4d", generation, population);
        attroff(COLOR_PAIR(3) | A_BOLD);
        wnoutrefresh(stdscr);
        wnoutrefresh(field);
        doupdate();
        if (running)
            timeout(100);
        else
            timeout(-1);
        ch = getch();
        if (ch == 'q') break;
        if (ch == ERR) {
            population = step();
            generation++;
            continue;
        }
        running = 0;
        if (ch == ' ') {
            population = step();
            generation++;
        } else if (ch == 'r') {
            running = 1;
        } else if (ch == 'c') {
            werase(field);
            box(field, 0, 0);
            population = 0;
        }
    }
    delwin(field);
    endwin();
    return 0;
}
