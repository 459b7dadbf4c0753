// peer_tarnquill.cpp - the side-by-side workloads through Tarnquill on its terminal port: cells
// written into stdscr (mvaddstr for text in runs of one attribute, mvaddchnstr for a row whose
// cells change attribute often, mvaddch for single cells, scroll for the logs), one refresh per
// frame.
#include "peer.h"

#include "curses.h"

namespace {

uint16_t attr_code(uint8_t a) {
    return static_cast<uint16_t>(A_FG(a & 7) | A_BG(a >> 4 & 7));
}

uint8_t current_attr = 0xFF;

void set_attr(uint8_t a) {
    if (a == current_attr) return;
    current_attr = a;
    attrset(attr_code(a));
}

// Cells left..right of row y, in runs of one attribute, or as cells when there are many short
// runs (out of line, as in the other programs).
[[gnu::noinline]] void put_row(const peers::Screen &s, int y, int left, int right) {
    int runs = 1;
    for (int x = left + 1; x <= right; x++) runs += s.at[y][x].attr != s.at[y][x - 1].attr;
    if (runs > 2 && runs * 4 > right - left + 1) {
        CELL cells[peers::max_side];
        int n = 0;
        for (int x = left; x <= right; x++)
            cells[n++] = static_cast<CELL>(s.at[y][x].attr << 8 | s.at[y][x].ch);
        mvaddchnstr(static_cast<int16_t>(y), static_cast<int16_t>(left), cells, n);
        return;
    }
    char text[peers::max_side + 1];
    int x = left;
    while (x <= right) {
        uint8_t a = s.at[y][x].attr;
        int n = 0, from = x;
        while (x <= right && s.at[y][x].attr == a) text[n++] = static_cast<char>(s.at[y][x++].ch);
        text[n] = '\0';
        set_attr(a);
        mvaddstr(static_cast<int16_t>(y), static_cast<int16_t>(from), text);
    }
}

// What change c did to screen s, into stdscr (out of line, so that a frame that changes
// nothing costs the program a test).
[[gnu::noinline]] void change(const peers::Screen &s, const peers::Change &c) {
    if (c.scrolled) {
        // Only here may stdscr scroll: the repaint writes the bottom-right cell.
        set_attr(peers::plain_attr);
        scrollok(stdscr, 1);
        for (int i = 0; i < c.scrolled; i++) scroll(stdscr);
        scrollok(stdscr, 0);
    }
    for (int y = c.top; y <= c.bottom; y++) put_row(s, y, c.left, c.right);
    for (int i = 0; i < c.ncells; i++) {
        peers::Pos p = c.cells[i];
        peers::Cell cell = s.at[p.y][p.x];
        set_attr(cell.attr);
        mvaddch(p.y, p.x, cell.ch);
    }
}

} // namespace

extern "C" {

void lib_open(int rows, int) {
    LINES = static_cast<int16_t>(rows);
    initscr();
    hidecursor();
}

void lib_first(const peers::Screen &s) {
    // Every cell as a cell: the first screen holds codes waddch would take as controls.
    for (int y = 0; y < s.rows; y++)
        for (int x = 0; x < s.cols; x++) {
            peers::Cell c = s.at[y][x];
            mvwputcell(stdscr, static_cast<int16_t>(y), static_cast<int16_t>(x),
                       static_cast<CELL>(c.attr << 8 | c.ch));
        }
    refresh();
    // The first update is a full redraw, which leaves the lines pending (the library's rule);
    // the second settles them, so that the loop starts from a screen at rest, as the peers'.
    refresh();
}

void lib_frame(const peers::Screen &s, const peers::Change &c) {
    if (c.scrolled || c.top <= c.bottom || c.ncells) change(s, c);
    refresh();
}

void lib_close() {
    endwin();
}

} // extern "C"
