/* viewer.c - a small text viewer: a file in a framed window with a status
   line, scrolled with the cursor keys.

       viewer FILE

   Up and Down scroll one line (the window scrolls and one line is drawn),
   Page Up and Page Down a window's height, Home and End go to the ends; q
   or Escape quits.  The frame is a window with a sub-window inside it for
   the text; lines are written with wprintw, cut to the window's width, and
   a line shorter than the width is finished with wclrtoeol.  Tabs are
   expanded to 8 columns and other control characters shown as '?' when
   the file is read; bytes above 127 show as their code page 437 glyphs. */
#include <curses.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char **lines; /* the file's lines, without their newlines */
static int count;    /* how many */
static int top;      /* the first line shown */
static const char *name;
static WINDOW *frame, *text, *status;

/* Appends one line of the file (len bytes of s), tabs expanded. */
static int add_line(const char *s, size_t len) {
    size_t width = 0, i;
    char *line, **grown;
    for (i = 0; i < len; i++) width += s[i] == '\t' ? 8 - width % 8 : 1;
    grown = realloc(lines, (size_t)(count + 1) * sizeof *lines);
    if (!grown) return 0;
    lines = grown;
    line = malloc(width + 1);
    if (!line) return 0;
    width = 0;
    for (i = 0; i < len; i++) {
        unsigned char c = (unsigned char)s[i];
        if (c == '\t') {
            do line[width++] = ' ';
            while (width % 8);
        } else {
            line[width++] = c < 32 || c == 127 ? '?' : (char)c;
        }
    }
    line[width] = '\0';
    lines[count++] = line;
    return 1;
}

/* Reads the file's lines; 0 (errno set) when it cannot be read or memory runs out. */
static int read_file(FILE *f) {
    char *buf = NULL;
    size_t size = 0, used = 0, start = 0, i;
    int ok;
    for (;;) {
        size_t n;
        if (used == size) {
            char *grown = realloc(buf, size = size ? 2 * size : 4096);
            if (!grown) {
                free(buf);
                return 0;
            }
            buf = grown;
        }
        n = fread(buf + used, 1, size - used, f);
        if (n == 0) break;
        used += n;
    }
    ok = !ferror(f);
    for (i = 0; ok && i < used; i++)
        if (buf[i] == '\n') {
            size_t end = i > start && buf[i - 1] == '\r' ? i - 1 : i;
            ok = add_line(buf + start, end - start);
            start = i + 1;
        }
    if (ok && start < used) ok = add_line(buf + start, used - start);
    free(buf);
    return ok;
}

static int text_height(void) {
    return getmaxy(text);
}

/* Line y of the text window shows line top + y of the file. */
static void draw_line(int y) {
    int width = getmaxx(text), n = top + y;
    wmove(text, y, 0);
    if (n < count) {
        int len = (int)strlen(lines[n]);
        if (len > width) len = width;
        wprintw(text, "%.*s", len, lines[n]);
        if (len < width) wclrtoeol(text);
    } else {
        wclrtoeol(text);
    }
}

static void draw_status(void) {
    int last = top + text_height() < count ? top + text_height() : count;
    wmove(status, 0, 0);
    wprintw(status, " lines %d-%d of %d  |  Up Down PgUp PgDn Home End: move, q: quit",
            count ? top + 1 : 0, last, count);
    wclrtoeol(status);
}

static void show(void) {
    draw_status();
    wnoutrefresh(frame);
    wnoutrefresh(text);
    wnoutrefresh(status);
    doupdate();
}

/* Makes the windows for the screen's size; 0 when it is too small. */
static int make_windows(void) {
    if (LINES < 4 || COLS < 20) return 0;
    frame = newwin(LINES - 1, COLS, 0, 0);
    status = newwin(1, COLS, LINES - 1, 0);
    text = frame ? subwin(frame, LINES - 3, COLS - 2, 1, 1) : NULL;
    if (!frame || !status || !text) return 0;
    wattrset(frame, A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE));
    werase(frame);
    wborder(frame, 0, 0, 0, 0, 0, 0, 0, 0);
    mvwprintw(frame, 0, 2, " %.*s ", COLS - 8, name);
    wattrset(text, A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE));
    keypad(text, 1);
    wattrset(status, A_FG(PC_BLACK) | A_BG(PC_CYAN));
    werase(status);
    return 1;
}

static void drop_windows(void) {
    delwin(text);
    delwin(frame);
    delwin(status);
}

static void draw_all(void) {
    int y;
    for (y = 0; y < text_height(); y++) draw_line(y);
}

/* Scrolls the text by n lines (up for n > 0) and draws what comes in. */
static void scroll_by(int n) {
    int h = text_height(), y;
    scrollok(text, 1);
    wscrl(text, n);
    scrollok(text, 0);
    if (n > 0)
        for (y = h - n; y < h; y++) draw_line(y);
    else
        for (y = 0; y < -n; y++) draw_line(y);
}

static void go_to(int line) {
    int last_top = count > text_height() ? count - text_height() : 0;
    int was = top;
    if (line > last_top) line = last_top;
    if (line < 0) line = 0;
    top = line;
    if (top - was == 1 || top - was == -1)
        scroll_by(top - was);
    else if (top != was)
        draw_all();
}

int main(int argc, char **argv) {
    FILE *f;
    int key;
    top = 0;
    if (argc != 2) {
        fprintf(stderr, "usage: viewer FILE\n");
        return 2;
    }
    f = fopen(argv[1], "rb");
    if (!f || !read_file(f)) {
        perror(argv[1]);
        return 1;
    }
    fclose(f);
    name = strrchr(argv[1], '/') ? strrchr(argv[1], '/') + 1 : argv[1];
    initscr();
    cbreak();
    noecho();
    hidecursor();
    if (!make_windows()) {
        endwin();
        fprintf(stderr, "viewer: the screen is too small\n");
        return 1;
    }
    draw_all();
    show();
    while ((key = wgetch(text)) != 'q' && key != 27) {
        int h = text_height();
        switch (key) {
        case KEY_DOWN: go_to(top + 1); break;
        case KEY_UP: go_to(top - 1); break;
        case KEY_NPAGE: go_to(top + h); break;
        case KEY_PPAGE: go_to(top - h); break;
        case KEY_HOME: go_to(0); break;
        case KEY_END: go_to(count); break;
        case KEY_RESIZE:
            drop_windows();
            if (!make_windows()) {
                endwin();
                fprintf(stderr, "viewer: the screen is too small\n");
                return 1;
            }
            go_to(top);
            draw_all();
            break;
        default: beep(); continue;
        }
        show();
    }
    drop_windows();
    endwin();
    while (count > 0) free(lines[--count]);
    free(lines);
    lines = NULL; /* as at the start, should main run again */
    return 0;
}
