/*
 * maze.c - walk out of a maze: the arrow keys move the @ to the >, the way
 * walked stays dotted.  q gives up.  The maze keeps the middle of the
 * screen when the terminal is resized.
 *
 *     maze [SEED]
 *
 * Whether a step is free is read back from the screen (mvinch).
 */
#include <curses.h>
#include <stdlib.h>

/* Cuts a random maze into a character grid, draws it centred, then handles keys until the exit is
   reached or the player quits. The grid is the lasting record: draw() rebuilds the whole screen
   from it, so each step marks the grid as well as the screen. Steps are tested against the screen
   through oy and ox, so draw() must run before the first key is handled. */
#define MR 8
#define MC 20
#define GH (2 * MR + 1)
#define GW (2 * MC + 1)

static char grid[GH][GW + 1]; /* '#' wall, ' ' free, '.' walked, '>' the way out */
static int oy, ox;            /* where the maze's top left corner is on the screen */

static unsigned long seed = 1;
/* Uses bits 16 and up because the low bits of such a generator repeat quickly; n must not be 0.
   Seed 1 becomes 1103527590, which shifts to 16838, so rnd(2) gives 0. */
static int rnd(int n) {
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) % (unsigned long)n);
}

/* Depth-first walk: enter a random unvisited neighbour, or pop back when there is none. Each cell
   is pushed once, so MR * MC entries are enough and one path joins any two cells. */
static void carve(void) {
    static int stack[MR * MC];
    static const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    int visited[MR][MC] = {{0}};
    int top = 0, r, c, i;
    for (r = 0; r < GH; r++) {
        for (c = 0; c < GW; c++) grid[r][c] = '#';
        grid[r][GW] = '\0';
    }
    visited[0][0] = 1;
    grid[1][1] = ' ';
    stack[top++] = 0;
    while (top > 0) {
        int cell = stack[top - 1], options[4], n = 0;
        r = cell / MC;
        c = cell % MC;
        for (i = 0; i < 4; i++) {
            int nr = r + dr[i], nc = c + dc[i];
            if (nr >= 0 && nr < MR && nc >= 0 && nc < MC && !visited[nr][nc]) options[n++] = i;
        }
        if (n == 0) {
            top--;
            continue;
        }
        i = options[rnd(n)];
        /* Cell (r, c) sits at grid (2r+1, 2c+1), so this opens the wall between, before r and c
           change. Going down from cell (0, 0) opens (2, 1), then (3, 1). */
        grid[2 * r + 1 + dr[i]][2 * c + 1 + dc[i]] = ' ';
        r += dr[i];
        c += dc[i];
        grid[2 * r + 1][2 * c + 1] = ' ';
        visited[r][c] = 1;
        stack[top++] = r * MC + c;
    }
    grid[GH - 2][GW - 2] = '>';
}

static void draw(int py, int px, int moves) {
    int rows, cols, r, c;
    getmaxyx(stdscr, rows, cols);
    oy = (rows - GH) / 2;
    ox = (cols - GW) / 2;
    /* Row 0 stays free for the move counter. On 24 rows by 80 columns the corner lands at 3, 19. */
    if (oy < 1) oy = 1;
    if (ox < 0) ox = 0;
    erase();
    for (r = 0; r < GH; r++)
        for (c = 0; c < GW; c++) {
            chtype ch;
            switch (grid[r][c]) {
            case '#': ch = ACS_BLOCK | COLOR_PAIR(1); break;
            case '.': ch = '.' | A_DIM; break;
            case '>': ch = '>' | COLOR_PAIR(2) | A_BOLD; break;
            default: ch = ' '; break;
            }
            mvaddch(oy + r, ox + c, ch);
        }
    mvaddch(oy + py, ox + px, '@' | COLOR_PAIR(3) | A_BOLD);
    mvprintw(0, 0, "Moves: %d   screen %dx%d", moves, cols, rows);
    move(oy + py, ox + px);
}

int main(int argc, char **argv) {
    int py = 1, px = 1, moves = 0, c, done = 0;
    if (argc > 1) seed = (unsigned long)atol(argv[1]);
    carve();

    initscr();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    start_color();
    init_pair(1, COLOR_BLUE, COLOR_BLACK);
    init_pair(2, COLOR_GREEN, COLOR_BLACK);
    init_pair(3, COLOR_YELLOW, COLOR_BLACK);
    draw(py, px, moves);

    while (!done) {
        int ny = py, nx = px;
        chtype there;
        c = getch();
        switch (c) {
        case KEY_UP: ny--; break;
        case KEY_DOWN: ny++; break;
        case KEY_LEFT: nx--; break;
        case KEY_RIGHT: nx++; break;
        case KEY_RESIZE: draw(py, px, moves); continue;
        case 'q': done = 2; continue;
        default: beep(); continue;
        }
        there = mvinch(oy + ny, ox + nx) & A_CHARTEXT;
        if (there == (ACS_BLOCK & A_CHARTEXT)) {
            /* mvinch moved the cursor to the wall, so it goes back onto the @. */
            move(oy + py, ox + px);
            continue;
        }
        grid[py][px] = '.';
        mvaddch(oy + py, ox + px, '.' | A_DIM);
        py = ny;
        px = nx;
        moves++;
        mvaddch(oy + py, ox + px, '@' | COLOR_PAIR(3) | A_BOLD);
        mvprintw(0, 0, "Moves: %d", moves);
        move(oy + py, ox + px);
        if (there == '>') done = 1;
    }
    if (done == 1) {
        attron(A_STANDOUT);
        mvprintw(oy + GH, ox, "You escaped in %d moves! Press a key.", moves);
        attroff(A_STANDOUT);
        getch();
    }
    endwin();
    printf("maze: %s after %d moves\n", done == 1 ? "escaped" : "gave up", moves);
    return 0;
}
