/*
 * hexview.c - a hex dump of a file in a pad, a screenful at a time.
 *
 *     hexview FILE
 *
 * Up and Down move a line, PgUp and PgDn (or b and Space) a screenful,
 * Home and End (or g and G) to the ends; Ctrl-L repaints the screen; q
 * ends.  Bytes that are not printable show as a dim dot; the status line is
 * in standout.
 */
#include <curses.h>
#include <ctype.h>
#include <stdlib.h>

static WINDOW *pad;
static long size, nrows;

static void fill(FILE *f) {
    int c, col = 0;
    long off = 0;
    char text[17];
    while ((c = getc(f)) != EOF) {
        if (col == 0) wprintw(pad, "%08lx ", off);
        wprintw(pad, "%s%02x", col == 8 ? "  " : " ", (unsigned)c);
        text[col] = (char)c;
        off++;
        if (++col == 16 || off == size) {
            int i;
            wmove(pad, getcury(pad), 60);
            waddch(pad, ACS_VLINE);
            for (i = 0; i < col; i++) {
                unsigned char u = (unsigned char)text[i];
                waddch(pad, isprint(u) ? (chtype)u : '.' | A_DIM);
            }
            waddch(pad, ACS_VLINE);
            if (off < size) waddch(pad, '\n');
            col = 0;
        }
    }
}

static void status(long top, int page) {
    long last = top + page < nrows ? top + page : nrows;
    attron(A_STANDOUT);
    mvprintw(LINES - 1, 0, " %ld bytes  lines %ld-%ld of %ld ", size, top + 1, last, nrows);
    attroff(A_STANDOUT);
    clrtoeol();
}

int main(int argc, char **argv) {
    FILE *f;
    long top = 0;
    int page, c, done = 0;
    if (argc != 2) {
        fprintf(stderr, "usage: hexview FILE\n");
        return 2;
    }
    f = fopen(argv[1], "rb");
    if (!f) {
        perror(argv[1]);
        return 1;
    }
    fseek(f, 0, SEEK_END);
    size = ftell(f);
    rewind(f);
    nrows = size ? (size + 15) / 16 : 1;

    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    pad = newpad((int)nrows, 80);
    if (!pad) {
        endwin();
        fprintf(stderr, "hexview: file too large for a pad\n");
        return 1;
    }
    fill(f);
    fclose(f);
    page = LINES - 2;

    attron(A_BOLD | A_UNDERLINE);
    mvprintw(0, 0, "%-8s  %-49s %s", "offset", "bytes", argv[1]);
    attroff(A_BOLD | A_UNDERLINE);
    while (!done) {
        status(top, page);
        refresh();
        prefresh(pad, (int)top, 0, 1, 0, LINES - 2, COLS - 1);
        c = getch();
        switch (c) {
        case KEY_DOWN:
        case 'j': top++; break;
        case KEY_UP:
        case 'k': top--; break;
        case KEY_NPAGE:
        case ' ': top += page; break;
        case KEY_PPAGE:
        case 'b': top -= page; break;
        case KEY_HOME:
        case 'g': top = 0; break;
        case KEY_END:
        case 'G': top = nrows - page; break;
        case 12: wrefresh(curscr); break;
        case 'q': done = 1; break;
        default: flash(); break;
        }
        if (top > nrows - page) top = nrows - page;
        if (top < 0) top = 0;
    }
    delwin(pad);
    endwin();
    return 0;
}
