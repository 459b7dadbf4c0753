// render.cpp - a PC text screen as a picture.
//
// A cell is 8 x 16 pixels: scan line y of the glyph of character c is
// font8x16[c * 16 + y], its leftmost pixel in bit 7, a set bit in the
// foreground colour (attribute bits 0-3), a clear one in the background
// (bits 4-6).  Bit 7 is blink, as on a VGA in its usual mode: the picture
// shows the phase in which blinking text is visible, the cursor likewise.
// The pixels are palette indices; the palette is the VGA's 16 colours, so a
// pixel's index is the PC's colour number.

#include "render.h"

#include "png.h"

#include "emulated.h"
#include "font8x16.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace shot {
namespace {

constexpr int cell_width = 8, cell_height = 16;

constexpr Rgb vga[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The value of a word of one to four hex digits, or -1.
int hex_cell(const std::string &word) {
    if (word.empty() || word.size() > 4) return -1;
    int v = 0;
    for (char ch : word) {
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return -1;
        v = v << 4 | digit;
    }
    return v;
}

} // namespace

Screen capture() {
    Screen s;
    s.rows = emu_rows();
    s.cols = emu_cols();
    for (int r = 0; r < s.rows; r++)
        for (int c = 0; c < s.cols; c++) s.cells.push_back(emu_cell(r, c));
    s.cursor_row = emu_cursor_row();
    s.cursor_col = emu_cursor_col();
    s.cursor_shape = emu_cursor_shape();
    return s;
}

// Hidden by bit 5 of the start line or by a start below the end, as on a PC.
// A shape within the 8-line cell of the CGA (the BIOS's 0x0607 among them)
// is doubled onto the 16 lines, as the VGA BIOS's cursor emulation does; a
// larger one is taken as it is, cut at the last line.
bool cursor_lines(uint16_t shape, int &first, int &last) {
    int start = shape >> 8 & 0xFF, end = shape & 0xFF;
    if (start & 0x20 || (start & 0x1F) > (end & 0x1F)) return false;
    start &= 0x1F;
    end &= 0x1F;
    if (end < 8) {
        first = start * 2;
        last = end * 2 + 1;
    } else {
        first = start < cell_height ? start : cell_height - 1;
        last = end < cell_height ? end : cell_height - 1;
    }
    return true;
}

std::vector<uint8_t> render_png(const Screen &s) {
    const int width = s.cols * cell_width, height = s.rows * cell_height;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    auto pixel = [&](int x, int y) -> uint8_t & {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    for (int r = 0; r < s.rows; r++)
        for (int c = 0; c < s.cols; c++) {
            uint16_t cell = s.cells[static_cast<size_t>(r * s.cols + c)];
            uint8_t fg = cell >> 8 & 0x0F, bg = cell >> 12 & 0x07;
            const uint8_t *glyph = &font8x16[(cell & 0xFF) * cell_height];
            for (int y = 0; y < cell_height; y++)
                for (int x = 0; x < cell_width; x++)
                    pixel(c * cell_width + x, r * cell_height + y) =
                        glyph[y] & (0x80 >> x) ? fg : bg;
        }
    int first, last;
    if (cursor_lines(s.cursor_shape, first, last) && s.cursor_row >= 0 && s.cursor_row < s.rows &&
        s.cursor_col >= 0 && s.cursor_col < s.cols) {
        uint8_t fg = s.cells[static_cast<size_t>(s.cursor_row * s.cols + s.cursor_col)] >> 8 & 0x0F;
        for (int y = first; y <= last; y++)
            for (int x = 0; x < cell_width; x++)
                pixel(s.cursor_col * cell_width + x, s.cursor_row * cell_height + y) = fg;
    }
    return png_encode(width, height, vga, pixels);
}

bool read_screen(const std::string &path, Screen &s, std::string &error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    s = Screen{};
    std::string line, cells;
    int number = 0;
    bool sized = false;
    while (std::getline(in, line)) {
        number++;
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (key == "size") {
            if (!(words >> s.rows >> s.cols) || s.rows < 1 || s.rows > 255 || s.cols < 1 ||
                s.cols > 255) {
                error = where + "size wants ROWS COLS, 1 to 255 each";
                return false;
            }
            sized = true;
        } else if (key == "cursor") {
            unsigned shape;
            if (!(words >> s.cursor_row >> s.cursor_col >> std::hex >> shape) || shape > 0xFFFF) {
                error = where + "cursor wants ROW COL SHAPE (the shape in hex)";
                return false;
            }
            s.cursor_shape = static_cast<uint16_t>(shape);
        } else if (!sized) {
            error = where + "cells before the size line";
            return false;
        } else {
            cells += line + "\n";
        }
    }
    if (!sized) {
        error = path + ": no size line";
        return false;
    }
    std::istringstream words(cells);
    std::string word;
    const size_t want = static_cast<size_t>(s.rows * s.cols);
    while (words >> word) {
        int v = hex_cell(word);
        if (v < 0) {
            error = path + ": \"" + word + "\" is not a cell (four hex digits at most)";
            return false;
        }
        s.cells.push_back(static_cast<uint16_t>(v));
    }
    if (s.cells.size() != want) {
        error = path + ": " + std::to_string(s.cells.size()) + " cells for a " +
                std::to_string(s.rows) + " x " + std::to_string(s.cols) + " screen (" +
                std::to_string(want) + ")";
        return false;
    }
    return true;
}

bool write_file(const std::string &path, const std::vector<uint8_t> &bytes, std::string &error) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int saved = errno;
    if (f && std::fclose(f) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) error = path + ": " + std::strerror(saved);
    return ok;
}

} // namespace shot
