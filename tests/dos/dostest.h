// dostest.h - what the DOS test programs share: files through DOS, the
// text page and the cursor read straight from the machine (not through
// the port under test), keys stored in the BIOS keyboard buffer, and a
// small checker that writes one line per check.
//
// The checker's file is TAP-like: "ok - what" or "not ok - what: got G,
// expected E" per check, and last a line "end: N checks, F failed" that
// tells the host the program ran to its end.
#ifndef TARNQUILL_DOS_TEST_H
#define TARNQUILL_DOS_TEST_H

#include <stdint.h>

namespace dostest {

// DOS files (int 21h functions 3Ch, 40h, 3Eh); create gives -1 on failure.
int16_t file_create(const char *name);
void file_write(int16_t handle, const void *data, uint16_t size);
void file_close(int16_t handle);

// The text page of display page 0 (B800:0000), 80 columns.
uint16_t page_cell(int row, int col);
void page_set_cell(int row, int col, uint16_t cell);

// The cursor as the BIOS has it (int 10h function 03h).
struct Cursor {
    uint8_t row, col;
    uint16_t shape;
};
Cursor cursor();
void set_cursor(int row, int col, uint16_t shape);

// Stores a BIOS keystroke word (scan code high, character low) with
// int 16h function 05h; false when the buffer is full.
bool store_key(uint16_t word);
// Takes every key out of the BIOS buffer.
void drop_keys();

// The machine as a fresh test wants it: the whole screen blank (light grey
// on black), the cursor at (0, 0) with the underline shape 0607h, Ctrl-Break
// checking off, no key waiting.
void fresh_machine();

// The check log.
void log_open(const char *name);
void log_text(const char *text);
void log_number(long value); // decimal
void log_hex(uint32_t value);
// One "name value" line, as the measurement programs report figures.
void log_figure(const char *name, long value);
bool check(bool ok, const char *what);
bool check_equal(long got, long expected, const char *what);
// Writes the end line and closes the log; the exit status: 0 when all
// checks passed.
int log_close();

} // namespace dostest

#endif
