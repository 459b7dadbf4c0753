// scenario.h - scripted library scenarios, written once and played both on
// the host (emulated screen, tests/dos/test_dos_library.cpp) and on MS-DOS
// (LIBDIFF.COM, libdiff.cpp).  After each scenario the harness records the
// text page, the cursor and the values the scenario noted; the host test
// compares the two records cell by cell.  Any difference is a fault in the
// emulated screen, the DOS port, the run-time or the library as built for
// one of the two.
//
// A scenario starts on a fresh machine (blank screen in light grey on
// black, the cursor at (0, 0) with shape 0607h, Ctrl-Break checking off,
// no key waiting) with LINES = COLS = 0 and the library stopped.  It brings
// the library up itself and may leave it running; the harness stops it
// after the record is taken.
#ifndef TARNQUILL_DOS_SCENARIO_H
#define TARNQUILL_DOS_SCENARIO_H

#include <stdint.h>

namespace scenario {

// Provided by each harness.
// Types BIOS keystroke words (scan code high, character low) ahead; at most
// 15 before the next read, as the BIOS buffer holds.
void key(uint16_t word);
// Types ASCII text ahead, each character with the scan code of its key on
// a US keyboard (at most 15 characters).
void type(const char *text);
// Records a value (a result, a key code) for the comparison.
void note(int32_t value);

struct Scenario {
    const char *name;
    void (*play)();
};
extern const Scenario all[];
extern const int count;

} // namespace scenario

#endif
