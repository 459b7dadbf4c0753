/*
 * windows.c - three framed windows on a checked desktop.  Tab brings the
 * next one to the front, the arrow keys move the front one (mvwin), + and -
 * make window C larger and smaller (wresize), o copies window A's contents
 * over C's (overwrite), q ends.  Window A holds a derived window with a frame
 * of its own, B a sub-window in reverse video.
 */
#include <curses.h>

static WINDOW *win[3], *inner, *sub;
static const char *names[3] = {"A", "B", "C"};
static int order[3] = {0, 1, 2}; /* back to front */

static void frame(int i, int front) {
    WINDOW *w = win[i];
    if (front) wattron(w, A_BOLD | COLOR_PAIR(2));
    box(w, 0, 0);
    mvwprintw(w, 0, 2, " %s ", names[i]);
    if (front) wattroff(w, A_BOLD | COLOR_PAIR(2));
}

static void show(void) {
    int i, y, x, h, w;
    WINDOW *f = win[order[2]];
    for (i = 0; i < 3; i++) frame(order[i], i == 2);
    getbegyx(f, y, x);
    getmaxyx(f, h, w);
    attron(A_STANDOUT);
    mvprintw(LINES - 1, 0, " front: %s at %d,%d size %dx%d ", names[order[2]], y, x, h, w);
    attroff(A_STANDOUT);
    clrtoeol();
    touchwin(stdscr);
    wnoutrefresh(stdscr);
    for (i = 0; i < 3; i++) {
        touchwin(win[order[i]]);
        wnoutrefresh(win[order[i]]);
    }
    doupdate();
}

int main(void) {
    int c, i, done = 0;

    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(1, COLOR_BLUE, COLOR_BLACK);
    init_pair(2, COLOR_YELLOW, COLOR_BLACK);
    init_pair(3, COLOR_WHITE, COLOR_MAGENTA);
    bkgd(ACS_CKBOARD | COLOR_PAIR(1));
    erase();

    win[0] = newwin(9, 30, 2, 3);
    win[1] = newwin(8, 28, 6, 30);
    win[2] = newwin(6, 24, 14, 10);
    inner = derwin(win[0], 4, 20, 3, 4);
    wborder(inner, '|', '|', '-', '-', '+', '+', '+', '+');
    mvwaddstr(inner, 1, 2, "derived text");
    mvwaddstr(win[0], 1, 2, "first window");
    sub = subwin(win[1], 2, 20, 6 + 3, 30 + 4);
    wbkgd(sub, COLOR_PAIR(3));
    wattron(sub, A_REVERSE);
    mvwaddstr(sub, 0, 0, "a sub-window");
    wattroff(sub, A_REVERSE);
    mvwaddstr(win[2], 2, 2, "third window");

    while (!done) {
        int top = order[2], y, x, dy = 0, dx = 0;
        show();
        c = getch();
        switch (c) {
        case '\t':
            order[2] = order[1];
            order[1] = order[0];
            order[0] = top;
            break;
        case KEY_UP: dy = -1; break;
        case KEY_DOWN: dy = 1; break;
        case KEY_LEFT: dx = -1; break;
        case KEY_RIGHT: dx = 1; break;
        case '+':
        case '-': {
            int h, w;
            getmaxyx(win[2], h, w);
            h += c == '+' ? 1 : -1;
            w += c == '+' ? 2 : -2;
            werase(win[2]);
            if (wresize(win[2], h, w) == ERR) beep();
            mvwaddstr(win[2], 2, 2, "third window");
            touchwin(stdscr);
            break;
        }
        case 'o': overwrite(win[0], win[2]); break;
        case 'q': done = 1; break;
        default: beep(); break;
        }
        if (dy || dx) {
            getbegyx(win[top], y, x);
            if (mvwin(win[top], y + dy, x + dx) == ERR) beep();
        }
    }
    delwin(inner);
    delwin(sub);
    for (i = 0; i < 3; i++) delwin(win[i]);
    endwin();
    return 0;
}
