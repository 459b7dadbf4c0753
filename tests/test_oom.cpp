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
