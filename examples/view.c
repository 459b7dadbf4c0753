/* view.c - a text viewer: shows a file a screen at a time and scrolls it by
   line and by page, on a terminal or (as VIEW.COM) on MS-DOS.

       view FILE

   The file is read whole into memory, a line at a time with fgets; its
   bytes are shown as the PC's code page 437 glyphs, tabs every 8 columns.
   Keys: Up, Down, PgUp, PgDn (or Space), Home, End, Left and Right (8
   columns at a time); q or Escape ends.  The top line names the file and
   the lines shown, the bottom line the keys. */
#include <curses.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The file, as lines without their line ends. */
static char **lines;
static int line_count, line_room;

/* Adds the text of one line (a CR before its end is dropped too, so that
   a DOS text file shows as it does on DOS); 0 when memory runs out. */
static int add_line(const char *text, size_t n) {
    char *copy;
    if (n > 0 && text[n - 1] == '\r') n--;
    if (line_count == line_room) {
        int more = line_room ? line_room * 2 : 64;
        char **grown = (char **)realloc(lines, (size_t)more * sizeof *lines);
        if (!grown) return 0;
        lines = grown;
        line_room = more;
    }
    copy = (char *)malloc(n + 1);
    if (!copy) return 0;
    memcpy(copy, text, n);
    copy[n] = '\0';
    lines[line_count++] = copy;
    return 1;
}

/* Reads the file; 0 with errno set when it cannot. */
static int load(const char *name) {
    char chunk[256];
    char *line = NULL; /* the line so far, when it is longer than a chunk */
    size_t length = 0;
    FILE *f = fopen(name, "r");
    if (!f) return 0;
    while (fgets(chunk, sizeof chunk, f)) {
        size_t n = strlen(chunk);
        int ended = n > 0 && chunk[n - 1] == '\n';
        char *grown = (char *)realloc(line, length + n + 1);
        if (!grown) break;
        line = grown;
        memcpy(line + length, chunk, n);
        length += n;
        if (!ended) continue;
        if (!add_line(line, length - 1)) break;
        length = 0;
    }
    if (!ferror(f) && feof(f) && (length == 0 || add_line(line, length))) {
        free(line);
        fclose(f);
        return 1;
    }
    if (!ferror(f)) errno = ENOMEM;
    free(line);
    fclose(f);
    return 0;
}

/* Line `first` of the file and those after it from row 1 on, shown from
   column `left` of the text; the title and the keys around them. */
static void draw(const char *name, int first, int left) {
    int rows = LINES - 2, row, col, last;
    werase(stdscr);
    for (row = 0; row < rows && first + row < line_count; row++) {
        const unsigned char *p = (const unsigned char *)lines[first + row];
        int at = 0; /* column of the text */
        move(row + 1, 0);
        for (; *p && at < left + COLS; p++) {
            int width = *p == '\t' ? 8 - at % 8 : 1;
            for (col = 0; col < width; col++, at++)
                if (at >= left && at < left + COLS) addchraw(*p == '\t' ? ' ' : *p);
        }
    }
    last = first + rows < line_count ? first + rows : line_count;
    attrset(A_FG(PC_LIGHTGREY) | A_REVERSE); /* black on light grey */
    move(0, 0);
    for (col = 0; col < COLS; col++) addch(' ');
    mvprintw(0, 1, "%s  lines %d-%d of %d", name, line_count ? first + 1 : 0, last, line_count);
    move(LINES - 1, 0);
    for (col = 0; col < COLS - 1; col++) addch(' ');
    mvaddstr(LINES - 1, 1, "Up Down PgUp PgDn Home End Left Right: move   q: quit");
    attrset(A_NORMAL);
    move(LINES - 1, 0);
    refresh();
}

int main(int argc, char **argv) {
    int first = 0, left = 0, key, i;
    if (argc != 2) {
        fprintf(stderr, "usage: view FILE\n");
        return 2;
    }
    if (!load(argv[1])) {
        fprintf(stderr, "view: %s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, 1);
    for (;;) {
        int page = LINES - 2 > 1 ? LINES - 3 : 1;
        int bottom = line_count - (LINES - 2); /* the first line of the last screen */
        if (bottom < 0) bottom = 0;
        if (first > bottom) first = bottom;
        if (first < 0) first = 0;
        draw(argv[1], first, left);
        key = getch();
        if (key == 'q' || key == 27) break;
        switch (key) {
        case KEY_UP: first--; break;
        case KEY_DOWN: first++; break;
        case KEY_PPAGE: first -= page; break;
        case KEY_NPAGE:
        case ' ': first += page; break;
        case KEY_HOME: first = 0; break;
        case KEY_END: first = bottom; break;
        case KEY_LEFT: left = left >= 8 ? left - 8 : 0; break;
        case KEY_RIGHT: left += 8; break;
        default: break; /* KEY_RESIZE among them: the loop draws anew */
        }
    }
    endwin();
    for (i = 0; i < line_count; i++) free(lines[i]);
    free(lines);
    lines = NULL;
    line_count = line_room = 0;
    return 0;
}
