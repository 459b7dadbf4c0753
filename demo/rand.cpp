// rand.cpp - the demonstration's random numbers, the same on every platform.
//
// The generator is the linear congruential one that the C standard gives as
// its portable example of rand(): state = state * 1103515245 + 12345 (mod
// 2^32), result = bits 16-30 of the new state, 0 .. 32767.  It starts from
// state 1, as an unseeded rand() does, and is never seeded.  Every platform
// links this file, so the demonstration plays exactly the same scenes on a
// terminal, in the tests and under MS-DOS.  32-bit unsigned arithmetic only:
// nothing here needs a run-time library, on 16-bit DOS included.

#include "platform.h"

[[gnu::used]] static const char ident[] = "@(#)rand.cpp 1.0 2026-12-20";

namespace {

constexpr uint32_t start_state = 1;
uint32_t state = start_state;

} // namespace

extern "C" int16_t plat_rand(void) {
    state = state * 1103515245u + 12345u;
    return static_cast<int16_t>((state >> 16) & 0x7FFF);
}

extern "C" void plat_rand_reset(void) {
    state = start_state;
}
