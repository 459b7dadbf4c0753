/* clock.c - a stopwatch in large digits, redrawn ten times a second by timed
   waits.

   timeout(100) makes each getch wait at most 100 ms for a key and then
   return -1, so the loop below redraws ten times a second and sleeps in
   between: the program uses no processor time while it waits.  The time
   comes from the port's millisecond clock, io_clock, one of the port
   operations a program may call itself (it keeps no state the library
   relies on).  Space starts and stops the watch, l notes a lap time, r
   sets it back to zero, q or Escape ends. */
#include <curses.h>
#include <cursesio.h>

#define WIDTH 48
#define LEFT 11 /* the first column of the digits, which take 25 */

/* The digits 0-9 and the colon, 3 x 5 cells each, one bit a cell. */
static const unsigned short glyphs[11] = {075557, 022222, 071747, 071717, 055711, 074717,
                                          074757, 071111, 075757, 075717, 002020};

/* Draws the glyph of `code` (0-9, or 10 for ':') with its top-left cell at (y, x). */
static void big(WINDOW *win, int y, int x, int code) {
    int row, col;
    for (row = 0; row < 5; row++)
        for (col = 0; col < 3; col++) {
            int on = glyphs[code] >> ((4 - row) * 3 + (2 - col)) & 1;
            mvwaddchraw(win, y + row, x + col, on ? ACS_BLOCK : ' ');
        }
}

/* The time in tenths of a second as mm:ss.t, in large digits. */
static void show(WINDOW *win, unsigned long tenths) {
    unsigned long seconds = tenths / 10;
    int digits[4], i;
    digits[0] = (int)(seconds / 600 % 10);
    digits[1] = (int)(seconds / 60 % 10);
    digits[2] = (int)(seconds % 60 / 10);
    digits[3] = (int)(seconds % 10);
    for (i = 0; i < 2; i++) big(win, 2, LEFT + 4 * i, digits[i]);
    big(win, 2, LEFT + 8, 10);
    for (i = 2; i < 4; i++) big(win, 2, LEFT + 4 + 4 * i, digits[i]);
    mvwaddchraw(win, 6, LEFT + 20, 0xFE);
    big(win, 2, LEFT + 22, tenths % 10);
}

int main(void) {
    WINDOW *win;
    unsigned long elapsed = 0; /* ms on the watch before the last start */
    unsigned long start = 0;   /* io_clock at the last start */
    unsigned long now;         /* ms on the watch */
    unsigned long laps[3] = {0, 0, 0};
    int running = 0, lap_count = 0, key, i;

    initscr();
    cbreak();
    noecho();
    hidecursor();
    win = newwin(12, WIDTH, (LINES - 12) / 2, (COLS - WIDTH) / 2);
    if (!win) {
        endwin();
        return 1;
    }
    wattrset(win, A_FG(PC_CYAN) | A_BG(PC_BLACK) | A_BOLD);
    werase(win);
    box(win, ACS_VLINE, ACS_HLINE);
    mvwaddstr(win, 0, 2, " Stopwatch ");
    mvwaddstr(win, 11, 2, " Space start/stop  l lap  r reset  q quit ");
    timeout(100);
    for (;;) {
        now = elapsed + (running ? (uint32_t)(io_clock() - (uint32_t)start) : 0);
        show(win, now / 100);
        for (i = 0; i < 3; i++)
            if (i < lap_count)
                mvwprintw(win, 8 + i, 2, "lap %d  %02lu:%02lu.%lu", i + 1, laps[i] / 60000,
                          laps[i] / 1000 % 60, laps[i] / 100 % 10);
        mvwaddstr(win, 8, WIDTH - 10, running ? "running" : "stopped");
        wrefresh(win);
        key = getch(); /* a key, or -1 after 100 ms */
        now = elapsed + (running ? (uint32_t)(io_clock() - (uint32_t)start) : 0);
        if (key == 'q' || key == 27) break;
        if (key == ' ') {
            if (running)
                elapsed = now;
            else
                start = io_clock();
            running = !running;
        } else if (key == 'l' && lap_count < 3) {
            laps[lap_count++] = now;
        } else if (key == 'r') {
            elapsed = 0;
            start = io_clock();
            lap_count = 0;
            for (i = 0; i < 3; i++) mvwaddstr(win, 8 + i, 2, "                 ");
        }
    }
    delwin(win);
    showcursor();
    endwin();
    return 0;
}
