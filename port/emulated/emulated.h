/*
 * emulated.h - the emulated PC text screen: a console port that lives in
 * memory, for tests and for running programs headless.
 *
 * Link tarnquill::emulated in place of another port and the program's
 * screen, cursor, keyboard and Ctrl-Break state are these, with every port
 * call recorded in a log.  Each operation has exactly the effect the PC BIOS
 * service has on a text page; see port/cursesio.h.
 *
 * The screen and the keyboard are the ports' PC (port/shared/pcmachine.h):
 * the keyboard is one queue of BIOS keystroke words (scan code in the high
 * byte, character code in the low byte) that both the BIOS services
 * (io_getkey, io_keywaiting) and the DOS console services (io_consoleread,
 * io_consolestatus) read, as on a PC.  Unlike the BIOS's 15-key buffer it
 * holds 1024 words, as every port's queue does.
 *
 * Time is virtual: a clock of milliseconds that starts at 0 and moves only
 * when the port waits (io_waitkey, io_delay, a read that waits) or a test
 * moves it (emu_advance); io_clock reads it.  Nothing ever sleeps.  Keys
 * and resizes may be scheduled for a moment of that clock; a wait that
 * reaches the moment delivers them, so a test says "F1 at 250 ms" and a
 * timed read sees it come, or not, in virtual time.
 *
 * A read that would wait with the buffer empty takes the next scheduled
 * key, moving the clock to its moment.  With nothing scheduled it calls
 * the starve handler, if one is set, which may push keys; so does a timed
 * wait (io_waitkey) before it lets its time run out.  If a read still
 * finds the buffer empty it can never be satisfied: the port prints
 * "emulated keyboard: read with no key and none can come" and the screen
 * to standard error and aborts, so that a test fails at once instead of
 * hanging.
 *
 * A resize (emu_resize) changes the page's size as a terminal window's
 * change would, and queues the keystroke word IO_KEY_RESIZE, once: a
 * second resize before the word is read queues no second word.
 *
 * The machine has a mouse unless a test says otherwise (emu_set_mouse).  A
 * mouse event pushed (emu_push_mouse) or scheduled arrives as a port
 * reports one: its IO_KEY_MOUSE word joins the keyboard buffer and
 * io_mouseevent gives the event once the word is taken, with the virtual
 * time it arrived.  Events the reporting mode the program set does not ask
 * for (all of them while it is off, motions unless it is IO_MOUSE_DRAG) are
 * dropped, as a port sends none.
 */
#ifndef TARNQUILL_EMULATED_H
#define TARNQUILL_EMULATED_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The port operations, as recorded in the log. */
enum emu_op {
    EMU_PUTCELL,
    EMU_GOTOXY,
    EMU_COLUMNS,
    EMU_TELETYPE,
    EMU_SCROLL,
    EMU_GETCURSORSHAPE,
    EMU_SETCURSORSHAPE,
    EMU_GETKEY,
    EMU_KEYWAITING,
    EMU_GETBREAK,
    EMU_SETBREAK,
    EMU_CONSOLESTATUS,
    EMU_CONSOLEREAD,
    EMU_FLUSH,
    EMU_RELEASE,
    EMU_ROWS,
    EMU_WAITKEY,
    EMU_CLOCK,
    EMU_DELAY,
    EMU_MESSAGE,
    EMU_MOUSEMODE,
    EMU_MOUSEEVENT,
    EMU_OPTION,
    EMU_KEYCHAR,
    EMU_PUTCELLS, /* logged as its row, column and count of cells */
    EMU_OP_COUNT
};

/* One port call: the operation, its arguments as passed, and its result
   (0 for operations without one). */
typedef struct emu_call {
    enum emu_op op;
    int nargs;
    int32_t arg[6];
    int32_t result;
} emu_call;

/* A fresh machine: a page of rows x cols cells (1 to 255 each) holding
   spaces in light grey on black (0x0720), the cursor at (0, 0) with the
   underline shape 0x0607, Ctrl-Break checking off, an empty keyboard,
   nothing scheduled, the clock at 0, an empty log with all counts 0,
   logging on and no starve handler.  Before the first reset the machine
   is 25 x 80. */
void emu_reset(int rows, int cols);

int emu_rows(void);
int emu_cols(void);

/* The cell at (row, col): attribute byte high, character low; 0 outside
   the page.  emu_set_cell puts something on the screen before a test. */
uint16_t emu_cell(int row, int col);
void emu_set_cell(int row, int col, uint16_t cell);

int emu_cursor_row(void);
int emu_cursor_col(void);
uint16_t emu_cursor_shape(void); /* start line high byte, end line low */
int emu_cursor_visible(void);    /* 0 when the shape hides the cursor */

uint16_t emu_break_state(void); /* Ctrl-Break checking, 0 or 1 */
void emu_set_break_state(uint16_t on);

/* The display options a program set with io_option (IO_OPTION_ALTERNATE,
   IO_OPTION_DEFAULT_COLOURS and IO_OPTION_SIGNAL_KEYS 0 and IO_OPTION_ESCDELAY
   25 after a reset); 0xFFFF for an option the port does not have.  The
   keyboard's erase character (IO_OPTION_ERASE) is 0xFFFF, none, after a reset
   (Backspace is the PC's 8); emu_set_erase gives the keyboard one, as a
   terminal's.  IO_OPTION_REPAINT_ROW keeps the last row asked for (the
   emulated screen keeps no copy of its own: every cell written is its own). */
uint16_t emu_option(uint16_t option);
void emu_set_erase(uint16_t erase);

/* The keyboard: push a BIOS word (scan code * 256 + character), or a
   string of characters (scan codes looked up for the printable ASCII and
   the control keys, as a US keyboard sends them). */
void emu_push_key(uint16_t word);
void emu_push_text(const char *text);
/* A character typed as Unicode, as a terminal or a console types one beyond
   ASCII: its cell's code (cp437_nearest: the glyph's, a fallback's, ■),
   scan code 0, and the character, which io_keychar gives when the word is
   taken; nothing for a character that takes no cell.  ASCII as
   emu_push_text types it. */
void emu_push_char(uint32_t cp);
size_t emu_keys_waiting(void);

/* The virtual clock in milliseconds (what io_clock returns), and moving it
   on by ms, delivering what is scheduled up to then. */
uint32_t emu_clock(void);
void emu_advance(uint32_t ms);

/* A key that arrives when the clock reaches `when` (at once if it already
   has).  Events scheduled for the same moment arrive in the order they
   were scheduled.  `when` is a reading of the clock as emu_clock gives it,
   which wraps after 2^32 ms: a moment up to 2^31 - 1 ms ahead is to come,
   across the wrap too (emu_clock() + 100 is 100 ms from now), and one
   behind has passed.  emu_push_key(IO_KEY_MOUSE), a mouse word with no
   event, gives the event of no button (all fields 0). */
void emu_push_key_at(uint32_t when, uint16_t word);

/* The display becomes rows x cols (clamped as by emu_reset): the page keeps
   the cells that fit and blanks the rest, the cursor stays (the port draws
   nothing outside the page), and IO_KEY_RESIZE is queued unless one waits
   unread.  emu_resize_at does it when the clock reaches `when`. */
void emu_resize(int rows, int cols);
void emu_resize_at(uint32_t when, int rows, int cols);

/* The mouse: an event at screen cell (row, col) of button 1-5 (4 and 5 the
   wheel), with action IO_MOUSE_PRESS, IO_MOUSE_RELEASE or IO_MOUSE_MOTION
   and the IO_MOUSE_SHIFT / ALT / CTRL bits in mods (port/cursesio.h); now,
   or when the clock reaches `when`.  emu_set_mouse(0) takes the mouse away
   (io_mousemode then refuses to report); emu_mouse_mode is the mode the
   program set, emu_mouse_waiting the events whose words wait. */
void emu_push_mouse(int row, int col, int button, int action, int mods);
void emu_push_mouse_at(uint32_t when, int row, int col, int button, int action, int mods);
void emu_set_mouse(int present);
uint16_t emu_mouse_mode(void);
size_t emu_mouse_waiting(void);

/* Called when a read or a timed wait finds the keyboard empty and nothing
   scheduled; returns nonzero when it may have pushed a key.  NULL removes
   it. */
typedef int (*emu_starve_fn)(void *context);
void emu_on_starve(emu_starve_fn fn, void *context);

/* The log of port calls, oldest first, and a count per operation that
   emu_log_clear also resets.  With logging off only the counts are kept. */
size_t emu_log_size(void);
const emu_call *emu_log_at(size_t index);
void emu_log_clear(void);
unsigned long emu_count(enum emu_op op);
/* The cells io_putcell and io_putcells wrote (one for each cell of a run),
   counted as emu_count counts. */
unsigned long emu_cells_written(void);
void emu_set_logging(int on);
const char *emu_op_name(enum emu_op op);

/* The text of the last io_message since the reset ("" when none).  The
   port also writes every message to standard error, as a real port does. */
const char *emu_message(void);

/* Row of the screen as UTF-8 text, the code page 437 glyph of every cell
   (code 0 as a space), NUL-terminated and cut to fit size.  Returns the
   length the whole row needs, without the NUL. */
size_t emu_dump_row(int row, char *buf, size_t size);

/* The whole screen: every row as above followed by a newline. */
size_t emu_dump(char *buf, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_EMULATED_H */
