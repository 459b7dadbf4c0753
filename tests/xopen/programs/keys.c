/*
 * keys.c - names every key typed (keyname), Alt keys as "M-" and the key,
 * and the screen's new size when the terminal is resized; the reads wait
 * a third of a second (halfdelay), so the idle count on the second line
 * goes up while nothing is typed.  The log scrolls below the header (a
 * scrolling region).  r switches raw mode (Ctrl-C, Ctrl-Z and Ctrl-\ are keys
 * then), k the keypad (off: a key's bytes as the terminal sends them).  q ends
 * it.  In the terminal's own colours.
 */
#include <curses.h>
#include <string.h>

static int rows, cols, idle, raw_mode, keypad_on = 1;

static void status(void) {
    mvprintw(1, 0, "screen %dx%d  idle %d  raw %s  keypad %s", cols, rows, idle,
             raw_mode ? "on" : "off", keypad_on ? "on" : "off");
    clrtoeol();
}

static void header(void) {
    attron(COLOR_PAIR(1) | A_BOLD);
    mvaddstr(0, 0, "keys: type keys, q quits");
    attroff(COLOR_PAIR(1) | A_BOLD);
    clrtoeol();
    status();
    setscrreg(3, rows - 1);
}

static void log_line(const char *name, int c) {
    scrl(1);
    move(rows - 1, 0);
    attron(COLOR_PAIR(2));
    printw("%-12s", name);
    attroff(COLOR_PAIR(2));
    printw(" %5d  %s", c, c >= KEY_MIN && has_key(c) ? "(has_key)" : "");
}

int main(void) {
    int c;
    initscr();
    start_color();
    use_default_colors();
    init_pair(1, COLOR_CYAN, -1);
    init_pair(2, COLOR_GREEN, -1);
    halfdelay(3);
    noecho();
    keypad(stdscr, TRUE);
    scrollok(stdscr, TRUE);
    getmaxyx(stdscr, rows, cols);
    header();

    while ((c = getch()) != 'q') {
        char name[40];
        const char *k;
        if (c == ERR) {
            idle++;
            status();
            continue;
        }
        if (c == 'r') {
            raw_mode = !raw_mode;
            if (raw_mode) {
                raw();
                timeout(300);
            } else {
                noraw();
                timeout(-1);
                halfdelay(3);
            }
            status();
            continue;
        }
        if (c == 'k') {
            keypad_on = !keypad_on;
            keypad(stdscr, keypad_on);
            status();
            continue;
        }
        if (c == KEY_RESIZE) {
            getmaxyx(stdscr, rows, cols);
            header();
            sprintf(name, "resized");
            log_line(name, rows * 1000 + cols);
            continue;
        }
        if (c == 27) {
            int next;
            nodelay(stdscr, TRUE);
            next = getch();
            nodelay(stdscr, FALSE);
            if (next != ERR) {
                k = keyname(next);
                sprintf(name, "M-%s", k ? k : "?");
                log_line(name, next);
                continue;
            }
        }
        k = keyname(c);
        log_line(k ? k : "(no name)", c);
    }
    endwin();
    printf("keys: ended after %d idle reads\n", idle);
    return 0;
}
