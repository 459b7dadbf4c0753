// platform_keys.cpp - the break key and the keyboard of the demonstration's platforms on a
// hosted port; see platform_keys.h.

#include "platform_keys.h"

#include "cursesio.h"

[[gnu::used]] static const char ident[] = "@(#)platform_keys.cpp 1.0 2026-12-20";

namespace platform_keys {

volatile sig_atomic_t break_noted = 0;
plat_interrupt_fn break_handler = nullptr;

namespace {

int held_key = -1; // a key taken from the port, not yet handed out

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

void take_break() {
    if (break_noted && break_handler) {
        break_noted = 0;
        break_handler(SIGINT);
    }
}

bool key_held() {
    return held_key >= 0;
}

} // namespace platform_keys

using namespace platform_keys;

extern "C" {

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

} // extern "C"
