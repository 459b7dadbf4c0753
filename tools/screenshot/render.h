// render.h - a PC text screen as a picture: every cell drawn 8 x 16 pixels
// with the code page 437 glyph of port/font8x16.h in the VGA's 16 colours,
// and the cursor in its shape.
#ifndef TARNQUILL_SHOT_RENDER_H
#define TARNQUILL_SHOT_RENDER_H

#include <cstdint>
#include <string>
#include <vector>

namespace shot {

// A text screen: rows x cols cells (attribute byte high, character low), row
// by row, and the hardware cursor.  A cursor outside the screen is not drawn.
struct Screen {
    int rows = 0, cols = 0;
    std::vector<uint16_t> cells;
    int cursor_row = 0, cursor_col = 0;
    uint16_t cursor_shape = 0x2000; // start line high byte, end line low: hidden
};

// The emulated screen as it is now (port/emulated/emulated.h).
Screen capture();

// The scan lines (0 at the top of the 16-line cell) the cursor's shape
// covers, as a VGA shows them; false when the shape hides the cursor.
bool cursor_lines(uint16_t shape, int &first, int &last);

// The screen as a PNG of cols * 8 x rows * 16 pixels.  Blinking text is
// drawn in its visible phase; the cursor, when its shape shows it, covers
// its scan lines in the foreground colour of the cell it stands on.
std::vector<uint8_t> render_png(const Screen &screen);

// Reads a screen file (see docs/api.md, "Pictures of the emulated screen"):
//   size ROWS COLS
//   cursor ROW COL SHAPE      (optional; SHAPE in hex; without it no cursor)
// then ROWS x COLS cells in hex, separated by blanks; # starts a comment
// line.  False with a message in error when the file is not such a file.
bool read_screen(const std::string &path, Screen &screen, std::string &error);

// Writes bytes to path; false with a message in error when it cannot.
bool write_file(const std::string &path, const std::vector<uint8_t> &bytes, std::string &error);

} // namespace shot

#endif
