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
 *
 * Positions, characters and attributes reach the service as their low
 * 8 bits.  A port keeps whatever state it needs; the library assumes none.
 * Output is written out (io_flush) before any operation that waits.
 *
 * Events as keystroke words.  Besides the keys, a port may deliver a word
 * that no PC key produces: IO_KEY_RESIZE (scan code FFh, character 0),
 * queued once when the display changes size (one word for any number of
 * changes before it is read).  It arrives in order with the
 * keys, through io_getkey (and io_consoleread, as 0 and then FFh), counts
 * as a waiting key for io_keywaiting, io_consolestatus and io_waitkey, and
 * by the time it is read io_rows() and io_columns() give the new size.
 * MS-DOS never sends it.
 */
#ifndef TARNQUILL_CURSESIO_H
#define TARNQUILL_CURSESIO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void io_putcell(uint16_t ch, uint16_t attr);
void io_gotoxy(int16_t row, int16_t col);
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

/* The keystroke word a port delivers when the display has changed size. */
#define IO_KEY_RESIZE 0xFF00u

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_CURSESIO_H */
