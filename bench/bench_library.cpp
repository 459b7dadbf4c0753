// Speed and size of the library on the emulated screen: the letters step,
// refreshes with nothing or everything changed, scrolling output, and the
// memory a window takes.

#include "curses.h"
#include "emulated.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The library on a fresh rows x cols emulated screen, first update done,
// without the call log (counts only).
void start(int rows, int cols) {
    emu_reset(rows, cols);
    emu_set_logging(0);
    LINES = static_cast<int16_t>(rows);
    COLS = static_cast<int16_t>(cols);
    initscr();
    doupdate();
}

void stop() {
    endwin();
    LINES = COLS = 0;
}

uint32_t next_random(uint32_t &state) {
    state = state * 1103515245u + 12345u;
    return state >> 16 & 0x7FFF;
}

// The characters of window row y, columns 0 .. n - 1.
std::string row_text(const WINDOW *w, int y, int n) {
    std::string s;
    for (int x = 0; x < n; x++) s += static_cast<char>(w->line[y][x] & 0xFF);
    return s;
}

void report_calls(benchmark::State &state) {
    unsigned long total = 0;
    for (int op = 0; op < EMU_OP_COUNT; op++) total += emu_count(static_cast<emu_op>(op));
    state.counters["port_calls/step"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    state.counters["putcell/step"] = benchmark::Counter(static_cast<double>(emu_count(EMU_PUTCELL)),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["gotoxy/step"] = benchmark::Counter(static_cast<double>(emu_count(EMU_GOTOXY)),
                                                       benchmark::Counter::kAvgIterations);
}

// A letter at a pseudo-random place of a 13 x 48 window, then a refresh.
// The letter always differs from the one it replaces, so every step writes
// a cell.
void BM_LettersStep(benchmark::State &state) {
    start(25, 80);
    WINDOW *w = newwin(13, 48, 6, 16);
    wattrset(w, 0x0F00);
    werase(w);
    wrefresh(w);
    uint32_t seed = 1;
    emu_log_clear();
    for (auto _ : state) {
        int16_t x = static_cast<int16_t>(next_random(seed) % 46 + 1);
        int16_t y = static_cast<int16_t>(next_random(seed) % 11 + 1);
        mvwaddch(w, y, x, (w->line[y][x] & 0xFF) == 'a' ? 'b' : 'a');
        wrefresh(w);
    }
    report_calls(state);
    delwin(w);
    stop();
}
BENCHMARK(BM_LettersStep);

void BM_RefreshNothingChanged(benchmark::State &state) {
    int side = static_cast<int>(state.range(0));
    start(side == 80 ? 25 : side, side);
    WINDOW *w = newwin(0, 0, 0, 0);
    wrefresh(w);
    emu_log_clear();
    for (auto _ : state) wrefresh(w);
    report_calls(state);
    delwin(w);
    stop();
}
BENCHMARK(BM_RefreshNothingChanged)->Arg(80)->Arg(255);

void BM_RefreshOneCell(benchmark::State &state) {
    int side = static_cast<int>(state.range(0));
    start(side == 80 ? 25 : side, side);
    WINDOW *w = newwin(0, 0, 0, 0);
    wrefresh(w);
    int16_t c = 'a';
    emu_log_clear();
    for (auto _ : state) {
        mvwaddch(w, 7, 9, c);
        wrefresh(w);
        c = c == 'a' ? 'b' : 'a';
    }
    report_calls(state);
    delwin(w);
    stop();
}
BENCHMARK(BM_RefreshOneCell)->Arg(80)->Arg(255);

// Every cell of an 80 x 25 screen changes.
void BM_FullRepaint(benchmark::State &state) {
    start(25, 80);
    WINDOW *w = newwin(0, 0, 0, 0);
    wrefresh(w);
    uint16_t attr = 0x0100;
    emu_log_clear();
    for (auto _ : state) {
        wattrset(w, attr);
        werase(w);
        wrefresh(w);
        attr = attr == 0x0100 ? 0x0200 : 0x0100;
    }
    report_calls(state);
    delwin(w);
    stop();
}
BENCHMARK(BM_FullRepaint);

// One line of output, with a newline, into a full-screen window that
// scrolls: the scroll marks every line changed and the refresh writes
// whatever moved.
void BM_ScrollingLine(benchmark::State &state) {
    start(25, 80);
    WINDOW *w = newwin(0, 0, 0, 0);
    scrollok(w, 1);
    for (int i = 0; i < 30; i++) waddstr(w, "filling the window with lines of text\n");
    wrefresh(w);
    int n = 0;
    emu_log_clear();
    for (auto _ : state) {
        waddstr(w, n++ & 1 ? "an odd line of text, about forty chars\n"
                           : "and an even line of text, not quite so\n");
        wrefresh(w);
    }
    report_calls(state);
    delwin(w);
    stop();
}
BENCHMARK(BM_ScrollingLine);

// A 40-character line with three conversions, written at the start of a
// window line: wprintw against waddstr of the text it makes.  Both write
// each character through waddch; the difference is the formatter.
constexpr const char *line_format = "row %4d of %4d: %-20s..";
constexpr const char *line_text = "row    7 of  250: the text of the line..";

void BM_WprintwLine(benchmark::State &state) {
    start(25, 80);
    WINDOW *w = newwin(3, 80, 0, 0);
    for (auto _ : state) {
        wmove(w, 1, 0);
        wprintw(w, line_format, 7, 250, "the text of the line");
    }
    if (row_text(w, 1, 40) != line_text) state.SkipWithError("wprintw wrote another text");
    delwin(w);
    stop();
}
BENCHMARK(BM_WprintwLine);

void BM_WaddstrLine(benchmark::State &state) {
    start(25, 80);
    WINDOW *w = newwin(3, 80, 0, 0);
    for (auto _ : state) {
        wmove(w, 1, 0);
        waddstr(w, line_text);
    }
    delwin(w);
    stop();
}
BENCHMARK(BM_WaddstrLine);

// Padding of 2^31 (INT_MIN as the width) and of 50 million into a scrolling
// 25 x 80 window: the work is bounded by the window, not by the width.
void BM_WprintwHugePadding(benchmark::State &state) {
    start(25, 80);
    WINDOW *w = newwin(25, 80, 0, 0);
    scrollok(w, 1);
    for (auto _ : state) {
        wmove(w, 0, 0);
        wprintw(w, "%*s", static_cast<int>(state.range(0)), "x");
    }
    delwin(w);
    stop();
}
BENCHMARK(BM_WprintwHugePadding)->Arg(INT_MIN)->Arg(50000000)->Unit(benchmark::kMicrosecond);

// Bytes a 25 x 80 window takes: the record, its tables and its rows.
void BM_WindowMemory(benchmark::State &state) {
    start(25, 80);
    for (auto _ : state) {
        WINDOW *w = newwin(25, 80, 0, 0);
        benchmark::DoNotOptimize(w);
        delwin(w);
    }
    const double cells = 25.0 * 80 * sizeof(CELL);
    const double tables = 25.0 * (sizeof(CELL *) + 2 * sizeof(int16_t));
    state.counters["record_bytes"] = sizeof(WINDOW);
    state.counters["cell_bytes"] = cells;
    state.counters["table_bytes"] = tables;
    state.counters["total_bytes"] = sizeof(WINDOW) + cells + tables;
    stop();
}
BENCHMARK(BM_WindowMemory);

} // namespace

BENCHMARK_MAIN();
