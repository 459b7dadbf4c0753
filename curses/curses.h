/*
 * curses.h - Tarnquill, a text-screen window library for PC text mode.
 *
 * The public interface: the WINDOW record, the CELL, the result codes, the
 * window bits, the attribute and key codes and every operation.  Valid C and
 * C++; the operations have C linkage.
 *
 * A CELL is one character position: the character code (code page 437) in
 * the low byte and the PC text attribute byte in the high byte (bits 8-11
 * foreground, bit 11 intensity, bits 12-14 background, bit 15 blink).
 *
 * Positions are given row first (y, x), 0-based.  Window operations take
 * window-relative positions; creators take screen positions.  Operations
 * that can fail return OK (1) or ERR (0), so a failure tests false; key
 * reads return -1 when a no-delay read finds no key.
 */
#ifndef TARNQUILL_CURSES_H
#define TARNQUILL_CURSES_H

#include <stdarg.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t CELL;

/*
 * The window record.  Programs may read every field; they change a window
 * only through the operations below.
 *
 * Change ranges: for line i, first_changed[i] .. last_changed[i] (inclusive)
 * covers the cells that may differ from what was last passed on to the
 * screen image.  first_changed[i] == -1 marks the line clean, and then
 * last_changed[i] means nothing.
 */
typedef struct WINDOW {
    int16_t cury, curx;     /* cursor, window-relative */
    int16_t maxy, maxx;     /* number of lines and columns */
    int16_t begy, begx;     /* screen position of the top-left cell */
    uint16_t flags;         /* WIN_* bits */
    uint16_t attrs;         /* attribute byte in the high byte; low byte 0 */
    int16_t tabsize;        /* distance between tab stops (8) */
    uint8_t do_clear;       /* clear and repaint the screen at next update */
    uint8_t leave_cursor;   /* refreshing leaves the screen cursor alone */
    uint8_t scroll_ok;      /* output past the bottom scrolls */
    uint8_t no_delay;       /* key reads do not wait */
    uint8_t use_keypad;     /* translate function and cursor keys */
    CELL **line;            /* maxy row pointers, maxx cells each */
    int16_t *first_changed; /* per line: first changed column, -1 if clean */
    int16_t *last_changed;  /* per line: last changed column */
    int16_t region_top;     /* scrolling region: first line (0) */
    int16_t region_bottom;  /* scrolling region: last line (maxy - 1) */
    uint8_t border[8];      /* box character overrides, 0 = none: left,
                               right, top, bottom, top-left, top-right,
                               bottom-left, bottom-right */
    int32_t delay;          /* key reads wait at most this many ms; -1:
                               until a key comes; 0 with no_delay set */
} WINDOW;

#define OK 1
#define ERR 0

/* WINDOW.flags */
#define WIN_SUBWINDOW 0x01   /* rows belong to the parent window */
#define WIN_LAST_LINE 0x02   /* last line is the screen's last line */
#define WIN_FULL_SCREEN 0x04 /* the window is the whole screen */
#define WIN_LOWER_RIGHT 0x08 /* reaches the screen's bottom-right corner */

/*
 * Attribute codes: foreground colour in bits 8-10, background in bits 11-13,
 * one mode in bits 14-15.  A code is mode + background * 0x0800 +
 * foreground * 0x0100; the code 0 is the normal rendition.
 */
#define A_NORMAL 0x0000
#define A_BOLD 0x4000
#define A_BLINK 0x8000
#define A_REVERSE 0xC000
#define A_STANDOUT A_REVERSE

/* PC colour numbers, and the fields of an attribute code that hold them:
 * A_FG(PC_RED) | A_BG(PC_BLUE) is red on blue. */
#define PC_BLACK 0
#define PC_BLUE 1
#define PC_GREEN 2
#define PC_CYAN 3
#define PC_RED 4
#define PC_MAGENTA 5
#define PC_BROWN 6     /* yellow with A_BOLD */
#define PC_LIGHTGREY 7 /* white with A_BOLD */
#define A_FG(c) ((uint16_t)(((c)&7) << 8))
#define A_BG(c) ((uint16_t)(((c)&7) << 11))

/* Key codes of keys without a character code. */
#define KEY_DOWN 258
#define KEY_UP 259
#define KEY_LEFT 260
#define KEY_RIGHT 261
#define KEY_HOME 262
#define KEY_F0 264
#define KEY_F(n) (KEY_F0 + (n))
#define KEY_DC 330
#define KEY_IC 331
#define KEY_NPAGE 338
#define KEY_PPAGE 339
#define KEY_LL 347
#define KEY_END KEY_LL /* the End key, by its usual name */
#define KEY_RESIZE 410 /* the display changed size; see resizeterm */

/* Screen size and the standard windows. */
extern int16_t LINES;
extern int16_t COLS;
extern WINDOW *stdscr;
extern WINDOW *curscr;

/* Start and stop. */
int initscr(void);
int endwin(void);
void hidecursor(void);
void showcursor(void);

/* Windows. */
WINDOW *newwin(int16_t lines, int16_t cols, int16_t begy, int16_t begx);
WINDOW *subwin(WINDOW *orig, int16_t lines, int16_t cols, int16_t begy, int16_t begx);
int delwin(WINDOW *win);

/* Refresh. */
int wnoutrefresh(WINDOW *win);
int wrefresh(WINDOW *win);
int refresh(void);
int doupdate(void);

/* Output and cursor movement. */
int waddch(WINDOW *win, int16_t ch);
int addch(int16_t ch);
int mvwaddch(WINDOW *win, int16_t y, int16_t x, int16_t ch);
int mvaddch(int16_t y, int16_t x, int16_t ch);
int waddchraw(WINDOW *win, int16_t ch);
int addchraw(int16_t ch);
int mvwaddchraw(WINDOW *win, int16_t y, int16_t x, int16_t ch);
int mvaddchraw(int16_t y, int16_t x, int16_t ch);
int waddstr(WINDOW *win, const char *str);
int addstr(const char *str);
int mvwaddstr(WINDOW *win, int16_t y, int16_t x, const char *str);
int mvaddstr(int16_t y, int16_t x, const char *str);
int wmove(WINDOW *win, int16_t y, int16_t x);
int move(int16_t y, int16_t x);
void mvwputcell(WINDOW *win, int16_t y, int16_t x, CELL cell);

/*
 * Formatted output: the text that vsnprintf would make of the format and
 * arguments (conversions d i u x X o c s p % and, on hosts, f F e E g G;
 * flags - + space # 0; width and precision, also *; lengths hh h l ll z j t),
 * written as waddstr writes it.  ERR, with the text before it written, at
 * the first character that cannot be written; no result is too long.  On
 * MS-DOS the floating-point conversions are left out: such a directive is
 * written as it stands and its argument skipped.
 */
#if defined(__GNUC__)
#define TARNQUILL_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define TARNQUILL_PRINTF(f, a)
#endif
int wprintw(WINDOW *win, const char *format, ...) TARNQUILL_PRINTF(2, 3);
int printw(const char *format, ...) TARNQUILL_PRINTF(1, 2);
int mvwprintw(WINDOW *win, int16_t y, int16_t x, const char *format, ...) TARNQUILL_PRINTF(4, 5);
int mvprintw(int16_t y, int16_t x, const char *format, ...) TARNQUILL_PRINTF(3, 4);
int vw_printw(WINDOW *win, const char *format, va_list args) TARNQUILL_PRINTF(2, 0);
int vwprintw(WINDOW *win, const char *format, va_list args) TARNQUILL_PRINTF(2, 0);

/* Attributes. */
int wattrset(WINDOW *win, uint16_t attr);
int wattron(WINDOW *win, uint16_t attr);
int wattroff(WINDOW *win, uint16_t attr);
int wstandout(WINDOW *win);
int wstandend(WINDOW *win);
int attrset(uint16_t attr);
int attron(uint16_t attr);
int attroff(uint16_t attr);
int standout(void);
int standend(void);

/* Erasing, scrolling and boxes. */
int werase(WINDOW *win);
int erase(void);
int scroll(WINDOW *win);
int wboxrect(WINDOW *win, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t vert,
             int16_t horz);
int box(WINDOW *win, int16_t vert, int16_t horz);

/* Window options: each stores the low byte of flag and returns it. */
uint8_t clearok(WINDOW *win, int16_t flag);
uint8_t leaveok(WINDOW *win, int16_t flag);
uint8_t scrollok(WINDOW *win, int16_t flag);
uint8_t nodelay(WINDOW *win, int16_t flag);
uint8_t keypad(WINDOW *win, int16_t flag);

/* Keyboard input. */
int wgetch(WINDOW *win);
int getch(void);
int mvwgetch(WINDOW *win, int16_t y, int16_t x);
int mvgetch(int16_t y, int16_t x);
int ungetch(int16_t ch);
int flushinp(void);

/*
 * Input modes.  Line mode (the default) hands keys out once a whole line is
 * typed; cbreak hands out each key; raw reads the BIOS keyboard, without
 * the newline translation or the break key.  echo shows typed characters
 * in the window read through; nl makes Enter read as '\n' (and a '\n'
 * written return to column 0).  Each returns OK, or ERR before initscr (or
 * after endwin), when it changes nothing.  Keys of a line typed in line mode
 * and not yet handed out are handed out first in any mode.
 */
int cbreak(void);
int nocbreak(void);
int echo(void);
int noecho(void);
int raw(void);
int noraw(void);
int nl(void);
int nonl(void);

/*
 * Timed waits.  wtimeout(win, ms): key reads through win wait for a key
 * (ms < 0, the default), take only a key already waiting (0, the same as
 * nodelay on), or wait at most ms milliseconds and then return -1.  nodelay
 * sets the same: on is a timeout of 0, off waits for a key.  timeout() is
 * wtimeout on stdscr.  napms(ms) sleeps; keys typed meanwhile stay waiting.
 */
void wtimeout(WINDOW *win, int ms);
void timeout(int ms);
int napms(int ms);

/*
 * The screen's size.  initscr takes LINES from the display (io_rows) and
 * COLS from its mode (io_columns) unless the program stored them first.
 * When the display changes size, the next wgetch on a window with the
 * keypad on returns KEY_RESIZE, once, and by then LINES and COLS are the
 * new size: the library has called resizeterm.  resizeterm(lines, cols)
 * makes stdscr and the library's screen images that size (1 to 255 each),
 * keeping what fits, and has the next refresh repaint the whole screen; the
 * program's own windows are its own to move or make anew (sub-windows of
 * stdscr included: their cells went with the old size).  ERR, with nothing
 * changed, for a size out of range, before initscr, or when memory runs out.
 */
int resizeterm(int lines, int cols);

/*
 * Line input with editing: reads keys until Enter into buf, at most n
 * characters and always NUL-terminated (buf needs n + 1 bytes).  Backspace
 * erases the last character, Ctrl-U all of them; a character beyond n is
 * refused with the bell; function and cursor keys are ignored.  Characters
 * are echoed at the window's cursor when echo is on; Enter is neither
 * stored nor echoed.  Works in every mode and leaves the modes as it found
 * them.  OK when Enter ends the line; ERR for a NULL window or buffer, a
 * move outside the window, or when a no-delay or timed window's time runs
 * out (buf then holds what was typed).  wgetstr and the forms without n
 * read at most 255 characters (buf needs 256 bytes); n < 0 means the same.
 */
int wgetnstr(WINDOW *win, char *buf, int n);
int wgetstr(WINDOW *win, char *buf);
int mvwgetnstr(WINDOW *win, int16_t y, int16_t x, char *buf, int n);
int mvwgetstr(WINDOW *win, int16_t y, int16_t x, char *buf);
int getnstr(char *buf, int n);
int getstr(char *buf);
int mvgetnstr(int16_t y, int16_t x, char *buf, int n);
int mvgetstr(int16_t y, int16_t x, char *buf);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_CURSES_H */
