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
