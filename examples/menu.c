/* menu.c - a boxed menu and a line read into a box.

   A window framed in double lines holds the choices; Up and Down (or the
   first letter of a choice) move the highlight, Enter takes it.  "Name"
   opens a second framed window and reads a line into it with wgetnstr,
   with the echo on and Backspace and Ctrl-U to edit; "Colour" changes the
   menu's colours; "Quit" (or Escape) ends.  What was chosen shows below
   the menu. */
#include <curses.h>

#define ITEMS 3
static const char *const items[ITEMS] = {"Name", "Colour", "Quit"};
static const ATTR colours[] = {A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE), A_FG(PC_BLACK) | A_BG(PC_CYAN),
                               A_FG(PC_BROWN) | A_BG(PC_RED) | A_BOLD,
                               A_FG(PC_GREEN) | A_BG(PC_BLACK) | A_BOLD};

/* A frame of double lines around the window, its title in the top line. */
static void frame(WINDOW *win, const char *title) {
    int y, x;
    for (x = 1; x < win->maxx - 1; x++) {
        mvwaddchraw(win, 0, x, ACS_D_HLINE);
        mvwaddchraw(win, win->maxy - 1, x, ACS_D_HLINE);
    }
    for (y = 1; y < win->maxy - 1; y++) {
        mvwaddchraw(win, y, 0, ACS_D_VLINE);
        mvwaddchraw(win, y, win->maxx - 1, ACS_D_VLINE);
    }
    mvwaddchraw(win, 0, 0, ACS_D_ULCORNER);
    mvwaddchraw(win, 0, win->maxx - 1, ACS_D_URCORNER);
    mvwaddchraw(win, win->maxy - 1, 0, ACS_D_LLCORNER);
    mvwputcell(win, win->maxy - 1, win->maxx - 1, win->attrs | ACS_D_LRCORNER);
    mvwprintw(win, 0, 2, " %s ", title);
}

static void draw_menu(WINDOW *win, int chosen, ATTR colour) {
    int i;
    wattrset(win, colour);
    werase(win);
    frame(win, "Menu");
    for (i = 0; i < ITEMS; i++) {
        if (i == chosen) wattron(win, A_REVERSE); /* the colours swapped */
        mvwprintw(win, 2 + i, 3, " %-10s", items[i]);
        wattrset(win, colour);
    }
    wmove(win, 2 + chosen, 3);
    wrefresh(win);
}

/* Reads a name into a box under the menu; 1 when Enter ended it. */
static int ask_name(int top, int left, char *name, int size) {
    int ok;
    WINDOW *box = newwin(5, 36, top, left);
    if (!box) return 0;
    wattrset(box, A_FG(PC_BLACK) | A_BG(PC_LIGHTGREY));
    werase(box);
    frame(box, "Your name");
    mvwaddstr(box, 2, 2, "> ");
    wrefresh(box);
    echo();
    ok = wgetnstr(box, name, size - 1);
    noecho();
    wattrset(box, A_NORMAL); /* the box goes; the screen shows blanks there */
    werase(box);
    wrefresh(box);
    delwin(box);
    return ok;
}

int main(void) {
    WINDOW *menu;
    char name[30] = "";
    int chosen = 0, colour = 0, key, top, left, i;

    initscr();
    cbreak();
    noecho();
    top = (LINES - 7) / 2 - 3;
    left = (COLS - 36) / 2;
    menu = newwin(7, 36, top, left);
    if (!menu) {
        endwin();
        return 1;
    }
    keypad(menu, 1);
    mvaddstr(0, 0, "Up, Down or a letter: choose   Enter: take it   Escape: end");
    refresh();
    for (;;) {
        draw_menu(menu, chosen, colours[colour]);
        key = wgetch(menu);
        if (key == KEY_UP) chosen = (chosen + ITEMS - 1) % ITEMS;
        if (key == KEY_DOWN) chosen = (chosen + 1) % ITEMS;
        for (i = 0; i < ITEMS; i++)
            if (key == items[i][0] || key == items[i][0] + 'a' - 'A') chosen = i;
        if (key == 27 || ((key == '\n' || key == '\r') && chosen == ITEMS - 1)) break;
        if (key != '\n' && key != '\r') continue;
        move(top + 13, 0);
        for (i = 0; i < COLS - 1; i++) addch(' ');
        if (chosen == 0 && ask_name(top + 7, left, name, sizeof name))
            mvprintw(top + 13, left, "Hello, %s!", name);
        if (chosen == 1) {
            colour = (colour + 1) % (int)(sizeof colours / sizeof colours[0]);
            mvprintw(top + 13, left, "Colour %d of %d", colour + 1,
                     (int)(sizeof colours / sizeof colours[0]));
        }
        refresh();
    }
    delwin(menu);
    endwin();
    return 0;
}
