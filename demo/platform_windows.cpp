// platform_windows.cpp - the demonstration on a Windows console, through the console port's
// operations alone (and the C library's signal and standard error).
//
//   operation            through
//   plat_time            io_clock, its differences summed, so that it never wraps
//   plat_delay           io_delay (a break ends it early)
//   plat_idle            io_waitkey: the console's input handle, waited on without spinning
//   plat_keywaiting      io_keywaiting (and io_getkey, see below)
//   plat_getkey          io_getkey
//   plat_consolestatus   io_consolestatus
//   plat_on_interrupt    signal(SIGINT): the port delivers Ctrl-C and Ctrl-Break as SIGINT
//   plat_message         standard error
//
// The break key. The console port delivers Ctrl-C and Ctrl-Break with raise(SIGINT) from
// within one of its operations, which may be one that a library operation called (a refresh,
// say). The program's handler must not run there: it calls endwin. So the signal handler
// only notes the break, and every platform operation the scenes call runs the program's
// handler when it finds a break noted, on entry and again before it returns, as the POSIX
// platform does. The C run-time puts SIGINT back to its default before it calls a handler,
// so the handler installs itself again.
//
// Resizes. The port queues a keystroke word for a change of the console window's size; the
// scenes know nothing of it (the window stays where it was drawn, and the port paints the
// screen again itself), so the keyboard operations take such words and drop them: a resize
// never ends a scene or a prompt. A key found behind one is kept for the next read.

#include "platform.h"

#include "curses.h"
#include "cursesio.h"

#include <signal.h>
#include <stdio.h>

[[gnu::used]] static const char ident[] = "@(#)platform_windows.cpp 1.0 2026-12-20";

namespace {

volatile sig_atomic_t break_noted = 0;
plat_interrupt_fn break_handler = nullptr;

// The clock in milliseconds since the first reading.
uint64_t clock_ms = 0;
uint32_t clock_last = 0;
bool clock_started = false;

// A key read while looking past resize words, not yet handed out.
uint16_t held_key = 0;
bool holding = false;

void note_break(int sig) {
    break_noted = 1;
    signal(sig, note_break);
}

void take_break() {
    if (break_noted && break_handler) {
        break_noted = 0;
        break_handler(SIGINT);
    }
}

// Takes the resize words that wait before the next key; whether a key waits.
bool key_waiting() {
    while (!holding && io_keywaiting()) {
        uint16_t key = io_getkey();
        if (key == IO_KEY_RESIZE) continue;
        held_key = key;
        holding = true;
    }
    return holding;
}

} // namespace

extern "C" {

// The console window's height, at most 255, becomes LINES, so that the window is centred on
// the screen the user sees; the width comes from the port (io_columns) as on a PC.
void plat_start(void) {
    if (LINES == 0) LINES = static_cast<int16_t>(io_rows());
}

void plat_on_interrupt(plat_interrupt_fn handler) {
    break_handler = handler;
    signal(SIGINT, note_break);
}

int32_t plat_time(void) {
    take_break();
    uint32_t now = io_clock();
    if (clock_started) clock_ms += static_cast<uint32_t>(now - clock_last);
    clock_started = true;
    clock_last = now;
    take_break();
    return static_cast<int32_t>(clock_ms / 1000);
}

void plat_delay(uint16_t ms) {
    take_break();
    io_delay(ms);
    take_break();
}

void plat_idle(uint16_t ms) {
    take_break();
    if (!holding) io_waitkey(ms);
    take_break();
}

uint16_t plat_keywaiting(void) {
    take_break();
    uint16_t r = key_waiting() ? 1 : 0;
    take_break();
    return r;
}

uint16_t plat_getkey(void) {
    take_break();
    uint16_t key;
    for (;;) {
        if (holding) {
            holding = false;
            key = held_key;
            break;
        }
        key = io_getkey();
        if (key != IO_KEY_RESIZE) break;
    }
    take_break();
    return key;
}

uint16_t plat_consolestatus(void) {
    take_break();
    uint16_t r = (key_waiting() || io_consolestatus()) ? 1 : 0;
    take_break();
    return r;
}

void plat_message(const char *text) {
    fputs(text, stderr);
    fputc('\n', stderr);
    fflush(stderr);
}

} // extern "C"
