/*
 * readback.c - writes to the screen and reads it back (winch, winstr,
 * winnstr, winchnstr, getbkgd, wattr_get), checking each answer against
 * what the curses interface promises; the answers are listed in a window
 * on the right and, after the screen is given back, on standard output.
 * Any key ends it; its status is the number of failed checks.
 */
#include <curses.h>
#include <string.h>

/* Runs a fixed sequence of curses writes, reads each result back and passes the verdict to
   check(), which counts it and lists it in a separate window. That window has its own cells, so
   the list never disturbs what is read from stdscr. Many steps build on text or a cursor position
   left by an earlier one, so their order matters. The results window and colour pairs must exist
   before the first check. */
static WINDOW *results;
static int passed, failed;
static char failures[1024];

/* Failed names are also gathered in failures, because the window is gone once curses ends. The 3
   covers the space and brackets, and the strict comparison leaves room for the final null; a name
   that does not fit is left out but still counted. */
static void check(const char *what, int ok) {
    if (ok) {
        passed++;
        wattron(results, COLOR_PAIR(1));
        wprintw(results, "ok   %s\n", what);
        wattroff(results, COLOR_PAIR(1));
    } else {
        failed++;
        wattron(results, COLOR_PAIR(2) | A_BOLD);
        wprintw(results, "FAIL %s\n", what);
        wattroff(results, COLOR_PAIR(2) | A_BOLD);
        if (strlen(failures) + strlen(what) + 3 < sizeof failures) {
            strcat(failures, " [");
            strcat(failures, what);
            strcat(failures, "]");
        }
    }
}

int main(void) {
    char buf[256];
    chtype chs[8];
    attr_t a;
    short pair;
    int y, x, y2, x2, n;
    WINDOW *w, *s;

    initscr();
    cbreak();
    noecho();
    start_color();
    init_pair(1, COLOR_GREEN, COLOR_BLACK);
    init_pair(2, COLOR_RED, COLOR_BLACK);
    init_pair(3, COLOR_CYAN, COLOR_BLUE);
    results = newwin(LINES, 38, 0, COLS - 38);
    /* Without scrolling, lines past the bottom of the window would be lost. */
    scrollok(results, TRUE);

    mvaddstr(1, 0, "Hello, world");
    check("instr reads to the line's end", mvinstr(1, 0, buf) != ERR &&
                                               strncmp(buf, "Hello, world   ", 15) == 0 &&
                                               (int)strlen(buf) == COLS);
    n = mvinnstr(1, 7, buf, 5);
    check("innstr gives 5 and \"world\"", n == 5 && strcmp(buf, "world") == 0);

    /* mvaddch leaves the cursor at column 1. The mvinch in the check moves it back to 0, and &&
       runs left to right, so the later inch() calls read the X. */
    mvaddch(2, 0, 'X' | A_BOLD | COLOR_PAIR(2));
    check("inch gives char, bold, pair",
          mvinch(2, 0) == ('X' | A_BOLD | COLOR_PAIR(2)) && PAIR_NUMBER(inch()) == 2 &&
              (inch() & A_CHARTEXT) == 'X' && (inch() & A_ATTRIBUTES & ~A_COLOR) == A_BOLD);
    check("a blank never written is ' '", mvinch(12, 20) == ' ');
    attrset(A_REVERSE);
    mvaddstr(3, 0, "rev");
    attrset(A_NORMAL);
    check("attrset rendition reads back", mvinch(3, 1) == ('e' | A_REVERSE) && mvinch(3, 3) == ' ');

    mvaddstr(4, 0, "abcdef");
    /* Covers columns 0 to 3, so the c at 2 changes and the e at 4 stays plain. */
    mvchgat(4, 0, 4, A_UNDERLINE, 3, NULL);
    getyx(stdscr, y, x);
    check("chgat leaves the cursor", y == 4 && x == 0);
    check("chgat changes 4 cells",
          mvinch(4, 2) == ('c' | A_UNDERLINE | COLOR_PAIR(3)) && mvinch(4, 4) == 'e');

    /* Three cells need four elements, as the terminating 0 goes into chs[3]. */
    n = mvinchnstr(2, 0, chs, 3);
    check("inchnstr 3 cells and a 0",
          n != ERR && chs[0] == ('X' | A_BOLD | COLOR_PAIR(2)) && chs[1] == ' ' && chs[3] == 0);

    mvinsch(1, 0, '>');
    mvinstr(1, 0, buf);
    check("insch pushes the line right", strncmp(buf, ">Hello, world", 13) == 0);
    /* Removes the inserted > so that column 7 is the w of "world" again, where "big " goes in. */
    mvdelch(1, 0);
    mvinsstr(1, 7, "big ");
    getyx(stdscr, y, x);
    check("insstr leaves the cursor", y == 1 && x == 7);
    mvinnstr(1, 0, buf, 16);
    check("insstr puts a word in", strcmp(buf, "Hello, big world") == 0);

    mvaddstr(6, 0, "line six");
    mvaddstr(7, 0, "line seven");
    move(6, 0);
    insertln();
    mvinnstr(7, 0, buf, 8);
    check("insertln moves lines down", strcmp(buf, "line six") == 0 && mvinch(6, 0) == ' ');
    /* The reads above moved the cursor, and deleteln works on the cursor's line, so it must return
       to row 6 first. */
    move(6, 0);
    deleteln();
    mvinnstr(7, 0, buf, 10);
    check("deleteln moves them back", strcmp(buf, "line seven") == 0);

    mvaddch(8, 0, ACS_HLINE);
    mvaddch(8, 1, ACS_ULCORNER | A_BOLD);
    check("ACS chars read back",
          mvinch(8, 0) == ACS_HLINE && mvinch(8, 1) == (ACS_ULCORNER | A_BOLD));

    attr_set(A_BOLD, 3, NULL);
    attr_get(&a, &pair, NULL);
    check("attr_get gives attr_set's", (a & A_BOLD) && pair == 3);
    /* Clears the bold, so that the c written next carries colour pair 2 and nothing else. */
    attr_set(A_NORMAL, 0, NULL);
    color_set(2, NULL);
    mvaddch(9, 0, 'c');
    check("color_set colours what follows", mvinch(9, 0) == ('c' | COLOR_PAIR(2)));
    color_set(0, NULL);

    move(9, 1);
    getyx(stdscr, y, x);
    chs[0] = 'a' | A_BOLD;
    chs[1] = 'b';
    chs[2] = 0;
    addchstr(chs);
    getyx(stdscr, y2, x2);
    check("addchstr leaves the cursor", y == 9 && x == 1 && y == y2 && x == x2);
    check("addchstr writes its cells", mvinch(9, 1) == ('a' | A_BOLD) && mvinch(9, 2) == 'b');

    w = newwin(3, 10, 14, 2);
    /* wbkgdset only sets the background for later writes; werase is what fills the cells with it. */
    wbkgdset(w, '.' | COLOR_PAIR(3));
    werase(w);
    check("getbkgd gives wbkgdset's", getbkgd(w) == ('.' | COLOR_PAIR(3)));
    check("an erased cell is the background", mvwinch(w, 1, 1) == ('.' | COLOR_PAIR(3)));
    scrollok(w, TRUE);
    /* Four lines in a three-row window scroll it once: "one" is lost, "two" moves to row 0, and
       the cursor ends after "four" at row 2, column 4. */
    mvwaddstr(w, 0, 0, "one\ntwo\nthree\nfour");
    getyx(w, y, x);
    check("cursor after the scroll", y == 2 && x == 4);
    mvwinnstr(w, 0, 0, buf, 3);
    getyx(w, y, x);
    check("scrollok window scrolls", strcmp(buf, "two") == 0 && y == 0 && x == 0);
    wmove(w, 2, 0);
    check("the end of the text", (winch(w) & A_CHARTEXT) == 'f');
    wrefresh(w);

    /* subwin takes screen coordinates, so its cell (1, 1) is row 19, column 3 of stdscr, whose
       cells it shares. */
    s = subwin(stdscr, 2, 6, 18, 2);
    mvwaddstr(s, 1, 1, "sub");
    mvinnstr(19, 3, buf, 3);
    check("a subwin writes in its parent", strcmp(buf, "sub") == 0);
    delwin(s);

    /* Rows end at LINES - 1, and the ten columns of w at 9, so both moves are one step too far. */
    check("move off the screen is ERR", move(LINES, 0) == ERR && wmove(w, 0, 10) == ERR);
    check("OK is 0 and ERR is -1", OK == 0 && ERR == -1 && mvaddch(10, 0, 'z') == OK);
    check("unctrl and keyname", strcmp(unctrl(1), "^A") == 0 &&
                                    strcmp(keyname(KEY_UP), "KEY_UP") == 0 &&
                                    strcmp(keyname('a'), "a") == 0);
    nodelay(stdscr, TRUE);
    check("getch with no key gives ERR", getch() == ERR);
    /* Blocking reads are needed again, or the getch at the end would not wait for a key. */
    nodelay(stdscr, FALSE);

    mvprintw(LINES - 2, 0, "%d passed, %d failed", passed, failed);
    mvaddstr(LINES - 1, 0, "Press a key.");
    refresh();
    /* Comes after refresh() because stdscr covers the same columns and would otherwise be drawn
       over the list. */
    wrefresh(results);
    getch();
    delwin(w);
    delwin(results);
    endwin();
    printf("readback: %d passed, %d failed%s\n", passed, failed, failures);
    return failed;
}
