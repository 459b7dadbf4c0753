// clock.cpp - the seconds clock, the millisecond delay and the BIOS tick
// count.
//
// time: DOS keeps the time of day (int 21h function 2Ch), which goes back
// to 0 at midnight.  The clock counts seconds from the midnight before the
// first call and adds a day each time the time of day is found to have
// gone back, so that differences stay right across midnight.
//
// Ticks: read from the BIOS data area (0040:006C), which the timer
// interrupt counts up; int 1Ah would clear the midnight flag that DOS needs
// to move its date on.
//
// Delay: the AT BIOS waits a number of microseconds (int 15h function 86h,
// CX:DX); a BIOS without that service sets the carry flag, and the delay
// then counts BIOS ticks (55 ms each), rounding up.

#include "rt.h"

#include <time.h>

[[gnu::used]] static const char ident[] = "@(#)clock.cpp 1.0 2026-12-20";

namespace {
long last_of_day = -1; // seconds since midnight at the last call
long days;             // midnights passed since the first call, in seconds
} // namespace

extern "C" time_t time(time_t *t) {
    uint16_t ax = 0x2C00, hm, sh; // CH hour, CL minute; DH second, DL hundredths
    asm volatile("int $0x21" : "+a"(ax), "=c"(hm), "=d"(sh));
    long of_day = (hm >> 8) * 3600L + (hm & 0xFF) * 60L + (sh >> 8);
    if (of_day < last_of_day) days += 86400L;
    last_of_day = of_day;
    time_t now = days + of_day;
    if (t) *t = now;
    return now;
}

extern "C" uint32_t rt_ticks(void) {
    uint32_t ticks;
    asm volatile("movw $0x40, %w0\n\t"
                 "movw %w0, %%fs\n\t"
                 "movl %%fs:0x6C, %0"
                 : "=r"(ticks));
    return ticks;
}

extern "C" void rt_delay(uint16_t ms) {
    uint32_t us = ms * 1000UL;
    uint16_t ax = 0x8600;
    uint8_t failed;
    asm volatile("int $0x15"
                 : "=@ccc"(failed), "+a"(ax)
                 : "c"(static_cast<uint16_t>(us >> 16)), "d"(static_cast<uint16_t>(us))
                 : "memory");
    if (!failed) return;
    uint32_t ticks = (ms * 10UL + 548) / 549; // 54.9 ms a tick
    uint32_t start = rt_ticks();
    while (rt_ticks() - start < ticks) {
    }
}
