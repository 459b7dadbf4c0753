// peer_none.cpp - the baseline of the side-by-side benchmark: the same program with no
// library, which draws nothing.  Its peak resident memory is what the others' is measured
// above; its final screen is not checked.
#include "peer.h"

extern "C" {

void lib_open(int, int) {}

void lib_first(const peers::Screen &) {}

[[gnu::noinline]] void lib_frame(const peers::Screen &, const peers::Change &) {
    asm volatile("");
}

void lib_close() {}

} // extern "C"
