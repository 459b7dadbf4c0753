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
// The break key and the keyboard without resize words: platform_keys.h.

#include "platform_keys.h"

#include "curses.h"
#include "cursesio.h"

#include <signal.h>

[[gnu::used]] static const char ident[] = "@(#)platform_port.cpp 1.0 2026-12-20";

using namespace platform_keys;

namespace {

extern "C" void note_break(int) {
    break_noted = 1;
    signal(SIGINT, note_break); // where delivery resets the handler, as on Windows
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
    if (!key_held()) io_waitkey(ms);
    take_break();
}

void plat_message(const char *text) {
    io_message(text);
}

} // extern "C"
