// reference_pc.cpp - a second reading of the PC text page, for the tests that compare a port
// with what the screen should show (the terminal in libvterm, the web page in a browser, the
// Windows console under Wine).  The ports are built on one PC machine (port/shared); a check of
// a port against that same machine would pass whatever its rules did, so the model here is
// written apart from it, as plainly as the BIOS's rules read, and shares no code with it.
//
// The model: a page of rows x cols cells (the screen's size; 1 to 255 each) holding spaces in
// light grey on black (0x0720) at first, the cursor (0, 0) and its shape 0x0607; its
// operations and how it is read are in model.h.  A cell written off the page is dropped and a
// scroll is clipped to the page, as the VGA BIOS does.

#include "emulated.h"
#include "model.h"

#include <stdint.h>

namespace {

struct Model {
    int rows = 25, cols = 80;
    uint16_t cell[255][255];
    int row = 0, col = 0;
    uint16_t shape = 0x0607;
    bool ready = false;
};

Model model;

Model &the_model() {
    if (!model.ready) emu_reset(25, 80);
    return model;
}

bool on_page(int row, int col) {
    return row >= 0 && row < model.rows && col >= 0 && col < model.cols;
}

// Rows top..bottom, columns left..right move up by n (down for n < 0): each cell takes the cell
// n rows below it when that lies in the rectangle, else a blank; n = 0 blanks them all.
void shift(int top, int left, int bottom, int right, int n, uint16_t blank) {
    if (bottom >= model.rows) bottom = model.rows - 1;
    if (right >= model.cols) right = model.cols - 1;
    for (int i = 0; i <= bottom - top; i++) {
        int y = n >= 0 ? top + i : bottom - i; // the rows a move reads are not yet overwritten
        int from = y + n;
        bool kept = n != 0 && from >= top && from <= bottom;
        for (int x = left; x <= right; x++) model.cell[y][x] = kept ? model.cell[from][x] : blank;
    }
}

uint16_t attr_at_cursor() {
    return on_page(model.row, model.col) ? model.cell[model.row][model.col] & 0xFF00 : 0x0700;
}

void line_feed() {
    if (model.row + 1 < model.rows)
        model.row++;
    else
        shift(0, 0, model.rows - 1, model.cols - 1, 1,
              static_cast<uint16_t>(attr_at_cursor() | ' '));
}

} // namespace

extern "C" {

void emu_reset(int rows, int cols) {
    model.rows = rows < 1 ? 1 : rows > 255 ? 255 : rows;
    model.cols = cols < 1 ? 1 : cols > 255 ? 255 : cols;
    for (auto &line : model.cell)
        for (uint16_t &c : line) c = 0x0720;
    model.row = model.col = 0;
    model.shape = 0x0607;
    model.ready = true;
}

void emu_set_logging(int) {} // the model keeps no log

uint16_t emu_cell(int row, int col) {
    the_model();
    return on_page(row, col) ? model.cell[row][col] : 0;
}

int emu_cursor_row(void) {
    return the_model().row;
}

int emu_cursor_col(void) {
    return the_model().col;
}

int emu_cursor_visible(void) {
    int start = the_model().shape >> 8, end = model.shape & 0xFF;
    if (start & 0x20) return 0;
    return (start & 0x1F) <= (end & 0x1F);
}

void model_io_putcell(uint16_t ch, uint16_t attr) {
    the_model();
    if (on_page(model.row, model.col))
        model.cell[model.row][model.col] = static_cast<uint16_t>((attr & 0xFF) << 8 | (ch & 0xFF));
}

void model_io_gotoxy(int16_t row, int16_t col) {
    the_model();
    model.row = row & 0xFF;
    model.col = col & 0xFF;
}

// A run is what it stands for: a move and a cell for each.
void model_io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    for (int i = 0; i < n; i++) {
        model_io_gotoxy(row, static_cast<int16_t>(col + i));
        model_io_putcell(cells[i] & 0xFF, cells[i] >> 8);
    }
}

void model_io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
                     uint16_t attr) {
    the_model();
    shift(top & 0xFF, left & 0xFF, bottom & 0xFF, right & 0xFF, static_cast<int8_t>(lines & 0xFF),
          static_cast<uint16_t>((attr & 0xFF) << 8 | ' '));
}

// The BIOS's teletype in text mode: the bell, backspace, line feed and carriage return act;
// any other code takes the place of the character at the cursor, whose attribute stays, and
// the cursor advances, wraps and scrolls the page.
void model_io_teletype(uint16_t ch, uint16_t) {
    the_model();
    switch (ch & 0xFF) {
    case 7: break;
    case 8:
        if (model.col > 0) model.col--;
        break;
    case 10: line_feed(); break;
    case 13: model.col = 0; break;
    default:
        if (on_page(model.row, model.col))
            model.cell[model.row][model.col] =
                static_cast<uint16_t>(attr_at_cursor() | (ch & 0xFF));
        if (++model.col >= model.cols) {
            model.col = 0;
            line_feed();
        }
    }
}

void model_io_setcursorshape(uint16_t start, uint16_t end) {
    the_model().shape = static_cast<uint16_t>((start & 0xFF) << 8 | (end & 0xFF));
}

uint16_t model_io_getcursorshape(void) {
    return the_model().shape;
}

} // extern "C"
