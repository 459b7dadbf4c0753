// platform_port.cpp - the demonstration on any port that provides the timed
// operations (io_clock, io_delay, io_waitkey, io_rows): the platform is the
// port's keyboard and clock and the C library's SIGINT and standard error,
// nothing of one system.  The web page uses it; so can any other port.
//
//   operation            how
//   plat_start           LINES from io_rows when the program set none
//   plat_time            io_clock's milliseconds, added up across its wraps
//   plat_delay           io_delay
//   plat_idle            io_waitkey: returns as soon as a key waits
//   plat_keywaiting      io_keywaiting, io_getkey (resize words dropped)
//   plat_getkey          io_getkey (resize words dropped)
//   plat_consolestatus   as plat_keywaiting
//   plat_on_interrupt    signal(SIGINT): the handler notes the break
//   plat_message         io_message
//
// The break key.  A port delivers Ctrl-C as SIGINT from within one of its
// operations, which may be one that a library operation called (a refresh,
// say), where on_interrupt (endwin, exit) must not run.  So the signal handler
// only notes the break, and every platform operation the scenes call runs the
// program's handler when it finds a break noted, on entry and again before it
// returns: always between library operations, and at once as the user sees
// it, since the scenes call one of them at least every 300 ms and the port's
// waits end for a break.
//
// Resizes.  A port may tell of a resize with a keystroke word of its own
// (IO_KEY_RESIZE) in the keyboard queue.  The scenes know nothing of it: a
// resize is not a key, so it must neither end a prompt nor skip a scene.  The
// keyboard operations drop those words; to say whether a key waits without
// taking it, they hold the first real key they find until plat_getkey asks
// for it.

#include "platform.h"

#include "curses.h"
#include "cursesio.h"

#include <signal.h>

[[gnu::used]] static const char ident[] = "@(#)platform_port.cpp 1.0 2026-12-20";

namespace {

volatile sig_atomic_t break_noted = 0;
plat_interrupt_fn break_handler = nullptr;
int held_key = -1; // a key taken from the port, not yet handed out

extern "C" void note_break(int) {
    break_noted = 1;
    signal(SIGINT, note_break); // where delivery resets the handler, as on Windows
}

// Runs the program's break handler if a break has come; the handler does
// not return.
void take_break() {
    if (break_noted && break_handler) {
        break_noted = 0;
        break_handler(SIGINT);
    }
}

// Whether a key (not a resize) waits; never waits.
bool key_ready() {
    while (held_key < 0 && io_keywaiting()) {
        uint16_t k = io_getkey();
        if (k != IO_KEY_RESIZE) held_key = k;
    }
    return held_key >= 0;
}

// The next key (not a resize); waits for one.
uint16_t next_key() {
    for (;;) {
        if (held_key >= 0) {
            uint16_t k = static_cast<uint16_t>(held_key);
            held_key = -1;
            return k;
        }
        uint16_t k = io_getkey();
        if (k != IO_KEY_RESIZE) return k;
    }
}

} // namespace

extern "C" {

void plat_start(void) {
    if (LINES == 0) LINES = static_cast<int16_t>(io_rows());
}

void plat_on_interrupt(plat_interrupt_fn handler) {
    break_handler = handler;
    signal(SIGINT, note_break);
}

// io_clock wraps after 49.7 days; its differences are added up so that the
// seconds never wrap while the program runs.
int32_t plat_time(void) {
    static uint32_t last = io_clock();
    static int64_t total_ms = 0;
    take_break();
    uint32_t now = io_clock();
    total_ms += static_cast<uint32_t>(now - last);
    last = now;
    return static_cast<int32_t>(total_ms / 1000);
}

void plat_delay(uint16_t ms) {
    take_break();
    io_delay(ms);
    take_break();
}

void plat_idle(uint16_t ms) {
    take_break();
    if (held_key < 0) io_waitkey(ms);
    take_break();
}

uint16_t plat_keywaiting(void) {
    take_break();
    uint16_t r = key_ready() ? 1 : 0;
    take_break();
    return r;
}

uint16_t plat_getkey(void) {
    take_break();
    uint16_t r = next_key();
    take_break();
    return r;
}

uint16_t plat_consolestatus(void) {
    take_break();
    uint16_t r = key_ready() ? 1 : 0;
    take_break();
    return r;
}

void plat_message(const char *text) {
    io_message(text);
}

} // extern "C"
