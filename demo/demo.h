/*
 * demo.h - the demonstration program: its scenes, its content tables and
 * the Ball record.
 *
 * The program plays one cycle of scenes again and again in a window of
 * win_lines x win_cols in the middle of the screen (positions below are
 * window-relative, row first):
 *
 *   opening     light grey on blue, a red frame
 *   letters     5000 random letters, or fewer when a key waits
 *   sub-windows three overlapping sub-windows, then a wait for a key
 *   map         the map on green, line by line, the '#' overlay, the banner
 *   ticker      six lines of text across row 6, or fewer when a key comes
 *   prompt 1    row 4 highlighted, " Type a key to continue ": Escape ends
 *               the cycle, any other outcome goes on
 *   bounce      row 4 back as it was, characters bouncing until a key
 *   prompt 2    " Hit ESC key to exit ...": Escape ends the cycle, any other
 *               outcome starts it again
 *   credits     written over whatever the window shows; endwin; status 0
 *
 * The scenes are separate operations so that tests and measurements can run
 * one on its own; demo_main plays them in that order.  Everything here builds
 * freestanding (no C++ library); the machine is reached only through the
 * library and platform.h.
 */
#ifndef TARNQUILL_DEMO_H
#define TARNQUILL_DEMO_H

#include "curses.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The demonstration window's size. */
enum { win_lines = 13, win_cols = 48 };

/* One bouncing character. */
typedef struct Ball {
    int16_t width;  /* the window's maxx when the ball was set up */
    int16_t height; /* the window's maxy when the ball was set up */
    int16_t x;      /* column */
    int16_t y;      /* row */
    int16_t right;  /* 1 while moving towards higher columns, else 0 */
    int16_t down;   /* 1 while moving towards higher rows, else 0 */
    CELL under;     /* the window's cell at (y, x) before the ball was drawn */
    int16_t ch;     /* the ball's character */
    ATTR attr;      /* the ball's attribute code */
} Ball;

/* Content tables.  map_text and map_marks: 16 slots, the eleven map lines
   (entry i drawn from column 8 of row i + 1), an empty string that ends
   them, then null.  ticker_lines: six lines and an empty string.  The five
   ball characters (no terminator) and their attribute codes. */
extern const char *const map_text[16];
extern const char *const map_marks[16];
extern const char *const ticker_lines[7];
extern const char ball_chars[5];
extern const ATTR ball_attrs[5];

/* The demonstration window while the program runs (null before it is
   made).  Only the main flow uses it; it is public so that tests can look
   at the window's cells. */
extern WINDOW *demo_window;

/* The main flow: returns the exit status, 0 after the credits, 1 when the
   demonstration window cannot be created or the screen is smaller than
   win_lines x win_cols (after a message naming the size needed). */
int demo_main(void);

/* The scenes, on the demonstration window w. */
void demo_opening(WINDOW *w);
void demo_letters(WINDOW *w);
/* Returns 0 after its closing wait, 1 at once when a sub-window cannot be
   created. */
int16_t show_subwindows(WINDOW *w);
void demo_map(WINDOW *w);
/* Runs in the attribute set before it; text is a buffer of 80 characters. */
void demo_ticker(WINDOW *w, char *text);
/* Highlights row 4, saving its cells in saved (80 cells), and shows the
   first prompt; returns wait_key's result. */
int16_t demo_first_prompt(WINDOW *w, CELL *saved);
/* Puts back the row-4 cells that demo_first_prompt saved. */
void demo_unhighlight(WINDOW *w, const CELL *saved);
int16_t bounce_scene(WINDOW *w);
/* Shows the second prompt; returns wait_key's result. */
int16_t demo_second_prompt(WINDOW *w);
void demo_credits(WINDOW *w);

/* Waits for a key or for 3 to 4 seconds; 27 when the key read is Escape
   (its character code's low 7 bits are 27), else 0. */
int16_t wait_key(void);

/* The break handler: endwin, then exit with status 0. */
void on_interrupt(int16_t signal_number);

void ball_init(Ball *ball, WINDOW *w, int16_t ch, ATTR attr);
int16_t ball_step(Ball *ball, WINDOW *w);
void ball_restore(Ball *ball, WINDOW *w);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_DEMO_H */
