/*
 * blocks.c - falling blocks: Left and Right move the piece, Up turns it,
 * Down drops it a row, Space drops it to the bottom; a full row goes away.
 * p pauses, q ends the game.
 *
 *     blocks [TICK_MS [PIECES]]
 *
 * The piece falls a row every TICK_MS milliseconds (500).  PIECES, letters
 * of I O T S Z L J, gives the order of the pieces (else they come at random).
 * The board, the next piece and the score are three windows; the key is read
 * from the board's window, which that read shows first.
 */
#include <curses.h>
#include <stdlib.h>
#include <string.h>

#define W 10
#define H 20

static const char *names = "IOTSZLJ";
/* each piece: four cells (y, x) in a 4 x 4 box */
static const int shapes[7][4][2] = {
    {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, {{0, 1}, {0, 2}, {1, 1}, {1, 2}},
    {{0, 1}, {1, 0}, {1, 1}, {1, 2}}, {{0, 1}, {0, 2}, {1, 0}, {1, 1}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}}, {{0, 2}, {1, 0}, {1, 1}, {1, 2}},
    {{0, 0}, {1, 0}, {1, 1}, {1, 2}}};

static int well[H][W]; /* 0 empty, else the colour pair of the piece that stopped there */
static int cur[4][2], kind, py, px;
static const char *order;
static unsigned long seed = 77;
static int lines, score;
static WINDOW *board, *next, *info;

static int next_kind(void) {
    if (order && *order) {
        const char *p = strchr(names, *order++);
        return p ? (int)(p - names) : 0;
    }
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) % 7);
}

static int fits(int c[4][2], int y, int x) {
    int i;
    for (i = 0; i < 4; i++) {
        int cy = y + c[i][0], cx = x + c[i][1];
        if (cx < 0 || cx >= W || cy >= H) return 0;
        if (cy >= 0 && well[cy][cx]) return 0;
    }
    return 1;
}

static void draw_cell(WINDOW *w, int y, int x, int pair, int falling) {
    if (falling) {
        wattron(w, COLOR_PAIR(pair) | A_BOLD);
        mvwaddstr(w, y, x, "[]");
        wattroff(w, COLOR_PAIR(pair) | A_BOLD);
    } else if (pair) {
        mvwaddch(w, y, x, ' ' | A_REVERSE | COLOR_PAIR(pair));
        waddch(w, ' ' | A_REVERSE | COLOR_PAIR(pair));
    } else {
        mvwaddstr(w, y, x, " .");
    }
}

static void draw(int nk) {
    int y, x, i;
    for (y = 0; y < H; y++)
        for (x = 0; x < W; x++) draw_cell(board, 1 + y, 1 + 2 * x, well[y][x], 0);
    for (i = 0; i < 4; i++)
        if (py + cur[i][0] >= 0)
            draw_cell(board, 1 + py + cur[i][0], 1 + 2 * (px + cur[i][1]), kind + 1, 1);
    werase(next);
    box(next, 0, 0);
    mvwaddstr(next, 0, 2, "Next");
    for (i = 0; i < 4; i++)
        draw_cell(next, 1 + shapes[nk][i][0], 1 + 2 * shapes[nk][i][1], nk + 1, 1);
    mvwprintw(info, 0, 0, "Lines: %d", lines);
    mvwprintw(info, 1, 0, "Score: %d", score);
    wnoutrefresh(next);
    wnoutrefresh(info);
}

static void new_piece(int k) {
    int i;
    kind = k;
    for (i = 0; i < 4; i++) {
        cur[i][0] = shapes[k][i][0];
        cur[i][1] = shapes[k][i][1];
    }
    py = 0;
    px = 3;
}

static void turn(void) {
    int t[4][2], i;
    for (i = 0; i < 4; i++) {
        t[i][0] = cur[i][1];
        t[i][1] = 3 - cur[i][0] - 1;
    }
    if (fits(t, py, px)) memcpy(cur, t, sizeof cur);
}

/* The piece stops; full rows go; 0 when the new piece has no room. */
static int settle(int *nk) {
    int i, y, x, full = 0;
    for (i = 0; i < 4; i++)
        if (py + cur[i][0] >= 0) well[py + cur[i][0]][px + cur[i][1]] = kind + 1;
    for (y = H - 1; y >= 0; y--) {
        int n = 0;
        for (x = 0; x < W; x++) n += well[y][x] != 0;
        if (n == W) {
            memmove(well[1], well[0], sizeof well[0] * (size_t)y);
            memset(well[0], 0, sizeof well[0]);
            full++;
            y++;
        }
    }
    lines += full;
    score += 10 + 100 * full * full;
    new_piece(*nk);
    *nk = next_kind();
    return fits(cur, py, px);
}

int main(int argc, char **argv) {
    int tick = argc > 1 ? atoi(argv[1]) : 500;
    int nk, c, playing = 1, paused = 0;
    order = argc > 2 ? argv[2] : NULL;

    initscr();
    cbreak();
    noecho();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_CYAN, COLOR_BLACK);
    init_pair(2, COLOR_YELLOW, COLOR_BLACK);
    init_pair(3, COLOR_MAGENTA, COLOR_BLACK);
    init_pair(4, COLOR_GREEN, COLOR_BLACK);
    init_pair(5, COLOR_RED, COLOR_BLACK);
    init_pair(6, COLOR_WHITE, COLOR_BLACK);
    init_pair(7, COLOR_BLUE, COLOR_BLACK);
    mvaddstr(0, 2, "B L O C K S");
    mvaddstr(LINES - 1, 2, "arrows move, Space drops, p pauses, q quits");
    refresh();

    board = newwin(H + 2, 2 * W + 2, 1, 2);
    next = newwin(4, 10, 1, 2 * W + 6);
    info = newwin(3, 12, 6, 2 * W + 6);
    keypad(board, TRUE);
    wborder(board, ACS_VLINE, ACS_VLINE, ' ', ACS_HLINE, ' ', ' ', ACS_LLCORNER, ACS_LRCORNER);
    wtimeout(board, tick);

    new_piece(next_kind());
    nk = next_kind();
    while (playing) {
        draw(nk);
        c = wgetch(board);
        if (paused && c != 'p' && c != 'q') continue;
        switch (c) {
        case KEY_LEFT:
            if (fits(cur, py, px - 1)) px--;
            break;
        case KEY_RIGHT:
            if (fits(cur, py, px + 1)) px++;
            break;
        case KEY_UP: turn(); break;
        case ' ':
            while (fits(cur, py + 1, px)) py++;
            playing = settle(&nk);
            break;
        case 'p':
            paused = !paused;
            mvwaddstr(info, 2, 0, paused ? "Paused" : "      ");
            wnoutrefresh(info);
            break;
        case 'q': playing = 0; break;
        case KEY_DOWN:
        case ERR:
            if (fits(cur, py + 1, px))
                py++;
            else
                playing = settle(&nk);
            break;
        default: break;
        }
    }
    draw(nk);
    wattron(board, A_BLINK | A_BOLD);
    mvwaddstr(board, H / 2, 5, "GAME  OVER");
    wattroff(board, A_BLINK | A_BOLD);
    wrefresh(board);
    wtimeout(board, -1);
    wgetch(board);
    delwin(info);
    delwin(next);
    delwin(board);
    endwin();
    printf("blocks: %d lines, score %d\n", lines, score);
    return 0;
}
