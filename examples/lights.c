/*
 * lights.c - Lights Out, written as any X/Open curses program is: colour
 * pairs, characters built with addch(c | attributes), the cursor hidden and
 * the selection shown in reverse video, the board on the terminal's own
 * colours (use_default_colors).  Build it in the X/Open profile:
 *
 *     cc lights.c $(pkg-config --cflags --libs tarnquill-xopen)
 *
 * The arrow keys move, Space or Enter presses a light (it and its four
 * neighbours change), n starts a new board, q ends the game.
 */
#include <curses.h>

#define SIDE 5

static int lit[SIDE][SIDE];
static int moves;

/* A light and its neighbours change. */
static void press(int y, int x) {
    static const int dy[5] = {0, -1, 1, 0, 0}, dx[5] = {0, 0, 0, -1, 1};
    int i;
    for (i = 0; i < 5; i++) {
        int ny = y + dy[i], nx = x + dx[i];
        if (ny >= 0 && ny < SIDE && nx >= 0 && nx < SIDE) lit[ny][nx] = !lit[ny][nx];
    }
}

/* A board that can be solved: presses from a dark one, chosen by a small generator of our
   own so that every run of the same round is the same. */
static void new_board(unsigned round) {
    unsigned seed = 12345u + round * 7919u;
    int y, x, n;
    for (y = 0; y < SIDE; y++)
        for (x = 0; x < SIDE; x++) lit[y][x] = 0;
    for (n = 0; n < 6; n++) {
        seed = seed * 1103515245u + 12345u;
        press((int)(seed >> 16) % SIDE, (int)(seed >> 8) % SIDE);
    }
    moves = 0;
}

static int lights_on(void) {
    int y, x, n = 0;
    for (y = 0; y < SIDE; y++)
        for (x = 0; x < SIDE; x++) n += lit[y][x];
    return n;
}

static void draw(WINDOW *board, int cy, int cx) {
    int y, x;
    box(board, 0, 0);
    for (y = 0; y < SIDE; y++)
        for (x = 0; x < SIDE; x++) {
            chtype look =
                lit[y][x] ? (chtype)'#' | COLOR_PAIR(1) | A_BOLD : (chtype)'.' | COLOR_PAIR(2);
            if (y == cy && x == cx) look |= A_REVERSE;
            mvwaddch(board, 1 + y, 1 + 2 * x, ' ' | (look & A_ATTRIBUTES));
            waddch(board, look);
        }
    mvprintw(3, 24, "Moves: %-4d Lights on: %-3d", moves, lights_on());
    move(5, 24);
    clrtoeol();
    if (lights_on() == 0) {
        attron(COLOR_PAIR(3) | A_BOLD);
        printw("All lights out in %d moves!", moves);
        attroff(COLOR_PAIR(3) | A_BOLD);
    }
    wnoutrefresh(stdscr);
    wnoutrefresh(board);
    doupdate();
}

int main(void) {
    WINDOW *board;
    int cy = SIDE / 2, cx = SIDE / 2, ch;
    unsigned round = 0;

    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        /* The terminal's own colours (-1) around the board, so that a light theme looks right. */
        start_color();
        use_default_colors();
        init_pair(1, COLOR_YELLOW, COLOR_RED);
        init_pair(2, COLOR_BLUE, -1);
        init_pair(3, COLOR_GREEN, -1);
        init_pair(4, COLOR_CYAN, -1);
    }
    board = newwin(SIDE + 2, 2 * SIDE + 2, 2, 4);
    if (board == NULL) {
        endwin();
        fprintf(stderr, "lights: the screen is too small\n");
        return 1;
    }
    attron(COLOR_PAIR(4) | A_BOLD);
    mvaddstr(0, 4, "Lights Out");
    attroff(COLOR_PAIR(4) | A_BOLD);
    mvaddstr(LINES - 1, 0, "arrows move, Space presses, n new board, q quits");
    new_board(round);
    for (;;) {
        draw(board, cy, cx);
        ch = getch();
        if (ch == 'q' || ch == ERR) break;
        switch (ch) {
        case KEY_UP: cy = (cy + SIDE - 1) % SIDE; break;
        case KEY_DOWN: cy = (cy + 1) % SIDE; break;
        case KEY_LEFT: cx = (cx + SIDE - 1) % SIDE; break;
        case KEY_RIGHT: cx = (cx + 1) % SIDE; break;
        case ' ':
        case '\n':
        case KEY_ENTER:
            press(cy, cx);
            moves++;
            break;
        case 'n': new_board(++round); break;
        default: break;
        }
    }
    delwin(board);
    endwin();
    return 0;
}
