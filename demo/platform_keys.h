// platform_keys.h - what the demonstration's platforms on a hosted port share (platform_unix.cpp,
// platform_port.cpp): the break key, noted by a signal handler and taken at platform
// operations, and the keyboard with the port's resize words dropped.
//
// The break key.  A port delivers Ctrl-C as SIGINT from within one of its operations, which
// may be one that a library operation called (a refresh, say), and a SIGINT sent from outside
// comes at any moment; on_interrupt (endwin, exit) must run at neither.  So the platform's
// signal handler only sets break_noted, and every platform operation the scenes call runs the
// program's handler (take_break) when it finds a break noted, on entry and again before it
// returns: always between library operations, and at once as the user sees it, since the
// scenes call one of them at least every 300 ms and the waits end for a break.
//
// Resizes.  A port may tell of a resize with a keystroke word of its own (IO_KEY_RESIZE) in the
// keyboard queue.  The scenes know nothing of it: a resize is not a key, so it must neither end
// a prompt nor skip a scene.  The keyboard operations (plat_keywaiting, plat_getkey,
// plat_consolestatus, defined in platform_keys.cpp) drop those words; to say whether a key
// waits without taking it, they hold the first real key they find until plat_getkey asks.
#ifndef TARNQUILL_DEMO_PLATFORM_KEYS_H
#define TARNQUILL_DEMO_PLATFORM_KEYS_H

#include "platform.h"

#include <signal.h>

namespace platform_keys {

// Set by the platform's SIGINT handler.
extern volatile sig_atomic_t break_noted;
// The program's handler, given to plat_on_interrupt.
extern plat_interrupt_fn break_handler;

// Runs the program's break handler if a break has come; the handler does not return.
void take_break();

// Whether a key the platform took from the port waits to be handed out.
bool key_held();

} // namespace platform_keys

#endif
