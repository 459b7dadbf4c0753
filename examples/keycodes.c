/* keycodes.c - what the keyboard gives a program: each key read in cbreak
   mode, without echo and with the keypad on, is shown with its code and
   its name; the screen's size is shown, and shown again when the terminal
   changes size (KEY_RESIZE); Enter reads a line with editing (Backspace,
   Ctrl-U) and shows what it returned.  Escape ends the program. */
#include <curses.h>

static const struct {
    int code;
    const char *name;
} key_names[] = {
    {KEY_UP, "KEY_UP"},       {KEY_DOWN, "KEY_DOWN"},     {KEY_LEFT, "KEY_LEFT"},
    {KEY_RIGHT, "KEY_RIGHT"}, {KEY_HOME, "KEY_HOME"},     {KEY_END, "KEY_END"},
    {KEY_PPAGE, "KEY_PPAGE"}, {KEY_NPAGE, "KEY_NPAGE"},   {KEY_IC, "KEY_IC"},
    {KEY_DC, "KEY_DC"},       {KEY_RESIZE, "KEY_RESIZE"},
};

/* n in decimal, at the end of buf (12 bytes); returns where it starts. */
static char *decimal(char *buf, int n) {
    char *p = buf + 11;
    unsigned u = n < 0 ? 0u - (unsigned)n : (unsigned)n;
    *p = '\0';
    do {
        *--p = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0) *--p = '-';
    return p;
}

/* Writes text at the start of row y and blanks the rest of the row. */
static void show(int16_t y, const char *label, const char *text) {
    mvaddstr(y, 0, label);
    addstr(text);
    while (stdscr->cury == y && stdscr->curx > 0 && stdscr->curx < COLS - 1) addch(' ');
}

/* The name of key code c: a key code's name, 'x' for a character, ^X for a
   control code. */
static const char *key_name(int c, char *buf) {
    unsigned i;
    if (c >= KEY_F(1) && c <= KEY_F(30)) {
        char digits[12];
        const char *d = decimal(digits, c - KEY_F0);
        char *p = buf;
        const char *s = "KEY_F(";
        while (*s) *p++ = *s++;
        while (*d) *p++ = *d++;
        *p++ = ')';
        *p = '\0';
        return buf;
    }
    for (i = 0; i < sizeof key_names / sizeof key_names[0]; i++)
        if (key_names[i].code == c) return key_names[i].name;
    if (c < 32 || c == 127) {
        buf[0] = '^';
        buf[1] = (char)(c == 127 ? '?' : c + 64);
        buf[2] = '\0';
    } else if (c < 256) {
        buf[0] = '\'';
        buf[1] = (char)c;
        buf[2] = '\'';
        buf[3] = '\0';
    } else {
        buf[0] = '\0';
    }
    return buf;
}

static void show_size(void) {
    char a[12], b[12], text[40];
    const char *l = decimal(a, LINES), *c = decimal(b, COLS);
    char *p = text;
    while (*l) *p++ = *l++;
    *p++ = ' ';
    *p++ = 'x';
    *p++ = ' ';
    while (*c) *p++ = *c++;
    *p = '\0';
    show(4, "screen: ", text);
}

static void draw(void) {
    erase();
    show(0, "Key codes: Enter reads a line, Escape ends.", "");
    show_size();
}

int main(void) {
    int count = 0;
    char line[41];

    initscr();
    cbreak();
    noecho();
    keypad(stdscr, 1);
    draw();
    show(2, "key: ", "(none yet)");
    refresh();
    for (;;) {
        char digits[12], name[16], text[40];
        const char *d, *n;
        char *p = text;
        int c = getch();
        if (c == 27) break;
        if (c == '\n') {
            show(6, "line: ", "");
            move(6, 6);
            refresh();
            echo(); /* the line editor shows what is typed when echo is on */
            wgetnstr(stdscr, line, 40);
            noecho();
            show(7, "you typed: ", line);
            refresh();
            continue;
        }
        if (c == KEY_RESIZE) draw();
        count++;
        d = decimal(digits, c);
        n = key_name(c, name);
        while (*d) *p++ = *d++;
        *p++ = ' ';
        *p++ = ' ';
        while (*n) *p++ = *n++;
        *p = '\0';
        show(2, "key: ", text);
        show(3, "keys read: ", decimal(digits, count));
        refresh();
    }
    endwin();
    return 0;
}
