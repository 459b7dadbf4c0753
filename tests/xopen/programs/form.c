/*
 * form.c - a form of three questions read a line at a time, with the
 * terminal's own line editing (Backspace, Ctrl-U), then a confirmation
 * read as one key.  The answers are printed after the screen is given back.
 */
#include <curses.h>
#include <string.h>

int main(void) {
    char name[21], city[31];
    int age = -1, n, c;
    WINDOW *box_w, *field;

    initscr();
    start_color();
    init_pair(1, COLOR_BLACK, COLOR_CYAN);
    init_pair(2, COLOR_RED, COLOR_BLACK);
    echo();
    mvaddstr(1, 2, "Please answer three questions.");
    mvaddstr(3, 2, "Your name: ");
    /* no refresh: the read shows the prompt first */
    getnstr(name, 20);

    do {
        mvaddstr(4, 2, "Your age:  ");
        clrtoeol();
        n = scanw("%d", &age);
        if (n != 1 || age < 0 || age > 150) {
            attron(COLOR_PAIR(2) | A_BOLD);
            mvaddstr(5, 2, "Please type a number from 0 to 150.");
            attroff(COLOR_PAIR(2) | A_BOLD);
        }
    } while (n != 1 || age < 0 || age > 150);
    move(5, 0);
    clrtoeol();

    box_w = newwin(3, 40, 7, 2);
    box(box_w, 0, 0);
    mvwaddstr(box_w, 0, 2, " Your city ");
    wrefresh(box_w);
    field = derwin(box_w, 1, 38, 1, 1);
    wbkgd(field, COLOR_PAIR(1));
    werase(field);
    mvwgetnstr(field, 0, 0, city, 30);

    noecho();
    cbreak();
    mvprintw(11, 2, "%s, %d, from %s.", name, age, city);
    mvaddstr(12, 2, "Is that right? (y/n) ");
    do c = getch();
    while (c != 'y' && c != 'n');
    delwin(field);
    delwin(box_w);
    endwin();
    printf("form: name=\"%s\" age=%d city=\"%s\" %s\n", name, age, city,
           c == 'y' ? "confirmed" : "rejected");
    return 0;
}
