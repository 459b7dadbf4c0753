// platform_virtual.cpp - the demonstration's platform for tests: the
// emulated PC screen and keyboard, and a virtual clock.
//
// State: the clock (virtual milliseconds), a schedule of events (a key to
// push on the emulated keyboard, or a break) ordered by time and then by
// the order of scheduling, the break handler and whether a break is
// pending, a hook, a count per operation and the messages written.  The
// clock moves only inside the platform operations (see the header), so a
// run depends on nothing but what the test schedules: the same every time,
// and as fast as the library can draw.

#include "platform_virtual.h"

#include "platform.h"

#include "curses.h"
#include "cursesio.h"
#include "emulated.h"
#include "pckeys.h"

#include <csignal>
#include <map>
#include <string>
#include <utility>

[[gnu::used]] static const char ident[] = "@(#)platform_virtual.cpp 1.0 2026-12-20";

namespace {

constexpr uint32_t break_event = 0x10000; // above every keystroke word

struct Virtual {
    int64_t now = 0;
    std::multimap<int64_t, uint32_t> schedule; // time -> key word or break_event
    plat_interrupt_fn handler = nullptr;
    bool break_pending = false;
    vplat_hook_fn hook = nullptr;
    void *hook_context = nullptr;
    unsigned long counts[VPLAT_MESSAGE + 1] = {};
    std::string messages;
};

Virtual &state() {
    static Virtual v;
    return v;
}

// Carries out every scheduled event whose time has come.
void deliver_due() {
    Virtual &v = state();
    while (!v.schedule.empty() && v.schedule.begin()->first <= v.now) {
        uint32_t event = v.schedule.begin()->second;
        v.schedule.erase(v.schedule.begin());
        if (event == break_event)
            v.break_pending = true;
        else
            emu_push_key(static_cast<uint16_t>(event));
    }
}

// Moves the clock to t, or only up to the next scheduled event if that
// comes first and stop_early is set; delivers what is due.
void advance(int64_t t, bool stop_early) {
    Virtual &v = state();
    if (stop_early && !v.schedule.empty() && v.schedule.begin()->first < t)
        t = v.schedule.begin()->first;
    if (t > v.now) v.now = t;
    deliver_due();
}

void take_break() {
    Virtual &v = state();
    if (v.break_pending && v.handler) {
        v.break_pending = false;
        v.handler(SIGINT);
    }
}

// Start of every operation: what is due happens, the hook looks, a pending
// break is taken.
void enter(vplat_op op, int32_t arg) {
    Virtual &v = state();
    v.counts[op]++;
    deliver_due();
    if (v.hook) v.hook(op, arg, v.hook_context);
    take_break();
}

// A read that finds the keyboard empty waits for the next scheduled key.
int starve(void *) {
    Virtual &v = state();
    for (auto it = v.schedule.begin(); it != v.schedule.end(); ++it)
        if (it->second != break_event) {
            advance(it->first, false);
            return 1;
        }
    return 0;
}

} // namespace

extern "C" {

// --- The platform operations -------------------------------------------------

void plat_start(void) {
    enter(VPLAT_START, 0);
    emu_on_starve(starve, nullptr);
    LINES = static_cast<int16_t>(emu_rows());
    COLS = static_cast<int16_t>(emu_cols());
}

void plat_on_interrupt(plat_interrupt_fn handler) {
    Virtual &v = state();
    v.counts[VPLAT_ON_INTERRUPT]++;
    if (v.hook) v.hook(VPLAT_ON_INTERRUPT, 0, v.hook_context);
    v.handler = handler;
}

int32_t plat_time(void) {
    enter(VPLAT_TIME, 0);
    advance(state().now + 1, false);
    int32_t t = static_cast<int32_t>(state().now / 1000);
    take_break();
    return t;
}

void plat_delay(uint16_t ms) {
    enter(VPLAT_DELAY, ms);
    advance(state().now + ms, false);
    take_break();
}

void plat_idle(uint16_t ms) {
    enter(VPLAT_IDLE, ms);
    advance(state().now + ms, true);
    take_break();
}

uint16_t plat_keywaiting(void) {
    enter(VPLAT_KEYWAITING, 0);
    advance(state().now + 1, false);
    uint16_t r = io_keywaiting();
    take_break();
    return r;
}

uint16_t plat_getkey(void) {
    enter(VPLAT_GETKEY, 0);
    advance(state().now + 1, false);
    uint16_t r = io_getkey();
    take_break();
    return r;
}

uint16_t plat_consolestatus(void) {
    enter(VPLAT_CONSOLESTATUS, 0);
    advance(state().now + 1, false);
    uint16_t r = io_consolestatus();
    take_break();
    return r;
}

void plat_message(const char *text) {
    Virtual &v = state();
    v.counts[VPLAT_MESSAGE]++;
    if (v.hook) v.hook(VPLAT_MESSAGE, 0, v.hook_context);
    v.messages += text;
    v.messages += '\n';
}

// --- The test interface -------------------------------------------------------

void vplat_reset(void) {
    state() = Virtual{};
    plat_rand_reset();
    emu_on_starve(starve, nullptr);
}

int64_t vplat_now(void) {
    return state().now;
}

void vplat_key_at(int64_t ms, uint16_t word) {
    state().schedule.emplace(ms, word);
}

void vplat_text_at(int64_t ms, const char *text) {
    for (; *text; text++) vplat_key_at(ms, pc_key_word(static_cast<uint8_t>(*text)));
}

void vplat_break_at(int64_t ms) {
    state().schedule.emplace(ms, break_event);
}

void vplat_break(void) {
    state().break_pending = true;
}

void vplat_on_op(vplat_hook_fn hook, void *context) {
    state().hook = hook;
    state().hook_context = context;
}

unsigned long vplat_count(enum vplat_op op) {
    return op >= VPLAT_START && op <= VPLAT_MESSAGE ? state().counts[op] : 0;
}

const char *vplat_messages(void) {
    return state().messages.c_str();
}

} // extern "C"
