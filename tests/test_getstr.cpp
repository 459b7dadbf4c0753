// Line input with editing: what is stored, what the echo shows, the
// limit, the window's edges, and the modes left as they were.

#include "screen.h"

#include <cstring>

namespace {

using namespace tarnquill;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::win_row;

// Keys as text, with a few named keys: <F1> <Up> <BS> <DEL> <^U> <Esc>.
void type(const std::string &keys) {
    const struct {
        const char *name;
        uint16_t word;
    } named[] = {{"<F1>", 0x3B00},  {"<Up>", 0x4800}, {"<BS>", 0x0E08},
                 {"<DEL>", 0x0E7F}, {"<^U>", 0x1615}, {"<Esc>", 0x011B}};
    for (size_t i = 0; i < keys.size();) {
        bool done = false;
        for (const auto &n : named)
            if (keys.compare(i, std::strlen(n.name), n.name) == 0) {
                emu_push_key(n.word);
                i += std::strlen(n.name);
                done = true;
            }
        if (!done) emu_push_text(keys.substr(i++, 1).c_str());
    }
}

size_t bells() {
    return calls_of({EMU_TELETYPE}).size();
}

class GetStr : public Screen {};

struct EditCase {
    const char *typed;
    int n;
    const char *stored;
    const char *shown; // row 0 of stdscr, first 8 cells
    int cursor;        // stdscr's column after the input
    size_t bells;
};

const EditCase edit_cases[] = {
    {"hello\r", 10, "hello", "hello   ", 5, 0},
    {"abc<BS><BS>x\r", 10, "ax", "ax      ", 2, 0},
    {"<BS><BS>ab\r", 10, "ab", "ab      ", 2, 0},  // Backspace at the start
    {"ab<DEL>\r", 10, "a", "a       ", 1, 0},      // DEL erases as Backspace does
    {"abc<^U>de\r", 10, "de", "de      ", 2, 0},   // Ctrl-U: the whole input
    {"<^U>a<^U><^U>\r", 10, "", "        ", 0, 0}, // ... also when there is none
    {"abcdef\r", 3, "abc", "abc     ", 3, 3},      // beyond n: refused, the bell
    {"abcd<BS>x\r", 3, "abx", "abx     ", 3, 1},   // room again after an erase
    {"x\r", 0, "", "        ", 0, 1},              // n = 0 takes nothing
    {"a<F1><Up>b\r", 10, "ab", "ab      ", 2, 0},  // function and cursor keys ignored
    {"a\tb<Esc>\x01"
     "c\r",
     10, "abc", "abc     ", 3, 0},                            // other control codes too
    {"\xe9t\xe9\r", 10, "\xe9t\xe9", "\xe9t\xe9     ", 3, 0}, // code page 437 characters
    {"\r", 10, "", "        ", 0, 0},
    {"ab\nc", 10, "ab", "ab      ", 2, 0}, // Ctrl-Enter (10) ends it too; 'c' stays typed
};

TEST_F(GetStr, EditingKeys) {
    for (const EditCase &k : edit_cases) {
        start();
        keypad(stdscr, 1);
        type(k.typed);
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(getnstr(buf, k.n), OK) << k.typed;
        EXPECT_STREQ(buf, k.stored) << k.typed;
        EXPECT_EQ(win_row(stdscr, 0, 0, 8), k.shown) << k.typed;
        EXPECT_EQ(stdscr->cury, 0) << k.typed; // Enter is not echoed
        EXPECT_EQ(stdscr->curx, k.cursor) << k.typed;
        EXPECT_EQ(bells(), k.bells) << k.typed;
        for (int i = k.n + 1; i < 16; i++)
            EXPECT_EQ(buf[i], '#') << k.typed << ": written at " << i;
    }
    EXPECT_EQ(emu_keys_waiting(), 1u); // the last case's 'c'
}

TEST_F(GetStr, TheEchoReachesTheScreen) {
    mvaddstr(3, 0, "Name: ");
    type("Ada\r");
    char buf[8];
    EXPECT_EQ(getstr(buf), OK);
    EXPECT_EQ(tqtest::screen_row(3).substr(0, 10), "Name: Ada ");
    EXPECT_EQ(emu_cursor_row(), 3);
    EXPECT_EQ(emu_cursor_col(), 9);
}

TEST_F(GetStr, NoEchoKeepsTheScreenAsItWas) {
    noecho();
    type("secret<BS>T\r");
    char buf[16];
    emu_log_clear();
    EXPECT_EQ(getstr(buf), OK);
    EXPECT_STREQ(buf, "secreT");
    EXPECT_EQ(win_row(stdscr, 0, 0, 8), "        ");
    EXPECT_EQ(emu_cells_written(), 0u);
    EXPECT_EQ(echo_mode, 0);
}

// Whatever the modes, the line is read the same way and the modes stay.
TEST_F(GetStr, EveryModeAndTheModesLeftAsFound) {
    using Op = int (*)(void);
    const std::vector<std::vector<Op>> settings = {
        {}, {cbreak}, {raw}, {noecho}, {nonl}, {cbreak, noecho, nonl}, {raw, nonl, noecho}};
    for (const auto &ops : settings) {
        start();
        for (Op op : ops) op();
        uint8_t modes[] = {cbreak_mode, echo_mode, raw_mode, nl_mode};
        type("ok<BS>K\r");
        char buf[8];
        EXPECT_EQ(getstr(buf), OK);
        EXPECT_STREQ(buf, "oK");
        EXPECT_EQ(win_row(stdscr, 0, 0, 3), echo_mode ? "oK " : "   ");
        uint8_t after[] = {cbreak_mode, echo_mode, raw_mode, nl_mode};
        EXPECT_EQ(std::memcmp(modes, after, sizeof modes), 0);
        EXPECT_EQ(emu_keys_waiting(), 0u);
    }
}

TEST_F(GetStr, KeysAlreadyTypedComeFirst) {
    type("abc\r");
    EXPECT_EQ(getch(), 'a'); // line mode: the rest of the line waits
    char buf[8];
    EXPECT_EQ(getstr(buf), OK);
    EXPECT_STREQ(buf, "bc");
    EXPECT_EQ(win_row(stdscr, 0, 0, 4), "abc "); // echoed once, when typed
    EXPECT_EQ(win_row(stdscr, 1, 0, 3), "   ");
    ungetch('\r');
    ungetch('z');
    EXPECT_EQ(getstr(buf), OK);
    EXPECT_STREQ(buf, "z");
    EXPECT_EQ(win_row(stdscr, 1, 0, 2), "z "); // pushed-back keys are echoed as typed ones
}

// wgetstr reads at most 255 characters: buf[255] is the NUL, and nothing
// is written after it.
TEST_F(GetStr, WgetstrStopsAt255) {
    scrollok(stdscr, 1);
    noecho();
    std::string line(300, 'q');
    type(line + "\r");
    char buf[300];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(wgetstr(stdscr, buf), OK);
    EXPECT_EQ(std::strlen(buf), 255u);
    EXPECT_EQ(buf[256], '#');
    EXPECT_EQ(bells(), 45u);
    type("r\r");
    EXPECT_EQ(wgetnstr(stdscr, buf, -1), OK); // n < 0: the same limit
    EXPECT_STREQ(buf, "r");
}

// The echo wraps at the window's right edge, and erasing goes back across
// the line end.
TEST_F(GetStr, ErasingAcrossTheEndOfALine) {
    WINDOW *w = newwin(3, 5, 4, 10);
    type("abcdefg<BS><BS><BS>\r");
    char buf[16];
    EXPECT_EQ(wgetnstr(w, buf, 15), OK);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(win_row(w, 0), "abcd ");
    EXPECT_EQ(win_row(w, 1), "     ");
    EXPECT_EQ(w->cury, 0);
    EXPECT_EQ(w->curx, 4);
    delwin(w);
}

// In the last cell of a window that may not scroll the echo cannot
// advance: no further character fits, and an erase frees that cell.
TEST_F(GetStr, TheLastCellOfAWindowThatMayNotScroll) {
    WINDOW *w = newwin(1, 4, 2, 2);
    type("abcde<BS>x\r");
    char buf[16];
    EXPECT_EQ(wgetnstr(w, buf, 15), OK);
    EXPECT_STREQ(buf, "abcx");
    EXPECT_EQ(win_row(w, 0), "abcx");
    EXPECT_EQ(w->curx, 3);
    EXPECT_EQ(bells(), 1u); // the 'e'
    delwin(w);
}

TEST_F(GetStr, AScrollingWindowScrollsWithTheInput) {
    WINDOW *w = newwin(2, 3, 0, 0);
    scrollok(w, 1);
    type("abcdefg<BS><BS>\r");
    char buf[16];
    EXPECT_EQ(wgetnstr(w, buf, 15), OK);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(win_row(w, 0), "de "); // "abc" scrolled off the top
    EXPECT_EQ(win_row(w, 1), "   ");
    EXPECT_EQ(w->cury, 0);
    EXPECT_EQ(w->curx, 2);
    delwin(w);
}

TEST_F(GetStr, MoveFirst) {
    type("m\r");
    char buf[8];
    EXPECT_EQ(mvgetstr(2, 7, buf), OK);
    EXPECT_EQ(stdscr->line[2][7] & 0xFF, 'm');
    EXPECT_EQ(mvgetnstr(99, 0, buf, 3), ERR); // outside the window: nothing read
    EXPECT_EQ(mvwgetstr(stdscr, 0, 80, buf), ERR);
    type("n\r");
    EXPECT_EQ(mvwgetnstr(stdscr, 4, 1, buf, 3), OK);
    EXPECT_STREQ(buf, "n");
    EXPECT_EQ(stdscr->line[4][1] & 0xFF, 'n');
}

// A window that does not wait ends the input when no key is there, with
// what was typed so far.
TEST_F(GetStr, NoDelayEndsTheInputWithWhatWasTyped) {
    nodelay(stdscr, 1);
    char buf[8] = "junk";
    EXPECT_EQ(getstr(buf), ERR);
    EXPECT_STREQ(buf, "");
    type("ab");
    EXPECT_EQ(getstr(buf), ERR);
    EXPECT_STREQ(buf, "ab");
    type("cd\r");
    EXPECT_EQ(getstr(buf), OK);
    EXPECT_STREQ(buf, "cd");
}

} // namespace
