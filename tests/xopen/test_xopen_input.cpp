// The X/Open profile's keyboard on the emulated screen: key codes of the
// PC's keys, Alt as Escape and a character, the refresh before a read,
// halfdelay, push-back of any code, the names of keys, and scanw.

#include "xopen_screen.h"

#include <functional>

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

// With the keypad off a key is not interpreted: it reads as the bytes an xterm sends for it,
// on every port; Backspace as the keyboard's erase character (the PC's 8 here).
struct BytesCase {
    uint16_t word;
    const char *bytes;
};

const BytesCase bytes_cases[] = {
    {0x4800, "\x1b[A"},
    {0x5000, "\x1b[B"},
    {0x4D00, "\x1b[C"},
    {0x4B00, "\x1b[D"},
    {0x4700, "\x1b[H"},
    {0x4F00, "\x1b[F"},
    {0x4C00, "\x1b[E"},
    {0x4900, "\x1b[5~"},
    {0x5100, "\x1b[6~"},
    {0x5200, "\x1b[2~"},
    {0x5300, "\x1b[3~"},
    {0x0F00, "\x1b[Z"},
    {0x3B00, "\x1bOP"},
    {0x3E00, "\x1bOS"},
    {0x3F00, "\x1b[15~"},
    {0x4400, "\x1b[21~"},
    {0x8500, "\x1b[23~"},
    {0x8600, "\x1b[24~"},
    {0x5400, "\x1b[1;2P"},
    {0x5E00, "\x1b[1;5P"},
    {0x6800, "\x1b[1;3P"},
    {0x5D00, "\x1b[21;2~"},
    {0x8C00, "\x1b[24;3~"},
    {0x7300, "\x1b[1;5D"},
    {0x9800, "\x1b[1;3A"},
    {0x9300, "\x1b[3;5~"},
    {0x2D00, "\x1bx"},
    {0x7800, "\x1b"
             "1"},
    {0x0100, "\x1b\x1b"},
    {0xA500, "\x1b\t"},
    {0x011B, "\x1b"},
    {0x1E61, "a"},
    {0x0E08, "\b"},
    {0x1C0D, "\n"},
};

TEST_F(Input, WithoutTheKeypadAKeyReadsAsTheBytesATerminalSends) {
    keypad(stdscr, FALSE);
    for (const BytesCase &k : bytes_cases) {
        emu_push_key(k.word);
        emu_push_key(0x1E71); // a q after it: nothing of the key is left over, nothing lost
        std::string got;
        for (int c; (c = getch()) != 'q' && got.size() < 12;) got += static_cast<char>(c);
        EXPECT_EQ(got, k.bytes) << std::hex << "word " << k.word;
    }
    EXPECT_EQ(erasechar(), 8);
    // A key pushed back while a sequence is handed out comes first.
    emu_push_key(0x4800);
    EXPECT_EQ(getch(), 27);
    ungetch('z');
    EXPECT_EQ(getch(), 'z');
    EXPECT_EQ(getch(), '[');
    EXPECT_EQ(getch(), 'A');
    // In line mode too, each byte in its place in the line.
    nocbreak();
    emu_push_key(0x4800);
    emu_push_key(0x1C0D);
    EXPECT_EQ(getch(), 27);
    EXPECT_EQ(getch(), '[');
    EXPECT_EQ(getch(), 'A');
    EXPECT_EQ(getch(), '\n');
    cbreak();
    // A resize is no key a terminal sends bytes for: KEY_RESIZE whatever the keypad.
    emu_resize(30, 90);
    EXPECT_EQ(getch(), KEY_RESIZE);
    // The wide read gives the same bytes, as characters.
    wint_t w = 0;
    emu_push_key(0x4B00);
    EXPECT_EQ(get_wch(&w), OK);
    EXPECT_EQ(w, 27u);
    EXPECT_EQ(get_wch(&w), OK);
    EXPECT_EQ(w, static_cast<wint_t>('['));
    EXPECT_EQ(get_wch(&w), OK);
    EXPECT_EQ(w, static_cast<wint_t>('D'));
    // With the keypad on again, the key codes.
    keypad(stdscr, TRUE);
    emu_push_key(0x4800);
    emu_push_key(0x0E08);
    EXPECT_EQ(getch(), KEY_UP);
    EXPECT_EQ(getch(), KEY_BACKSPACE);
}

// A keyboard with an erase character of its own (a terminal's ^?): Backspace reads as it with
// the keypad off, and erasechar and erasewchar say so.
TEST_F(Input, WithoutTheKeypadBackspaceIsTheKeyboardsEraseCharacter) {
    delscreen(screen);
    emu_set_erase(127);
    screen = newterm(nullptr, stdout, stdin);
    ASSERT_NE(screen, nullptr);
    cbreak();
    noecho();
    EXPECT_EQ(erasechar(), 127);
    wchar_t wc = 0;
    EXPECT_EQ(erasewchar(&wc), OK);
    EXPECT_EQ(wc, 127);
    emu_push_key(0x0E08);
    EXPECT_EQ(getch(), 127);
    keypad(stdscr, TRUE);
    emu_push_key(0x0E08);
    EXPECT_EQ(getch(), KEY_BACKSPACE);
}

// The input modes as X/Open has them: raw passes the terminal's signal keys through as keys,
// cbreak ends raw mode, noraw and nocbreak give line mode; out of raw mode the signal keys are
// the terminal's own (interrupt, quit, suspend), from the start too; nocbreak leaves them as
// they are.  The port's own keys again after delscreen.
TEST_F(Input, RawPassesTheSignalKeysAndTheOtherModesLeaveThemToTheTerminal) {
    const auto keys = [] { return emu_option(IO_OPTION_SIGNAL_KEYS); };
    const auto line_mode = [] {
        // A line is handed out only once its Enter has come.
        uint32_t before = emu_clock();
        emu_push_key_at(before + 100, 0x1E61);
        emu_push_key_at(before + 200, 0x1C0D);
        bool waited = getch() == 'a' && emu_clock() - before == 200;
        return getch() == '\n' && waited;
    };
    EXPECT_EQ(keys(), 1u);
    EXPECT_EQ(raw(), OK);
    EXPECT_EQ(keys(), 2u);
    emu_push_key(PC_WORD_CTRL_C);
    EXPECT_EQ(getch(), 3);
    EXPECT_EQ(cbreak(), OK); // out of raw mode
    EXPECT_EQ(keys(), 1u);
    raw();
    EXPECT_EQ(noraw(), OK); // line mode, the signal keys the terminal's
    EXPECT_EQ(keys(), 1u);
    EXPECT_TRUE(line_mode());
    raw();
    EXPECT_EQ(nocbreak(), OK); // line mode, Ctrl-C still a key
    EXPECT_EQ(keys(), 2u);
    EXPECT_TRUE(line_mode());
    EXPECT_EQ(halfdelay(2), OK); // a cbreak mode
    EXPECT_EQ(keys(), 1u);
    EXPECT_FALSE(line_mode());
    raw(); // the end of halfdelay: the read waits for its key
    emu_push_key_at(emu_clock() + 500, 0x1E61);
    EXPECT_EQ(getch(), 'a');
    delscreen(screen);
    screen = nullptr;
    EXPECT_EQ(keys(), 0u);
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

// The line reads are reads as by repeated wgetch: a prompt drawn without a refresh shows
// (and the cursor after it) before the first key is waited for.  Without echo nothing else
// refreshes the window, so what the screen shows afterwards is what the read showed first.
TEST_F(Input, ALineReadShowsTheChangedWindowFirst) {
    char line[20];
    const struct {
        const char *name;
        int row;
        std::function<int()> read;
    } reads[] = {
        {"getnstr", 2, [&] { return getnstr(line, 19); }},
        {"getstr", 3, [&] { return getstr(line); }},
        {"wgetnstr", 4, [&] { return wgetnstr(stdscr, line, 19); }},
        {"scanw", 5,
         [&] {
             int n;
             return scanw("%d", &n) == 1 ? OK : ERR;
         }},
        {"wgetn_wstr", 6,
         [&] {
             wint_t w[20];
             return wgetn_wstr(stdscr, w, 19);
         }},
        {"getn_wstr", 7,
         [&] {
             wint_t w[20];
             return getn_wstr(w, 19);
         }},
    };
    for (const auto &r : reads) {
        mvaddstr(r.row, 2, "Prompt: ");
        emu_push_text("7\r");
        EXPECT_EQ(r.read(), OK) << r.name;
        EXPECT_EQ(screen_row(r.row).substr(2, 7), "Prompt:") << r.name;
        EXPECT_EQ(emu_cursor_row(), r.row) << r.name;
        EXPECT_EQ(emu_cursor_col(), 10) << r.name;
    }
    // A field of a derived window freshly erased in a colour, read with mvwgetnstr: the
    // field's colour and the cursor in it show before the key.
    start_color();
    init_pair(3, COLOR_BLACK, COLOR_CYAN);
    WINDOW *field = derwin(stdscr, 1, 10, 12, 5);
    wbkgd(field, COLOR_PAIR(3));
    werase(field);
    emu_push_text("x\r");
    EXPECT_EQ(mvwgetnstr(field, 0, 1, line, 8), OK);
    EXPECT_EQ(emu_cell(12, 9) >> 8, 0x30) << std::hex << emu_cell(12, 9);
    EXPECT_EQ(emu_cursor_row(), 12);
    EXPECT_EQ(emu_cursor_col(), 6);
    delwin(field);
}

// halfdelay's limit holds for each key of a line read: a key that comes in time is taken, a
// wait longer than the limit ends the read with ERR and what was typed kept.
TEST_F(Input, HalfdelayLimitsEachKeyOfALineRead) {
    ASSERT_EQ(halfdelay(3), OK);
    char line[20] = "?";
    uint32_t before = emu_clock();
    EXPECT_EQ(getnstr(line, 19), ERR);
    EXPECT_EQ(emu_clock() - before, 300u);
    EXPECT_STREQ(line, "");
    before = emu_clock();
    emu_push_key_at(before + 200, 0x1E61);
    emu_push_key_at(before + 400, 0x3062);
    EXPECT_EQ(getnstr(line, 19), ERR);
    EXPECT_EQ(emu_clock() - before, 700u);
    EXPECT_STREQ(line, "ab");
    wint_t w[4] = {1};
    EXPECT_EQ(getn_wstr(w, 3), ERR);
    EXPECT_EQ(w[0], 0u);
    // Without halfdelay the line read waits for its keys.
    nocbreak();
    emu_push_key_at(emu_clock() + 5000, 0x1C0D);
    EXPECT_EQ(getnstr(line, 19), OK);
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

// LINES and COLS are int, the library's size: at the start, after a resize read as
// KEY_RESIZE (or thrown away by flushinp), and after resizeterm.
TEST_F(Input, LinesAndColsFollowTheScreensSize) {
    int *lines = &LINES, *cols = &COLS;
    EXPECT_EQ(*lines, 25);
    EXPECT_EQ(*cols, 80);
    emu_resize(30, 100);
    EXPECT_EQ(getch(), KEY_RESIZE);
    EXPECT_EQ(LINES, 30);
    EXPECT_EQ(COLS, 100);
    emu_resize(20, 60);
    flushinp();
    EXPECT_EQ(LINES, 20);
    EXPECT_EQ(COLS, 60);
    EXPECT_EQ(resizeterm(24, 70), OK);
    EXPECT_EQ(LINES, 24);
    EXPECT_EQ(COLS, 70);
    WINDOW *w = newwin(0, 0, 4, 10); // 0: to the edge of the screen
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(getmaxy(w), 20);
    EXPECT_EQ(getmaxx(w), 60);
    delwin(w);
}

// A size stored before the start is taken, as the library's own LINES and COLS are.
TEST(InputStart, LinesAndColsStoredFirstAreTheScreensSize) {
    emu_reset(25, 80);
    LINES = 10;
    COLS = 40;
    SCREEN *s = newterm(nullptr, stdout, stdin);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(getmaxy(stdscr), 10);
    EXPECT_EQ(getmaxx(stdscr), 40);
    delscreen(s);
    LINES = COLS = 0;
}

// Floating point as sscanf reads it: float, double (l) and long double (L), a width, the
// forms strtod knows, a skipped one; a word where a number is wanted stops the scan.
TEST_F(Input, ScanwReadsFloatingPoint) {
    float price = 0;
    double qty = 0;
    emu_push_text("2.5 7\r");
    EXPECT_EQ(scanw("%f %lf", &price, &qty), 2);
    EXPECT_EQ(price, 2.5f);
    EXPECT_EQ(qty, 7.0);
    long double big = 0;
    float a = 0, b = 0;
    double g = 0;
    int n = 0;
    emu_push_text("-1.25e3 12345 skip 0x1p4 3.5 9\r");
    EXPECT_EQ(scanw("%Le %3g%g %*s %lg %*f %d", &big, &a, &b, &g, &n), 5);
    EXPECT_EQ(big, -1250.0L);
    EXPECT_EQ(a, 123.0f); // the width: three characters
    EXPECT_EQ(b, 45.0f);
    EXPECT_EQ(g, 16.0); // hexadecimal
    EXPECT_EQ(n, 9);
    emu_push_text("abc 1.5\r");
    qty = -1;
    EXPECT_EQ(scanw("%lf", &qty), 0);
    EXPECT_EQ(qty, -1.0);
}

} // namespace
