// peer_termbox.cpp - the side-by-side workloads through termbox: the cells that changed given
// to tb_change_cell (termbox cannot move lines, so after a scroll every cell is given again),
// one tb_present per frame.
#include "peer.h"

#include "cp437.h"

#include <termbox.h>
#include <unistd.h>

namespace {

// termbox colours are ANSI numbers plus one (0 is the terminal's default).
uint16_t tb_colour(int pc) {
    return static_cast<uint16_t>(peers::ansi_of_pc[pc & 7] + 1);
}

void change(const peers::Screen &s, int y, int x) {
    peers::Cell c = s.at[y][x];
    tb_change_cell(x, y, cp437_glyph[c.ch], tb_colour(c.attr), tb_colour(c.attr >> 4));
}

} // namespace

extern "C" {

void lib_open(int, int) {
    if (tb_init() < 0) _exit(4);
    tb_select_output_mode(TB_OUTPUT_NORMAL);
    tb_set_cursor(TB_HIDE_CURSOR, TB_HIDE_CURSOR);
}

void lib_first(const peers::Screen &s) {
    for (int y = 0; y < s.rows; y++)
        for (int x = 0; x < s.cols; x++) change(s, y, x);
    tb_present();
}

void lib_frame(const peers::Screen &s, const peers::Change &c) {
    int top = c.top, left = c.left, bottom = c.bottom, right = c.right;
    if (c.scrolled) top = 0, left = 0, bottom = s.rows - 1, right = s.cols - 1;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) change(s, y, x);
    for (int i = 0; i < c.ncells; i++) change(s, c.cells[i].y, c.cells[i].x);
    tb_present();
}

void lib_close() {
    tb_shutdown();
}

} // extern "C"
