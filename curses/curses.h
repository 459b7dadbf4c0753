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
 *
 * That is the library's own interface, the default.  A program that defines
 * TARNQUILL_XOPEN before it includes this header gets the X/Open curses
 * interface instead (xopen.h: OK 0, ERR -1, chtype, colour pairs), over the
 * same windows and the same screen.
 */
#ifndef TARNQUILL_CURSES_H
#define TARNQUILL_CURSES_H

#include <stdarg.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t CELL;
/* An attribute code: what wattrset, wattron and wattroff take, A_FG(c) | A_BG(c) | mode
 * (below).  It is not the PC attribute byte that the high byte of a CELL holds (and
 * WINDOW.attrs): the library turns the one into the other. */
typedef uint16_t ATTR;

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
    uint8_t lines_changed;  /* some line may have a change range: set when a
                               line gets one, cleared by wnoutrefresh */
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
    /* The X/Open profile's own state of the window (curses/xopen.h).  0 at
       creation; the default profile neither reads nor changes it. */
    uint32_t xo_attrs; /* current attributes and colour pair (attr_t) */
    uint32_t xo_bkgd;  /* background character and rendition (chtype) */
    uint32_t xo_key;   /* rendition of the character last written ... */
    uint16_t xo_byte;  /* ... and its attribute byte (high byte) */
    uint8_t xo_flags;  /* the profile's window options */
    uint8_t xo_spare;
    struct WINDOW *xo_next; /* the profile's list of its windows */
    /* Derived windows and pads (derwin, subpad, syncok, pnoutrefresh): */
    struct WINDOW *parent; /* the window whose cells these are (subwin,
                              derwin, subpad), else NULL */
    int16_t pary, parx;    /* with a parent: the parent's cell that is
                              this window's top-left cell */
    int16_t children;      /* windows derived from this one, not deleted */
    uint8_t sync_ok;       /* syncok: each change is marked in every
                              ancestor too */
    uint8_t pad_shown;     /* a pad shown by pnoutrefresh: the pad's cell
                              pad_y, pad_x was shown at screen row pad_top,
                              column pad_left, and the pad down to row
                              pad_bottom and column pad_right */
    int16_t pad_y, pad_x, pad_top, pad_left, pad_bottom, pad_right;
    /* With lines_changed set, every line that has a change range lies in
       lines_top .. lines_bottom (in what was padding of the record on 64-bit
       systems), so that a refresh visits those lines and no other. */
    int16_t lines_top, lines_bottom;
} WINDOW;

/* WINDOW.flags */
#define WIN_SUBWINDOW 0x01   /* rows belong to the parent window */
#define WIN_LAST_LINE 0x02   /* last line is the screen's last line */
#define WIN_FULL_SCREEN 0x04 /* the window is the whole screen */
#define WIN_LOWER_RIGHT 0x08 /* reaches the screen's bottom-right corner */
#define WIN_PAD 0x10         /* a pad: shown by pnoutrefresh, not wnoutrefresh */

/* The mouse's events (mousemask and getmouse, below). */
typedef uint32_t mmask_t;

typedef struct MEVENT {
    short id;       /* the device: always 0 */
    int x, y, z;    /* the screen cell: column, row; z is 0 */
    mmask_t bstate; /* the event's bit, and the modifiers held */
} MEVENT;

#define BUTTON1_RELEASED ((mmask_t)1 << 0)
#define BUTTON1_PRESSED ((mmask_t)1 << 1)
#define BUTTON1_CLICKED ((mmask_t)1 << 2)
#define BUTTON1_DOUBLE_CLICKED ((mmask_t)1 << 3)
#define BUTTON1_TRIPLE_CLICKED ((mmask_t)1 << 4)
#define BUTTON2_RELEASED ((mmask_t)1 << 5)
#define BUTTON2_PRESSED ((mmask_t)1 << 6)
#define BUTTON2_CLICKED ((mmask_t)1 << 7)
#define BUTTON2_DOUBLE_CLICKED ((mmask_t)1 << 8)
#define BUTTON2_TRIPLE_CLICKED ((mmask_t)1 << 9)
#define BUTTON3_RELEASED ((mmask_t)1 << 10)
#define BUTTON3_PRESSED ((mmask_t)1 << 11)
#define BUTTON3_CLICKED ((mmask_t)1 << 12)
#define BUTTON3_DOUBLE_CLICKED ((mmask_t)1 << 13)
#define BUTTON3_TRIPLE_CLICKED ((mmask_t)1 << 14)
#define BUTTON4_RELEASED ((mmask_t)1 << 15) /* buttons 4 and 5 are the wheel: */
#define BUTTON4_PRESSED ((mmask_t)1 << 16)  /* only their presses come */
#define BUTTON4_CLICKED ((mmask_t)1 << 17)
#define BUTTON4_DOUBLE_CLICKED ((mmask_t)1 << 18)
#define BUTTON4_TRIPLE_CLICKED ((mmask_t)1 << 19)
#define BUTTON5_RELEASED ((mmask_t)1 << 20)
#define BUTTON5_PRESSED ((mmask_t)1 << 21)
#define BUTTON5_CLICKED ((mmask_t)1 << 22)
#define BUTTON5_DOUBLE_CLICKED ((mmask_t)1 << 23)
#define BUTTON5_TRIPLE_CLICKED ((mmask_t)1 << 24)
#define BUTTON_CTRL ((mmask_t)1 << 25)
#define BUTTON_SHIFT ((mmask_t)1 << 26)
#define BUTTON_ALT ((mmask_t)1 << 27)
#define REPORT_MOUSE_POSITION ((mmask_t)1 << 28)
#define ALL_MOUSE_EVENTS (REPORT_MOUSE_POSITION - 1) /* every button event, modifiers */

/* The standard windows (the screen's size, LINES and COLS, is each profile's). */
extern WINDOW *stdscr;
extern WINDOW *curscr;

#ifdef __cplusplus
}
#endif

/*
 * The X/Open profile: a program that defines TARNQUILL_XOPEN before it
 * includes <curses.h> gets the X/Open curses interface (xopen.h) in place
 * of everything below.
 */
#ifdef TARNQUILL_XOPEN
#include "xopen.h"
#else

#ifdef __cplusplus
extern "C" {
#endif

#define OK 1
#define ERR 0

/* The screen's size. */
extern int16_t LINES;
extern int16_t COLS;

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
#define A_FG(c) ((ATTR)(((c)&7) << 8))
#define A_BG(c) ((ATTR)(((c)&7) << 11))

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
#define KEY_MOUSE 409  /* a mouse event waits for getmouse; see mousemask */
#define KEY_RESIZE 410 /* the display changed size; see resizeterm */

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

/*
 * UTF-8 text.  use_utf8(1) has the string operations take and give text in
 * UTF-8 for the rest of the program (before initscr too): waddstr, waddnstr,
 * wprintw and their forms write each character into one cell, as its code
 * page 437 glyph, or the glyph that reads most like it (a for ā, " for “, ┌
 * for ╭), or the replacement glyph ■; each byte of a malformed sequence is a
 * ■ of its own.  ASCII control characters act as waddch has them; combining
 * marks take no cell (the letter before one takes its accented glyph when the
 * code page has it, so e and U+0301 make é).  waddnstr's n counts bytes; a
 * sequence that n or the string's end cuts off is malformed.  wgetnstr and its
 * forms hand out the line in UTF-8, n counting the bytes of buf that the
 * characters may take (buf needs n + 1 bytes; a character that does not fit
 * whole rings the bell).  use_utf8(0) turns it off: every byte is a code page
 * 437 character again, as it is by default.  on < 0 only asks.  Returns the
 * setting before the call: 1 on, 0 off.
 */
int use_utf8(int on);

/* Attributes. */
int wattrset(WINDOW *win, ATTR attr);
int wattron(WINDOW *win, ATTR attr);
int wattroff(WINDOW *win, ATTR attr);
int wstandout(WINDOW *win);
int wstandend(WINDOW *win);
int attrset(ATTR attr);
int attron(ATTR attr);
int attroff(ATTR attr);
int standout(void);
int standend(void);

/* Erasing, scrolling and boxes. */
int werase(WINDOW *win);
int erase(void);
int scroll(WINDOW *win);
int wboxrect(WINDOW *win, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t vert,
             int16_t horz);
int box(WINDOW *win, int16_t vert, int16_t horz);

/*
 * Line-drawing characters of code page 437, for waddch, whline, wvline and
 * wborder (plain character codes here, not cells).
 */
#define ACS_VLINE 0xB3      /* │ */
#define ACS_HLINE 0xC4      /* ─ */
#define ACS_ULCORNER 0xDA   /* ┌ */
#define ACS_URCORNER 0xBF   /* ┐ */
#define ACS_LLCORNER 0xC0   /* └ */
#define ACS_LRCORNER 0xD9   /* ┘ */
#define ACS_LTEE 0xC3       /* ├ */
#define ACS_RTEE 0xB4       /* ┤ */
#define ACS_TTEE 0xC2       /* ┬ */
#define ACS_BTEE 0xC1       /* ┴ */
#define ACS_PLUS 0xC5       /* ┼ */
#define ACS_D_VLINE 0xBA    /* ║ double lines */
#define ACS_D_HLINE 0xCD    /* ═ */
#define ACS_D_ULCORNER 0xC9 /* ╔ */
#define ACS_D_URCORNER 0xBB /* ╗ */
#define ACS_D_LLCORNER 0xC8 /* ╚ */
#define ACS_D_LRCORNER 0xBC /* ╝ */
#define ACS_D_LTEE 0xCC     /* ╠ */
#define ACS_D_RTEE 0xB9     /* ╣ */
#define ACS_D_TTEE 0xCB     /* ╦ */
#define ACS_D_BTEE 0xCA     /* ╩ */
#define ACS_D_PLUS 0xCE     /* ╬ */
#define ACS_BLOCK 0xDB      /* █ */
#define ACS_CKBOARD 0xB2    /* ▓ */
#define ACS_BOARD 0xB1      /* ▒ */
#define ACS_DIAMOND 0x04    /* ♦ */
#define ACS_BULLET 0xF9     /* ∙ */
#define ACS_DEGREE 0xF8     /* ° */
#define ACS_PLMINUS 0xF1    /* ± */
#define ACS_LEQUAL 0xF3     /* ≤ */
#define ACS_GEQUAL 0xF2     /* ≥ */
#define ACS_PI 0xE3         /* π */
#define ACS_STERLING 0x9C   /* £ */
#define ACS_LARROW 0x1B     /* ← */
#define ACS_RARROW 0x1A     /* → */
#define ACS_UARROW 0x18     /* ↑ */
#define ACS_DARROW 0x19     /* ↓ */

/*
 * Lines and frames.  whline (wvline) draws n copies of ch from the cursor
 * to the right (downwards), stopping at the window's edge; the cursor stays.
 * wborder frames the whole window with the eight characters given (left,
 * right, top and bottom sides, then the top-left, top-right, bottom-left
 * and bottom-right corners); a 0 stands for the single line-drawing
 * character of that place (ACS_VLINE, ACS_HLINE, ACS_ULCORNER ...), and the
 * window's border bytes play no part.  ch 0 in whline and wvline is
 * ACS_HLINE and ACS_VLINE.  box keeps its own rule: it draws the codes it
 * is given, so box(win, 0, 0) draws code 0 (shown as a blank); the single
 * frame is wborder(win, 0, 0, 0, 0, 0, 0, 0, 0) or box(win, ACS_VLINE,
 * ACS_HLINE).  Each cell takes the window's attribute byte.  ERR for a
 * window of fewer than 2 lines or 2 columns (wborder), or a cursor outside
 * the window.
 */
int whline(WINDOW *win, int16_t ch, int n);
int wvline(WINDOW *win, int16_t ch, int n);
int hline(int16_t ch, int n);
int vline(int16_t ch, int n);
int mvwhline(WINDOW *win, int16_t y, int16_t x, int16_t ch, int n);
int mvwvline(WINDOW *win, int16_t y, int16_t x, int16_t ch, int n);
int mvhline(int16_t y, int16_t x, int16_t ch, int n);
int mvvline(int16_t y, int16_t x, int16_t ch, int n);
int wborder(WINDOW *win, int16_t ls, int16_t rs, int16_t ts, int16_t bs, int16_t tl, int16_t tr,
            int16_t bl, int16_t br);
int border(int16_t ls, int16_t rs, int16_t ts, int16_t bs, int16_t tl, int16_t tr, int16_t bl,
           int16_t br);

/*
 * Strings of limited length, and cells with their attributes.  waddnstr
 * writes at most n characters of str as waddstr does (n < 0: all of it).
 * waddchnstr stores at most n cells of chstr (n < 0: up to a cell of 0) at
 * the cursor, each with its own attribute byte, without translating
 * anything; it stops at the end of the line and leaves the cursor where it
 * was.
 */
int waddnstr(WINDOW *win, const char *str, int n);
int addnstr(const char *str, int n);
int mvwaddnstr(WINDOW *win, int16_t y, int16_t x, const char *str, int n);
int mvaddnstr(int16_t y, int16_t x, const char *str, int n);
int waddchnstr(WINDOW *win, const CELL *chstr, int n);
int waddchstr(WINDOW *win, const CELL *chstr);
int addchnstr(const CELL *chstr, int n);
int addchstr(const CELL *chstr);
int mvwaddchnstr(WINDOW *win, int16_t y, int16_t x, const CELL *chstr, int n);
int mvwaddchstr(WINDOW *win, int16_t y, int16_t x, const CELL *chstr);
int mvaddchnstr(int16_t y, int16_t x, const CELL *chstr, int n);
int mvaddchstr(int16_t y, int16_t x, const CELL *chstr);

/*
 * Clearing, inserting and deleting.  Blanks are spaces in the window's
 * attribute byte; the cursor stays, except that wclear homes it as werase
 * does.  wclrtoeol blanks from the cursor to the end of its line, wclrtobot
 * to the end of the window; wclear is werase and a repaint of the whole
 * screen at the next refresh (clearok).  winsch puts a character (stored as
 * it is, no control character translated) at the cursor and moves the rest
 * of the line right, losing its last cell; wdelch takes the cursor's cell
 * out and moves the rest left.  winsdelln(n) inserts n blank lines at the
 * cursor's line, moving it and those below down to the window's bottom
 * (n < 0 deletes -n lines there, moving those below up); winsertln and
 * wdeleteln do one line.
 */
int wclrtoeol(WINDOW *win);
int clrtoeol(void);
int wclrtobot(WINDOW *win);
int clrtobot(void);
int wclear(WINDOW *win);
int clear(void);
int winsch(WINDOW *win, int16_t ch);
int insch(int16_t ch);
int mvwinsch(WINDOW *win, int16_t y, int16_t x, int16_t ch);
int mvinsch(int16_t y, int16_t x, int16_t ch);
int wdelch(WINDOW *win);
int delch(void);
int mvwdelch(WINDOW *win, int16_t y, int16_t x);
int mvdelch(int16_t y, int16_t x);
int winsdelln(WINDOW *win, int n);
int insdelln(int n);
int winsertln(WINDOW *win);
int insertln(void);
int wdeleteln(WINDOW *win);
int deleteln(void);

/*
 * Scrolling.  wscrl(n) moves the scrolling region's lines up n lines (down
 * for n < 0), blank lines coming in; the cursor stays; ERR unless scrollok
 * is on.  wsetscrreg(top, bottom) makes lines top .. bottom the scrolling
 * region (output past bottom scrolls them; the lines outside stay put): ERR
 * with nothing changed unless 0 <= top <= bottom < maxy.
 */
int wscrl(WINDOW *win, int n);
int scrl(int n);
int wsetscrreg(WINDOW *win, int16_t top, int16_t bottom);
int setscrreg(int16_t top, int16_t bottom);

/*
 * Reading a window.  winch gives the cell at the cursor, attribute byte
 * included (0 to 65535), or -1 without a window or when the move of the mv
 * forms fails.  The get* functions give the cursor, the screen position and
 * the size, or -1 without a window; getyx, getbegyx and getmaxyx store two
 * of them in variables.
 */
int winch(WINDOW *win);
int inch(void);
int mvwinch(WINDOW *win, int16_t y, int16_t x);
int mvinch(int16_t y, int16_t x);
int getcury(const WINDOW *win);
int getcurx(const WINDOW *win);
int getbegy(const WINDOW *win);
int getbegx(const WINDOW *win);
int getmaxy(const WINDOW *win);
int getmaxx(const WINDOW *win);
#define getyx(win, y, x) ((y) = getcury(win), (x) = getcurx(win))
#define getbegyx(win, y, x) ((y) = getbegy(win), (x) = getbegx(win))
#define getmaxyx(win, y, x) ((y) = getmaxy(win), (x) = getmaxx(win))

/*
 * Touching.  touchwin (touchline for count lines from start) marks lines
 * changed, so that the next refresh copies them to the screen image
 * whatever it believes; untouchwin marks every line unchanged;
 * is_wintouched and is_linetouched say 1 for a changed window or line, else
 * 0.  redrawwin (wredrawln for num lines from beg) goes further: the next
 * refresh writes the window's lines of the screen (whole screen lines) to
 * the display even where the library believes the display shows them
 * already, so a display damaged from outside is repaired.
 */
int touchwin(WINDOW *win);
int touchline(WINDOW *win, int start, int count);
int untouchwin(WINDOW *win);
int is_wintouched(const WINDOW *win);
int is_linetouched(const WINDOW *win, int line);
int redrawwin(WINDOW *win);
int wredrawln(WINDOW *win, int beg, int num);

/*
 * mvwin moves a window's top-left cell to screen row y, column x; the next
 * refresh copies it whole to its new place (the old place keeps what it
 * showed until something else is refreshed there).  ERR, with nothing
 * changed, when the window would not lie wholly on the screen, before
 * initscr, and for a sub-window, whose cells are its parent's at its place
 * (make a new sub-window there instead).  Moving a parent leaves its
 * sub-windows where they were on the screen.
 */
int mvwin(WINDOW *win, int16_t y, int16_t x);

/* The bell, as the PC's BIOS rings it.  ERR before initscr. */
int beep(void);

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
 * the newline translation (and on MS-DOS without the break key: Ctrl-C
 * reads as 3; a terminal, a Windows console and the web page keep Ctrl-C
 * as the break in every mode).  echo shows typed characters in the window
 * read through; nl makes Enter read as '\n' (and a '\n' written return to
 * column 0).  Each returns OK, or ERR before initscr (or after endwin),
 * when it changes nothing.  Keys of a line typed in line mode and not yet
 * handed out are handed out first in any mode.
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
 * The mouse.  mousemask(newmask, oldmask) asks for the events whose bits
 * newmask holds (oldmask, when not NULL, gets the mask that was in force)
 * and returns the mask now in force: newmask without the bits no event can
 * have, or 0 when the display has no mouse, before initscr and after
 * endwin, when it changes nothing.  While a mask with events is in force
 * the display reports the mouse, except while endwin has given the display
 * back: the mask stays, and reporting comes back with a new initscr.
 * mousemask(0, NULL) ends it.  Programs that never call mousemask see no
 * change at all.
 *
 * Each event the mask asks for makes wgetch on a window with the keypad on
 * return KEY_MOUSE, and getmouse then hands the event out, oldest first:
 * the screen cell in x (column) and y (row), 0-based, and one event bit in
 * bstate, with the modifier bits of the mask that were held.  Events the
 * mask does not ask for are dropped whole, and so are all events read
 * through a window with the keypad off.  The library keeps the 8 latest
 * events that getmouse has not taken.  ungetmouse pushes an event back: it
 * comes next from getmouse, after a KEY_MOUSE that wgetch returns next.
 *
 * Buttons 1 to 3 are the left, middle and right buttons; the wheel turned up
 * is BUTTON4_PRESSED, turned down BUTTON5_PRESSED.  A release that comes at
 * most mouseinterval milliseconds after the press of the same button, at the
 * same cell, is a click (BUTTONn_CLICKED in place of BUTTONn_RELEASED);
 * the second and third such click in a row, each press coming at most that
 * long after the last click at the same cell, are BUTTONn_DOUBLE_CLICKED and
 * BUTTONn_TRIPLE_CLICKED.  When the mask lacks that kind of click, the next
 * lower one it asks for is reported; when it asks for none, the release.
 * No event waits for another: a press is reported when it comes.
 * REPORT_MOUSE_POSITION is motion to another cell while a button is held.
 * mouseinterval(ms) sets the time and returns the one before (166 at
 * first); 0 makes no clicks, ms < 0 only asks.
 */

mmask_t mousemask(mmask_t newmask, mmask_t *oldmask);
int getmouse(MEVENT *event);         /* OK, or ERR when none waits (or event is NULL) */
int ungetmouse(const MEVENT *event); /* ERR when 8 wait, or the push-back stack is full */
int mouseinterval(int ms);

/*
 * Windows and screen positions.  wenclose(win, y, x): 1 when the screen
 * cell (y, x) is one of the window's, else 0.  wmouse_trafo(win, &y, &x,
 * to_screen) turns a screen position into one relative to the window
 * (to_screen 0) or back (to_screen nonzero), and returns 1; when the
 * position is not within the window it changes nothing and returns 0.
 * mouse_trafo does it for stdscr.
 */
int wenclose(const WINDOW *win, int y, int x);
int wmouse_trafo(const WINDOW *win, int *y, int *x, int to_screen);
int mouse_trafo(int *y, int *x, int to_screen);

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

/*
 * Derived windows.  derwin is subwin with the place given in the parent's
 * own positions: the parent's cell (pary, parx) becomes the new window's
 * (0, 0), and 0 lines or columns reach to the parent's edge.  subwin and
 * derwin link the window to its parent (parent, pary, parx, and the
 * parent's count of children); a parent is not deleted or resized while it
 * has children (ERR).  mvderwin shows another part of the parent through
 * the window, which keeps its place on the screen: its cells become the
 * parent's from (pary, parx) on, and it is marked changed; ERR, nothing
 * changed, without a parent, when the part would leave the parent, or when
 * the window has children of its own.  getpary and getparx give the place
 * in the parent, -1 without a window or a parent.  dupwin makes a window of
 * its own with the same cells, place, cursor, rendition and options (a pad
 * for a pad), all of it to be refreshed.  wresize gives the window lines x
 * cols cells (1 or more each), keeping those that fit and blanking the new
 * ones in its attribute byte; the cursor moves in when it falls outside, a
 * scrolling region that no longer fits (or was the whole window) becomes
 * the whole window, and the window is marked changed.  A sub-window is
 * resized within its parent.  ERR, nothing changed, for a size out of
 * range, a window with children, stdscr and curscr (resizeterm resizes
 * the screen), or when memory runs out.
 */
WINDOW *derwin(WINDOW *orig, int16_t lines, int16_t cols, int16_t pary, int16_t parx);
int mvderwin(WINDOW *win, int16_t pary, int16_t parx);
int getpary(const WINDOW *win);
int getparx(const WINDOW *win);
#define getparyx(win, y, x) ((y) = getpary(win), (x) = getparx(win))
WINDOW *dupwin(WINDOW *win);
int wresize(WINDOW *win, int16_t lines, int16_t cols);

/*
 * Change marks across derived windows.  A change made through a derived
 * window is marked in that window's change ranges only, so a refresh of its
 * parent does not copy it.  wsyncup marks every change of the window in all
 * its ancestors too, and syncok(win, flag) (the low byte of flag; OK, or
 * ERR without a window) makes each later change of the window do so as it
 * is made.  wsyncdown marks in the window what is marked in any of its
 * ancestors over its cells.  wcursyncup gives every ancestor the window's
 * cursor, at its place there.  A part outside an ancestor that resizeterm
 * made smaller is left out there and above.
 */
int syncok(WINDOW *win, int16_t flag);
void wsyncup(WINDOW *win);
void wsyncdown(WINDOW *win);
void wcursyncup(WINDOW *win);

/*
 * Pads: windows of any size (1 or more lines and columns) not tied to the
 * screen, shown a rectangle at a time.  wnoutrefresh, wrefresh and mvwin
 * refuse a pad.  subpad is derwin on a pad, its place given in the pad.
 * pnoutrefresh(pad, pminrow, pmincol, sminrow, smincol, smaxrow, smaxcol)
 * puts the pad's cells from (pminrow, pmincol) on into the screen image at
 * rows sminrow .. smaxrow, columns smincol .. smaxcol (negative minimums
 * count as 0), cut at the pad's bottom and right edges, and the pad's
 * cursor when it lies in what is shown (unless leaveok).  Shown again at the
 * same place, only changed cells are copied; shown elsewhere, all of them.
 * ERR, nothing done, for a window that is not a pad, an empty rectangle,
 * one that leaves the screen, an origin outside the pad, or no running
 * library.  prefresh is pnoutrefresh and doupdate.  pechochar is waddch and
 * a prefresh at the place the pad was last shown (waddch alone when it was
 * never shown).
 */
WINDOW *newpad(int16_t lines, int16_t cols);
WINDOW *subpad(WINDOW *orig, int16_t lines, int16_t cols, int16_t begy, int16_t begx);
int pnoutrefresh(WINDOW *pad, int16_t pminrow, int16_t pmincol, int16_t sminrow, int16_t smincol,
                 int16_t smaxrow, int16_t smaxcol);
int prefresh(WINDOW *pad, int16_t pminrow, int16_t pmincol, int16_t sminrow, int16_t smincol,
             int16_t smaxrow, int16_t smaxcol);
int pechochar(WINDOW *pad, int16_t ch);

/*
 * Copying cells between windows.  copywin copies the cells of src from
 * (sminrow, smincol) on into dst's rows dminrow .. dmaxrow, columns
 * dmincol .. dmaxcol, attribute bytes included; with overlay nonzero a cell
 * whose character is a space is not copied.  ERR, nothing copied, when a
 * rectangle does not lie within its window, or when the two windows share
 * cells and memory for the copy runs out.  overwrite (every cell) and
 * overlay (no spaces) copy where the two windows overlap on the screen, ERR
 * when they do not.  Only the cells that change are marked changed.
 */
int copywin(const WINDOW *src, WINDOW *dst, int16_t sminrow, int16_t smincol, int16_t dminrow,
            int16_t dmincol, int16_t dmaxrow, int16_t dmaxcol, int overlay);
int overlay(const WINDOW *src, WINDOW *dst);
int overwrite(const WINDOW *src, WINDOW *dst);

/*
 * Changing the rendition of cells already written.  wchgat gives n cells
 * from the cursor (to the end of the line for n < 0) the attribute byte
 * that wattrset(win, attr) would give, keeping their characters; the
 * cursor stays.  color must be 0 and opts NULL (the code holds the colours):
 * ERR otherwise, and with the cursor, or the move of the mv forms, outside
 * the window.
 */
int wchgat(WINDOW *win, int n, uint16_t attr, int16_t color, const void *opts);
int chgat(int n, uint16_t attr, int16_t color, const void *opts);
int mvwchgat(WINDOW *win, int16_t y, int16_t x, int n, uint16_t attr, int16_t color,
             const void *opts);
int mvchgat(int16_t y, int16_t x, int n, uint16_t attr, int16_t color, const void *opts);

/*
 * Inserting a string.  winsnstr puts at most n characters of str (all of it
 * for n < 1) at the cursor, stored as they are in the window's attribute
 * byte, and moves the rest of the line right; what passes the line's end is
 * lost.  The cursor stays.  ERR for no string, or a cursor (a move) outside
 * the window.
 */
int winsnstr(WINDOW *win, const char *str, int n);
int winsstr(WINDOW *win, const char *str);
int insnstr(const char *str, int n);
int insstr(const char *str);
int mvwinsnstr(WINDOW *win, int16_t y, int16_t x, const char *str, int n);
int mvwinsstr(WINDOW *win, int16_t y, int16_t x, const char *str);
int mvinsnstr(int16_t y, int16_t x, const char *str, int n);
int mvinsstr(int16_t y, int16_t x, const char *str);

/*
 * Reading a line back.  winchnstr stores at most n cells (to the end of the
 * line for n < 0) from the cursor into chstr, attribute bytes included, and
 * a 0 after them (chstr needs room for one more); winnstr stores their
 * characters and a NUL, code 0 as a space.  The cursor stays.  ERR for no
 * buffer, or a cursor (a move) outside the window.
 */
int winchnstr(WINDOW *win, CELL *chstr, int n);
int winchstr(WINDOW *win, CELL *chstr);
int inchnstr(CELL *chstr, int n);
int inchstr(CELL *chstr);
int mvwinchnstr(WINDOW *win, int16_t y, int16_t x, CELL *chstr, int n);
int mvwinchstr(WINDOW *win, int16_t y, int16_t x, CELL *chstr);
int mvinchnstr(int16_t y, int16_t x, CELL *chstr, int n);
int mvinchstr(int16_t y, int16_t x, CELL *chstr);
int winnstr(WINDOW *win, char *str, int n);
int winstr(WINDOW *win, char *str);
int innstr(char *str, int n);
int instr(char *str);
int mvwinnstr(WINDOW *win, int16_t y, int16_t x, char *str, int n);
int mvwinstr(WINDOW *win, int16_t y, int16_t x, char *str);
int mvinnstr(int16_t y, int16_t x, char *str, int n);
int mvinstr(int16_t y, int16_t x, char *str);

/*
 * wechochar is waddch and wrefresh (pechochar for a pad): a character
 * written and shown at once.  The result is waddch's ERR, else the
 * refresh's.
 */
int wechochar(WINDOW *win, int16_t ch);
int echochar(int16_t ch);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_XOPEN */

#endif /* TARNQUILL_CURSES_H */
