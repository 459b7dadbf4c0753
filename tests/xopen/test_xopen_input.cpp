// The X/Open profile's keyboard on the emulated screen: key codes of the
// PC's keys, Alt as Escape and a character, the refresh before a read,
// halfdelay, push-back of any code, the names of keys, and scanw.

#include "xopen_screen.h"

namespace {

using xotest::Profile;
using xotest::screen_row;

class Input : public Profile {
  protected:
    void SetUp() override {
        Profile::SetUp();
        cbreak();
        noecho();
        keypad(stdscr, TRUE);
    }
};

struct KeyCase {
    uint16_t word; // the BIOS keystroke word the port delivers
    int code;      // what wgetch gives
};

const KeyCase key_cases[] = {
    {0x3B00, KEY_F(1)},      {0x4400, KEY_F(10)}, {0x8500, KEY_F(11)},
    {0x8600, KEY_F(12)},     {0x5400, KEY_F(13)}, {0x8800, KEY_F(24)},
    {0x5E00, KEY_F(25)},     {0x8A00, KEY_F(36)}, {0x6800, KEY_F(49)},
    {0x8C00, KEY_F(60)},     {0x0F00, KEY_BTAB},  {0x4800, KEY_UP},
    {0x5000, KEY_DOWN},      {0x4B00, KEY_LEFT},  {0x4D00, KEY_RIGHT},
    {0x4700, KEY_HOME},      {0x4F00, KEY_END},   {0x4900, KEY_PPAGE},
    {0x5100, KEY_NPAGE},     {0x5200, KEY_IC},    {0x5300, KEY_DC},
    {0x7300, KEY_LEFT},      {0x9800, KEY_UP},    {0x4C00, KEY_B2},
    {0x0E08, KEY_BACKSPACE}, {0x1C0D, '\n'},      {0x011B, 27},
    {0x1E61, 'a'},           {0x0300, 0},         {0x0E7F, 127},
};

TEST_F(Input, PcKeysGiveXOpenKeyCodes) {
    for (const KeyCase &k : key_cases) {
        emu_push_key(k.word);
        EXPECT_EQ(getch(), k.code) << std::hex << "word " << k.word;
    }
    // has_key knows the codes a key gives, and no others.
    for (const KeyCase &k : key_cases)
        if (k.code >= KEY_MIN) {
            EXPECT_TRUE(has_key(k.code)) << k.code;
        }
    EXPECT_FALSE(has_key(KEY_ENTER));
    EXPECT_FALSE(has_key(KEY_F(40)));
}

TEST_F(Input, AltWithACharacterIsEscapeAndTheCharacter) {
    const struct {
        uint16_t word;
        int ch;
    } alts[] = {{0x2D00, 'x'}, {0x1E00, 'a'}, {0x7800, '1'}, {0x8100, '0'}, {0x3400, '.'}};
    for (auto a : alts) {
        emu_push_key(a.word);
        EXPECT_EQ(getch(), 27);
        EXPECT_EQ(getch(), a.ch);
    }
    // A key pushed back between the two comes first.
    emu_push_key(0x2D00);
    EXPECT_EQ(getch(), 27);
    ungetch('q');
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(getch(), 'x');
}

TEST_F(Input, KeysPushedBackComeOutAsTheyWentIn) {
    ASSERT_EQ(ungetch(8), OK);
    ASSERT_EQ(ungetch(KEY_END), OK);
    ASSERT_EQ(ungetch(KEY_MAX), OK);
    EXPECT_EQ(getch(), KEY_MAX);
    EXPECT_EQ(getch(), KEY_END);
    EXPECT_EQ(getch(), 8); // not KEY_BACKSPACE: it was pushed, not typed
    EXPECT_EQ(ungetch(1 << 20), ERR);
}

TEST_F(Input, WithoutTheKeypadBackspaceIsEightAndFunctionKeysAreDropped) {
    keypad(stdscr, FALSE);
    emu_push_key(0x3B00);
    emu_push_key(0x0E08);
    EXPECT_EQ(getch(), 8);
}

TEST_F(Input, ANoDelayReadWithoutAKeyIsErr) {
    nodelay(stdscr, TRUE);
    EXPECT_EQ(getch(), ERR);
    timeout(50);
    uint32_t before = emu_clock();
    EXPECT_EQ(getch(), ERR);
    EXPECT_EQ(emu_clock() - before, 50u);
}

TEST_F(Input, HalfdelayGivesUpAfterItsTenths) {
    ASSERT_EQ(halfdelay(3), OK);
    uint32_t before = emu_clock();
    EXPECT_EQ(getch(), ERR);
    EXPECT_EQ(emu_clock() - before, 300u);
    emu_push_key_at(emu_clock() + 200, 0x1E61);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(halfdelay(0), ERR);
    EXPECT_EQ(halfdelay(256), ERR);
    nocbreak(); // ends it: the read waits for a line
    cbreak();
    emu_push_key_at(emu_clock() + 5000, 0x1E62);
    EXPECT_EQ(getch(), 'b');
}

TEST_F(Input, AReadRefreshesAChangedWindowFirst) {
    mvaddstr(2, 3, "Name?");
    emu_push_key(0x1E61);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(screen_row(2).substr(3, 5), "Name?"); // the prompt showed before the read
    move(10, 20);                                   // a move alone counts too
    emu_push_key(0x1E61);
    getch();
    EXPECT_EQ(emu_cursor_row(), 10);
    EXPECT_EQ(emu_cursor_col(), 20);
    // An unchanged window is not refreshed: the cursor stays where another refresh left it.
    WINDOW *w = newwin(2, 5, 15, 15);
    wmove(w, 1, 1);
    wrefresh(w);
    emu_push_key(0x1E61);
    getch();
    EXPECT_EQ(emu_cursor_row(), 16);
    delwin(w);
}

TEST_F(Input, EchoAndLineModeAsTheLibraryHasThem) {
    echo();
    nocbreak();
    emu_push_text("hi\r");
    EXPECT_EQ(getch(), 'h');
    EXPECT_EQ(getch(), 'i');
    EXPECT_EQ(getch(), '\n');
    EXPECT_EQ(screen_row(0).substr(0, 2), "hi");
}

TEST_F(Input, NamesOfKeysAndCharacters) {
    EXPECT_STREQ(keyname('a'), "a");
    EXPECT_STREQ(keyname(1), "^A");
    EXPECT_STREQ(keyname(27), "^[");
    EXPECT_STREQ(keyname(127), "^?");
    EXPECT_STREQ(keyname(KEY_UP), "KEY_UP");
    EXPECT_STREQ(keyname(KEY_BACKSPACE), "KEY_BACKSPACE");
    EXPECT_STREQ(keyname(KEY_F(1)), "KEY_F(1)");
    EXPECT_STREQ(keyname(KEY_F(12)), "KEY_F(12)");
    EXPECT_STREQ(keyname(KEY_DL), "KEY_DL");
    EXPECT_STREQ(keyname(KEY_BTAB), "KEY_BTAB");
    EXPECT_STREQ(keyname(KEY_END), "KEY_END");
    EXPECT_STREQ(keyname(KEY_UNDO), "KEY_UNDO");
    EXPECT_STREQ(keyname(KEY_MOUSE), "KEY_MOUSE");
    EXPECT_STREQ(keyname(KEY_RESIZE), "KEY_RESIZE");
    EXPECT_EQ(keyname(KEY_MAX), nullptr);
    EXPECT_EQ(keyname(-5), nullptr);
    EXPECT_STREQ(unctrl('\n'), "^J");
    EXPECT_STREQ(unctrl('z' | A_BOLD), "z");
    EXPECT_EQ(erasechar(), 8);
    EXPECT_EQ(killchar(), 21);
}

TEST_F(Input, ScanwReadsALineAsSscanfReadsAString) {
    echo();
    int a = 0, b = 0;
    char word[16] = "";
    emu_push_text("12 0x1f word\r");
    EXPECT_EQ(scanw("%d %i %15s", &a, &b, word), 3);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 31);
    EXPECT_STREQ(word, "word");
    unsigned u = 0;
    char c = 0;
    short h = 0;
    char set[8] = "";
    int n = -1;
    emu_push_text("-7,017:abcz! x\r");
    EXPECT_EQ(mvscanw(3, 0, "%hd,%o:%[a-c]%*c%c%n", &h, &u, set, &c, &n), 4);
    EXPECT_EQ(h, -7);
    EXPECT_EQ(u, 15u);
    EXPECT_STREQ(set, "abc");
    EXPECT_EQ(c, '!');
    EXPECT_EQ(n, 12);
    emu_push_text("abc\r");
    EXPECT_EQ(scanw("%d", &a), 0); // no number: nothing stored
    emu_push_text("\r");
    EXPECT_EQ(scanw("%d", &a), ERR); // nothing to read
}

} // namespace
