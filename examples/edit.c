/*
 * edit.c - a small editor of UTF-8 text, written for X/Open curses as such
 * programs are: the program's locale (setlocale before initscr) makes the
 * library take strings as UTF-8, so each line's bytes go to waddnstr as they
 * are and every character takes one cell of the PC's code page (é as é, ā as
 * a, “ as ", € as ■); keys come from get_wch as the Unicode characters typed,
 * also those the code page lacks, and go into the line with wcrtomb.  A line
 * is kept as the file's bytes: one that was not edited is written back byte
 * for byte, malformed bytes and all, so saving a file that was not changed
 * changes nothing.  Build it in the X/Open profile:
 *
 *     cc edit.c $(pkg-config --cflags --libs tarnquill-xopen) -o edit
 *     ./edit FILE
 *
 * The arrow keys, Home, End, PgUp and PgDn move; what is typed goes in at the
 * cursor; Backspace and Delete take a character out; Enter splits the line;
 * Ctrl-S saves; Ctrl-Q quits (a second time when there are unsaved changes).
 * A file that does not exist is made at the first save.
 */
#include <curses.h>
#include <cp437.h> /* whether a character takes a cell of its own, as the library decides */

#include <limits.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define CTRL(c) ((c)&0x1F)

/* A line: the bytes between two newlines of the file, without them.  The file is the lines
   joined by newlines, so a file that ends in a newline has an empty last line. */
struct line {
    char *bytes;
    size_t len;
};

static struct line *lines;
static size_t count;     /* lines in the file, at least 1 */
static size_t row, at;   /* the cursor: its line, and the byte of its character in it */
static size_t top;       /* the first line on the screen */
static int modified;     /* changed since the file was read or saved */
static const char *path; /* the file's name */
static const char *name; /* the last part of it, for the status line */
static char message[80]; /* for the status line, until the next key */

static void *grown(void *p, size_t n) {
    p = realloc(p, n ? n : 1);
    if (!p) {
        endwin();
        fprintf(stderr, "edit: out of memory\n");
        exit(1);
    }
    return p;
}

/* The lines of the file; an empty one when it does not exist.  0 when it cannot be read. */
static int load(void) {
    FILE *f = fopen(path, "rb");
    char *text = NULL;
    size_t len = 0, i, start = 0;
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
            text = grown(text, len + n);
            memcpy(text + len, buf, n);
            len += n;
        }
        if (ferror(f)) {
            fclose(f);
            return 0;
        }
        fclose(f);
    }
    for (i = 0; i <= len; i++) {
        if (i < len && text[i] != '\n') continue;
        lines = grown(lines, (count + 1) * sizeof *lines);
        lines[count].len = i - start;
        lines[count].bytes = grown(NULL, i - start);
        if (i > start) memcpy(lines[count].bytes, text + start, i - start);
        count++;
        start = i + 1;
    }
    free(text);
    return 1;
}

/* Writes the lines joined by newlines: the file as it was, where nothing was edited. */
static void save(void) {
    FILE *f = fopen(path, "wb");
    size_t i, bytes = 0;
    int ok = f != NULL;
    for (i = 0; ok && i < count; i++) {
        ok = fwrite(lines[i].bytes, 1, lines[i].len, f) == lines[i].len &&
             (i + 1 == count || fputc('\n', f) != EOF);
        bytes += lines[i].len + (i + 1 < count);
    }
    if (f && fclose(f) != 0) ok = 0;
    if (ok) {
        modified = 0;
        sprintf(message, "saved %lu bytes", (unsigned long)bytes);
    } else {
        strcpy(message, "cannot write the file");
    }
}

/* The length of the character at byte i of a line, as the locale reads it: a byte that
   starts no character of its own is one (the library shows it as a ■). */
static size_t char_len(const struct line *l, size_t i) {
    mbstate_t state;
    size_t n;
    memset(&state, 0, sizeof state);
    n = mbrlen(l->bytes + i, l->len - i, &state);
    return n == (size_t)-1 || n == (size_t)-2 || n == 0 ? 1 : n;
}

/* The byte where the character before byte i starts. */
static size_t char_before(const struct line *l, size_t i) {
    size_t j = 0, k = 0;
    while (j < i) {
        k = j;
        j += char_len(l, j);
    }
    return k;
}

/* The bytes of the character at byte i and of the marks that go on it (the characters that
   take no cell, after it), which are written to the window together, so that a letter and
   its accent make the accented glyph. */
static size_t cluster_len(const struct line *l, size_t i) {
    size_t j = i + char_len(l, i);
    while (j < l->len) {
        wchar_t wc;
        mbstate_t state;
        size_t n;
        memset(&state, 0, sizeof state);
        n = mbrtowc(&wc, l->bytes + j, l->len - j, &state);
        if (n == (size_t)-1 || n == (size_t)-2 || n == 0 ||
            cp437_nearest((uint32_t)wc) != CP437_NO_CELL)
            break;
        j += n;
    }
    return j - i;
}

static size_t chars_before(const struct line *l, size_t i) {
    size_t j = 0, n = 0;
    for (; j < i; n++) j += char_len(l, j);
    return n;
}

/* The byte n characters into a line, at most its end. */
static size_t char_at(const struct line *l, size_t n) {
    size_t j = 0;
    for (; n > 0 && j < l->len; n--) j += char_len(l, j);
    return j;
}

static void insert(const char *bytes, size_t n) {
    struct line *l = &lines[row];
    l->bytes = grown(l->bytes, l->len + n);
    memmove(l->bytes + at + n, l->bytes + at, l->len - at);
    memcpy(l->bytes + at, bytes, n);
    l->len += n;
    at += n;
    modified = 1;
}

/* Takes the bytes from..to out of the cursor's line. */
static void cut(size_t from, size_t to) {
    struct line *l = &lines[row];
    memmove(l->bytes + from, l->bytes + to, l->len - to);
    l->len -= to - from;
    at = from;
    modified = 1;
}

/* The cursor's line split at the cursor (Enter), or joined with the next one. */
static void split(void) {
    struct line rest;
    rest.len = lines[row].len - at;
    rest.bytes = grown(NULL, rest.len);
    memcpy(rest.bytes, lines[row].bytes + at, rest.len);
    lines[row].len = at;
    lines = grown(lines, (count + 1) * sizeof *lines);
    memmove(lines + row + 2, lines + row + 1, (count - row - 1) * sizeof *lines);
    lines[row + 1] = rest;
    count++;
    row++;
    at = 0;
    modified = 1;
}

static void join_next(void) {
    struct line *l = &lines[row], *next = &lines[row + 1];
    l->bytes = grown(l->bytes, l->len + next->len);
    memcpy(l->bytes + l->len, next->bytes, next->len);
    l->len += next->len;
    free(next->bytes);
    memmove(lines + row + 1, lines + row + 2, (count - row - 2) * sizeof *lines);
    count--;
    modified = 1;
}

/* Draws the screen; the cursor goes where the cursor's character was drawn (the last column
   when the line is cut before it). */
static void draw(void) {
    int height = LINES - 1, y, cx = COLS - 1;
    size_t i;
    if (row < top) top = row;
    if (row >= top + (size_t)height) top = row - (size_t)height + 1;
    for (y = 0; y < height; y++) {
        size_t n = top + (size_t)y;
        move(y, 0);
        if (n < count) {
            const struct line *l = &lines[n];
            for (i = 0; i <= l->len;) {
                size_t len = i < l->len ? cluster_len(l, i) : 1;
                if (n == row && at >= i && at < i + len) cx = getcurx(stdscr);
                /* a line longer than the screen is cut where it would wrap */
                if (i == l->len || getcury(stdscr) != y) break;
                if (len == 1 && ((unsigned char)l->bytes[i] < 0x20 || l->bytes[i] == 0x7F) &&
                    l->bytes[i] != '\t')
                    addstr(unctrl((unsigned char)l->bytes[i])); /* a control character: ^M */
                else
                    addnstr(l->bytes + i, (int)len); /* (a tab goes to the next stop) */
                i += len;
            }
        }
        if (getcury(stdscr) == y) clrtoeol();
    }
    attrset(A_REVERSE);
    mvhline(height, 0, ' ', COLS);
    mvprintw(height, 1, "%s  line %lu/%lu%s  %s", name, (unsigned long)row + 1,
             (unsigned long)count, modified ? "  modified" : "",
             message[0] ? message : "Ctrl-S save  Ctrl-Q quit");
    attrset(A_NORMAL);
    move((int)(row - top), cx);
    refresh();
}

/* One key; 0 when the editor is to end. */
static int key(void) {
    wint_t ch;
    int kind = get_wch(&ch), page = LINES - 2 > 1 ? LINES - 2 : 1;
    int quitting = strcmp(message, "unsaved changes: Ctrl-Q again to quit") == 0;
    struct line *l = &lines[row];
    message[0] = '\0';
    if (kind == KEY_CODE_YES) {
        size_t column = chars_before(l, at);
        switch (ch) {
        case KEY_LEFT:
            if (at > 0)
                at = char_before(l, at);
            else if (row > 0)
                at = lines[--row].len;
            return 1;
        case KEY_RIGHT:
            if (at < l->len)
                at += char_len(l, at);
            else if (row + 1 < count)
                row++, at = 0;
            return 1;
        case KEY_UP: row = row > 0 ? row - 1 : 0; break;
        case KEY_DOWN: row = row + 1 < count ? row + 1 : row; break;
        case KEY_PPAGE: row = row > (size_t)page ? row - (size_t)page : 0; break;
        case KEY_NPAGE: row = row + (size_t)page < count ? row + (size_t)page : count - 1; break;
        case KEY_HOME: at = 0; return 1;
        case KEY_END: at = l->len; return 1;
        case KEY_BACKSPACE:
            if (at > 0)
                cut(char_before(l, at), at);
            else if (row > 0) {
                row--;
                at = lines[row].len;
                join_next();
            }
            return 1;
        case KEY_DC:
            if (at < l->len)
                cut(at, at + char_len(l, at));
            else if (row + 1 < count)
                join_next();
            return 1;
        default: return 1; /* KEY_RESIZE and the rest: drawn anew */
        }
        at = char_at(&lines[row], column);
        return 1;
    }
    if (kind != OK) return 1;
    if (ch == CTRL('Q')) {
        if (!modified || quitting) return 0;
        strcpy(message, "unsaved changes: Ctrl-Q again to quit");
    } else if (ch == CTRL('S')) {
        save();
    } else if (ch == '\r' || ch == '\n') {
        split();
    } else if (ch == '\t' || (ch >= 0x20 && ch != 0x7F)) {
        char bytes[MB_LEN_MAX];
        mbstate_t state;
        size_t n;
        memset(&state, 0, sizeof state);
        n = wcrtomb(bytes, (wchar_t)ch, &state);
        if (n != (size_t)-1) insert(bytes, n);
    }
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: edit FILE\n");
        return 2;
    }
    path = name = argv[1];
    if (strrchr(path, '/')) name = strrchr(path, '/') + 1;
    setlocale(LC_ALL, ""); /* a UTF-8 locale: the library takes strings as UTF-8 */
    if (!load()) {
        fprintf(stderr, "edit: cannot read %s\n", path);
        return 1;
    }
    initscr();
    raw(); /* Ctrl-S and Ctrl-Q are keys, not the terminal's flow control */
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    do draw();
    while (key());
    endwin();
    return 0;
}
