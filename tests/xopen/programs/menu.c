/*
 * menu.c - a boxed menu in colour: Up and Down (or the underlined letter)
 * choose, Enter takes the choice, Escape cancels.  The choice is printed
 * after the screen is given back.
 */
#include <curses.h>
#include <string.h>

static const char *items[] = {"Open a file", "Save it", "Print it", "Exit"};
#define NITEMS (int)(sizeof items / sizeof items[0])

static void draw(WINDOW *w, int sel) {
    int i;
    wattron(w, A_BOLD | COLOR_PAIR(2));
    box(w, 0, 0);
    mvwaddstr(w, 0, 3, " Main menu ");
    wattroff(w, A_BOLD | COLOR_PAIR(2));
    for (i = 0; i < NITEMS; i++) {
        if (i == sel) wattron(w, A_REVERSE);
        mvwprintw(w, 2 + i, 2, " %-14s ", items[i]);
        /* the hot key: the first letter, underlined and in its own colour */
        mvwaddch(w, 2 + i, 3, (chtype)items[i][0] | A_UNDERLINE | COLOR_PAIR(3));
        if (i == sel) wattroff(w, A_REVERSE);
    }
    wrefresh(w);
}

int main(void) {
    WINDOW *w;
    int sel = 0, c, chosen = -2, i;

    initscr();
    cbreak();
    noecho();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_YELLOW, COLOR_BLUE);
    init_pair(3, COLOR_RED, COLOR_BLUE);
    bkgd(COLOR_PAIR(1));
    standout();
    mvaddstr(LINES - 1, 0, " Up/Down choose  Enter takes  Esc cancels ");
    standend();
    refresh();

    w = newwin(NITEMS + 4, 22, (LINES - NITEMS - 4) / 2, (COLS - 22) / 2);
    wbkgd(w, COLOR_PAIR(1));
    keypad(w, TRUE);
    while (chosen == -2) {
        draw(w, sel);
        c = wgetch(w);
        switch (c) {
        case KEY_UP: sel = (sel + NITEMS - 1) % NITEMS; break;
        case KEY_DOWN: sel = (sel + 1) % NITEMS; break;
        case '\n':
        case '\r':
        case KEY_ENTER: chosen = sel; break;
        case 27: chosen = -1; break;
        default:
            for (i = 0; i < NITEMS; i++)
                if (c == items[i][0] || c == items[i][0] + 'a' - 'A') sel = i;
            break;
        }
    }
    delwin(w);
    endwin();
    if (chosen >= 0)
        printf("menu: you chose \"%s\"\n", items[chosen]);
    else
        printf("menu: cancelled\n");
    return chosen >= 0 ? 0 : 1;
}
