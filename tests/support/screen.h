// screen.h - what the library's tests share: a fixture that starts the
// library on a fresh emulated screen, and readable views of screens,
// windows and the port log for failure messages.
#ifndef TARNQUILL_TEST_SCREEN_H
#define TARNQUILL_TEST_SCREEN_H

#include "curses.h"
#include "cursesp.h"
#include "emulated.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tqtest {

// The whole emulated screen as text, one line per row.
inline std::string screen_text() {
    std::string s(emu_dump(nullptr, 0) + 1, '\0');
    emu_dump(s.data(), s.size());
    s.pop_back();
    return s;
}

// One row of the emulated screen as text.
inline std::string screen_row(int row) {
    std::string s(emu_dump_row(row, nullptr, 0) + 1, '\0');
    emu_dump_row(row, s.data(), s.size());
    s.pop_back();
    return s;
}

// The characters of window row y, cells x0 .. x1 - 1 (all by default).
inline std::string win_row(const WINDOW *w, int y, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = w->maxx;
    std::string s;
    for (int x = x0; x < x1; x++) s += static_cast<char>(w->line[y][x] & 0xFF);
    return s;
}

// The port calls logged so far, as "io_gotoxy(3,4)" lines.
inline std::string call_text(const emu_call &c) {
    std::string s = emu_op_name(c.op);
    s += '(';
    for (int i = 0; i < c.nargs; i++) {
        if (i) s += ',';
        s += std::to_string(c.arg[i]);
    }
    s += ')';
    return s;
}

inline std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (size_t i = 0; i < emu_log_size(); i++) out.push_back(call_text(*emu_log_at(i)));
    return out;
}

// Only the calls of the given operations.
inline std::vector<std::string> calls_of(std::initializer_list<emu_op> ops) {
    std::vector<std::string> out;
    for (size_t i = 0; i < emu_log_size(); i++) {
        const emu_call &c = *emu_log_at(i);
        for (emu_op op : ops)
            if (c.op == op) out.push_back(call_text(c));
    }
    return out;
}

// The library running on a fresh rows x cols emulated screen, stdscr
// refreshed once (the screen cleared, nothing pending), the input buffers
// empty and the log cleared: what most tests start from.
class Screen : public ::testing::Test {
  protected:
    void start(int rows = 25, int cols = 80, bool first_update = true) {
        if (stdscr) endwin();
        emu_reset(rows, cols);
        LINES = static_cast<int16_t>(rows == 25 ? 0 : rows);
        COLS = 0;
        initscr();
        flushinp();
        if (first_update) refresh();
        emu_log_clear();
    }
    void SetUp() override { start(); }
    void TearDown() override {
        if (stdscr) endwin();
        LINES = COLS = 0;
    }
};

} // namespace tqtest

#endif
