// dump.h - the screen dump that the DOS test programs write and the host
// tests read: what a PC's text page and cursor showed at one moment, with
// the values a scenario noted on the way.
//
// Layout, every number little-endian:
//   bytes 0-1    "TQ"
//   byte  2      format version (1)
//   byte  3      rows (25)
//   byte  4      columns (80)
//   byte  5      cursor row
//   byte  6      cursor column
//   byte  7      0
//   bytes 8-9    cursor shape (start line high byte, end line low byte)
//   bytes 10-11  number of noted values, n
//   then         rows x columns cells, row by row, as the text page holds
//                them (character low byte, attribute byte high)
//   then         n noted values, 16 bits each
#ifndef TARNQUILL_DOS_DUMP_H
#define TARNQUILL_DOS_DUMP_H

#include <stdint.h>

namespace dump {

constexpr int version = 1;
constexpr int rows = 25;
constexpr int cols = 80;
constexpr int header_size = 12;
constexpr int max_notes = 64;

struct Header {
    char magic[2];
    uint8_t version, rows, cols, cursor_row, cursor_col, zero;
    uint16_t shape;
    uint16_t notes;
};
static_assert(sizeof(Header) == header_size, "the dump header has no padding");

} // namespace dump

#endif
