/*
 * cursesio.h - the console port: every way the window library reaches the
 * machine.
 *
 * Each operation is one service of the IBM PC BIOS or of MS-DOS, or what a
 * port for another display does in its place.  The library calls nothing
 * else of the machine, so a new display is supported by linking another
 * implementation of these operations; the library is not touched.
 *
 *   operation            PC service                    what callers rely on
 *   io_putcell(ch, at)   int 10h AH=09h, page 0, CX=1  cell at the cursor; the
 *                                                      cursor does not move;
 *                                                      every code is a glyph
 *   io_gotoxy(row, col)  int 10h AH=02h, page 0        cursor placed exactly
 *   io_putcells(row, col, int 10h AH=02h and AH=09h    n cells (character low,
 *     cells, n)          for each cell (AH=13h would   attribute high) from
 *                        take 7, 8, 10 and 13 as       (row, col) on, as
 *                        controls)                     io_gotoxy and io_putcell
 *                                                      for each; the cursor
 *                                                      ends on the last (see
 *                                                      below)
 *   io_columns()         int 10h AH=0Fh -> AH          columns of the mode
 *   io_teletype(ch, c)   int 10h AH=0Eh                write and advance;
 *                                                      code 7 rings the bell
 *                                                      and leaves the cursor
 *   io_scroll(t,l,b,r,n,at) int 10h AH=06h / 07h       n (low byte, signed):
 *                                                      0 blanks, >0 up, <0 down
 *   io_getcursorshape()  int 10h AH=03h -> CX          start line high byte
 *   io_setcursorshape(s,e) int 10h AH=01h, CH=s, CL=e  s > e hides the cursor
 *   io_getkey()          int 16h AH=00h                waits; a character code
 *                                                      1-255, or scan * 256
 *   io_keywaiting()      int 16h AH=01h                1 when a key waits;
 *                                                      never waits or takes it
 *   io_getbreak()        int 21h AX=3300h -> DL        Ctrl-Break checking 0/1
 *   io_setbreak(flag)    int 21h AX=3301h, DL=0/1      low byte of flag tested
 *   io_consolestatus()   int 21h AH=0Bh                nonzero when a character
 *                                                      waits; never waits
 *   io_consoleread()     int 21h AH=07h                waits; 1-255, or 0 and
 *                                                      the scan code next call
 *   io_flush()           (none)                        write out buffered output
 *   io_release()         (none)                        give the display back;
 *                                                      the next call takes it
 *   io_rows()            BIOS data area 0040:0084      rows of the display,
 *                        (rows - 1, EGA/VGA), else 25  1-255
 *   io_waitkey(ms)       int 16h AH=01h polled with    1 as soon as a key waits,
 *                        the tick count, int 2Fh       0 when ms milliseconds
 *                        AX=1680h between polls        pass first; never takes
 *                                                      the key; 0 only tests
 *   io_clock()           BIOS tick count 0040:006Ch    milliseconds, 32 bits,
 *                                                      wrapping; only
 *                                                      differences count
 *   io_delay(ms)         int 15h AH=86h                waits ms milliseconds;
 *                                                      keys typed meanwhile
 *                                                      stay waiting
 *   io_message(text)     int 21h AH=40h, BX=2 (standard one line for the user
 *                        error), then CR LF            on standard error, not
 *                                                      on the screen; the
 *                                                      display is given back
 *                                                      first (as io_release)
 *   io_mousemode(mode)   int 33h AX=0000h (reset,       1 when the mouse now
 *                        detect) the first time, then  reports as asked (or is
 *                        AX=0001h / 0002h (show or     off), 0 when there is
 *                        hide the mouse cursor)        no mouse; see below
 *   io_mouseevent(ev)    int 33h AX=0003h, 0005h,      the event of the last
 *                        0006h (position, buttons,     IO_KEY_MOUSE word taken
 *                        presses, releases), polled    (see below)
 *                        at the keyboard operations
 *   io_keychar()         (none: the BIOS gives code    the Unicode character
 *                        page 437 codes; 0)            of the keystroke word
 *                                                      taken last, when its
 *                                                      code does not say it;
 *                                                      else 0 (see below)
 *   io_option(opt, value) (none: the PC's screen and   the option's value now
 *                        keyboard have no such         in force, or 0xFFFF
 *                        options)                      when the display has
 *                                                      none; value 0xFFFF only
 *                                                      asks (see below)
 *   io_option(IO_OPTION_SIGNAL_KEYS, v)  (none: the    0 the port's own, 1 the
 *                        PC's keys have no signals)    terminal's signal keys,
 *                                                      2 every key a key
 *   io_option(IO_OPTION_ERASE, ask)  (none: Backspace  the character the
 *                        is the PC's 8)                keyboard's Backspace
 *                                                      sends; only asked
 *   io_option(IO_OPTION_REPAINT_ROW, r)  (none: the    row r is painted anew
 *                        BIOS writes the screen        at the next flush,
 *                        itself)                       whatever the display
 *                                                      was last sent there
 *
 * Positions, characters and attributes reach the service as their low
 * 8 bits.  A port keeps whatever state it needs; the library assumes none.
 * Output is written out (io_flush) before any operation that waits.
 *
 * A run of cells.  io_putcells(row, col, cells, n) has exactly the effect of
 * io_gotoxy(row, col + i) and io_putcell(cells[i] & 0xFF, cells[i] >> 8) for
 * i = 0 .. n - 1: every code a glyph, the cursor on the last cell afterwards
 * (n = 0 writes nothing and leaves it).  A run stays in its row: callers keep
 * col + n - 1 at most 255.  The update writes the cells that differ and lie
 * next to one another so, one call for a run where the two operations took
 * two for every cell.
 *
 * Events as keystroke words.  Besides the keys, a port may deliver a word
 * that no PC key produces: IO_KEY_RESIZE (scan code FFh, character 0),
 * queued once when the display changes size (one word for any number of
 * changes before it is read).  It arrives in order with the
 * keys, through io_getkey (and io_consoleread, as 0 and then FFh), counts
 * as a waiting key for io_keywaiting, io_consolestatus and io_waitkey, and
 * by the time it is read io_rows() and io_columns() give the new size.
 * MS-DOS never sends it.
 *
 * Characters beyond the code page.  A display whose keyboard gives Unicode
 * characters (a terminal's UTF-8, the web page's keys and pastes, the Windows
 * console's events) queues a character beyond ASCII as the word of the cell
 * that shows it, scan code 0 and the code of its glyph or, for one the code
 * page lacks, of its fallback (cp437_nearest of cp437.h: a for ā, ■ for €);
 * a character that takes no cell (a combining mark alone, a zero-width
 * joiner) is no key.  From the moment such a word is taken (io_getkey, or
 * io_consoleread of its character) until the next word is taken,
 * io_keychar() gives the character it was typed as; for every other word it
 * gives 0.  MS-DOS always gives 0.
 *
 * Display options, which the X/Open profile asks for (the library's own
 * interface asks for IO_OPTION_REPAINT_ROW alone).  IO_OPTION_ALTERNATE 1: the program's screen is
 * kept apart from what the display showed before, which comes back when the display is given back
 * (a terminal's alternate screen; 0, the default: the program draws over it); it holds from the
 * next take of the display, or at once (the screen then blank) when the display is taken.
 * IO_OPTION_DEFAULT_COLOURS 1: light grey as a foreground and black as a
 * background show in the display's own colours (a terminal's SGR 39 and 49),
 * black on light grey as its reverse video; 0, the default: as the PC's
 * colours.  IO_OPTION_ESCDELAY: the milliseconds an Escape waits for the rest
 * of a key's sequence.  IO_OPTION_SIGNAL_KEYS: 0, the default, the port's
 * own (Ctrl-C the break key, the other control keys keys); 1 the terminal's
 * own signal and flow-control keys act as the user has them set (Ctrl-C
 * interrupts, Ctrl-\ quits, Ctrl-Z suspends: the terminal is given back and
 * taken again, repainted, when the program continues; Ctrl-S and Ctrl-Q
 * stop and start the output); 2 every key is a key, Ctrl-C 3, Ctrl-\ 28,
 * Ctrl-Z 26, Ctrl-S 19, Ctrl-Q 17.  IO_OPTION_ERASE, only asked: the
 * character the keyboard's Backspace sends (a terminal's erase character).
 * IO_OPTION_REPAINT_ROW: row `value` of the display may not show what was
 * written there (something outside wrote on it): a display that keeps a copy
 * of what it shows, and sends only what differs from it, paints that row
 * whole at the next flush; the result is the row, 0xFFFF for a display that
 * keeps none (MS-DOS, the web page).  A blank (io_scroll with a count of 0)
 * tells the same of its rectangle: the library asks for one only to clear
 * the screen and paint it anew.
 * A display without such a thing returns 0xFFFF and changes nothing:
 * MS-DOS, the web page and the Windows console have none of these but the
 * Windows console's signal keys and row repaint (their keys come whole, as
 * the PC's, Backspace 8, their colours are the PC's; on MS-DOS Ctrl-C is a
 * key of the BIOS read already); a terminal has all of them, and the emulated
 * screen keeps each value for the tests.
 *
 * The mouse, as events.  While io_mousemode has reporting on, a port queues
 * the word IO_KEY_MOUSE (scan code FEh, character 0) for each mouse event,
 * in order with the keys and read like them; when the program takes the
 * word (io_getkey, or io_consoleread as 0 and then FEh), its event becomes
 * the one io_mouseevent hands out, until the next such word is taken.  A
 * word thrown away (flushinp) takes its event with it.  The modes:
 * IO_MOUSE_OFF reports nothing, IO_MOUSE_BUTTONS presses and releases of
 * buttons 1-3 and the wheel (as presses of buttons 4 and 5), IO_MOUSE_DRAG
 * those and motion to another cell while a button is held.  A port holds a
 * bounded number of events not yet taken and drops further ones whole
 * (event and word).  Switching reporting off drops nothing already queued.
 * io_mousemode(IO_MOUSE_OFF) returns 1.  A display without a mouse returns
 * 0 for the other modes and never queues the word.  A port gives the
 * display back (io_release, the end of the program) with reporting off, and
 * turns it on again when it takes the display again.
 */
#ifndef TARNQUILL_CURSESIO_H
#define TARNQUILL_CURSESIO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void io_putcell(uint16_t ch, uint16_t attr);
void io_gotoxy(int16_t row, int16_t col);
void io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n);
uint16_t io_columns(void);
void io_teletype(uint16_t ch, uint16_t colour);
void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr);
uint16_t io_getcursorshape(void);
void io_setcursorshape(uint16_t start, uint16_t end);
uint16_t io_getkey(void);
uint16_t io_keywaiting(void);
uint16_t io_getbreak(void);
void io_setbreak(uint16_t flag);
uint16_t io_consolestatus(void);
uint16_t io_consoleread(void);
void io_flush(void);
void io_release(void);
uint16_t io_rows(void);
uint16_t io_waitkey(uint16_t ms);
uint32_t io_clock(void);
void io_delay(uint16_t ms);
void io_message(const char *text);

/* A mouse event.  Positions are screen cells, 0-based, as io_gotoxy takes
   them; a position beyond the 255th row or column is 255. */
typedef struct io_mouse {
    uint32_t time; /* io_clock when it happened */
    uint8_t row;   /* the cell */
    uint8_t col;
    uint8_t button; /* 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down */
    uint8_t action; /* IO_MOUSE_PRESS, IO_MOUSE_RELEASE or IO_MOUSE_MOTION */
    uint8_t mods;   /* IO_MOUSE_SHIFT, IO_MOUSE_ALT, IO_MOUSE_CTRL held */
} io_mouse;

uint16_t io_mousemode(uint16_t mode);
void io_mouseevent(io_mouse *event);
uint16_t io_option(uint16_t option, uint16_t value);
uint32_t io_keychar(void);

#define IO_OPTION_ALTERNATE 1u
#define IO_OPTION_DEFAULT_COLOURS 2u
#define IO_OPTION_ESCDELAY 3u
#define IO_OPTION_SIGNAL_KEYS 4u
#define IO_OPTION_ERASE 5u
#define IO_OPTION_REPAINT_ROW 6u
#define IO_OPTION_ASK 0xFFFFu /* as a value: only ask; as a result: no such option */

#define IO_MOUSE_OFF 0u
#define IO_MOUSE_BUTTONS 1u
#define IO_MOUSE_DRAG 2u

#define IO_MOUSE_PRESS 0u
#define IO_MOUSE_RELEASE 1u
#define IO_MOUSE_MOTION 2u /* with the button that is held */

/* The same bits as the keyboard's modifiers in pckeys.h. */
#define IO_MOUSE_SHIFT 1u
#define IO_MOUSE_ALT 2u
#define IO_MOUSE_CTRL 4u

/* The keystroke word a port delivers when the display has changed size. */
#define IO_KEY_RESIZE 0xFF00u
/* The keystroke word of a mouse event (io_mouseevent gives the event). */
#define IO_KEY_MOUSE 0xFE00u

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_CURSESIO_H */
