// letters.cpp - LETTERS.COM: the pace of the library on a PC BIOS.  Plays
// the demonstration's letters scene four times (20000 letters, one refresh
// each: a cursor move and a cell write through int 10h per letter, and the
// DOS console status) and then 100 full redraws of the screen (a clear and
// 2000 cell writes each), timing both with the BIOS tick count, and writes
// BENCH.TXT, one "name value" line each:
//   letters_ticks, letters_per_second, redraw_ticks, cells_per_second
// bench/dos/measure.sh runs it at a fixed emulated speed and prints them.
// Under DOSBox the BIOS services cost no emulated time (they are the
// emulator's own code), so the figures show the library's own work; a real
// BIOS adds its time per call.

#include "demo.h"
#include "dostest.h"
#include "rt.h"

[[gnu::used]] static const char ident[] = "@(#)letters.cpp 1.0 2026-12-20";

namespace {
using dostest::log_figure;

// Ticks to a rate: count things in ticks of 1/18.2 s.
long per_second(long count, uint32_t ticks) {
    return ticks ? static_cast<long>(count * 182L / 10L / static_cast<long>(ticks)) : 0;
}
} // namespace

int main() {
    initscr();
    WINDOW *w = newwin(win_lines, win_cols, 6, 16);
    if (!w) {
        endwin();
        return 1;
    }
    demo_opening(w);
    constexpr int letter_rounds = 4, redraws = 100;
    uint32_t t0 = rt_ticks();
    for (int i = 0; i < letter_rounds; i++) demo_letters(w);
    uint32_t t1 = rt_ticks();
    // Full redraws: every cell other than the plain blank, so a screen of
    // letters in colour.
    for (int y = 0; y < LINES; y++)
        for (int x = 0; x < COLS; x++)
            mvwputcell(stdscr, static_cast<int16_t>(y), static_cast<int16_t>(x),
                       static_cast<CELL>(0x1E00 | ('A' + (x + y) % 26)));
    wrefresh(stdscr);
    uint32_t t2 = rt_ticks();
    for (int i = 0; i < redraws; i++) wrefresh(curscr);
    uint32_t t3 = rt_ticks();
    endwin();
    dostest::log_open("BENCH.TXT");
    log_figure("letters_ticks", static_cast<long>(t1 - t0));
    log_figure("letters_per_second", per_second(5000L * letter_rounds, t1 - t0));
    log_figure("redraw_ticks", static_cast<long>(t3 - t2));
    log_figure("cells_per_second", per_second(static_cast<long>(redraws) * LINES * COLS, t3 - t2));
    return dostest::log_close();
}
