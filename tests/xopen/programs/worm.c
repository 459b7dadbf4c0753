/*
 * worm.c - the worm game: steer with the arrow keys (or h j k l), eat the
 * digits to grow by that much, do not touch the walls or yourself.  q ends it.
 *
 *     worm [TICK_MS]
 *
 * The worm moves on its own every TICK_MS milliseconds (120): the key read is
 * a timed one (timeout), and the board is read back from the screen (mvinch)
 * to see what the head runs into.  After the game the score is printed on
 * the shell's screen.
 */
#include <curses.h>
#include <stdlib.h>

#define MAXLEN 1024

static int wy[MAXLEN], wx[MAXLEN];
static int head, len;
static unsigned long seed = 2024;

static int rnd(int n) {
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) % (unsigned long)n);
}

static void frame(int rows, int cols) {
    mvaddch(1, 0, ACS_ULCORNER);
    mvhline(1, 1, ACS_HLINE, cols - 2);
    mvaddch(1, cols - 1, ACS_URCORNER);
    mvvline(2, 0, ACS_VLINE, rows - 3);
    mvvline(2, cols - 1, ACS_VLINE, rows - 3);
    mvaddch(rows - 1, 0, ACS_LLCORNER);
    mvhline(rows - 1, 1, ACS_HLINE, cols - 2);
    /* the last cell of the screen: the write is made even though the cursor cannot move on */
    mvaddch(rows - 1, cols - 1, ACS_LRCORNER);
}

static void place_food(int rows, int cols) {
    int y, x;
    do {
        y = 2 + rnd(rows - 3);
        x = 1 + rnd(cols - 2);
    } while ((mvinch(y, x) & A_CHARTEXT) != ' ');
    attron(COLOR_PAIR(2) | A_BOLD);
    mvaddch(y, x, (chtype)('1' + rnd(9)));
    attroff(COLOR_PAIR(2) | A_BOLD);
}

int main(int argc, char **argv) {
    int rows, cols, dy = 0, dx = 1, c, i, grow = 0, score = 0, dead = 0;
    int tick = argc > 1 ? atoi(argv[1]) : 120;

    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        init_pair(1, COLOR_GREEN, COLOR_BLACK);
        init_pair(2, COLOR_YELLOW, COLOR_BLACK);
        init_pair(3, COLOR_WHITE, COLOR_RED);
    }
    timeout(tick);
    getmaxyx(stdscr, rows, cols);
    frame(rows, cols);

    len = 5;
    for (i = 0; i < len; i++) {
        wy[i] = rows / 2;
        wx[i] = 10 + i;
        mvaddch(wy[i], wx[i], (i == len - 1 ? '@' | A_BOLD : 'o') | COLOR_PAIR(1));
    }
    head = len - 1;
    place_food(rows, cols);

    while (!dead) {
        int ny, nx;
        chtype under;
        mvprintw(0, 0, "Score: %d  Length: %d", score, len);
        clrtoeol();
        mvaddstr(0, cols - 12, "q to quit");
        refresh();
        c = getch();
        switch (c) {
        case KEY_UP:
        case 'k':
            if (dy == 0) {
                dy = -1;
                dx = 0;
            }
            break;
        case KEY_DOWN:
        case 'j':
            if (dy == 0) {
                dy = 1;
                dx = 0;
            }
            break;
        case KEY_LEFT:
        case 'h':
            if (dx == 0) {
                dy = 0;
                dx = -1;
            }
            break;
        case KEY_RIGHT:
        case 'l':
            if (dx == 0) {
                dy = 0;
                dx = 1;
            }
            break;
        case 'q': dead = 2; continue;
        default: break;
        }
        ny = wy[head] + dy;
        nx = wx[head] + dx;
        under = mvinch(ny, nx);
        if ((under & A_CHARTEXT) >= '1' && (under & A_CHARTEXT) <= '9') {
            grow += (int)(under & A_CHARTEXT) - '0';
            score += (int)(under & A_CHARTEXT) - '0';
        } else if (under != ' ') {
            dead = 1;
            break;
        }
        mvaddch(wy[head], wx[head], 'o' | COLOR_PAIR(1));
        head = (head + 1) % MAXLEN;
        wy[head] = ny;
        wx[head] = nx;
        mvaddch(ny, nx, '@' | A_BOLD | COLOR_PAIR(1));
        if (grow > 0 && len < MAXLEN - 1) {
            grow--;
            len++;
        } else {
            int tail = (head - len + MAXLEN) % MAXLEN;
            mvaddch(wy[tail], wx[tail], ' ');
        }
        if ((under & A_CHARTEXT) != ' ') place_food(rows, cols);
    }

    if (dead == 1) {
        beep();
        flash();
        attron(COLOR_PAIR(3) | A_BOLD);
        mvprintw(rows / 2, (cols - 24) / 2, " Game over: score %d ", score);
        attroff(COLOR_PAIR(3) | A_BOLD);
        timeout(-1);
        getch();
    }
    endwin();
    printf("worm: score %d, length %d\n", score, len);
    return 0;
}
