/*
 * platform.h - what the demonstration program needs of the machine beyond
 * the window library: random numbers, a seconds clock, a millisecond delay,
 * the keyboard tests and read, the break key, and one line of text on the
 * error output.
 *
 * The demonstration's own sources (main flow, scenes, tables, Ball) call
 * only these operations, the library and a few C functions (strlen, strcpy,
 * strncpy, memset, malloc, free, exit).  Each platform is one source file
 * that implements every plat_ operation below except plat_rand and
 * plat_rand_reset (the two hosted platforms on a port, unix and port, share
 * the break key and the keyboard operations of platform_keys.cpp):
 *
 *   platform_unix.cpp     a POSIX terminal through the terminal port,
 *                         the system's monotonic clock, SIGINT
 *   platform_virtual.cpp  the emulated PC screen and a virtual clock, for
 *                         tests (keys and breaks at chosen virtual times)
 *   platform_dos.cpp      MS-DOS: BIOS keyboard and DOS console services
 *                         through the DOS port, the DOS clock, int 23h
 *   platform_port.cpp     any port with the timed operations (io_clock,
 *                         io_delay, io_waitkey): the web page and the
 *                         Windows console
 *
 * The random generator lives in rand.cpp, which every platform links, so
 * that the demonstration plays the same sequence everywhere.
 *
 * The interface is plain C (C linkage, fixed-width integers, no C++ library,
 * nothing that needs exceptions or RTTI) so that it builds freestanding for
 * 16-bit MS-DOS as well as hosted.
 *
 *   operation                 DOS service            what the demonstration relies on
 *   plat_rand()               (rand.cpp)             0 .. 32767, the same sequence on
 *                                                    every run and every platform
 *   plat_time()               int 21h AH=2Ch         whole seconds; only differences
 *                                                    are used
 *   plat_delay(ms)            int 15h AH=86h         waits ms milliseconds
 *   plat_idle(ms)             int 28h / int 2Fh 1680h  waits at most ms, less when a
 *                                                    key comes; may return at once
 *   plat_keywaiting()         int 16h AH=01h         nonzero when a keystroke waits;
 *                                                    it stays in the buffer
 *   plat_getkey()             int 16h AH=00h         waits for a keystroke and takes
 *                                                    it; io_getkey's encoding
 *   plat_consolestatus()      int 21h AH=0Bh         nonzero when a keystroke waits;
 *                                                    it stays in the buffer
 *   plat_on_interrupt(fn)     int 23h                fn runs on Ctrl-C / Ctrl-Break,
 *                                                    only at a platform call
 *   plat_start()              (none)                 before initscr: may choose
 *                                                    LINES and COLS
 *   plat_message(text)        int 21h AH=40h, handle 2  one line on the error output
 *
 * The break key.  The handler given to plat_on_interrupt ends the program
 * (it calls endwin and exit), so it must never run in the middle of a
 * library operation.  Under DOS that holds by itself: DOS runs the break
 * exit only during its own calls, and the demonstration makes DOS calls only
 * through this interface, never while a library operation is running.
 * Every other platform keeps the same property explicitly: an asynchronous
 * signal only notes that a break is pending, and the operations plat_time,
 * plat_delay, plat_idle, plat_keywaiting, plat_getkey and
 * plat_consolestatus run the handler when they find a break pending (on
 * entry, and on return when one came during the operation).  plat_start,
 * plat_on_interrupt, plat_rand and plat_message never run it.
 */
#ifndef TARNQUILL_DEMO_PLATFORM_H
#define TARNQUILL_DEMO_PLATFORM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The break handler: takes the signal number (SIGINT, 2) and does not
   return. */
typedef void (*plat_interrupt_fn)(int16_t signal_number);

/* --- Shared by every platform (rand.cpp) -------------------------------- */

/* The next pseudo-random number, 0 .. 32767.  The generator starts from a
   fixed state and is never seeded, so every run plays the same sequence. */
int16_t plat_rand(void);

/* Puts the generator back to its fixed starting state (for programs and
   tests that play the demonstration more than once in one process). */
void plat_rand_reset(void);

/* --- Provided by each platform ------------------------------------------ */

/* Called once, before initscr.  A platform whose screen is not 25 lines may
   store the screen's size in LINES and COLS here; one that stores nothing
   gets 25 lines and the column count of the port (io_columns). */
void plat_start(void);

/* Installs the break handler (see above).  Called once, before initscr, so
   that a break that comes while the library starts is kept for the first
   platform call. */
void plat_on_interrupt(plat_interrupt_fn handler);

/* The current time as a count of whole seconds.  Only differences are used;
   the count must not wrap while the program runs. */
int32_t plat_time(void);

/* Waits ms milliseconds (100, 150 and 300 are used). */
void plat_delay(uint16_t ms);

/* Waits until a keystroke may be waiting or ms milliseconds have passed,
   whichever comes first; may return earlier (spuriously, or at once on a
   platform where waiting costs nothing, as under DOS).  The caller tests
   the keyboard and the clock again afterwards.  This lets the prompts wait
   without running the processor flat out on a multitasking system. */
void plat_idle(uint16_t ms);

/* The BIOS keyboard: nonzero when a keystroke waits (it stays waiting). */
uint16_t plat_keywaiting(void);

/* The BIOS keyboard: waits for a keystroke and removes it.  A key with a
   character code (1-255) comes as that code; a key without one (character
   code 0: function and cursor keys) as its scan code times 256. */
uint16_t plat_getkey(void);

/* The DOS console status: nonzero when a keystroke waits (it stays
   waiting). */
uint16_t plat_consolestatus(void);

/* Writes text and a line end on the error output (standard error).  Used
   after endwin only. */
void plat_message(const char *text);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_DEMO_PLATFORM_H */
