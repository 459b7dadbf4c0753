// The three golden runs of the demonstration: the whole screen as the
// program leaves it, compared cell by cell (character and attribute byte)
// with the screens in golden/, which are written by hand from the
// description of the scenes.

#include "demo_support.h"

#include "cursesio.h"

namespace {

using namespace demotest;

// What every run that reaches the credits leaves behind: status 0, the
// library stopped (the cursor at the start of the last line, the port
// released, the break state as the program found it), no key left over.
void expect_clean_end(int status) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stdscr, nullptr) << "endwin was not called";
    EXPECT_EQ(emu_count(EMU_RELEASE), 1u);
    EXPECT_EQ(emu_cursor_row(), 24);
    EXPECT_EQ(emu_cursor_col(), 0);
    EXPECT_EQ(emu_keys_waiting(), 0u);
}

TEST_F(Demo, KeysTypedAheadReachTheCredits) {
    emu_push_text("xy\x1b");
    int status = run();
    EXPECT_TRUE(same_screen(load_golden("typeahead.screen"), capture()));
    expect_clean_end(status);
    EXPECT_EQ(tracker.path(), "letters > sub-window wait > map > ticker > prompt 1");
    // Each key ended its scene at once: one letter, one ticker step.
    ASSERT_NE(tracker.find(Letters), nullptr);
    EXPECT_EQ(tracker.find(Letters)->ops.at(VPLAT_CONSOLESTATUS), 1u);
    EXPECT_EQ(tracker.find(Ticker)->ops.count(VPLAT_DELAY), 0u);
}

TEST_F(Demo, EscapeAtTheFirstPromptAfterAFullCycle) {
    key_in(Prompt1, key_escape);
    int status = run();
    EXPECT_TRUE(same_screen(load_golden("escape-first.screen"), capture()));
    expect_clean_end(status);
    EXPECT_EQ(tracker.path(), "letters > sub-window wait > map > ticker > prompt 1");
}

TEST_F(Demo, EscapeAtTheSecondPrompt) {
    key_in(Prompt1, key_a);
    key_at_call(Bounce, VPLAT_DELAY, 25, 0x246A); // 'j' during the bouncing
    key_in(Prompt2, key_escape);
    int status = run();
    EXPECT_TRUE(same_screen(load_golden("escape-second.screen"), capture()));
    expect_clean_end(status);
    EXPECT_EQ(tracker.path(),
              "letters > sub-window wait > map > ticker > prompt 1 > bounce > prompt 2");
}

} // namespace
