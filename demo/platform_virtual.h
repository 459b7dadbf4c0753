/*
 * platform_virtual.h - the demonstration on the emulated PC screen with a
 * virtual clock: a whole cycle, the 79-second ticker included, plays in
 * milliseconds and exactly the same way every time.
 *
 * Link platform_virtual.cpp and the emulated port (tarnquill::emulated) in
 * place of a real platform.  The keyboard is the emulated port's; the
 * screen size is the emulated screen's (plat_start sets LINES and COLS from
 * it).
 *
 * The clock counts virtual milliseconds from 0.  It moves only when the
 * program asks the platform something:
 *
 *   plat_delay(ms)                   ms
 *   plat_idle(ms)                    ms, or less: up to the next scheduled
 *                                    event when that comes first
 *   plat_time, plat_keywaiting,      1 each (a test of the clock or the
 *   plat_consolestatus, plat_getkey  keyboard takes time on any machine)
 *   plat_getkey with no key waiting  up to the next scheduled key
 *
 * Scheduled events (keys, breaks) take place when the clock reaches their
 * time, in the order of their times (and of scheduling, for equal times).
 * Keys pushed on the emulated keyboard directly (emu_push_key) are simply
 * there, typed ahead.
 *
 * Every platform operation first delivers the events that are due, then
 * calls the hook, if one is set, with the operation and its argument (so a
 * test can look at the screen or push a key at exactly that point), then
 * does its work.  A break pending at the start of a platform operation, or
 * arriving during it, runs the program's break handler before the
 * operation returns, as the real platforms do.
 */
#ifndef TARNQUILL_DEMO_PLATFORM_VIRTUAL_H
#define TARNQUILL_DEMO_PLATFORM_VIRTUAL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum vplat_op {
    VPLAT_START,
    VPLAT_ON_INTERRUPT,
    VPLAT_TIME,
    VPLAT_DELAY,
    VPLAT_IDLE,
    VPLAT_KEYWAITING,
    VPLAT_GETKEY,
    VPLAT_CONSOLESTATUS,
    VPLAT_MESSAGE
};

/* arg: the milliseconds of plat_delay and plat_idle, else 0. */
typedef void (*vplat_hook_fn)(enum vplat_op op, int32_t arg, void *context);

/* Clock at 0, nothing scheduled, no hook, no break pending, no handler, the
   random generator back at its start, no message.  Call it after
   emu_reset (it installs the emulated keyboard's starve handler). */
void vplat_reset(void);

/* Virtual milliseconds since vplat_reset. */
int64_t vplat_now(void);

/* Schedules a BIOS keystroke word (scan code * 256 + character), the keys
   of a text (as a US keyboard types them), or a break (SIGINT) at a virtual
   time.  A time already past takes effect at the next platform operation. */
void vplat_key_at(int64_t ms, uint16_t word);
void vplat_text_at(int64_t ms, const char *text);
void vplat_break_at(int64_t ms);

/* A break now: the handler runs before the current (or next) platform
   operation returns. */
void vplat_break(void);

/* The hook called by every platform operation; NULL removes it. */
void vplat_on_op(vplat_hook_fn hook, void *context);

/* Counts of each operation since vplat_reset. */
unsigned long vplat_count(enum vplat_op op);

/* Everything plat_message wrote since vplat_reset, each line ended by a
   newline. */
const char *vplat_messages(void);

#ifdef __cplusplus
}
#endif

#endif /* TARNQUILL_DEMO_PLATFORM_VIRTUAL_H */
