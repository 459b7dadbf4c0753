// platform_dos.cpp - the demonstration on MS-DOS: the BIOS keyboard and the
// DOS console status through the DOS port, the DOS clock and the BIOS wait
// of the DOS run-time, the break key through DOS's break exit (int 23h).
//
//   operation            service
//   plat_time            int 21h AH=2Ch (the run-time's time)
//   plat_delay           int 15h AH=86h (the run-time's rt_delay)
//   plat_idle            int 2Fh AX=1680h: gives the rest of the time slice
//                        to a multitasker (Windows, OS/2, DOSBox-X); plain
//                        DOS ignores it, and the call returns at once
//   plat_keywaiting      int 16h AH=01h (io_keywaiting), after the port's
//                        dos_takebreak (below)
//   plat_getkey          int 16h AH=00h (io_getkey)
//   plat_consolestatus   int 21h AH=0Bh (io_consolestatus)
//   plat_on_interrupt    int 23h through signal(SIGINT)
//   plat_message         int 21h AH=40h, handle 2
//
// The break key.  DOS runs the break exit only inside its own services, and
// of those the scenes reach only the console status and the clock, both
// through this file and never while a library operation runs; the handler
// (endwin, then exit) may therefore run straight from int 23h.  Where DOS
// does not deliver Ctrl-C and Ctrl-Break (DOSBox), the port's console status
// does, and the key test takes them the same way before it looks (the
// prompts and the bounce test only the BIOS keyboard, which knows no break).

#include "platform.h"

#include "cursesio.h"
#include "dosport.h"
#include "rt.h"

#include <signal.h>
#include <string.h>
#include <time.h>

[[gnu::used]] static const char ident[] = "@(#)platform_dos.cpp 1.0 2026-12-20";

namespace {

plat_interrupt_fn break_handler = nullptr;

void on_sigint(int sig) {
    if (break_handler) break_handler(static_cast<int16_t>(sig));
}

} // namespace

extern "C" {

// 25 lines and the BIOS's column count: nothing to choose.
void plat_start(void) {}

void plat_on_interrupt(plat_interrupt_fn handler) {
    break_handler = handler;
    signal(SIGINT, on_sigint);
}

int32_t plat_time(void) {
    return static_cast<int32_t>(time(nullptr));
}

void plat_delay(uint16_t ms) {
    rt_delay(ms);
}

void plat_idle(uint16_t) {
    uint16_t ax = 0x1680;
    asm volatile("int $0x2F" : "+a"(ax));
}

uint16_t plat_keywaiting(void) {
    dos_takebreak();
    return io_keywaiting();
}

uint16_t plat_getkey(void) {
    return io_getkey();
}

uint16_t plat_consolestatus(void) {
    return io_consolestatus();
}

void plat_message(const char *text) {
    static const char line_end[] = "\r\n";
    const char *parts[] = {text, line_end};
    for (const char *part : parts) {
        uint16_t ax = 0x4000;
        asm volatile("int $0x21"
                     : "+a"(ax)
                     : "b"(2), "c"(static_cast<uint16_t>(strlen(part))), "d"(part)
                     : "memory");
    }
}

} // extern "C"
