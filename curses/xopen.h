/*
 * xopen.h - the X/Open curses profile of Tarnquill.
 *
 * A program gets it by defining TARNQUILL_XOPEN before it includes
 * <curses.h> (pkg-config's tarnquill-xopen and CMake's tarnquill::xopen do
 * that); it is not included on its own.  The windows, the screen and the
 * ports are the library's own; what differs is the interface: results OK 0
 * and ERR -1, bool, characters as chtype with attributes and a colour pair,
 * X/Open's colour numbers and key codes.
 *
 * Entry points.  Where a function differs from the library's own function of
 * the same name, the header gives it the entry point tarnquill_xopen_NAME
 * (TQ_XOPEN(NAME) after its declaration), so that both profiles live in one
 * library and a program in either links the same archive; the names stay
 * real functions (no macros), so C++ code keeps its own clear(), move() and
 * refresh().  Functions without TQ_XOPEN are the library's own, which
 * already behave as X/Open has them.
 *
 * A chtype holds a code page 437 character in bits 0-7 (A_CHARTEXT), a
 * colour pair in bits 8-15 (A_COLOR) and the attributes above.  Written
 * into a window it becomes the library's 16-bit cell, the character and a
 * PC attribute byte; winch turns the byte back into the attributes and the
 * pair it was written with.
 */
#ifndef TARNQUILL_XOPEN_H
#define TARNQUILL_XOPEN_H

#ifndef TARNQUILL_CURSES_H
#error "include <curses.h> with TARNQUILL_XOPEN defined, not xopen.h itself"
#endif

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <wchar.h>

#if defined(__GNUC__) || defined(__clang__)
#define TQ_XOPEN_STR2(x) #x
#define TQ_XOPEN_STR(x) TQ_XOPEN_STR2(x)
#define TQ_XOPEN(name) __asm__(TQ_XOPEN_STR(__USER_LABEL_PREFIX__) "tarnquill_xopen_" #name)
#define TQ_XOPEN_PRINTF(f, a) __attribute__((format(printf, f, a)))
#define TQ_XOPEN_SCANF(f, a) __attribute__((format(scanf, f, a)))
#else
#error "the X/Open profile needs a compiler that names entry points (GCC or Clang)"
#endif

/* bool: the language's own in C++ and from C99 on; unsigned char in C89. */
#if !defined(__cplusplus)
#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L
#include <stdbool.h>
#elif !defined(bool)
typedef unsigned char bool;
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define _XOPEN_CURSES 1

#define OK 0
#define ERR (-1)
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef uint32_t chtype;
typedef uint32_t attr_t;
/* A screen of newterm (one per program: the library has one screen). */
typedef struct tarnquill_xopen_screen SCREEN;

/* Attributes and the parts of a chtype. */
#define A_NORMAL ((attr_t)0)
#define A_CHARTEXT ((attr_t)0x000000FF)
#define A_COLOR ((attr_t)0x0000FF00)
#define A_ATTRIBUTES ((attr_t)0xFFFFFF00)
#define A_STANDOUT ((attr_t)1 << 16)
#define A_UNDERLINE ((attr_t)1 << 17)
#define A_REVERSE ((attr_t)1 << 18)
#define A_BLINK ((attr_t)1 << 19)
#define A_DIM ((attr_t)1 << 20)
#define A_BOLD ((attr_t)1 << 21)
#define A_ALTCHARSET ((attr_t)1 << 22)
#define A_INVIS ((attr_t)1 << 23)
#define A_PROTECT ((attr_t)1 << 24)
#define WA_ATTRIBUTES A_ATTRIBUTES
#define WA_NORMAL A_NORMAL
#define WA_STANDOUT A_STANDOUT
#define WA_UNDERLINE A_UNDERLINE
#define WA_REVERSE A_REVERSE
#define WA_BLINK A_BLINK
#define WA_DIM A_DIM
#define WA_BOLD A_BOLD
#define WA_ALTCHARSET A_ALTCHARSET
#define WA_INVIS A_INVIS
#define WA_PROTECT A_PROTECT
/* Attributes the PC cannot show (kept, and read back by winch, but not shown). */
#define WA_HORIZONTAL ((attr_t)1 << 25)
#define WA_LEFT ((attr_t)1 << 26)
#define WA_LOW ((attr_t)1 << 27)
#define WA_RIGHT ((attr_t)1 << 28)
#define WA_TOP ((attr_t)1 << 29)
#define WA_VERTICAL ((attr_t)1 << 30)
#define A_ITALIC ((attr_t)1 << 31)
#define COLOR_PAIR(n) ((attr_t)(n) << 8 & A_COLOR)
#define PAIR_NUMBER(a) ((int)(((attr_t)(a)&A_COLOR) >> 8))

/* Colours in X/Open's numbering (8 + n is the bright form of n). */
#define COLOR_BLACK 0
#define COLOR_RED 1
#define COLOR_GREEN 2
#define COLOR_YELLOW 3
#define COLOR_BLUE 4
#define COLOR_MAGENTA 5
#define COLOR_CYAN 6
#define COLOR_WHITE 7

/* The screen's size, kept equal to the library's own (16-bit) LINES and COLS. */
extern int LINES TQ_XOPEN(LINES);
extern int COLS TQ_XOPEN(COLS);
extern int COLORS;      /* 16 after start_color, else 0 */
extern int COLOR_PAIRS; /* 256 after start_color, else 0 */
extern int ESCDELAY;    /* ms an Escape waits for the rest of a key's sequence */
extern int TABSIZE;     /* the distance between tab stops (8) */

/* Line-drawing characters: code page 437's own, plain characters. */
#define ACS_ULCORNER ((chtype)0xDA) /* ┌ */
#define ACS_LLCORNER ((chtype)0xC0) /* └ */
#define ACS_URCORNER ((chtype)0xBF) /* ┐ */
#define ACS_LRCORNER ((chtype)0xD9) /* ┘ */
#define ACS_RTEE ((chtype)0xB4)     /* ┤ */
#define ACS_LTEE ((chtype)0xC3)     /* ├ */
#define ACS_BTEE ((chtype)0xC1)     /* ┴ */
#define ACS_TTEE ((chtype)0xC2)     /* ┬ */
#define ACS_HLINE ((chtype)0xC4)    /* ─ */
#define ACS_VLINE ((chtype)0xB3)    /* │ */
#define ACS_PLUS ((chtype)0xC5)     /* ┼ */
#define ACS_S1 ((chtype)0xC4)       /* scan lines: the PC has one line */
#define ACS_S3 ((chtype)0xC4)
#define ACS_S7 ((chtype)0xC4)
#define ACS_S9 ((chtype)0x5F)       /* _ */
#define ACS_DIAMOND ((chtype)0x04)  /* ♦ */
#define ACS_CKBOARD ((chtype)0xB1)  /* ▒ */
#define ACS_DEGREE ((chtype)0xF8)   /* ° */
#define ACS_PLMINUS ((chtype)0xF1)  /* ± */
#define ACS_BULLET ((chtype)0xF9)   /* ∙ */
#define ACS_LARROW ((chtype)0x1B)   /* ← */
#define ACS_RARROW ((chtype)0x1A)   /* → */
#define ACS_DARROW ((chtype)0x19)   /* ↓ */
#define ACS_UARROW ((chtype)0x18)   /* ↑ */
#define ACS_BOARD ((chtype)0xB0)    /* ░ */
#define ACS_LANTERN ((chtype)0x0F)  /* ☼ */
#define ACS_BLOCK ((chtype)0xDB)    /* █ */
#define ACS_LEQUAL ((chtype)0xF3)   /* ≤ */
#define ACS_GEQUAL ((chtype)0xF2)   /* ≥ */
#define ACS_PI ((chtype)0xE3)       /* π */
#define ACS_STERLING ((chtype)0x9C) /* £ */
#define ACS_NEQUAL ((chtype)0x21)   /* ! (the code page has no not-equal sign) */
/* The lines by the sides they join (B blank, S single: right, bottom, left, top... as
   the names of other libraries have them). */
#define ACS_BSSB ACS_ULCORNER
#define ACS_SSBB ACS_LLCORNER
#define ACS_BBSS ACS_URCORNER
#define ACS_SBBS ACS_LRCORNER
#define ACS_SBSS ACS_RTEE
#define ACS_SSSB ACS_LTEE
#define ACS_SSBS ACS_BTEE
#define ACS_BSSS ACS_TTEE
#define ACS_BSBS ACS_HLINE
#define ACS_SBSB ACS_VLINE
#define ACS_SSSS ACS_PLUS

/* Key codes. */
#define KEY_CODE_YES 0400
#define KEY_MIN 0401
#define KEY_BREAK 0401
#define KEY_DOWN 0402
#define KEY_UP 0403
#define KEY_LEFT 0404
#define KEY_RIGHT 0405
#define KEY_HOME 0406
#define KEY_BACKSPACE 0407
#define KEY_F0 0410
#define KEY_F(n) (KEY_F0 + (n))
#define KEY_DL 0510
#define KEY_IL 0511
#define KEY_DC 0512
#define KEY_IC 0513
#define KEY_EIC 0514
#define KEY_CLEAR 0515
#define KEY_EOS 0516
#define KEY_EOL 0517
#define KEY_SF 0520
#define KEY_SR 0521
#define KEY_NPAGE 0522
#define KEY_PPAGE 0523
#define KEY_STAB 0524
#define KEY_CTAB 0525
#define KEY_CATAB 0526
#define KEY_ENTER 0527
#define KEY_SRESET 0530
#define KEY_RESET 0531
#define KEY_PRINT 0532
#define KEY_LL 0533
#define KEY_A1 0534
#define KEY_A3 0535
#define KEY_B2 0536
#define KEY_C1 0537
#define KEY_C3 0540
#define KEY_BTAB 0541
#define KEY_BEG 0542
#define KEY_CANCEL 0543
#define KEY_CLOSE 0544
#define KEY_COMMAND 0545
#define KEY_COPY 0546
#define KEY_CREATE 0547
#define KEY_END 0550
#define KEY_EXIT 0551
#define KEY_FIND 0552
#define KEY_HELP 0553
#define KEY_MARK 0554
#define KEY_MESSAGE 0555
#define KEY_MOVE 0556
#define KEY_NEXT 0557
#define KEY_OPEN 0560
#define KEY_OPTIONS 0561
#define KEY_PREVIOUS 0562
#define KEY_REDO 0563
#define KEY_REFERENCE 0564
#define KEY_REFRESH 0565
#define KEY_REPLACE 0566
#define KEY_RESTART 0567
#define KEY_RESUME 0570
#define KEY_SAVE 0571
#define KEY_SBEG 0572
#define KEY_SCANCEL 0573
#define KEY_SCOMMAND 0574
#define KEY_SCOPY 0575
#define KEY_SCREATE 0576
#define KEY_SDC 0577
#define KEY_SDL 0600
#define KEY_SELECT 0601
#define KEY_SEND 0602
#define KEY_SEOL 0603
#define KEY_SEXIT 0604
#define KEY_SFIND 0605
#define KEY_SHELP 0606
#define KEY_SHOME 0607
#define KEY_SIC 0610
#define KEY_SLEFT 0611
#define KEY_SMESSAGE 0612
#define KEY_SMOVE 0613
#define KEY_SNEXT 0614
#define KEY_SOPTIONS 0615
#define KEY_SPREVIOUS 0616
#define KEY_SPRINT 0617
#define KEY_SREDO 0620
#define KEY_SREPLACE 0621
#define KEY_SRIGHT 0622
#define KEY_SRSUME 0623
#define KEY_SSAVE 0624
#define KEY_SSUSPEND 0625
#define KEY_SUNDO 0626
#define KEY_SUSPEND 0627
#define KEY_UNDO 0630
#define KEY_MOUSE 0631
#define KEY_RESIZE 0632
#define KEY_EVENT 0633 /* never given: no port has events of its own */
#define KEY_MAX 0777

/*
 * Start and stop.  initscr returns stdscr.  newterm starts the library as
 * initscr does and returns the one screen (type and the files are
 * accepted; the port is the display); a second newterm while it runs
 * returns NULL.  set_term of that screen returns it, delscreen of it after
 * endwin releases it.
 */
WINDOW *initscr(void) TQ_XOPEN(initscr);
int endwin(void) TQ_XOPEN(endwin);
bool isendwin(void) TQ_XOPEN(isendwin);
SCREEN *newterm(const char *type, FILE *outfile, FILE *infile) TQ_XOPEN(newterm);
SCREEN *set_term(SCREEN *screen) TQ_XOPEN(set_term);
void delscreen(SCREEN *screen) TQ_XOPEN(delscreen);

/* Windows.  A window's attributes and background start as its parent's
   (subwin) or as A_NORMAL and a blank. */
WINDOW *newwin(int nlines, int ncols, int begin_y, int begin_x) TQ_XOPEN(newwin);
WINDOW *subwin(WINDOW *orig, int nlines, int ncols, int begin_y, int begin_x) TQ_XOPEN(subwin);
int delwin(WINDOW *win) TQ_XOPEN(delwin);
int mvwin(WINDOW *win, int y, int x) TQ_XOPEN(mvwin);

/*
 * Derived windows and pads, as the library has them: derwin places the
 * window in its parent's positions, a parent is not deleted while it has
 * children, dupwin copies a window (its attributes and background too),
 * wresize blanks new cells in the background.  A pad is refreshed with
 * prefresh or pnoutrefresh only; wgetch through a pad does not refresh it.
 * syncok marks each change in the ancestors as it is made.
 */
WINDOW *derwin(WINDOW *orig, int nlines, int ncols, int begin_y, int begin_x) TQ_XOPEN(derwin);
int mvderwin(WINDOW *win, int par_y, int par_x) TQ_XOPEN(mvderwin);
WINDOW *dupwin(WINDOW *win) TQ_XOPEN(dupwin);
int wresize(WINDOW *win, int lines, int columns) TQ_XOPEN(wresize);
#define getparyx(win, y, x) ((y) = getpary(win), (x) = getparx(win))
int getpary(const WINDOW *win);
int getparx(const WINDOW *win);
int syncok(WINDOW *win, bool bf) TQ_XOPEN(syncok);
void wsyncup(WINDOW *win);
void wsyncdown(WINDOW *win);
void wcursyncup(WINDOW *win);
WINDOW *newpad(int nlines, int ncols) TQ_XOPEN(newpad);
WINDOW *subpad(WINDOW *orig, int nlines, int ncols, int begin_y, int begin_x) TQ_XOPEN(subpad);
int prefresh(WINDOW *pad, int pminrow, int pmincol, int sminrow, int smincol, int smaxrow,
             int smaxcol) TQ_XOPEN(prefresh);
int pnoutrefresh(WINDOW *pad, int pminrow, int pmincol, int sminrow, int smincol, int smaxrow,
                 int smaxcol) TQ_XOPEN(pnoutrefresh);
int pechochar(WINDOW *pad, chtype ch) TQ_XOPEN(pechochar);
int echochar(const chtype ch) TQ_XOPEN(echochar);
int wechochar(WINDOW *win, const chtype ch) TQ_XOPEN(wechochar);

/* Refresh, touching and redrawing. */
int refresh(void) TQ_XOPEN(refresh);
int wrefresh(WINDOW *win) TQ_XOPEN(wrefresh);
int wnoutrefresh(WINDOW *win) TQ_XOPEN(wnoutrefresh);
int doupdate(void) TQ_XOPEN(doupdate);
int redrawwin(WINDOW *win) TQ_XOPEN(redrawwin);
int wredrawln(WINDOW *win, int beg_line, int num_lines) TQ_XOPEN(wredrawln);
int touchwin(WINDOW *win) TQ_XOPEN(touchwin);
int touchline(WINDOW *win, int start, int count) TQ_XOPEN(touchline);
int untouchwin(WINDOW *win) TQ_XOPEN(untouchwin);
int wtouchln(WINDOW *win, int y, int n, int changed) TQ_XOPEN(wtouchln);
bool is_linetouched(WINDOW *win, int line) TQ_XOPEN(is_linetouched);
bool is_wintouched(WINDOW *win) TQ_XOPEN(is_wintouched);
/*
 * What a window's options and links are: the option functions' settings
 * (is_idlok and is_idcok say what was asked: the refresh needs neither),
 * whether it is a pad or a sub-window (or derived), its parent, its
 * scrolling region.
 */
bool is_cleared(const WINDOW *win);
bool is_idcok(const WINDOW *win);
bool is_idlok(const WINDOW *win);
bool is_immedok(const WINDOW *win);
bool is_keypad(const WINDOW *win);
bool is_leaveok(const WINDOW *win);
bool is_nodelay(const WINDOW *win);
bool is_notimeout(const WINDOW *win);
bool is_pad(const WINDOW *win);
bool is_scrollok(const WINDOW *win);
bool is_subwin(const WINDOW *win);
bool is_syncok(const WINDOW *win);
WINDOW *wgetparent(const WINDOW *win);
int wgetscrreg(const WINDOW *win, int *top, int *bottom);
/*
 * Windows in files: putwin writes a window (its size and place, cursor,
 * attributes, background, options and every cell as a chtype) and getwin
 * makes a new window (a pad for a pad) of what putwin wrote, NULL for
 * anything else.  scr_dump writes the screen as it is shown (curscr),
 * scr_restore makes it what the next doupdate shows.  scr_init and scr_set
 * would tell the library what the display shows: the port knows that
 * itself, so they are ERR.
 */
int putwin(WINDOW *win, FILE *filep) TQ_XOPEN(putwin);
WINDOW *getwin(FILE *filep) TQ_XOPEN(getwin);
int scr_dump(const char *filename) TQ_XOPEN(scr_dump);
int scr_restore(const char *filename) TQ_XOPEN(scr_restore);
int scr_init(const char *filename) TQ_XOPEN(scr_init);
int scr_set(const char *filename) TQ_XOPEN(scr_set);

/*
 * Characters.  The character's attributes join the window's and its
 * background's; its colour pair, or else the window's, or else the
 * background's, gives the colours.  A character with A_ALTCHARSET is read
 * as the VT100 line-drawing set ('q' a horizontal line, 'x' a vertical one,
 * 'l' 'k' 'm' 'j' the corners ...).  A newline clears the rest of the line
 * and goes to the start of the next; tab, backspace and carriage return
 * move; other control characters show as ^X.
 */
int addch(const chtype ch) TQ_XOPEN(addch);
int waddch(WINDOW *win, const chtype ch) TQ_XOPEN(waddch);
int mvaddch(int y, int x, const chtype ch) TQ_XOPEN(mvaddch);
int mvwaddch(WINDOW *win, int y, int x, const chtype ch) TQ_XOPEN(mvwaddch);
int addchstr(const chtype *chstr) TQ_XOPEN(addchstr);
int addchnstr(const chtype *chstr, int n) TQ_XOPEN(addchnstr);
int waddchstr(WINDOW *win, const chtype *chstr) TQ_XOPEN(waddchstr);
int waddchnstr(WINDOW *win, const chtype *chstr, int n) TQ_XOPEN(waddchnstr);
int mvaddchstr(int y, int x, const chtype *chstr) TQ_XOPEN(mvaddchstr);
int mvaddchnstr(int y, int x, const chtype *chstr, int n) TQ_XOPEN(mvaddchnstr);
int mvwaddchstr(WINDOW *win, int y, int x, const chtype *chstr) TQ_XOPEN(mvwaddchstr);
int mvwaddchnstr(WINDOW *win, int y, int x, const chtype *chstr, int n) TQ_XOPEN(mvwaddchnstr);

/* Strings, written as waddch writes each character. */
int addstr(const char *str) TQ_XOPEN(addstr);
int addnstr(const char *str, int n) TQ_XOPEN(addnstr);
int waddstr(WINDOW *win, const char *str) TQ_XOPEN(waddstr);
int waddnstr(WINDOW *win, const char *str, int n) TQ_XOPEN(waddnstr);
int mvaddstr(int y, int x, const char *str) TQ_XOPEN(mvaddstr);
int mvaddnstr(int y, int x, const char *str, int n) TQ_XOPEN(mvaddnstr);
int mvwaddstr(WINDOW *win, int y, int x, const char *str) TQ_XOPEN(mvwaddstr);
int mvwaddnstr(WINDOW *win, int y, int x, const char *str, int n) TQ_XOPEN(mvwaddnstr);

/* Formatted output: the text of vsnprintf, written as waddstr writes it. */
int printw(const char *fmt, ...) TQ_XOPEN(printw) TQ_XOPEN_PRINTF(1, 2);
int wprintw(WINDOW *win, const char *fmt, ...) TQ_XOPEN(wprintw) TQ_XOPEN_PRINTF(2, 3);
int mvprintw(int y, int x, const char *fmt, ...) TQ_XOPEN(mvprintw) TQ_XOPEN_PRINTF(3, 4);
int mvwprintw(WINDOW *win, int y, int x, const char *fmt, ...) TQ_XOPEN(mvwprintw)
    TQ_XOPEN_PRINTF(4, 5);
int vwprintw(WINDOW *win, const char *fmt, va_list varglist) TQ_XOPEN(vwprintw)
    TQ_XOPEN_PRINTF(2, 0);
int vw_printw(WINDOW *win, const char *fmt, va_list varglist) TQ_XOPEN(vw_printw)
    TQ_XOPEN_PRINTF(2, 0);

/* The cursor. */
int move(int y, int x) TQ_XOPEN(move);
int wmove(WINDOW *win, int y, int x) TQ_XOPEN(wmove);
#define getyx(win, y, x) ((y) = getcury(win), (x) = getcurx(win))
#define getbegyx(win, y, x) ((y) = getbegy(win), (x) = getbegx(win))
#define getmaxyx(win, y, x) ((y) = getmaxy(win), (x) = getmaxx(win))
int getcury(const WINDOW *win);
int getcurx(const WINDOW *win);
int getbegy(const WINDOW *win);
int getbegx(const WINDOW *win);
int getmaxy(const WINDOW *win);
int getmaxx(const WINDOW *win);

/*
 * Reading a window back.  winch gives the character at the cursor with the
 * attributes and the pair it was written with: a cell written in the
 * default rendition reads as the bare character.  winchnstr stores at most
 * n chtypes and a 0 (OK); winnstr at most n characters and a NUL, and gives
 * their number (the forms without n OK); each stops at the end of the line
 * and leaves the cursor where it was.
 */
chtype inch(void) TQ_XOPEN(inch);
chtype winch(WINDOW *win) TQ_XOPEN(winch);
chtype mvinch(int y, int x) TQ_XOPEN(mvinch);
chtype mvwinch(WINDOW *win, int y, int x) TQ_XOPEN(mvwinch);
int inchstr(chtype *chstr) TQ_XOPEN(inchstr);
int inchnstr(chtype *chstr, int n) TQ_XOPEN(inchnstr);
int winchstr(WINDOW *win, chtype *chstr) TQ_XOPEN(winchstr);
int winchnstr(WINDOW *win, chtype *chstr, int n) TQ_XOPEN(winchnstr);
int mvinchstr(int y, int x, chtype *chstr) TQ_XOPEN(mvinchstr);
int mvinchnstr(int y, int x, chtype *chstr, int n) TQ_XOPEN(mvinchnstr);
int mvwinchstr(WINDOW *win, int y, int x, chtype *chstr) TQ_XOPEN(mvwinchstr);
int mvwinchnstr(WINDOW *win, int y, int x, chtype *chstr, int n) TQ_XOPEN(mvwinchnstr);
int instr(char *str) TQ_XOPEN(instr);
int innstr(char *str, int n) TQ_XOPEN(innstr);
int winstr(WINDOW *win, char *str) TQ_XOPEN(winstr);
int winnstr(WINDOW *win, char *str, int n) TQ_XOPEN(winnstr);
int mvinstr(int y, int x, char *str) TQ_XOPEN(mvinstr);
int mvinnstr(int y, int x, char *str, int n) TQ_XOPEN(mvinnstr);
int mvwinstr(WINDOW *win, int y, int x, char *str) TQ_XOPEN(mvwinstr);
int mvwinnstr(WINDOW *win, int y, int x, char *str, int n) TQ_XOPEN(mvwinnstr);

/*
 * Attributes and colours.  The window's attributes (with a colour pair)
 * apply to what is written after them.  wattron adds attributes (a pair
 * given replaces the window's), wattroff takes them away (any pair bits
 * given clear the pair), wattrset sets them all.  standout is A_STANDOUT.
 * The forms with attr_t take a pair apart (opts must be NULL).
 */
int attron(int attrs) TQ_XOPEN(attron);
int attroff(int attrs) TQ_XOPEN(attroff);
int attrset(int attrs) TQ_XOPEN(attrset);
int wattron(WINDOW *win, int attrs) TQ_XOPEN(wattron);
int wattroff(WINDOW *win, int attrs) TQ_XOPEN(wattroff);
int wattrset(WINDOW *win, int attrs) TQ_XOPEN(wattrset);
int attr_on(attr_t attrs, void *opts) TQ_XOPEN(attr_on);
int attr_off(attr_t attrs, void *opts) TQ_XOPEN(attr_off);
int attr_set(attr_t attrs, short pair, void *opts) TQ_XOPEN(attr_set);
int attr_get(attr_t *attrs, short *pair, void *opts) TQ_XOPEN(attr_get);
int wattr_on(WINDOW *win, attr_t attrs, void *opts) TQ_XOPEN(wattr_on);
int wattr_off(WINDOW *win, attr_t attrs, void *opts) TQ_XOPEN(wattr_off);
int wattr_set(WINDOW *win, attr_t attrs, short pair, void *opts) TQ_XOPEN(wattr_set);
int wattr_get(WINDOW *win, attr_t *attrs, short *pair, void *opts) TQ_XOPEN(wattr_get);
int color_set(short pair, void *opts) TQ_XOPEN(color_set);
int wcolor_set(WINDOW *win, short pair, void *opts) TQ_XOPEN(wcolor_set);
int standout(void) TQ_XOPEN(standout);
int standend(void) TQ_XOPEN(standend);
int wstandout(WINDOW *win) TQ_XOPEN(wstandout);
int wstandend(WINDOW *win) TQ_XOPEN(wstandend);
attr_t termattrs(void) TQ_XOPEN(termattrs);
attr_t term_attrs(void) TQ_XOPEN(term_attrs);
int getattrs(const WINDOW *win) TQ_XOPEN(getattrs);

/*
 * Colour.  Pair 0 is the default rendition, light grey on black (COLOR_WHITE
 * on COLOR_BLACK) unless assume_default_colors says otherwise; pairs 1 to
 * COLOR_PAIRS - 1 are set by init_pair.  Colours 0-7 are X/Open's, 8-15
 * their bright forms (as a background, the PC shows a bright colour as its
 * dark form).  -1 is the terminal's own colour once use_default_colors or
 * assume_default_colors has been called.  No colour can be redefined.
 */
int start_color(void) TQ_XOPEN(start_color);
bool has_colors(void) TQ_XOPEN(has_colors);
bool can_change_color(void) TQ_XOPEN(can_change_color);
int init_pair(short pair, short f, short b) TQ_XOPEN(init_pair);
int init_color(short color, short r, short g, short b) TQ_XOPEN(init_color);
int pair_content(short pair, short *f, short *b) TQ_XOPEN(pair_content);
int color_content(short color, short *r, short *g, short *b) TQ_XOPEN(color_content);
int use_default_colors(void) TQ_XOPEN(use_default_colors);
int assume_default_colors(int fg, int bg) TQ_XOPEN(assume_default_colors);

/*
 * Backgrounds.  A window's background (a character and a rendition) is what
 * erasing, clearing, scrolling and inserting fill with, and its rendition
 * joins everything written.  wbkgd also gives the window's cells in the
 * old background the new one; wbkgdset only sets it.
 */
int bkgd(chtype ch) TQ_XOPEN(bkgd);
int wbkgd(WINDOW *win, chtype ch) TQ_XOPEN(wbkgd);
void bkgdset(chtype ch) TQ_XOPEN(bkgdset);
void wbkgdset(WINDOW *win, chtype ch) TQ_XOPEN(wbkgdset);
chtype getbkgd(WINDOW *win) TQ_XOPEN(getbkgd);

/* Erasing, clearing, inserting and deleting: blanks are the background. */
int erase(void) TQ_XOPEN(erase);
int werase(WINDOW *win) TQ_XOPEN(werase);
int clear(void) TQ_XOPEN(clear);
int wclear(WINDOW *win) TQ_XOPEN(wclear);
int clrtobot(void) TQ_XOPEN(clrtobot);
int wclrtobot(WINDOW *win) TQ_XOPEN(wclrtobot);
int clrtoeol(void) TQ_XOPEN(clrtoeol);
int wclrtoeol(WINDOW *win) TQ_XOPEN(wclrtoeol);
int insch(chtype ch) TQ_XOPEN(insch);
int winsch(WINDOW *win, chtype ch) TQ_XOPEN(winsch);
int mvinsch(int y, int x, chtype ch) TQ_XOPEN(mvinsch);
int mvwinsch(WINDOW *win, int y, int x, chtype ch) TQ_XOPEN(mvwinsch);
int delch(void) TQ_XOPEN(delch);
int wdelch(WINDOW *win) TQ_XOPEN(wdelch);
int mvdelch(int y, int x) TQ_XOPEN(mvdelch);
int mvwdelch(WINDOW *win, int y, int x) TQ_XOPEN(mvwdelch);
int insertln(void) TQ_XOPEN(insertln);
int winsertln(WINDOW *win) TQ_XOPEN(winsertln);
int deleteln(void) TQ_XOPEN(deleteln);
int wdeleteln(WINDOW *win) TQ_XOPEN(wdeleteln);
int insdelln(int n) TQ_XOPEN(insdelln);
int winsdelln(WINDOW *win, int n) TQ_XOPEN(winsdelln);

/*
 * Changing cells already written: n cells from the cursor (to the end of
 * the line for n < 0) take the rendition attrs with the pair, their
 * characters kept; the cursor stays.  opts must be NULL.
 */
int chgat(int n, attr_t attr, short pair, const void *opts) TQ_XOPEN(chgat);
int wchgat(WINDOW *win, int n, attr_t attr, short pair, const void *opts) TQ_XOPEN(wchgat);
int mvchgat(int y, int x, int n, attr_t attr, short pair, const void *opts) TQ_XOPEN(mvchgat);
int mvwchgat(WINDOW *win, int y, int x, int n, attr_t attr, short pair, const void *opts)
    TQ_XOPEN(mvwchgat);

/*
 * Inserting a string: at most n characters (all of it for n < 1) at the
 * cursor in the window's rendition, stored as they are, the rest of the
 * line moved right (what passes its end is lost); the cursor stays.
 */
int insstr(const char *str) TQ_XOPEN(insstr);
int insnstr(const char *str, int n) TQ_XOPEN(insnstr);
int winsstr(WINDOW *win, const char *str) TQ_XOPEN(winsstr);
int winsnstr(WINDOW *win, const char *str, int n) TQ_XOPEN(winsnstr);
int mvinsstr(int y, int x, const char *str) TQ_XOPEN(mvinsstr);
int mvinsnstr(int y, int x, const char *str, int n) TQ_XOPEN(mvinsnstr);
int mvwinsstr(WINDOW *win, int y, int x, const char *str) TQ_XOPEN(mvwinsstr);
int mvwinsnstr(WINDOW *win, int y, int x, const char *str, int n) TQ_XOPEN(mvwinsnstr);

/*
 * Copying cells between windows, renditions included: copywin a rectangle
 * (with overlay TRUE, spaces are not copied), overlay and overwrite where
 * the two windows overlap on the screen (overlay leaving spaces out).
 */
int copywin(const WINDOW *srcwin, WINDOW *dstwin, int sminrow, int smincol, int dminrow,
            int dmincol, int dmaxrow, int dmaxcol, int overlay) TQ_XOPEN(copywin);
int overlay(const WINDOW *srcwin, WINDOW *dstwin) TQ_XOPEN(overlay);
int overwrite(const WINDOW *srcwin, WINDOW *dstwin) TQ_XOPEN(overwrite);

/* Scrolling. */
int scroll(WINDOW *win) TQ_XOPEN(scroll);
int scrl(int n) TQ_XOPEN(scrl);
int wscrl(WINDOW *win, int n) TQ_XOPEN(wscrl);
int setscrreg(int top, int bot) TQ_XOPEN(setscrreg);
int wsetscrreg(WINDOW *win, int top, int bot) TQ_XOPEN(wsetscrreg);

/*
 * Frames and lines.  A 0 stands for the default line-drawing character of
 * its place (ACS_VLINE, ACS_HLINE and the corners); each character takes
 * the window's rendition joined to its own.
 */
int border(chtype ls, chtype rs, chtype ts, chtype bs, chtype tl, chtype tr, chtype bl, chtype br)
    TQ_XOPEN(border);
int wborder(WINDOW *win, chtype ls, chtype rs, chtype ts, chtype bs, chtype tl, chtype tr,
            chtype bl, chtype br) TQ_XOPEN(wborder);
int box(WINDOW *win, chtype verch, chtype horch) TQ_XOPEN(box);
int hline(chtype ch, int n) TQ_XOPEN(hline);
int whline(WINDOW *win, chtype ch, int n) TQ_XOPEN(whline);
int mvhline(int y, int x, chtype ch, int n) TQ_XOPEN(mvhline);
int mvwhline(WINDOW *win, int y, int x, chtype ch, int n) TQ_XOPEN(mvwhline);
int vline(chtype ch, int n) TQ_XOPEN(vline);
int wvline(WINDOW *win, chtype ch, int n) TQ_XOPEN(wvline);
int mvvline(int y, int x, chtype ch, int n) TQ_XOPEN(mvvline);
int mvwvline(WINDOW *win, int y, int x, chtype ch, int n) TQ_XOPEN(mvwvline);

/*
 * Options.  clearok, leaveok, scrollok, keypad and nodelay are the
 * library's; idlok and idcok ask for what the refresh already does (it
 * moves nothing it need not write) and change nothing; immedok refreshes
 * the window after each change made through it.
 */
int clearok(WINDOW *win, bool bf) TQ_XOPEN(clearok);
int idlok(WINDOW *win, bool bf) TQ_XOPEN(idlok);
void idcok(WINDOW *win, bool bf) TQ_XOPEN(idcok);
void immedok(WINDOW *win, bool bf) TQ_XOPEN(immedok);
int leaveok(WINDOW *win, bool bf) TQ_XOPEN(leaveok);
int scrollok(WINDOW *win, bool bf) TQ_XOPEN(scrollok);
int keypad(WINDOW *win, bool bf) TQ_XOPEN(keypad);
int nodelay(WINDOW *win, bool bf) TQ_XOPEN(nodelay);
int notimeout(WINDOW *win, bool bf) TQ_XOPEN(notimeout);
void timeout(int delay) TQ_XOPEN(timeout);
void wtimeout(WINDOW *win, int delay) TQ_XOPEN(wtimeout);

/*
 * Input modes.  raw passes the terminal's signal and flow-control keys
 * through as keys (Ctrl-C reads as 3); cbreak ends raw mode; noraw and
 * nocbreak give line mode.  Out of raw mode the terminal's signal keys act
 * (Ctrl-C interrupts, Ctrl-Z suspends); nocbreak leaves them as they were.
 * halfdelay is cbreak with reads that give ERR after tenths tenths of a
 * second (1 to 255); each of the others ends it.  intrflush, meta,
 * typeahead, qiflush and noqiflush accept their arguments: the library
 * flushes nothing on an interrupt, passes 8-bit characters and checks for
 * typeahead as it always does.
 */
int cbreak(void) TQ_XOPEN(cbreak);
int nocbreak(void) TQ_XOPEN(nocbreak);
int echo(void) TQ_XOPEN(echo);
int noecho(void) TQ_XOPEN(noecho);
int raw(void) TQ_XOPEN(raw);
int noraw(void) TQ_XOPEN(noraw);
int nl(void) TQ_XOPEN(nl);
int nonl(void) TQ_XOPEN(nonl);
int halfdelay(int tenths) TQ_XOPEN(halfdelay);
int intrflush(WINDOW *win, bool bf) TQ_XOPEN(intrflush);
int meta(WINDOW *win, bool bf) TQ_XOPEN(meta);
int typeahead(int fd) TQ_XOPEN(typeahead);
void qiflush(void) TQ_XOPEN(qiflush);
void noqiflush(void) TQ_XOPEN(noqiflush);
int set_escdelay(int ms) TQ_XOPEN(set_escdelay);
char erasechar(void) TQ_XOPEN(erasechar);
char killchar(void) TQ_XOPEN(killchar);

/*
 * Keys.  wgetch refreshes the window first when it has changed since its
 * last refresh; ERR when a no-delay or timed read finds no key.  With the
 * keypad on: function keys F1-F12 (with Shift KEY_F(13) up, with Ctrl
 * KEY_F(25) up, with Alt KEY_F(49) up), the cursor and editing keys,
 * KEY_BTAB (Shift-Tab), KEY_BACKSPACE; Alt with a character key reads as
 * Escape and then the character, as on a terminal.  With the keypad off a
 * key reads as the bytes an xterm sends for it (ESC [ A for Up), Backspace
 * as erasechar().  ungetch takes any key code.
 */
int getch(void) TQ_XOPEN(getch);
int wgetch(WINDOW *win) TQ_XOPEN(wgetch);
int mvgetch(int y, int x) TQ_XOPEN(mvgetch);
int mvwgetch(WINDOW *win, int y, int x) TQ_XOPEN(mvwgetch);
int ungetch(int ch) TQ_XOPEN(ungetch);
int flushinp(void) TQ_XOPEN(flushinp);
int has_key(int ch) TQ_XOPEN(has_key);
const char *keyname(int c) TQ_XOPEN(keyname);
const char *unctrl(chtype c) TQ_XOPEN(unctrl);

/* Line input, edited as the library edits it (Backspace, Ctrl-U), read as by
   repeated wgetch: a changed window is refreshed first, halfdelay limits each
   key. */
int getstr(char *str) TQ_XOPEN(getstr);
int getnstr(char *str, int n) TQ_XOPEN(getnstr);
int wgetstr(WINDOW *win, char *str) TQ_XOPEN(wgetstr);
int wgetnstr(WINDOW *win, char *str, int n) TQ_XOPEN(wgetnstr);
int mvgetstr(int y, int x, char *str) TQ_XOPEN(mvgetstr);
int mvgetnstr(int y, int x, char *str, int n) TQ_XOPEN(mvgetnstr);
int mvwgetstr(WINDOW *win, int y, int x, char *str) TQ_XOPEN(mvwgetstr);
int mvwgetnstr(WINDOW *win, int y, int x, char *str, int n) TQ_XOPEN(mvwgetnstr);

/*
 * Reading a line as vsscanf reads a string: conversions d i u o x X c s
 * [...] n % and e f g E F G a A (flags * and width; lengths hh h l ll L);
 * MS-DOS programs read no floating point.  The number of items stored, or
 * ERR when the line cannot be read.
 */
int scanw(const char *fmt, ...) TQ_XOPEN(scanw) TQ_XOPEN_SCANF(1, 2);
int wscanw(WINDOW *win, const char *fmt, ...) TQ_XOPEN(wscanw) TQ_XOPEN_SCANF(2, 3);
int mvscanw(int y, int x, const char *fmt, ...) TQ_XOPEN(mvscanw) TQ_XOPEN_SCANF(3, 4);
int mvwscanw(WINDOW *win, int y, int x, const char *fmt, ...) TQ_XOPEN(mvwscanw)
    TQ_XOPEN_SCANF(4, 5);
int vwscanw(WINDOW *win, const char *fmt, va_list varglist) TQ_XOPEN(vwscanw) TQ_XOPEN_SCANF(2, 0);
int vw_scanw(WINDOW *win, const char *fmt, va_list varglist) TQ_XOPEN(vw_scanw)
    TQ_XOPEN_SCANF(2, 0);

/*
 * Wide characters (declared whatever _XOPEN_SOURCE_EXTENDED says).  A
 * cchar_t is a Unicode character (wchar_t) and combining marks after it,
 * CCHARW_MAX wide characters in all, and a rendition (attributes and a colour pair in attr, as
 * in a chtype); setcchar and getcchar make one and take it apart.  Written
 * into a window, a character takes one cell: its code page 437 glyph, or the
 * glyph that reads most like it (a for ā, " for “, ┌ for ╭), or ■; a
 * combining mark makes the accented glyph of the letter before it where the
 * code page has one, and takes no cell of its own.  Read back, a cell gives
 * the Unicode character of its glyph.  ASCII control characters act as
 * waddch has them (wadd_wch, waddwstr) or are stored whole (wadd_wchnstr).
 * wget_wch gives OK and the character typed (a Unicode character, also one
 * the code page lacks), KEY_CODE_YES and a key code, or ERR when no key
 * comes.  The WACS_ names are cchar_t pointers of the line-drawing
 * characters, as Unicode has them.
 */
#define CCHARW_MAX 5
typedef struct {
    attr_t attr;               /* attributes and colour pair */
    wchar_t chars[CCHARW_MAX]; /* the character, its combining marks, L'\0' if room */
} cchar_t;

int setcchar(cchar_t *wcval, const wchar_t *wch, const attr_t attrs, short color_pair,
             const void *opts) TQ_XOPEN(setcchar);
int getcchar(const cchar_t *wcval, wchar_t *wch, attr_t *attrs, short *color_pair, void *opts)
    TQ_XOPEN(getcchar);

int add_wch(const cchar_t *wch) TQ_XOPEN(add_wch);
int wadd_wch(WINDOW *win, const cchar_t *wch) TQ_XOPEN(wadd_wch);
int mvadd_wch(int y, int x, const cchar_t *wch) TQ_XOPEN(mvadd_wch);
int mvwadd_wch(WINDOW *win, int y, int x, const cchar_t *wch) TQ_XOPEN(mvwadd_wch);
int echo_wchar(const cchar_t *wch) TQ_XOPEN(echo_wchar);
int wecho_wchar(WINDOW *win, const cchar_t *wch) TQ_XOPEN(wecho_wchar);
int pecho_wchar(WINDOW *pad, const cchar_t *wch) TQ_XOPEN(pecho_wchar);
int add_wchstr(const cchar_t *wchstr) TQ_XOPEN(add_wchstr);
int add_wchnstr(const cchar_t *wchstr, int n) TQ_XOPEN(add_wchnstr);
int wadd_wchstr(WINDOW *win, const cchar_t *wchstr) TQ_XOPEN(wadd_wchstr);
int wadd_wchnstr(WINDOW *win, const cchar_t *wchstr, int n) TQ_XOPEN(wadd_wchnstr);
int mvadd_wchstr(int y, int x, const cchar_t *wchstr) TQ_XOPEN(mvadd_wchstr);
int mvadd_wchnstr(int y, int x, const cchar_t *wchstr, int n) TQ_XOPEN(mvadd_wchnstr);
int mvwadd_wchstr(WINDOW *win, int y, int x, const cchar_t *wchstr) TQ_XOPEN(mvwadd_wchstr);
int mvwadd_wchnstr(WINDOW *win, int y, int x, const cchar_t *wchstr, int n)
    TQ_XOPEN(mvwadd_wchnstr);
int addwstr(const wchar_t *wstr) TQ_XOPEN(addwstr);
int addnwstr(const wchar_t *wstr, int n) TQ_XOPEN(addnwstr);
int waddwstr(WINDOW *win, const wchar_t *wstr) TQ_XOPEN(waddwstr);
int waddnwstr(WINDOW *win, const wchar_t *wstr, int n) TQ_XOPEN(waddnwstr);
int mvaddwstr(int y, int x, const wchar_t *wstr) TQ_XOPEN(mvaddwstr);
int mvaddnwstr(int y, int x, const wchar_t *wstr, int n) TQ_XOPEN(mvaddnwstr);
int mvwaddwstr(WINDOW *win, int y, int x, const wchar_t *wstr) TQ_XOPEN(mvwaddwstr);
int mvwaddnwstr(WINDOW *win, int y, int x, const wchar_t *wstr, int n) TQ_XOPEN(mvwaddnwstr);

/* Inserting at the cursor (the rest of the line moves right; the cursor stays). */
int ins_wch(const cchar_t *wch) TQ_XOPEN(ins_wch);
int wins_wch(WINDOW *win, const cchar_t *wch) TQ_XOPEN(wins_wch);
int mvins_wch(int y, int x, const cchar_t *wch) TQ_XOPEN(mvins_wch);
int mvwins_wch(WINDOW *win, int y, int x, const cchar_t *wch) TQ_XOPEN(mvwins_wch);
int ins_wstr(const wchar_t *wstr) TQ_XOPEN(ins_wstr);
int ins_nwstr(const wchar_t *wstr, int n) TQ_XOPEN(ins_nwstr);
int wins_wstr(WINDOW *win, const wchar_t *wstr) TQ_XOPEN(wins_wstr);
int wins_nwstr(WINDOW *win, const wchar_t *wstr, int n) TQ_XOPEN(wins_nwstr);
int mvins_wstr(int y, int x, const wchar_t *wstr) TQ_XOPEN(mvins_wstr);
int mvins_nwstr(int y, int x, const wchar_t *wstr, int n) TQ_XOPEN(mvins_nwstr);
int mvwins_wstr(WINDOW *win, int y, int x, const wchar_t *wstr) TQ_XOPEN(mvwins_wstr);
int mvwins_nwstr(WINDOW *win, int y, int x, const wchar_t *wstr, int n) TQ_XOPEN(mvwins_nwstr);

/* Reading a window back: from the cursor to the end of its line at most. */
int in_wch(cchar_t *wcval) TQ_XOPEN(in_wch);
int win_wch(WINDOW *win, cchar_t *wcval) TQ_XOPEN(win_wch);
int mvin_wch(int y, int x, cchar_t *wcval) TQ_XOPEN(mvin_wch);
int mvwin_wch(WINDOW *win, int y, int x, cchar_t *wcval) TQ_XOPEN(mvwin_wch);
int in_wchstr(cchar_t *wchstr) TQ_XOPEN(in_wchstr);
int in_wchnstr(cchar_t *wchstr, int n) TQ_XOPEN(in_wchnstr);
int win_wchstr(WINDOW *win, cchar_t *wchstr) TQ_XOPEN(win_wchstr);
int win_wchnstr(WINDOW *win, cchar_t *wchstr, int n) TQ_XOPEN(win_wchnstr);
int mvin_wchstr(int y, int x, cchar_t *wchstr) TQ_XOPEN(mvin_wchstr);
int mvin_wchnstr(int y, int x, cchar_t *wchstr, int n) TQ_XOPEN(mvin_wchnstr);
int mvwin_wchstr(WINDOW *win, int y, int x, cchar_t *wchstr) TQ_XOPEN(mvwin_wchstr);
int mvwin_wchnstr(WINDOW *win, int y, int x, cchar_t *wchstr, int n) TQ_XOPEN(mvwin_wchnstr);
int inwstr(wchar_t *wstr) TQ_XOPEN(inwstr);
int innwstr(wchar_t *wstr, int n) TQ_XOPEN(innwstr);
int winwstr(WINDOW *win, wchar_t *wstr) TQ_XOPEN(winwstr);
int winnwstr(WINDOW *win, wchar_t *wstr, int n) TQ_XOPEN(winnwstr);
int mvinwstr(int y, int x, wchar_t *wstr) TQ_XOPEN(mvinwstr);
int mvinnwstr(int y, int x, wchar_t *wstr, int n) TQ_XOPEN(mvinnwstr);
int mvwinwstr(WINDOW *win, int y, int x, wchar_t *wstr) TQ_XOPEN(mvwinwstr);
int mvwinnwstr(WINDOW *win, int y, int x, wchar_t *wstr, int n) TQ_XOPEN(mvwinnwstr);

/* Keys and lines typed. */
int get_wch(wint_t *wch) TQ_XOPEN(get_wch);
int wget_wch(WINDOW *win, wint_t *wch) TQ_XOPEN(wget_wch);
int mvget_wch(int y, int x, wint_t *wch) TQ_XOPEN(mvget_wch);
int mvwget_wch(WINDOW *win, int y, int x, wint_t *wch) TQ_XOPEN(mvwget_wch);
int unget_wch(const wchar_t wch) TQ_XOPEN(unget_wch);
int get_wstr(wint_t *wstr) TQ_XOPEN(get_wstr);
int getn_wstr(wint_t *wstr, int n) TQ_XOPEN(getn_wstr);
int wget_wstr(WINDOW *win, wint_t *wstr) TQ_XOPEN(wget_wstr);
int wgetn_wstr(WINDOW *win, wint_t *wstr, int n) TQ_XOPEN(wgetn_wstr);
int mvget_wstr(int y, int x, wint_t *wstr) TQ_XOPEN(mvget_wstr);
int mvgetn_wstr(int y, int x, wint_t *wstr, int n) TQ_XOPEN(mvgetn_wstr);
int mvwget_wstr(WINDOW *win, int y, int x, wint_t *wstr) TQ_XOPEN(mvwget_wstr);
int mvwgetn_wstr(WINDOW *win, int y, int x, wint_t *wstr, int n) TQ_XOPEN(mvwgetn_wstr);
int erasewchar(wchar_t *ch) TQ_XOPEN(erasewchar);
int killwchar(wchar_t *ch) TQ_XOPEN(killwchar);
wchar_t *wunctrl(cchar_t *wc) TQ_XOPEN(wunctrl);
const char *key_name(wchar_t c) TQ_XOPEN(key_name);

/* Backgrounds, frames and lines of wide characters (NULL: the default line). */
int bkgrnd(const cchar_t *wch) TQ_XOPEN(bkgrnd);
int wbkgrnd(WINDOW *win, const cchar_t *wch) TQ_XOPEN(wbkgrnd);
void bkgrndset(const cchar_t *wch) TQ_XOPEN(bkgrndset);
void wbkgrndset(WINDOW *win, const cchar_t *wch) TQ_XOPEN(wbkgrndset);
int getbkgrnd(cchar_t *wch) TQ_XOPEN(getbkgrnd);
int wgetbkgrnd(WINDOW *win, cchar_t *wch) TQ_XOPEN(wgetbkgrnd);
int border_set(const cchar_t *ls, const cchar_t *rs, const cchar_t *ts, const cchar_t *bs,
               const cchar_t *tl, const cchar_t *tr, const cchar_t *bl, const cchar_t *br)
    TQ_XOPEN(border_set);
int wborder_set(WINDOW *win, const cchar_t *ls, const cchar_t *rs, const cchar_t *ts,
                const cchar_t *bs, const cchar_t *tl, const cchar_t *tr, const cchar_t *bl,
                const cchar_t *br) TQ_XOPEN(wborder_set);
int box_set(WINDOW *win, const cchar_t *verch, const cchar_t *horch) TQ_XOPEN(box_set);
int hline_set(const cchar_t *wch, int n) TQ_XOPEN(hline_set);
int whline_set(WINDOW *win, const cchar_t *wch, int n) TQ_XOPEN(whline_set);
int mvhline_set(int y, int x, const cchar_t *wch, int n) TQ_XOPEN(mvhline_set);
int mvwhline_set(WINDOW *win, int y, int x, const cchar_t *wch, int n) TQ_XOPEN(mvwhline_set);
int vline_set(const cchar_t *wch, int n) TQ_XOPEN(vline_set);
int wvline_set(WINDOW *win, const cchar_t *wch, int n) TQ_XOPEN(wvline_set);
int mvvline_set(int y, int x, const cchar_t *wch, int n) TQ_XOPEN(mvvline_set);
int mvwvline_set(WINDOW *win, int y, int x, const cchar_t *wch, int n) TQ_XOPEN(mvwvline_set);

extern const cchar_t tarnquill_xopen_wacs[];
#define WACS_ULCORNER (&tarnquill_xopen_wacs[0])    /* ┌ */
#define WACS_LLCORNER (&tarnquill_xopen_wacs[1])    /* └ */
#define WACS_URCORNER (&tarnquill_xopen_wacs[2])    /* ┐ */
#define WACS_LRCORNER (&tarnquill_xopen_wacs[3])    /* ┘ */
#define WACS_RTEE (&tarnquill_xopen_wacs[4])        /* ┤ */
#define WACS_LTEE (&tarnquill_xopen_wacs[5])        /* ├ */
#define WACS_BTEE (&tarnquill_xopen_wacs[6])        /* ┴ */
#define WACS_TTEE (&tarnquill_xopen_wacs[7])        /* ┬ */
#define WACS_HLINE (&tarnquill_xopen_wacs[8])       /* ─ */
#define WACS_VLINE (&tarnquill_xopen_wacs[9])       /* │ */
#define WACS_PLUS (&tarnquill_xopen_wacs[10])       /* ┼ */
#define WACS_S1 (&tarnquill_xopen_wacs[11])         /* ⎺ (shown as ─) */
#define WACS_S3 (&tarnquill_xopen_wacs[12])         /* ⎻ (shown as ─) */
#define WACS_S7 (&tarnquill_xopen_wacs[13])         /* ⎼ (shown as ─) */
#define WACS_S9 (&tarnquill_xopen_wacs[14])         /* ⎽ (shown as _) */
#define WACS_DIAMOND (&tarnquill_xopen_wacs[15])    /* ◆ (shown as ♦) */
#define WACS_CKBOARD (&tarnquill_xopen_wacs[16])    /* ▒ */
#define WACS_DEGREE (&tarnquill_xopen_wacs[17])     /* ° */
#define WACS_PLMINUS (&tarnquill_xopen_wacs[18])    /* ± */
#define WACS_BULLET (&tarnquill_xopen_wacs[19])     /* ∙ */
#define WACS_LARROW (&tarnquill_xopen_wacs[20])     /* ← */
#define WACS_RARROW (&tarnquill_xopen_wacs[21])     /* → */
#define WACS_DARROW (&tarnquill_xopen_wacs[22])     /* ↓ */
#define WACS_UARROW (&tarnquill_xopen_wacs[23])     /* ↑ */
#define WACS_BOARD (&tarnquill_xopen_wacs[24])      /* ░ */
#define WACS_LANTERN (&tarnquill_xopen_wacs[25])    /* ☼ */
#define WACS_BLOCK (&tarnquill_xopen_wacs[26])      /* █ */
#define WACS_LEQUAL (&tarnquill_xopen_wacs[27])     /* ≤ */
#define WACS_GEQUAL (&tarnquill_xopen_wacs[28])     /* ≥ */
#define WACS_PI (&tarnquill_xopen_wacs[29])         /* π */
#define WACS_STERLING (&tarnquill_xopen_wacs[30])   /* £ */
#define WACS_D_ULCORNER (&tarnquill_xopen_wacs[31]) /* ╔ double lines */
#define WACS_D_LLCORNER (&tarnquill_xopen_wacs[32]) /* ╚ */
#define WACS_D_URCORNER (&tarnquill_xopen_wacs[33]) /* ╗ */
#define WACS_D_LRCORNER (&tarnquill_xopen_wacs[34]) /* ╝ */
#define WACS_D_RTEE (&tarnquill_xopen_wacs[35])     /* ╣ */
#define WACS_D_LTEE (&tarnquill_xopen_wacs[36])     /* ╠ */
#define WACS_D_BTEE (&tarnquill_xopen_wacs[37])     /* ╩ */
#define WACS_D_TTEE (&tarnquill_xopen_wacs[38])     /* ╦ */
#define WACS_D_HLINE (&tarnquill_xopen_wacs[39])    /* ═ */
#define WACS_D_VLINE (&tarnquill_xopen_wacs[40])    /* ║ */
#define WACS_D_PLUS (&tarnquill_xopen_wacs[41])     /* ╬ */
#define WACS_T_ULCORNER (&tarnquill_xopen_wacs[42]) /* ┏ heavy lines (shown as the light) */
#define WACS_T_LLCORNER (&tarnquill_xopen_wacs[43]) /* ┗ */
#define WACS_T_URCORNER (&tarnquill_xopen_wacs[44]) /* ┓ */
#define WACS_T_LRCORNER (&tarnquill_xopen_wacs[45]) /* ┛ */
#define WACS_T_RTEE (&tarnquill_xopen_wacs[46])     /* ┫ */
#define WACS_T_LTEE (&tarnquill_xopen_wacs[47])     /* ┣ */
#define WACS_T_BTEE (&tarnquill_xopen_wacs[48])     /* ┻ */
#define WACS_T_TTEE (&tarnquill_xopen_wacs[49])     /* ┳ */
#define WACS_T_HLINE (&tarnquill_xopen_wacs[50])    /* ━ */
#define WACS_T_VLINE (&tarnquill_xopen_wacs[51])    /* ┃ */
#define WACS_T_PLUS (&tarnquill_xopen_wacs[52])     /* ╋ */

/*
 * The cursor and the screen.  curs_set(0) hides the cursor, 1 shows it, 2
 * shows it as a block; it returns the visibility before, or ERR for any
 * other value.  flash shows the screen in reverse for a moment.  The
 * terminal modes (def_prog_mode and the others) are the port's, which the
 * library takes over at initscr and gives back at endwin: they accept the
 * call.  mvcur moves the cursor at once.
 */
int curs_set(int visibility) TQ_XOPEN(curs_set);
int beep(void) TQ_XOPEN(beep);
int flash(void) TQ_XOPEN(flash);
int mvcur(int oldrow, int oldcol, int newrow, int newcol) TQ_XOPEN(mvcur);
int napms(int ms) TQ_XOPEN(napms);
int delay_output(int ms) TQ_XOPEN(delay_output);
int baudrate(void) TQ_XOPEN(baudrate);
char *longname(void) TQ_XOPEN(longname);
char *termname(void) TQ_XOPEN(termname);
bool has_ic(void) TQ_XOPEN(has_ic);
bool has_il(void) TQ_XOPEN(has_il);
int def_prog_mode(void) TQ_XOPEN(def_prog_mode);
int def_shell_mode(void) TQ_XOPEN(def_shell_mode);
int reset_prog_mode(void) TQ_XOPEN(reset_prog_mode);
int reset_shell_mode(void) TQ_XOPEN(reset_shell_mode);
int savetty(void) TQ_XOPEN(savetty);
int resetty(void) TQ_XOPEN(resetty);
int resizeterm(int lines, int columns) TQ_XOPEN(resizeterm);
int resize_term(int lines, int columns) TQ_XOPEN(resize_term);
bool is_term_resized(int lines, int columns) TQ_XOPEN(is_term_resized);
/*
 * Starting.  use_env (before initscr; TRUE at first) lets the environment's
 * LINES and COLUMNS make the screen smaller than the display; filter and
 * nofilter accept the call (the screen is the whole display).  curses_version
 * names the library.  The virtual screen's cursor: getsyx and setsyx, -1, -1
 * for a cursor left alone.
 */
void use_env(bool bf) TQ_XOPEN(use_env);
void filter(void) TQ_XOPEN(filter);
void nofilter(void) TQ_XOPEN(nofilter);
const char *curses_version(void) TQ_XOPEN(curses_version);
#define getsyx(y, x) tarnquill_xopen_getsyx(&(y), &(x))
#define setsyx(y, x) tarnquill_xopen_setsyx((y), (x))
void tarnquill_xopen_getsyx(int *y, int *x);
void tarnquill_xopen_setsyx(int y, int x);
/*
 * What a PC screen has not: a line ripped off for the program, soft function
 * key labels, a terminal's capabilities and strings, keys defined by their
 * sequences.  Each accepts the call and returns ERR (slk_label NULL,
 * tigetflag -1, tigetnum -2, tigetstr (char *)-1, use_extended_names FALSE,
 * the attribute calls and the void ones nothing).
 */
int ripoffline(int line, int (*init)(WINDOW *win, int columns)) TQ_XOPEN(ripoffline);
int slk_init(int fmt) TQ_XOPEN(slk_init);
int slk_set(int labnum, const char *label, int justify) TQ_XOPEN(slk_set);
int slk_wset(int labnum, const wchar_t *label, int justify) TQ_XOPEN(slk_wset);
char *slk_label(int labnum) TQ_XOPEN(slk_label);
int slk_refresh(void) TQ_XOPEN(slk_refresh);
int slk_noutrefresh(void) TQ_XOPEN(slk_noutrefresh);
int slk_clear(void) TQ_XOPEN(slk_clear);
int slk_restore(void) TQ_XOPEN(slk_restore);
int slk_touch(void) TQ_XOPEN(slk_touch);
int slk_attron(const chtype attrs) TQ_XOPEN(slk_attron);
int slk_attroff(const chtype attrs) TQ_XOPEN(slk_attroff);
int slk_attrset(const chtype attrs) TQ_XOPEN(slk_attrset);
int slk_attr_on(attr_t attrs, void *opts) TQ_XOPEN(slk_attr_on);
int slk_attr_off(const attr_t attrs, void *opts) TQ_XOPEN(slk_attr_off);
int slk_attr_set(const attr_t attrs, short color_pair, void *opts) TQ_XOPEN(slk_attr_set);
int slk_color(short color_pair) TQ_XOPEN(slk_color);
int vidattr(chtype attr) TQ_XOPEN(vidattr);
int vid_attr(attr_t attr, short pair, void *opts) TQ_XOPEN(vid_attr);
int vidputs(chtype attr, int (*putfunc)(int)) TQ_XOPEN(vidputs);
int vid_puts(attr_t attr, short pair, void *opts, int (*putfunc)(int)) TQ_XOPEN(vid_puts);
int putp(const char *str) TQ_XOPEN(putp);
int tigetflag(const char *capname) TQ_XOPEN(tigetflag);
int tigetnum(const char *capname) TQ_XOPEN(tigetnum);
char *tigetstr(const char *capname) TQ_XOPEN(tigetstr);
int define_key(const char *definition, int keycode) TQ_XOPEN(define_key);
int keyok(int keycode, bool enable) TQ_XOPEN(keyok);
int use_extended_names(bool enable) TQ_XOPEN(use_extended_names);

/* The mouse, as the library has it (KEY_MOUSE, then getmouse); has_mouse is
   true once mousemask has found the display's mouse. */
mmask_t mousemask(mmask_t newmask, mmask_t *oldmask) TQ_XOPEN(mousemask);
bool has_mouse(void) TQ_XOPEN(has_mouse);
int getmouse(MEVENT *event) TQ_XOPEN(getmouse);
int ungetmouse(MEVENT *event) TQ_XOPEN(ungetmouse);
int mouseinterval(int ms);
bool wenclose(const WINDOW *win, int y, int x) TQ_XOPEN(wenclose);
bool wmouse_trafo(const WINDOW *win, int *y, int *x, bool to_screen) TQ_XOPEN(wmouse_trafo);
bool mouse_trafo(int *y, int *x, bool to_screen) TQ_XOPEN(mouse_trafo);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_XOPEN_H */
