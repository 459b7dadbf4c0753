// The demonstration when memory runs out: the window, each sub-window and
// the balls, each allocation made to fail in turn (failing_alloc.h).

#include "demo_support.h"

#include "cursesio.h"
#include "failing_alloc.h"

#include <cstdlib>

namespace {

using namespace failing_alloc;

void fail_allocation(long k) {
    arm(k);
}

} // namespace

namespace {

using namespace demotest;

class DemoOutOfMemory : public Demo {
  protected:
    void TearDown() override {
        fail_at = 0;
        Demo::TearDown();
    }

    // How many allocations initscr makes (its three standard windows).
    static long initscr_allocations() {
        long before = allocations;
        initscr();
        long n = allocations - before;
        endwin();
        return n;
    }
};

// Whichever allocation of the window fails, the program stops the library
// and ends with status 1, having drawn nothing and kept nothing.
TEST_F(DemoOutOfMemory, NoWindowEndsWithStatusOneAfterEndwin) {
    long startup = initscr_allocations();
    for (long k = 1; k <= 13 + 4; k++) {
        SCOPED_TRACE(k);
        reset(25, 80);
        long before = outstanding;
        fail_allocation(startup + k);
        EXPECT_EQ(run(), 1);
        fail_at = 0;
        EXPECT_EQ(stdscr, nullptr) << "endwin was not called";
        EXPECT_EQ(emu_count(EMU_RELEASE), 1u);
        EXPECT_EQ(emu_cells_written() + emu_count(EMU_SCROLL), 0u) << "nothing is drawn";
        EXPECT_EQ(emu_cursor_row(), 24);
        EXPECT_EQ(outstanding, before) << "something was kept";
        EXPECT_STREQ(vplat_messages(), "");
        EXPECT_EQ(vplat_count(VPLAT_CONSOLESTATUS) + vplat_count(VPLAT_DELAY), 0u);
    }
}

// A sub-window that cannot be created: the ones already made are deleted,
// nothing is drawn, and the scene returns 1 at once, without its wait.
TEST_F(DemoOutOfMemory, ASubWindowFailureReturnsAtOnceWithoutTheWait) {
    initscr();
    WINDOW *w = newwin(13, 48, 6, 16);
    ASSERT_NE(w, nullptr);
    demo_opening(w);
    std::vector<CELL> cells;
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 48; x++) cells.push_back(w->line[y][x]);
    for (long k = 1; k <= 3 * 4; k++) {
        SCOPED_TRACE(k);
        long before = outstanding;
        unsigned long waits = vplat_count(VPLAT_TIME) + vplat_count(VPLAT_IDLE);
        fail_allocation(k);
        EXPECT_EQ(show_subwindows(w), 1);
        fail_at = 0;
        EXPECT_EQ(outstanding, before) << "a sub-window was not deleted";
        EXPECT_EQ(vplat_count(VPLAT_TIME) + vplat_count(VPLAT_IDLE), waits) << "it waited";
        for (int y = 0; y < 13; y++)
            for (int x = 0; x < 48; x++)
                ASSERT_EQ(w->line[y][x], cells[static_cast<size_t>(y * 48 + x)]) << y << "," << x;
    }
    emu_push_key(key_a);
    fail_allocation(13); // after the three sub-windows: nothing fails
    EXPECT_EQ(show_subwindows(w), 0);
    EXPECT_EQ(emu_keys_waiting(), 0u) << "the wait took the key";
    delwin(w);
}

// In the whole cycle: with no sub-windows the map follows at once, and the
// key that ended the letters is still there for the ticker.
TEST_F(DemoOutOfMemory, WithoutSubWindowsTheCycleGoesOn) {
    emu_push_text("x");
    key_in(Prompt1, key_escape);
    bool armed = false;
    hooks.push_back([&](vplat_op op, int32_t) {
        if (!armed && op == VPLAT_CONSOLESTATUS) {
            armed = true;
            fail_allocation(1); // the first sub-window
        }
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(tracker.path(), "letters > map > ticker > prompt 1");
    EXPECT_EQ(tracker.find(Ticker)->ops.count(VPLAT_DELAY), 0u) << "x ended the ticker";
    EXPECT_TRUE(same_screen(load_golden("typeahead.screen"), capture()));
}

// No memory for the balls: the scene still waits for its key, frame by
// frame, without balls, and the cycle goes on as usual.
TEST_F(DemoOutOfMemory, WithoutBallsTheBounceStillWaitsForItsKey) {
    key_in(Prompt1, key_a);
    key_at_call(Bounce, VPLAT_DELAY, 20, key_a);
    key_in(Prompt2, key_escape);
    bool armed = false;
    Screen at_prompt;
    bool unchanged = true;
    hooks.push_back([&](vplat_op op, int32_t arg) {
        if (tracker.scene == Prompt1 && !armed) {
            armed = true;
            fail_allocation(1); // the ball array
        }
        if (tracker.scene == Bounce && op == VPLAT_DELAY && arg == 150 &&
            tracker.visits.back().ops[op] == 1)
            at_prompt = capture();
        if (tracker.scene == Bounce && op == VPLAT_DELAY && at_prompt.rows)
            unchanged = unchanged && capture().cells == at_prompt.cells;
    });
    long before = outstanding;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(tracker.find(Bounce)->ops.at(VPLAT_DELAY), 20u);
    EXPECT_TRUE(unchanged) << "no ball may be drawn";
    EXPECT_TRUE(same_screen(load_golden("escape-second.screen"), capture()));
    Demo::release_window();
    EXPECT_EQ(outstanding, before);
}

} // namespace
