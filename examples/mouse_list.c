/*
 * mouse_list.c - a list that the mouse clicks and the wheel scrolls.
 *
 * Forty items in a framed window as wide as the screen.  A click selects an
 * item, a double click opens it, the wheel scrolls the list three items at a
 * time; Up and Down do the same from the keyboard.  The bottom line says what
 * happened.  q or Escape ends the program.
 */
#include <curses.h>
#include <stdio.h>

#define ITEMS 40

static WINDOW *list, *status;
static int top = 0, selected = -1, rows;

static void draw_list(void) {
    int16_t y;
    char text[32];
    for (y = 0; y < rows; y++) {
        int item = top + y;
        wattrset(list, item == selected ? A_FG(PC_LIGHTGREY) | A_REVERSE : A_NORMAL);
        wmove(list, y, 0);
        for (int16_t x = 0; x < list->maxx; x++) waddch(list, ' ');
        if (item < ITEMS) {
            snprintf(text, sizeof text, " Item %02d", item + 1);
            mvwaddstr(list, y, 0, text);
        }
    }
    wrefresh(list);
}

/* "Selected: Item 07 (Items 01-20 shown)"; item < 0: no item. */
static void say(const char *what, int item) {
    char text[96], shown[48];
    int last = top + rows < ITEMS ? top + rows : ITEMS;
    snprintf(shown, sizeof shown, "(Items %02d-%02d shown)", top + 1, last);
    if (item < 0)
        snprintf(text, sizeof text, "%s %s", what, shown);
    else
        snprintf(text, sizeof text, "%s: Item %02d %s", what, item + 1, shown);
    werase(status);
    mvwaddstr(status, 0, 0, text);
    wrefresh(status);
}

static void scroll_by(int n) {
    top += n;
    if (top > ITEMS - rows) top = ITEMS - rows;
    if (top < 0) top = 0;
    draw_list();
    say("Scrolled", -1);
}

static void select_item(int item, const char *what) {
    if (item < 0 || item >= ITEMS) return;
    selected = item;
    if (selected < top) top = selected;
    if (selected >= top + rows) top = selected - rows + 1;
    draw_list();
    say(what, selected);
}

static void on_mouse(void) {
    MEVENT ev;
    if (getmouse(&ev) != OK) return;
    if (ev.bstate & BUTTON4_PRESSED) scroll_by(-3);
    if (ev.bstate & BUTTON5_PRESSED) scroll_by(3);
    if ((ev.bstate & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) &&
        wmouse_trafo(list, &ev.y, &ev.x, 0))
        select_item(top + ev.y, ev.bstate & BUTTON1_DOUBLE_CLICKED ? "Opened" : "Selected");
}

int main(void) {
    WINDOW *frame;
    int c;
    initscr();
    cbreak();
    noecho();
    hidecursor();
    refresh();
    frame = newwin(LINES - 1, COLS, 0, 0);
    list = subwin(frame, LINES - 3, COLS - 2, 1, 1);
    status = newwin(1, COLS, LINES - 1, 0);
    if (!frame || !list || !status) {
        endwin();
        fputs("mouse_list: the screen is too small\n", stderr);
        return 1;
    }
    rows = list->maxy;
    box(frame, ACS_VLINE, ACS_HLINE);
    wrefresh(frame);
    keypad(list, 1);
    draw_list();
    if (mousemask(BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED,
                  NULL) == 0) {
        mvwaddstr(status, 0, 0, "No mouse here: Up and Down choose, q ends");
    } else {
        mvwaddstr(status, 0, 0, "Click an item, double-click to open, the wheel scrolls; q ends");
    }
    wrefresh(status);
    while ((c = wgetch(list)) != 'q' && c != 27) {
        if (c == KEY_MOUSE) on_mouse();
        if (c == KEY_UP) select_item(selected < 0 ? top : selected - 1, "Selected");
        if (c == KEY_DOWN) select_item(selected < 0 ? top : selected + 1, "Selected");
    }
    mousemask(0, NULL);
    delwin(status);
    delwin(list);
    delwin(frame);
    endwin();
    return 0;
}
