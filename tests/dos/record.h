// record.h - what both harnesses of the library scenarios do around a
// scenario: start it from the same library state, and note the values in
// the same place.
#ifndef TARNQUILL_DOS_RECORD_H
#define TARNQUILL_DOS_RECORD_H

#include "curses.h"
#include "cursesp.h"
#include "dump.h"

namespace record {

// The values the running scenario has noted.
struct Notes {
    int count;
    int16_t value[dump::max_notes];
    bool overflow;
};
inline Notes notes;

inline void add(int32_t v) {
    if (notes.count < dump::max_notes)
        notes.value[notes.count++] = static_cast<int16_t>(v);
    else
        notes.overflow = true;
}

// The library stopped, with empty input buffers and LINES = COLS = 0, as
// at program start; no notes.
inline void start() {
    if (stdscr) endwin();
    LINES = COLS = 0;
    tarnquill::line_count = 0;
    tarnquill::line_next = 1;
    tarnquill::pushback_count = 0;
    notes.count = 0;
    notes.overflow = false;
}

// After the record is taken: the library stopped again.
inline void finish() {
    if (stdscr) endwin();
    LINES = COLS = 0;
}

} // namespace record

#endif
