// Running out of memory: every allocation of every creator is made to fail
// in turn.  The creator must return null (initscr: end the program with
// status 1) having released everything it obtained.

#include "failing_alloc.h"
#include "screen.h"

#include <cstdlib>

namespace {

using namespace failing_alloc;
using tqtest::Screen;

// Runs make() with its k-th allocation failing, for every k until it
// succeeds; returns how many allocations a success took.
template <class Make> long fail_each(Make make) {
    for (long k = 1;; k++) {
        long before = outstanding;
        arm(k);
        WINDOW *w = make();
        disarm();
        if (w) {
            delwin(w);
            EXPECT_EQ(outstanding, before);
            return k - 1;
        }
        EXPECT_EQ(outstanding, before) << "allocation " << k << " failed: something leaked";
    }
}

class OutOfMemory : public Screen {};

TEST_F(OutOfMemory, NewwinReleasesEverythingAtEveryFailure) {
    for (int16_t lines : {1, 3, 25}) {
        long made = fail_each([lines] { return newwin(lines, 10, 0, 0); });
        EXPECT_EQ(made, lines + 4); // record, line table, two change arrays, rows
    }
}

TEST_F(OutOfMemory, SubwinReleasesEverythingAtEveryFailure) {
    WINDOW *parent = newwin(10, 10, 2, 2);
    long made = fail_each([parent] { return subwin(parent, 5, 5, 3, 3); });
    EXPECT_EQ(made, 4); // record, line table, two change arrays
    delwin(parent);
}

TEST_F(OutOfMemory, TheOtherCreatorsReleaseEverythingAtEveryFailure) {
    WINDOW *parent = newwin(10, 10, 2, 2);
    mvwaddstr(parent, 1, 1, "cells");
    EXPECT_EQ(fail_each([] { return newpad(3, 300); }), 3 + 4);
    EXPECT_EQ(fail_each([parent] { return derwin(parent, 5, 5, 1, 1); }), 4);
    WINDOW *pad = newpad(20, 20);
    EXPECT_EQ(fail_each([pad] { return subpad(pad, 5, 5, 1, 1); }), 4);
    EXPECT_EQ(fail_each([parent] { return dupwin(parent); }), 10 + 4);
    EXPECT_EQ(parent->children, 0); // the derived windows made were deleted
    delwin(pad);
    delwin(parent);
}

// wresize makes the new body whole before it changes anything: whichever
// allocation fails, the window is as it was and nothing leaked.
TEST_F(OutOfMemory, WresizeChangesNothingWhenMemoryRunsOut) {
    WINDOW *w = newwin(4, 6, 2, 2);
    mvwaddstr(w, 1, 1, "kept");
    WINDOW *p = newwin(10, 10, 0, 0);
    WINDOW *sub = derwin(p, 2, 2, 1, 1);
    struct Case {
        WINDOW *win;
        int16_t lines, cols;
        long allocations;
    };
    for (const Case &c : {Case{w, 7, 9, 7 + 4}, Case{sub, 5, 5, 4}}) {
        const WINDOW before = *c.win;
        for (long k = 1;; k++) {
            long held = outstanding;
            arm(k);
            int r = wresize(c.win, c.lines, c.cols);
            disarm();
            if (r == OK) {
                EXPECT_EQ(k - 1, c.allocations);
                // The old body released: its rows too, for a window of its own.
                EXPECT_EQ(outstanding, held + (c.win == w ? 7 - 4 : 0));
                break;
            }
            EXPECT_EQ(outstanding, held) << "allocation " << k << " failed: something leaked";
            EXPECT_EQ(c.win->maxy, before.maxy);
            EXPECT_EQ(c.win->maxx, before.maxx);
            EXPECT_EQ(c.win->line, before.line);
            EXPECT_EQ(c.win->line[0], before.line[0]);
            EXPECT_EQ(c.win->first_changed, before.first_changed);
        }
    }
    EXPECT_EQ(tqtest::win_row(w, 1, 1, 5), "kept");
    delwin(sub);
    delwin(p);
    delwin(w);
}

// copywin between windows that share cells copies through a buffer: without
// the memory for it, nothing is copied.
TEST_F(OutOfMemory, CopywinWithinAWindowChangesNothingWithoutItsBuffer) {
    WINDOW *w = newwin(3, 5, 0, 0);
    mvwaddstr(w, 0, 0, "abcde");
    long held = outstanding;
    arm(1);
    EXPECT_EQ(copywin(w, w, 0, 0, 1, 0, 1, 4, 0), ERR);
    disarm();
    EXPECT_EQ(outstanding, held);
    EXPECT_EQ(tqtest::win_row(w, 1), "     ");
    EXPECT_EQ(copywin(w, w, 0, 0, 1, 0, 1, 4, 0), OK);
    EXPECT_EQ(outstanding, held); // the buffer is released
    EXPECT_EQ(tqtest::win_row(w, 1), "abcde");
    delwin(w);
}

// resizeterm makes three windows' worth of new images before it changes
// anything: whichever allocation fails, nothing has changed and nothing
// leaked.
TEST_F(OutOfMemory, ResizetermChangesNothingWhenMemoryRunsOut) {
    mvaddstr(1, 1, "still here");
    const WINDOW before = *stdscr;
    for (long k = 1;; k++) {
        long held = outstanding;
        arm(k);
        int r = resizeterm(10, 40);
        disarm();
        if (r == OK) {
            EXPECT_EQ(k - 1, 3 * (10 + 4));               // three windows of 10 lines
            EXPECT_EQ(outstanding, held + 3 * (10 - 25)); // the old bodies released
            break;
        }
        EXPECT_EQ(outstanding, held) << "allocation " << k << " failed: something leaked";
        EXPECT_EQ(LINES, 25);
        EXPECT_EQ(COLS, 80);
        EXPECT_EQ(stdscr->line, before.line);
        EXPECT_EQ(stdscr->maxy, 25);
        EXPECT_EQ(tarnquill::vscreen->maxy, 25);
        EXPECT_EQ(curscr->maxx, 80);
        EXPECT_EQ(tqtest::win_row(stdscr, 1, 1, 11), "still here");
    }
    EXPECT_EQ(tqtest::win_row(stdscr, 1, 1, 11), "still here");
}

TEST(OutOfMemoryDeathTest, InitscrEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const long needed = 3 * (25 + 4);
    for (long k = 1; k <= needed; k++) {
        EXPECT_EXIT(
            {
                emu_reset(25, 80);
                LINES = COLS = 0;
                arm(k);
                initscr();
                std::_Exit(0); // not reached when an allocation failed
            },
            ::testing::ExitedWithCode(1), "")
            << "allocation " << k;
    }
    emu_reset(25, 80);
    LINES = COLS = 0;
    arm(needed + 1);
    EXPECT_EQ(initscr(), OK);
    disarm();
    endwin();
}

} // namespace
