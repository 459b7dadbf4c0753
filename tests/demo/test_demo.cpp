// The demonstration's scene cycle in virtual time: every transition of the
// cycle, the waits and their timing, the ticker's band at every step, the
// bouncing characters, the prompts' keys, the break key in every scene and
// the screen sizes it refuses.

#include "demo_support.h"

#include "cursesio.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

using namespace demotest;

// The C standard's portable example of rand(), from state 1: the sequence
// every platform of the demonstration must play.
struct StandardRand {
    uint32_t state = 1;
    int next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 16 & 0x7FFF);
    }
};

// The window's cells as the program holds them.
std::vector<CELL> window_cells() {
    std::vector<CELL> cells;
    for (int y = 0; y < demo_window->maxy; y++)
        for (int x = 0; x < demo_window->maxx; x++) cells.push_back(demo_window->line[y][x]);
    return cells;
}

// The demonstration window as the screen shows it.
std::vector<CELL> screen_window() {
    std::vector<CELL> cells;
    for (int y = 0; y < win_lines; y++)
        for (int x = 0; x < win_cols; x++) cells.push_back(wcell(y, x));
    return cells;
}

// A block of the window, written by hand as rows of characters and of
// attribute symbols; '?' in the characters marks a cell the block does not
// describe.
struct Block {
    int top, left;
    std::vector<std::string> text, attr;
    std::map<char, uint8_t> legend;
};

::testing::AssertionResult window_shows(const Screen &s, const Block &b) {
    std::ostringstream diffs;
    for (size_t r = 0; r < b.text.size(); r++)
        for (size_t c = 0; c < b.text[r].size(); c++) {
            if (b.text[r].size() != 48 || b.attr[r].size() != b.text[r].size())
                return ::testing::AssertionFailure() << "block row " << r << " malformed";
            if (b.text[r][c] == '?') continue;
            int y = b.top + static_cast<int>(r), x = b.left + static_cast<int>(c);
            uint16_t want = static_cast<uint16_t>(b.legend.at(b.attr[r][c]) << 8 |
                                                  static_cast<uint8_t>(b.text[r][c]));
            uint16_t got = s.at(win_row + y, win_col + x);
            if (got != want) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "  window (%d,%d): %04X, want %04X\n", y, x, got,
                              want);
                diffs << buf;
            }
        }
    if (diffs.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diffs.str() << show(s);
}

// The ticker's band (row 6, columns 2 .. 45) with line L's first character
// at column c: each line moves one column right per step and what passes
// column 45 comes back in at column 2; the cells it leaves are blank.  The
// band is blanked only between lines, so while the first line has not yet
// reached them, the cells to its right still show the map's row 6 (its
// characters at columns 32-45 are "AAAAAA" and spaces).
std::string ticker_band(const char *line, int c, bool first_line = false) {
    std::string band(44, ' ');
    int n = static_cast<int>(std::strlen(line));
    for (int col = 2; col <= 45; col++) {
        int i = ((col - c) % 44 + 44) % 44;
        if (i < n)
            band[static_cast<size_t>(col - 2)] = line[i];
        else if (first_line && col > c + n - 1 && col <= 37)
            band[static_cast<size_t>(col - 2)] = 'A';
    }
    return band;
}

// Whether band column col shows the map (not yet reached by the first line).
bool shows_map(int k, int c, int col) {
    return k == 0 && col > c + 29;
}

TEST(DemoRandom, PlaysTheCStandardsSequenceFromAFixedStart) {
    const int first[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    plat_rand_reset();
    for (int v : first) EXPECT_EQ(plat_rand(), v);
    plat_rand_reset();
    EXPECT_EQ(plat_rand(), first[0]) << "a reset goes back to the fixed start";
    StandardRand model;
    plat_rand_reset();
    bool high = false;
    for (int i = 0; i < 100000; i++) {
        int v = plat_rand();
        ASSERT_EQ(v, model.next()) << "draw " << i;
        ASSERT_TRUE(v >= 0 && v <= 32767);
        high = high || v > 16383;
    }
    EXPECT_TRUE(high) << "all fifteen bits are used";
}

// --- Opening and letters -------------------------------------------------------

TEST_F(Demo, OpeningFramesTheWindowInRedThenTheLettersBegin) {
    key_in(Prompt1, key_escape);
    ASSERT_EQ(run(), 0);
    const Visit *letters = tracker.find(Letters);
    ASSERT_NE(letters, nullptr);
    // The screen at the first letter's console-status test.
    const Screen &s = letters->first;
    StandardRand r;
    int x = r.next() % 46 + 1, y = r.next() % 11 + 1;
    for (int row = 0; row < 25; row++)
        for (int col = 0; col < 80; col++) {
            int wy = row - win_row, wx = col - win_col;
            uint16_t want = 0x0720; // cleared by the first update
            if (wy >= 0 && wy < 13 && wx >= 0 && wx < 48) {
                bool side = wx == 0 || wx == 47, top = wy == 0 || wy == 12;
                want = side ? 0x442D : top ? 0x442B : 0x1720;
                if (wy == y && wx == x) want = 0x1761;
            }
            ASSERT_EQ(s.at(row, col), want) << "screen (" << row << "," << col << ")\n" << show(s);
        }
}

TEST_F(Demo, LettersDrawFiveThousandWithoutPauseThenTheSubWindowWaitTimesOut) {
    key_in(Prompt1, key_escape);
    // Each letter is on the screen when the console status is tested after
    // it: 2,001 letters 'a' in light grey on blue, then 'b' in cyan on brown,
    // at the places the generator gives.
    std::vector<CELL> at_last_letter;
    StandardRand places;
    int wrong_letters = 0;
    hooks.push_back([&](vplat_op op, int32_t) {
        if (tracker.scene != Letters || op != VPLAT_CONSOLESTATUS) return;
        unsigned long i = tracker.visits.back().ops[op] - 1;
        int x = places.next() % 46 + 1, y = places.next() % 11 + 1;
        if (wcell(y, x) != (i <= 2000 ? 0x1761 : 0x6362) && wrong_letters++ < 5)
            ADD_FAILURE() << "letter " << i << " at (" << y << "," << x << "): " << std::hex
                          << wcell(y, x);
        if (i == 4999) at_last_letter = screen_window();
    });
    ASSERT_EQ(run(), 0);
    const Visit *letters = tracker.find(Letters);
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->ops.at(VPLAT_CONSOLESTATUS), 5000u);
    EXPECT_EQ(letters->ops.size(), 1u) << "no pause, no clock, no key read in the letters";
    // The whole window after the last letter.
    std::vector<CELL> want(13 * 48);
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 48; x++)
            want[static_cast<size_t>(y * 48 + x)] = x == 0 || x == 47   ? 0x442D
                                                    : y == 0 || y == 12 ? 0x442B
                                                                        : 0x1720;
    StandardRand r;
    for (int i = 0; i < 5000; i++) {
        int x = r.next() % 46 + 1, y = r.next() % 11 + 1;
        want[static_cast<size_t>(y * 48 + x)] = i <= 2000 ? 0x1761 : 0x6362;
    }
    ASSERT_EQ(at_last_letter.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
        ASSERT_EQ(at_last_letter[i], want[i]) << "window (" << i / 48 << "," << i % 48 << ")";
    const Visit *wait = tracker.find(SubWait);
    ASSERT_NE(wait, nullptr);
    int64_t lasted = tracker.find(Map)->start - wait->start;
    EXPECT_GT(lasted, 3000);
    EXPECT_LE(lasted, 4030);
}

// A key during the letters ends them; it is left waiting, so the sub-window
// scene's wait takes it at once, and even Escape does not end the program.
TEST_F(Demo, AKeyDuringTheLettersEndsThemAndCutsTheSubWindowWaitShort) {
    for (uint16_t key : {key_escape, key_a}) {
        SCOPED_TRACE(key);
        reset(25, 80);
        key_at_call(Letters, VPLAT_CONSOLESTATUS, 700, key);
        key_in(Prompt1, key_escape);
        size_t waiting_at_wait = 99;
        hooks.push_back([&](vplat_op, int32_t) {
            if (tracker.scene == SubWait && waiting_at_wait == 99)
                waiting_at_wait = emu_keys_waiting();
        });
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(tracker.path(), "letters > sub-window wait > map > ticker > prompt 1");
        EXPECT_EQ(tracker.find(Letters)->ops.at(VPLAT_CONSOLESTATUS), 700u);
        EXPECT_EQ(waiting_at_wait, 1u) << "the letters must not read the key";
        const Visit *wait = tracker.find(SubWait);
        EXPECT_EQ(wait->ops.count(VPLAT_IDLE), 0u) << "the key ends the wait at once";
        EXPECT_LE(tracker.find(Map)->start - wait->start, 5);
        EXPECT_EQ(tracker.find(Ticker)->ops.at(VPLAT_DELAY), 264u) << "the key was consumed";
    }
}

// --- Sub-windows ----------------------------------------------------------------

TEST_F(Demo, SubWindowsAreThreeOverlappingFourBySixteenWindowsWithTitles) {
    emu_push_text("x"); // one letter only, at (6, 3): outside the sub-windows
    key_in(Prompt1, key_escape);
    Screen at_wait;
    hooks.push_back([&](vplat_op, int32_t) {
        if (tracker.scene == SubWait && tracker.visits.back().ops.size() == 1 &&
            tracker.visits.back().ops.begin()->second == 1)
            at_wait = capture();
    });
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(at_wait.rows, 25);
    // Rows 3-8, columns 5-26: sub-window 1 (red on blue) at rows 3-6,
    // columns 5-20; 2 (cyan on magenta) at 4-7, 8-23; 3 (brown on green) at
    // 5-8, 11-26, each drawn over the one before, its title at its (0, 3).
    Block subs{3,
               0,
               {"?????   Sub-window 1 ???????????????????????????",
                "?????      Sub-window 2 ????????????????????????",
                "?????         Sub-window 3 ?????????????????????",
                "?????                      ?????????????????????",
                "????????                   ?????????????????????",
                "???????????                ?????????????????????"},
               {"?????1111111111111111???????????????????????????",
                "?????1112222222222222222????????????????????????",
                "?????1112223333333333333333?????????????????????",
                "?????1112223333333333333333?????????????????????",
                "????????2223333333333333333?????????????????????",
                "???????????3333333333333333?????????????????????"},
               {{'1', 0x14}, {'2', 0x53}, {'3', 0x26}, {'?', 0}}};
    EXPECT_TRUE(window_shows(at_wait, subs));
    // Around them the window is as the letters left it: the frame, the
    // background and the one letter.
    for (int y = 1; y < 12; y++)
        for (int x = 1; x < 47; x++) {
            bool in_sub = (y >= 3 && y <= 6 && x >= 5 && x <= 20) ||
                          (y >= 4 && y <= 7 && x >= 8 && x <= 23) ||
                          (y >= 5 && y <= 8 && x >= 11 && x <= 26);
            if (!in_sub) {
                EXPECT_EQ(at_wait.at(win_row + y, win_col + x), y == 6 && x == 3 ? 0x1761 : 0x1720)
                    << y << "," << x;
            }
        }
    EXPECT_EQ(at_wait.at(win_row, win_col), 0x442D);
}

// --- Map --------------------------------------------------------------------------

TEST_F(Demo, TheMapComesLineByLineThenTheMarksAndTheBanner) {
    emu_push_text("xy\x1b");
    std::vector<Screen> at_line_pause;
    hooks.push_back([&](vplat_op op, int32_t arg) {
        if (tracker.scene == Map && op == VPLAT_DELAY && arg == 100)
            at_line_pause.push_back(capture());
    });
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(at_line_pause.size(), 11u) << "one pause of 100 ms per map line";
    Screen golden = load_golden("escape-second.screen"); // the map, without the highlight
    for (size_t k = 0; k < at_line_pause.size(); k++) {
        const Screen &s = at_line_pause[k];
        // Lines 1 .. k + 1 are there, in yellow on green; the rows below are
        // still plain green.
        for (int y = 1; y <= 11; y++)
            for (int x = 1; x <= 46; x++) {
                uint16_t got = s.at(win_row + y, win_col + x);
                if (y <= static_cast<int>(k) + 1 && y <= 7 && y != 6) {
                    ASSERT_EQ(got & 0xFF, golden.at(win_row + y, win_col + x) & 0xFF)
                        << "pause " << k << " window (" << y << "," << x << ")";
                }
                if (y > static_cast<int>(k) + 1) {
                    ASSERT_EQ(got, 0x2E20) << "pause " << k;
                }
                if (y <= static_cast<int>(k) + 1) {
                    ASSERT_EQ(got >> 8, 0x2E) << "pause " << k;
                }
            }
        EXPECT_EQ(s.at(win_row, win_col), 0x4420) << "the frame is plain red";
    }
    // The finished map at the ticker's first step, rows 8 to 11 (the golden
    // screens have the credits there).
    const Visit *ticker = tracker.find(Ticker);
    ASSERT_NE(ticker, nullptr);
    Block lower{8,
                0,
                {"           AAAAAAA#AAAAAAAAAA#AAAA## N.S.W.     ",
                 "        W.A. AAAAA#AAA      A#AAAA Vic.         ",
                 "               AAA   S.A.     AA                ",
                 "             Tarnquill for Ansi-C  A  Tas.      "},
                {"RgggggggggggggggggmggggggggggmggggmmgggggggggggR",
                 "RgggggggggggggggggmggggggggggmgggggggggggggggggR",
                 "RggggggggggggggggggggggggggggggggggggggggggggggR",
                 "RgggggggggggbbbbbbbbbbbbbbbbbbbbbbgggggggggggggR"},
                {{'R', 0x44}, {'g', 0x2E}, {'m', 0x26}, {'b', 0xF1}}};
    EXPECT_TRUE(window_shows(ticker->first, lower));
    for (int y = 1; y <= 7; y++)
        for (int x = 0; x < 48; x++)
            if (y != 6) {
                EXPECT_EQ(ticker->first.at(win_row + y, win_col + x),
                          golden.at(win_row + y, win_col + x))
                    << y << "," << x;
            }
}

// --- Ticker -----------------------------------------------------------------------

TEST_F(Demo, TheTickerMovesEachLineAcrossTheBandAndEndsBlank) {
    key_in(Prompt1, key_escape);
    std::vector<std::string> bands;
    bool attrs_ok = true;
    hooks.push_back([&](vplat_op op, int32_t) {
        if (tracker.scene != Ticker || op != VPLAT_CONSOLESTATUS) return;
        int step = static_cast<int>(bands.size()), k = step / 44, c = 2 + step % 44;
        bands.push_back(wtext(6, 2, 46));
        for (int x = 2; x <= 45; x++)
            attrs_ok = attrs_ok && (wcell(6, x) >> 8) == (shows_map(k, c, x) ? 0x2E : 0x76);
        attrs_ok = attrs_ok && (wcell(6, 1) >> 8) == 0x2E && (wcell(6, 46) >> 8) == 0x2E;
    });
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(bands.size(), 264u) << "six lines of 44 steps";
    EXPECT_TRUE(attrs_ok) << "the band is brown on light grey, the map around it green";
    for (size_t s = 0; s < bands.size(); s++) {
        int k = static_cast<int>(s) / 44, c = 2 + static_cast<int>(s) % 44;
        ASSERT_EQ(bands[s], ticker_band(ticker_lines[k], c, k == 0))
            << "line " << k << ", c = " << c;
    }
    // Where the lines first wrap: entry 0 (30 characters) at c = 17, entry 4
    // (27 characters) at c = 20; nothing wraps at c = 2 or 3; every wrapped
    // part ends with a space.
    EXPECT_EQ(bands[14][0], ' ');          // entry 0, c = 16
    EXPECT_EQ(bands[15][0], 'r');          // entry 0, c = 17: its last character
    EXPECT_EQ(bands[4 * 44 + 17][0], ' '); // entry 4, c = 19
    EXPECT_EQ(bands[4 * 44 + 18][0], 'd'); // entry 4, c = 20
    for (size_t s = 0; s < bands.size(); s++) {
        int c = 2 + static_cast<int>(s) % 44;
        if (c > 2) {
            EXPECT_EQ(bands[s][static_cast<size_t>(c - 3)], ' ') << "step " << s;
        }
    }
    const Visit *ticker = tracker.find(Ticker);
    EXPECT_EQ(ticker->ops.at(VPLAT_DELAY), 264u);
    EXPECT_GE(tracker.find(Prompt1)->start - ticker->start, 264 * 300);
    // After the sixth line the band is blank.
    const Screen &after = tracker.find(Prompt1)->first;
    for (int x = 2; x <= 45; x++) EXPECT_EQ(after.at(win_row + 6, win_col + x), 0x7620) << x;
}

// A key during the ticker is consumed and ends it with the text in place;
// Escape does not end the program.  The first prompt then waits its 3 to 4
// seconds and, with no key, goes on to the bouncing characters.
TEST_F(Demo, AKeyDuringTheTickerIsConsumedAndLeavesItsTextInPlace) {
    for (uint16_t key : {key_escape, key_a}) {
        SCOPED_TRACE(key);
        reset(25, 80);
        key_at_call(Ticker, VPLAT_CONSOLESTATUS, 60, key); // entry 1 at c = 17
        key_in(Bounce, key_a);
        key_in(Prompt2, key_escape);
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(tracker.path(),
                  "letters > sub-window wait > map > ticker > prompt 1 > bounce > prompt 2");
        const Visit *ticker = tracker.find(Ticker), *prompt1 = tracker.find(Prompt1);
        EXPECT_EQ(ticker->ops.at(VPLAT_CONSOLESTATUS), 60u);
        EXPECT_EQ(ticker->ops.at(VPLAT_GETKEY), 1u);
        EXPECT_EQ(ticker->ops.at(VPLAT_DELAY), 59u);
        std::string band;
        for (int x = 2; x <= 45; x++)
            band += static_cast<char>(prompt1->first.at(win_row + 6, win_col + x) & 0xFF);
        EXPECT_EQ(band, ticker_band(ticker_lines[1], 17));
        EXPECT_EQ(prompt1->ops.count(VPLAT_GETKEY), 0u) << "no key left for the prompt";
        int64_t lasted = tracker.find(Bounce)->start - prompt1->start;
        EXPECT_GT(lasted, 3000);
        EXPECT_LE(lasted, 4030);
    }
}

// --- The prompts ------------------------------------------------------------------

TEST_F(Demo, TheFirstPromptHighlightsRowFourAndTheUndoPutsItBack) {
    key_in(Prompt1, key_a);
    key_at_call(Bounce, VPLAT_DELAY, 40, key_a);
    key_in(Prompt2, key_escape);
    std::vector<CELL> before_highlight, highlighted;
    bool frames_restore = true;
    int frames = 0;
    hooks.push_back([&](vplat_op op, int32_t arg) {
        if (tracker.scene == Ticker) before_highlight = window_cells(); // its last call wins
        if (tracker.scene == Prompt1 && highlighted.empty()) highlighted = window_cells();
        if (tracker.scene == Bounce && op == VPLAT_DELAY && arg == 150) {
            frames++;
            // The prompt text stays in the window under the bounce.
            std::vector<CELL> now = window_cells(), want = highlighted;
            for (int x = 2; x < 44; x++)
                want[static_cast<size_t>(4 * 48 + x)] =
                    before_highlight[static_cast<size_t>(4 * 48 + x)];
            frames_restore = frames_restore && now == want;
        }
    });
    ASSERT_EQ(run(), 0);
    ASSERT_FALSE(highlighted.empty());
    // The highlight: columns 2-43 of row 4 drawn again, same characters, red
    // on green; the rest of the window unchanged; the prompt over the banner.
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 48; x++) {
            CELL was = before_highlight[static_cast<size_t>(y * 48 + x)];
            CELL got = highlighted[static_cast<size_t>(y * 48 + x)];
            if (y == 4 && x >= 2 && x < 44) {
                EXPECT_EQ(got, 0x2400 | (was & 0x7F)) << "row 4, column " << x;
            } else if (y != 11 || x < 12 || x > 35) {
                EXPECT_EQ(got, was) << y << "," << x;
            }
        }
    const Screen &p1 = tracker.find(Prompt1)->first;
    std::string prompt;
    for (int x = 12; x < 36; x++) {
        prompt += static_cast<char>(p1.at(win_row + 11, win_col + x) & 0xFF);
        EXPECT_EQ(p1.at(win_row + 11, win_col + x) >> 8, 0x71);
    }
    EXPECT_EQ(prompt, " Type a key to continue ");
    EXPECT_EQ(frames, 40);
    EXPECT_TRUE(frames_restore) << "after the undo and after each frame's restores the window "
                                   "holds row 4 as it was and nothing of the balls";
    const Screen &p2 = tracker.find(Prompt2)->first;
    prompt.clear();
    for (int x = 12; x < 36; x++) prompt += static_cast<char>(p2.at(win_row + 11, win_col + x));
    EXPECT_EQ(prompt, " Hit ESC key to exit ...");
}

// What a key at a prompt does: Escape, and any key whose character code is
// 155, end the cycle; every other key, function keys (character code 0)
// among them, goes on.
struct PromptKey {
    uint16_t word;
    bool ends;
};

class PromptKeys : public Demo, public ::testing::WithParamInterface<PromptKey> {};

TEST_P(PromptKeys, AtTheFirstPrompt) {
    key_in(Prompt1, GetParam().word);
    key_in(Bounce, key_a);
    key_in(Prompt2, key_escape);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(tracker.path(), GetParam().ends
                                  ? "letters > sub-window wait > map > ticker > prompt 1"
                                  : "letters > sub-window wait > map > ticker > "
                                    "prompt 1 > bounce > prompt 2");
    EXPECT_EQ(emu_keys_waiting(), 0u) << "the prompt consumed the key";
}

TEST_P(PromptKeys, AtTheSecondPrompt) {
    key_in(Prompt1, key_a);
    key_in(Bounce, key_a);
    key_in(Prompt2, GetParam().word);
    key_in(Prompt1, key_escape, 2); // ends the second cycle
    ASSERT_EQ(run(), 0);
    std::string one = "letters > sub-window wait > map > ticker > prompt 1 > bounce > prompt 2";
    EXPECT_EQ(tracker.path(), GetParam().ends ? one
                                              : one + " > letters > sub-window wait > map > "
                                                      "ticker > prompt 1");
}

INSTANTIATE_TEST_SUITE_P(Demo, PromptKeys,
                         ::testing::Values(PromptKey{0x011B, true},  // Escape
                                           PromptKey{0x001B, true},  // Ctrl-[ without a scan code
                                           PromptKey{0x009B, true},  // character 155 (Alt-155)
                                           PromptKey{0x3B00, false}, // F1
                                           PromptKey{0x4800, false}, // Up
                                           PromptKey{0x1B00, false}, // scan code 27, no character
                                           PromptKey{0x1E61, false}, // a
                                           PromptKey{0x1C0D, false}, // Enter
                                           PromptKey{0x00DB, false}  // character 219
                                           ));

// --- The bouncing characters --------------------------------------------------------

TEST_F(Demo, TheBounceAlwaysPlaysOneFrameAndConsumesItsKey) {
    bool pushed = false;
    hooks.push_back([&](vplat_op, int32_t) {
        if (tracker.scene == Prompt1 && !pushed) {
            pushed = true;
            emu_push_key(key_a);      // answers the prompt
            emu_push_key(key_escape); // already waiting when the bounce starts
        }
    });
    key_in(Prompt2, key_escape);
    ASSERT_EQ(run(), 0);
    const Visit *bounce = tracker.find(Bounce);
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->ops.at(VPLAT_DELAY), 1u);
    EXPECT_EQ(bounce->ops.at(VPLAT_GETKEY), 1u);
    EXPECT_EQ(tracker.find(Prompt2)->ops.count(VPLAT_GETKEY), 1u) << "its own Escape only";
}

TEST_F(Demo, WithoutAKeyTheBounceGoesOnAndOn) {
    key_in(Prompt1, key_a);
    key_at_call(Bounce, VPLAT_DELAY, 8000, key_a); // twenty minutes of frames
    key_in(Prompt2, key_escape);
    ASSERT_EQ(run(40 * 60 * 1000), 0);
    const Visit *bounce = tracker.find(Bounce);
    EXPECT_EQ(bounce->ops.at(VPLAT_DELAY), 8000u);
    EXPECT_EQ(bounce->ops.at(VPLAT_KEYWAITING), 8000u) << "one keyboard test per frame";
    EXPECT_GE(bounce->end - bounce->start, 8000LL * 150 - 150);
}

// A key during the bounce is consumed, Escape included; the second prompt
// then waits 3 to 4 seconds and, with no key, the cycle starts again with
// the window erased and framed.
TEST_F(Demo, AfterTheSecondPromptTheCycleStartsAgain) {
    key_in(Prompt1, key_a);
    key_at_call(Bounce, VPLAT_DELAY, 10, key_escape);
    key_in(Prompt1, key_escape, 2);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(tracker.path(), "letters > sub-window wait > map > ticker > prompt 1 > bounce > "
                              "prompt 2 > letters > sub-window wait > map > ticker > prompt 1");
    const Visit *prompt2 = tracker.find(Prompt2);
    EXPECT_EQ(prompt2->ops.count(VPLAT_GETKEY), 0u) << "the bounce consumed the Escape";
    int64_t lasted = tracker.find(Letters, 2)->start - prompt2->start;
    EXPECT_GT(lasted, 3000);
    EXPECT_LE(lasted, 4030);
    // The second cycle's first letter on a fresh window.
    const Screen &s = tracker.find(Letters, 2)->first;
    int letters = 0;
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 48; x++) {
            uint16_t c = s.at(win_row + y, win_col + x);
            if (x == 0 || x == 47) {
                EXPECT_EQ(c, 0x442D);
            } else if (y == 0 || y == 12) {
                EXPECT_EQ(c, 0x442B);
            } else if (c != 0x1720) {
                EXPECT_EQ(c, 0x1761);
                letters++;
            }
        }
    EXPECT_EQ(letters, 1);
}

// Driving bounce_scene on a window of the test's own, full of different
// cells: after every frame's restores the window holds exactly its cells
// from before the scene, and the screen differs from it only where balls
// are, never on the frame.  Many scenes, so that many ball counts and
// overlaps occur.
TEST_F(Demo, BounceFramesPutTheWindowBackAndNeverTouchTheFrame) {
    initscr();
    WINDOW *w = newwin(13, 48, 6, 16);
    ASSERT_NE(w, nullptr);
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 48; x++)
            mvwputcell(w, static_cast<int16_t>(y), static_cast<int16_t>(x),
                       static_cast<CELL>((0x10 + (y * 48 + x) % 0x60) << 8 | ('A' + (x + y) % 26)));
    wrefresh(w);
    std::vector<CELL> before;
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 48; x++) before.push_back(w->line[y][x]);
    const std::string chars = "@$*O<";
    const std::map<char, uint8_t> attr_of = {
        {'@', 0x14}, {'$', 0x75}, {'*', 0x43}, {'O', 0x17}, {'<', 0x52}};
    int frames_to_play = 0, frames = 0, most_balls = 0;
    bool restored = true, frame_clean = true, balls_ok = true;
    hooks.push_back([&](vplat_op op, int32_t) {
        if (op != VPLAT_DELAY) return;
        frames++;
        std::vector<CELL> now;
        for (int y = 0; y < 13; y++)
            for (int x = 0; x < 48; x++) now.push_back(w->line[y][x]);
        restored = restored && now == before;
        int balls = 0;
        for (int y = 0; y < 13; y++)
            for (int x = 0; x < 48; x++) {
                uint16_t shown = wcell(y, x), was = before[static_cast<size_t>(y * 48 + x)];
                if (shown == was) continue;
                balls++;
                if (y == 0 || y == 12 || x == 0 || x == 47) frame_clean = false;
                char ch = static_cast<char>(shown & 0xFF);
                balls_ok =
                    balls_ok && chars.find(ch) != std::string::npos && attr_of.at(ch) == shown >> 8;
            }
        most_balls = std::max(most_balls, balls);
        if (frames == frames_to_play) emu_push_key(key_a);
    });
    for (int scene = 0; scene < 150; scene++) {
        frames = 0;
        frames_to_play = 1 + scene % 40;
        EXPECT_EQ(bounce_scene(w), 0);
        ASSERT_EQ(frames, frames_to_play);
        EXPECT_EQ(emu_keys_waiting(), 0u);
    }
    EXPECT_TRUE(restored) << "a frame left a ball in the window";
    EXPECT_TRUE(frame_clean) << "a ball was drawn on the frame";
    EXPECT_TRUE(balls_ok) << "a ball with a character or colour not in the tables";
    EXPECT_GE(most_balls, 15) << "the scenes should have shown many balls at once";
    delwin(w);
}

// Three balls that meet on one cell: each saves what it covers, and the
// restores in reverse order leave the first ball's saved cell, the
// original, in the window.
TEST_F(Demo, RestoringInReverseUndoesOverlappingBalls) {
    initscr();
    WINDOW *w = newwin(13, 48, 6, 16);
    mvwputcell(w, 6, 6, 0x5E2A);
    Ball balls[3] = {
        {48, 13, 5, 5, 1, 1, 0, '@', 0x0C00}, // to (6, 6)
        {48, 13, 7, 7, 0, 0, 0, '$', 0x3D00}, // to (6, 6)
        {48, 13, 5, 7, 1, 0, 0, '*', 0x2300}, // to (6, 6)
    };
    for (Ball &b : balls) ball_step(&b, w);
    for (Ball &b : balls) EXPECT_TRUE(b.x == 6 && b.y == 6);
    EXPECT_EQ(w->line[6][6], 0x432A) << "the last ball drawn is on top";
    EXPECT_EQ(wcell(6, 6), 0x432A);
    EXPECT_EQ(balls[1].under, 0x1440) << "the second saved the first";
    for (int i = 2; i >= 0; i--) ball_restore(&balls[i], w);
    EXPECT_EQ(w->line[6][6], 0x5E2A);
    EXPECT_EQ(w->cury, 0);
    EXPECT_EQ(w->curx, 0) << "the window's cursor rests at its top-left corner";
    delwin(w);
}

// A ball turns back as soon as it reaches column 1 or 46 (row 1 or 11): the
// test is made on the position before the move.
TEST_F(Demo, BallsTurnBackBeforeTheFrame) {
    initscr();
    WINDOW *w = newwin(13, 48, 6, 16);
    struct Case {
        int16_t x, right, want_x, want_right;
    } cases[] = {{2, 0, 1, 0},   {1, 0, 2, 1},   {45, 1, 46, 1},
                 {46, 1, 45, 0}, {20, 1, 21, 1}, {20, 0, 19, 0}};
    for (const Case &c : cases) {
        Ball b{48, 13, c.x, c.x > 11 ? int16_t(5) : c.x, c.right, c.right, 0, 'O', 0x0F00};
        ball_step(&b, w);
        EXPECT_EQ(b.x, c.want_x) << "from column " << c.x;
        EXPECT_EQ(b.right, c.want_right) << "from column " << c.x;
        if (c.x <= 11) {
            EXPECT_EQ(b.y, c.want_x) << "rows turn back the same way";
            EXPECT_EQ(b.down, c.want_right);
        }
    }
    Ball low{48, 13, 10, 11, 1, 1, 0, 'O', 0x0F00};
    ball_step(&low, w);
    EXPECT_EQ(low.y, 10);
    EXPECT_EQ(low.down, 0);
    delwin(w);
}

TEST_F(Demo, BallInitDrawsPositionAndDirectionsInOrder) {
    initscr();
    WINDOW *w = newwin(13, 48, 6, 16);
    StandardRand r;
    for (int i = 0; i < 2000; i++) {
        Ball b;
        ball_init(&b, w, '<', 0x2A00);
        int x = r.next() % 44 + 2, y = r.next() % 9 + 2, right = r.next() % 2, down = r.next() % 2;
        ASSERT_EQ(b.x, x);
        ASSERT_EQ(b.y, y);
        ASSERT_EQ(b.right, right);
        ASSERT_EQ(b.down, down);
        ASSERT_TRUE(b.x >= 2 && b.x <= 45 && b.y >= 2 && b.y <= 10);
        ASSERT_EQ(b.width, 48);
        ASSERT_EQ(b.height, 13);
        ASSERT_EQ(b.ch, '<');
        ASSERT_EQ(b.attr, 0x2A00);
    }
    delwin(w);
}

// --- wait_key ---------------------------------------------------------------------

TEST_F(Demo, WaitKeyWithoutAKeyLastsThreeToFourSecondsWithoutBusyPolling) {
    for (int offset : {0, 1, 500, 998, 999}) {
        SCOPED_TRACE(offset);
        reset(25, 80);
        plat_delay(static_cast<uint16_t>(offset));
        int64_t t0 = vplat_now();
        EXPECT_EQ(wait_key(), 0);
        int64_t lasted = vplat_now() - t0;
        EXPECT_GT(lasted, 3000);
        EXPECT_LE(lasted, 4030);
        // It pauses between its tests: a few dozen keyboard tests a second,
        // not thousands.
        EXPECT_LE(vplat_count(VPLAT_KEYWAITING), 4030u / 20 + 2);
        EXPECT_GE(vplat_count(VPLAT_IDLE), 100u);
    }
}

TEST_F(Demo, WaitKeyEndsAtOnceWhenAKeyComesAndConsumesIt) {
    vplat_key_at(1234, key_a);
    EXPECT_EQ(wait_key(), 0);
    EXPECT_LE(vplat_now(), 1234 + 3);
    EXPECT_GE(vplat_now(), 1234);
    EXPECT_EQ(emu_keys_waiting(), 0u);
    vplat_key_at(vplat_now() + 2500, 0x009B);
    EXPECT_EQ(wait_key(), 27);
    EXPECT_EQ(emu_keys_waiting(), 0u);
}

// --- The break key (Ctrl-C, SIGINT) -----------------------------------------------

// In the child of a death test: the screen when the break came, and the
// count of platform calls then.
Screen at_break;
unsigned long calls_at_break;

unsigned long all_calls() {
    unsigned long n = 0;
    for (int op = VPLAT_START; op <= VPLAT_MESSAGE; op++) n += vplat_count(vplat_op(op));
    return n;
}

// Runs at exit in the child: the program must have stopped the library and
// left the screen as it was drawn.
void check_after_break() {
    const char *fault = nullptr;
    if (stdscr)
        fault = "endwin was not called";
    else if (emu_count(EMU_RELEASE) != 1)
        fault = "the port was not released";
    else if (emu_cursor_row() != 24 || emu_cursor_col() != 0)
        fault = "cursor not on the last line";
    else if (!same_screen(at_break, capture()))
        fault = "the screen changed after the break";
    else if (all_calls() != calls_at_break)
        fault = "the program went on after the break";
    if (demo_window) delwin(demo_window); // the program never deletes it
    demo_window = nullptr;
    if (fault) {
        std::fprintf(stderr, "after the break: %s\n", fault);
        _exit(3);
    }
}

struct BreakCase {
    Scene scene;
    vplat_op op;
    unsigned long call; // the break comes at this call of op in the scene
};

class BreakKey : public Demo, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakKey, EndsWithStatusZeroAndTheScreenAsDrawn) {
    const BreakCase bc = GetParam();
    key_at_call(Prompt1, VPLAT_IDLE, 40, key_a);
    key_at_call(Bounce, VPLAT_DELAY, 30, key_a);
    key_at_call(Prompt2, VPLAT_IDLE, 40, key_escape);
    hooks.push_back([this, bc](vplat_op op, int32_t) {
        if (tracker.scene != bc.scene || op != bc.op || tracker.visits.back().ops[op] != bc.call)
            return;
        at_break = capture();
        at_break.cursor_row = -1; // endwin moves the cursor
        calls_at_break = all_calls();
        std::atexit(check_after_break);
        vplat_break();
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Demo, BreakKey,
    ::testing::Values(BreakCase{Letters, VPLAT_CONSOLESTATUS, 1},
                      BreakCase{Letters, VPLAT_CONSOLESTATUS, 2345},
                      BreakCase{SubWait, VPLAT_IDLE, 7}, BreakCase{Map, VPLAT_DELAY, 4},
                      BreakCase{Ticker, VPLAT_CONSOLESTATUS, 100},
                      BreakCase{Ticker, VPLAT_DELAY, 33}, BreakCase{Prompt1, VPLAT_IDLE, 12},
                      BreakCase{Bounce, VPLAT_DELAY, 9}, BreakCase{Bounce, VPLAT_KEYWAITING, 20},
                      BreakCase{Prompt2, VPLAT_KEYWAITING, 5}));

// A break that arrives in the middle of a pause takes effect before the
// pause returns, before anything more is drawn.
TEST_F(Demo, ABreakDuringAPauseEndsTheProgramBeforeTheNextStep) {
    hooks.push_back([this](vplat_op op, int32_t arg) {
        if (tracker.scene == Ticker && op == VPLAT_DELAY && arg == 300 &&
            tracker.visits.back().ops[op] == 50) {
            vplat_break_at(vplat_now() + 120);
            at_break = capture();
            at_break.cursor_row = -1;
            calls_at_break = all_calls();
            std::atexit(check_after_break);
        }
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// --- Screen sizes ---------------------------------------------------------------------

TEST_F(Demo, AScreenTooSmallEndsWithAMessageAndStatusOne) {
    for (auto [rows, cols] : {std::pair{12, 80}, {25, 47}, {5, 20}}) {
        SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(cols));
        reset(rows, cols);
        bool stopped_first = false;
        hooks.push_back([&](vplat_op op, int32_t) {
            if (op == VPLAT_MESSAGE) stopped_first = stdscr == nullptr;
        });
        EXPECT_EQ(run(), 1);
        std::string msg = vplat_messages();
        EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << msg;
        EXPECT_NE(msg.find("at least 13 lines and 48 columns"), std::string::npos) << msg;
        EXPECT_TRUE(stopped_first) << "the message comes after endwin";
        EXPECT_EQ(emu_count(EMU_RELEASE), 1u);
        EXPECT_EQ(emu_cells_written(), 0u) << "nothing is drawn";
        EXPECT_EQ(demo_window, nullptr);
    }
}

// The window is centred: (LINES - 13) / 2, (COLS - 48) / 2.
TEST_F(Demo, TheWindowIsCentredOnAnyScreenLargeEnough) {
    struct Size {
        int rows, cols, top, left;
    } sizes[] = {
        {13, 48, 0, 0}, {25, 80, 6, 16}, {30, 100, 8, 26}, {14, 49, 0, 0}, {50, 132, 18, 42}};
    for (const Size &z : sizes) {
        SCOPED_TRACE(std::to_string(z.rows) + "x" + std::to_string(z.cols));
        reset(z.rows, z.cols);
        emu_push_text("xy\x1b");
        EXPECT_EQ(run(), 0);
        EXPECT_STREQ(vplat_messages(), "");
        EXPECT_EQ(emu_cell(z.top, z.left), 0x4420) << "frame corner";
        EXPECT_EQ(emu_cell(z.top + 12, z.left + 47), 0x4420) << "frame corner";
        EXPECT_EQ(emu_cell(z.top + 8, z.left + 10), 0x0744) << "the credits' 'D'";
        if (z.top > 0) {
            EXPECT_EQ(emu_cell(z.top - 1, z.left), 0x0720);
        }
        if (z.left > 0) {
            EXPECT_EQ(emu_cell(z.top, z.left - 1), 0x0720);
        }
        EXPECT_EQ(emu_cursor_row(), z.rows - 1);
    }
}

} // namespace
