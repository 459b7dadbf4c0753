// xopen_screen.h - what the X/Open profile's tests share: the profile's
// header, the emulated screen, and a fixture that starts the library through
// newterm on a fresh screen and ends it with delscreen.
#ifndef TARNQUILL_XOPEN_SCREEN_H
#define TARNQUILL_XOPEN_SCREEN_H

#define TARNQUILL_XOPEN
#include <curses.h>

#include "cursesio.h"
#include "emulated.h"
#include "pckeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace xotest {

// One row of the emulated screen as text.
inline std::string screen_row(int row) {
    std::string s(emu_dump_row(row, nullptr, 0) + 1, '\0');
    emu_dump_row(row, s.data(), s.size());
    s.pop_back();
    return s;
}

// The characters of window row y.
inline std::string win_row(const WINDOW *w, int y) {
    std::string s;
    for (int x = 0; x < w->maxx; x++) s += static_cast<char>(w->line[y][x] & 0xFF);
    return s;
}

class Profile : public ::testing::Test {
  protected:
    SCREEN *screen = nullptr;
    void SetUp() override {
        // The screen is the emulated one's size, whatever the tests' environment says.
        unsetenv("LINES");
        unsetenv("COLUMNS");
        emu_reset(25, 80);
        LINES = COLS = 0;
        screen = newterm(nullptr, stdout, stdin);
        ASSERT_NE(screen, nullptr);
        flushinp(); // keys pushed back by an earlier test in the same run
        refresh();
        emu_log_clear();
    }
    void TearDown() override {
        if (screen) delscreen(screen);
        LINES = COLS = 0;
    }
};

} // namespace xotest

#endif
