/*
 * rain.c - rain drops falling on a pond, in the terminal's own colours.
 * Space pauses, any other key ends it.
 *
 *     rain [FRAME_MS]
 *
 * Each frame drains the keys typed meanwhile (the non-blocking read gives
 * ERR when there are none), grows every drop a step and sleeps FRAME_MS (60).
 */
#include <curses.h>
#include <stdlib.h>

#define DROPS 12

struct drop {
    int y, x, age;
};

static unsigned long seed = 99;
static int rnd(int n) {
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) % (unsigned long)n);
}

static void new_drop(struct drop *d) {
    d->y = 3 + rnd(LINES - 6);
    d->x = 3 + rnd(COLS - 6);
    d->age = 0;
}

/* A ring of the drop's age around it, or blanks to take it away. */
static void ring(const struct drop *d, int age, int erase_it) {
    chtype a = erase_it ? ' ' : 0;
    if (!erase_it) attrset(COLOR_PAIR(1 + d->age % 3) | (d->age < 2 ? A_BOLD : A_NORMAL));
    switch (age) {
    case 0: mvaddch(d->y, d->x, a ? a : '.'); break;
    case 1: mvaddch(d->y, d->x, a ? a : 'o'); break;
    case 2: mvaddch(d->y, d->x, a ? a : 'O'); break;
    case 3:
        mvaddch(d->y - 1, d->x, a ? a : (chtype)'-');
        mvaddstr(d->y, d->x - 1, a ? "   " : "|.|");
        mvaddch(d->y + 1, d->x, a ? a : (chtype)'-');
        break;
    default:
        mvaddch(d->y - 2, d->x, a ? a : '-');
        mvaddstr(d->y - 1, d->x - 1, a ? "   " : "/ \\");
        mvaddstr(d->y, d->x - 2, a ? "     " : "| O |");
        mvaddstr(d->y + 1, d->x - 1, a ? "   " : "\\ /");
        mvaddch(d->y + 2, d->x, a ? a : '-');
        break;
    }
    attrset(A_NORMAL);
}

int main(int argc, char **argv) {
    struct drop drops[DROPS];
    int frame_ms = argc > 1 ? atoi(argv[1]) : 60;
    int i, c, running = 1, paused = 0;
    long frames = 0;

    initscr();
    if (has_colors()) {
        start_color();
        use_default_colors();
        init_pair(1, COLOR_BLUE, -1);
        init_pair(2, COLOR_CYAN, -1);
        init_pair(3, COLOR_WHITE, -1);
    }
    cbreak();
    noecho();
    nodelay(stdscr, TRUE);
    curs_set(0);
    for (i = 0; i < DROPS; i++) {
        new_drop(&drops[i]);
        drops[i].age = rnd(5);
    }
    while (running) {
        while ((c = getch()) != ERR) {
            if (c == ' ')
                paused = !paused;
            else
                running = 0;
        }
        if (!running) break;
        if (!paused) {
            for (i = 0; i < DROPS; i++) {
                ring(&drops[i], drops[i].age, 1);
                if (++drops[i].age > 4) new_drop(&drops[i]);
                ring(&drops[i], drops[i].age, 0);
            }
            frames++;
        }
        attron(A_REVERSE);
        mvprintw(0, 0, " rain: frame %ld %s", frames, paused ? "(paused) " : "         ");
        attroff(A_REVERSE);
        refresh();
        napms(frame_ms);
    }
    curs_set(1);
    endwin();
    printf("rain: %ld frames\n", frames);
    return 0;
}
