// Keyboard input: line mode, cbreak and raw mode, echo, key translation,
// push-back and flushing.

#include "pckeys.h"
#include "screen.h"

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::screen_row;
using Calls = std::vector<std::string>;

class Input : public Screen {};

TEST_F(Input, LineModeHandsOutALineAfterEnter) {
    emu_push_text("ab\r");
    EXPECT_EQ(getch(), 'a'); // returns only once the whole line is in
    EXPECT_EQ(emu_keys_waiting(), 0u);
    EXPECT_EQ(screen_row(0).substr(0, 3), "ab ");
    EXPECT_EQ(stdscr->cury, 1); // the echoed newline went to the next line
    EXPECT_EQ(stdscr->curx, 0);
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), '\n');
    emu_push_text("z\r");
    EXPECT_EQ(getch(), 'z'); // the fourth read starts a new line
    EXPECT_EQ(getch(), '\n');
}

TEST_F(Input, TheDosReadRunsWithTheBreakStateInitscrFound) {
    orig_break = 1;
    io_setbreak(0);
    emu_log_clear();
    emu_push_text("\r");
    EXPECT_EQ(getch(), '\n');
    EXPECT_EQ(calls_of({EMU_GETBREAK, EMU_SETBREAK, EMU_CONSOLEREAD}),
              (Calls{"io_getbreak()", "io_setbreak(1)", "io_consoleread()", "io_setbreak(0)"}));
    EXPECT_EQ(emu_break_state(), 0);
}

TEST_F(Input, EveryKeyOfALineIsReadUnderItsOwnBreakBracket) {
    emu_push_text("x\r");
    getch();
    EXPECT_EQ(calls_of({EMU_GETBREAK, EMU_SETBREAK}),
              (Calls{"io_getbreak()", "io_setbreak(0)", "io_setbreak(0)", "io_getbreak()",
                     "io_setbreak(0)", "io_setbreak(0)"}));
}

TEST_F(Input, EnterWithoutNlModeAndInRawMode) {
    nl_mode = 0;
    wmove(stdscr, 2, 5);
    emu_push_text("\r");
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(stdscr->cury, 2); // the echo returned to column 0 of the same line
    EXPECT_EQ(stdscr->curx, 0);
    nl_mode = 1;
    raw_mode = 1;
    emu_push_text("\r");
    emu_log_clear();
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(calls_of({EMU_GETKEY, EMU_CONSOLEREAD, EMU_SETBREAK}), (Calls{"io_getkey()"}));
}

TEST_F(Input, CbreakAndRawReturnEachKey) {
    for (int mode = 0; mode < 2; mode++) {
        cbreak_mode = mode == 0;
        raw_mode = mode == 1;
        emu_push_text("pq");
        EXPECT_EQ(getch(), 'p');
        EXPECT_EQ(emu_keys_waiting(), 1u);
        EXPECT_EQ(getch(), 'q');
        EXPECT_EQ(line_count, 0);
    }
}

TEST_F(Input, LeavingLineModeHandsOutTheRestOfTheLineFirst) {
    emu_push_text("ab\r");
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(cbreak(), OK);
    emu_push_text("c");
    EXPECT_EQ(getch(), 'b'); // the line typed before is not lost
    EXPECT_EQ(getch(), '\n');
    EXPECT_EQ(getch(), 'c');
    EXPECT_EQ(line_count, 0);
    EXPECT_EQ(nocbreak(), OK);
    emu_push_text("d\r");
    EXPECT_EQ(getch(), 'd');
}

TEST_F(Input, BackspaceIsAKeyLikeAnyOther) {
    emu_push_text("ab\bc\r");
    const int expected[] = {'a', 'b', 8, 'c', '\n'};
    for (int k : expected) EXPECT_EQ(getch(), k);
    EXPECT_EQ(screen_row(0).substr(0, 3), "ac "); // the echo moved back, erasing nothing
}

// Every pair of the key table, by scan code; and keys it does not list.
struct KeyCase {
    uint16_t word;
    int code; // -1: dropped
};

const KeyCase key_cases[] = {
    {0x3B00, 265},
    {0x3C00, 266},
    {0x3D00, 267},
    {0x3E00, 268},
    {0x3F00, 269},
    {0x4000, 270},
    {0x4100, 271},
    {0x4200, 272},
    {0x4300, 273},
    {0x4400, 274},
    {0x4700, 262},
    {0x4800, 259},
    {0x4900, 339},
    {0x4B00, 260},
    {0x4D00, 261},
    {0x4F00, 347},
    {0x5000, 258},
    {0x5100, 338},
    {0x5200, 331},
    {0x5300, 330},
    {0x5400, 275},
    {0x5500, 276},
    {0x5600, 277},
    {0x5700, 278},
    {0x5800, 279},
    {0x5900, 280},
    {0x5A00, 281},
    {0x5B00, 282},
    {0x5C00, 283},
    {0x5D00, 284},
    {0x5E00, 285},
    {0x5F00, 286},
    {0x6000, 287},
    {0x6100, 288},
    {0x6200, 289},
    {0x6300, 290},
    {0x6400, 291},
    {0x6500, 292},
    {0x6600, 293},
    {0x6700, 294},
    {0x7300, 260},
    {0x7400, 261},
    {0x7500, 347},
    {0x7600, 338},
    {0x7700, 262},
    {0x8400, 339},
    // Not in the table: Alt-X, Alt-F1, Alt-F10, Shift-Tab, below and above the range, gaps.
    {0x2D00, -1},
    {0x6800, -1},
    {0x7100, -1},
    {0x0F00, -1},
    {0x0100, -1},
    {0x8500, -1},
    {0x4500, -1},
    {0x4A00, -1},
    {0x4C00, -1},
    {0x4E00, -1},
    {0x7800, -1},
    {0xFF00, -1},
};

TEST_F(Input, KeypadTranslatesTheTable) {
    keypad(stdscr, 1);
    input_win = stdscr;
    for (const KeyCase &k : key_cases)
        EXPECT_EQ(key_translate(k.word), k.code) << std::hex << k.word;
    EXPECT_EQ(key_translate(0x0300), 0); // Ctrl-2
    EXPECT_EQ(key_translate('a'), 'a');
    EXPECT_EQ(key_translate(0xE0), 0xE0);
    keypad(stdscr, 0);
    EXPECT_EQ(key_translate(0x3B00), -1);
    EXPECT_EQ(key_translate(0x0300), 0);
}

TEST_F(Input, KeypadKeysThroughBothReaders) {
    keypad(stdscr, 1);
    for (int raw = 0; raw < 2; raw++) {
        cbreak_mode = 1;
        raw_mode = static_cast<uint8_t>(raw);
        const uint16_t words[] = {0x3B00, 0x5400, 0x6700, 0x4800, 0x7300, 0x4F00, 0x5300};
        const int codes[] = {265, 275, 294, 259, 260, 347, 330};
        for (uint16_t w : words) emu_push_key(w);
        for (int c : codes) EXPECT_EQ(getch(), c) << "raw " << raw;
    }
    EXPECT_EQ(stdscr->curx, 0); // key codes are not echoed
}

TEST_F(Input, UntranslatedKeysAreDroppedAndTheReadGoesOn) {
    cbreak_mode = 1;
    for (int pad = 0; pad < 2; pad++) {
        keypad(stdscr, static_cast<int16_t>(pad));
        emu_push_key(0x2D00); // Alt-X: never a key code
        emu_push_key(0x6800); // Alt-F1
        if (!pad) emu_push_key(0x3B00);
        emu_push_text("k");
        EXPECT_EQ(getch(), 'k');
    }
}

TEST_F(Input, CtrlTwoEchoesAndReturnsZero) {
    cbreak_mode = 1;
    emu_push_key(0x0300);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(screen_row(0).substr(0, 2), "^@");
}

TEST_F(Input, FunctionKeyInLineModeKeepsItsPlace) {
    keypad(stdscr, 1);
    emu_push_text("a");
    emu_push_key(0x3B00);
    emu_push_text("b\r");
    const int expected[] = {'a', 265, 'b', '\n'};
    for (int k : expected) EXPECT_EQ(getch(), k);
    EXPECT_EQ(screen_row(0).substr(0, 3), "ab ");
}

// A line takes 198 keys; further keys are refused with the bell, neither
// echoed nor stored, and Enter still ends the line.
TEST_F(Input, AFullLineRefusesKeysButNotItsEnter) {
    std::string line(200, 'x');
    line[197] = 'y';
    emu_push_text((line + "\r").c_str());
    for (int i = 0; i < 198; i++) EXPECT_EQ(getch(), i == 197 ? 'y' : 'x') << i;
    EXPECT_EQ(getch(), '\n');
    EXPECT_EQ(emu_keys_waiting(), 0u);
    EXPECT_EQ(screen_row(2).substr(36, 3), "xy "); // 198 echoed, then the newline
    EXPECT_EQ(stdscr->cury, 3);
    EXPECT_EQ(calls_of({EMU_TELETYPE}), (Calls{"io_teletype(7,0)", "io_teletype(7,0)"}));
    emu_push_text("n\r");
    EXPECT_EQ(getch(), 'n'); // the next read is a new line
}

// A no-delay read in line mode that has taken keys hands them out: the
// first at once, the rest on the following calls, the line unended.
TEST_F(Input, NoDelayInLineModeHandsOutTheKeysItTook) {
    nodelay(stdscr, 1);
    emu_log_clear();
    EXPECT_EQ(getch(), -1);
    EXPECT_EQ(emu_count(EMU_CONSOLEREAD), 0u);
    EXPECT_EQ(emu_count(EMU_FLUSH), 0u); // no echo, no refresh
    emu_push_text("ab");
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(screen_row(0).substr(0, 3), "ab ");
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), -1);
    raw_mode = 1;
    EXPECT_EQ(getch(), -1);
    emu_push_text("r");
    EXPECT_EQ(getch(), 'r');
}

// A no-delay read takes only keys it can hand out: a key without a code
// is dropped and does not make it wait for the next, in both readers.
TEST_F(Input, NoDelayNeverWaitsBehindAKeyWithoutACode) {
    nodelay(stdscr, 1);
    for (int mode = 0; mode < 4; mode++) {
        cbreak_mode = mode == 1;
        raw_mode = mode == 2;
        keypad(stdscr, mode == 3);
        emu_push_key(0x2D00); // Alt-X: never a key code
        emu_push_key(0x3B00); // F1: none with the keypad off
        emu_push_key(0x6800); // Alt-F1
        EXPECT_EQ(getch(), mode == 3 ? KEY_F(1) : -1) << "mode " << mode;
        EXPECT_EQ(getch(), -1) << "mode " << mode;
        EXPECT_EQ(emu_keys_waiting(), 0u);
        emu_push_key(0x2D00);
        emu_push_text("w");
        EXPECT_EQ(getch(), 'w') << "mode " << mode; // a key behind it still counts
        while (getch() != -1) {
        }
    }
}

TEST_F(Input, BufferedKeysIgnoreTheWindowOfTheCall) {
    WINDOW *a = newwin(3, 10, 5, 5);
    WINDOW *b = newwin(3, 10, 15, 5);
    keypad(a, 1);
    emu_push_text("1");
    emu_push_key(0x4800);
    emu_push_text("\r");
    EXPECT_EQ(wgetch(a), '1');
    nodelay(b, 1);
    emu_log_clear();
    EXPECT_EQ(wgetch(b), KEY_UP); // from the line, though b has no keypad
    EXPECT_EQ(wgetch(b), '\n');
    EXPECT_EQ(emu_log_size(), 0u); // no echo into b, no keyboard
    EXPECT_EQ(a->line[0][0] & 0xFF, '1');
    EXPECT_EQ(input_win, a);
    EXPECT_EQ(wgetch(b), -1); // b's flags apply from its own read
    EXPECT_EQ(input_win, b);
    delwin(a);
    delwin(b);
}

TEST_F(Input, PushedBackKeysComeFirstLastInFirstOut) {
    ungetch(65);
    ungetch(66);
    WINDOW *w = newwin(1, 1, 0, 0);
    emu_log_clear();
    EXPECT_EQ(wgetch(w), 66);
    EXPECT_EQ(getch(), 65);
    EXPECT_EQ(emu_log_size(), 0u);
    for (int i = 0; i < 10; i++) EXPECT_EQ(ungetch(static_cast<int16_t>(300 + i)), OK);
    EXPECT_EQ(ungetch(1), ERR);
    EXPECT_EQ(getch(), 309); // the refused key did not replace the top
    ungetch(-1);
    EXPECT_EQ(getch(), -1); // handed back as pushed
    delwin(w);
    flushinp();
}

TEST_F(Input, FlushinpEmptiesEverySource) {
    emu_push_text("ab\r");
    getch();      // a line waiting in the buffer
    ungetch('u'); // a key on the stack
    emu_push_key(0x3B00);
    io_consoleread(); // DOS holds the scan code of a half-read key
    emu_push_text("zz");
    emu_log_clear();
    flushinp();
    EXPECT_EQ(emu_keys_waiting(), 0u);
    EXPECT_EQ(io_consolestatus(), 0);
    EXPECT_EQ(emu_count(EMU_SETBREAK), 0u);
    EXPECT_EQ(line_next, 1);
    EXPECT_EQ(line_count, 0);
    EXPECT_EQ(pushback_count, 0);
    emu_push_text("n\r");
    EXPECT_EQ(getch(), 'n');
}

TEST_F(Input, MoveThenRead) {
    emu_push_text("m\r");
    EXPECT_EQ(mvwgetch(stdscr, 4, 7), 'm');
    EXPECT_EQ(stdscr->line[4][7] & 0xFF, 'm');
    getch();
    emu_push_text("o\r");
    EXPECT_EQ(mvgetch(99, 99), 'o'); // outside: read at the cursor as it was
    EXPECT_EQ(stdscr->line[5][0] & 0xFF, 'o');
}

} // namespace

// What one read gives in each mode the public operations set: the key
// returned, what the echo shows, what stays in the line buffer and what
// stays on the keyboard.
struct ModeCase {
    const char *modes; // operations called after initscr, by name
    const char *typed;
    int first;          // the first wgetch
    const char *echoed; // row 0 of the screen, start
    int buffered;       // keys of the line not yet handed out
    size_t waiting;     // keys still on the keyboard
};

const ModeCase mode_cases[] = {
    {"", "ab\r", 'a', "ab ", 2, 0},
    {"noecho", "ab\r", 'a', "   ", 2, 0},
    {"nonl", "ab\r", 'a', "ab ", 2, 0},
    {"cbreak", "ab\r", 'a', "a  ", 0, 2},
    {"cbreak noecho", "ab", 'a', "   ", 0, 1},
    {"cbreak", "\r", '\n', "   ", 0, 0},
    {"cbreak nonl", "\r", '\r', "   ", 0, 0},
    {"raw", "\rx", '\r', "   ", 0, 1},
    {"raw noecho", "x", 'x', "   ", 0, 0},
    {"raw nocbreak noraw", "xy\r", 'x', "xy ", 2, 0},
    {"cbreak echo nocbreak", "z\r", 'z', "z  ", 1, 0},
    {"cbreak nl nonl nl", "\r", '\n', "   ", 0, 0},
};

void apply_modes(const std::string &names) {
    const struct {
        const char *name;
        int (*op)(void);
    } ops[] = {{"cbreak", cbreak}, {"nocbreak", nocbreak}, {"echo", echo}, {"noecho", noecho},
               {"raw", raw},       {"noraw", noraw},       {"nl", nl},     {"nonl", nonl}};
    size_t at = 0;
    while (at < names.size()) {
        size_t end = names.find(' ', at);
        if (end == std::string::npos) end = names.size();
        std::string name = names.substr(at, end - at);
        bool found = false;
        for (const auto &o : ops)
            if (name == o.name) {
                EXPECT_EQ(o.op(), OK) << name;
                found = true;
            }
        EXPECT_TRUE(found) << name;
        at = end + 1;
    }
}

TEST_F(Input, ModesByKeys) {
    for (const ModeCase &k : mode_cases) {
        start();
        apply_modes(k.modes);
        emu_push_text(k.typed);
        EXPECT_EQ(getch(), k.first) << "modes \"" << k.modes << "\"";
        EXPECT_EQ(screen_row(0).substr(0, 3), k.echoed) << "modes \"" << k.modes << "\"";
        EXPECT_EQ(line_count - line_next, k.buffered) << "modes \"" << k.modes << "\"";
        EXPECT_EQ(emu_keys_waiting(), k.waiting) << "modes \"" << k.modes << "\"";
    }
}

TEST_F(Input, RawReadsTheBiosAndCbreakTheDos) {
    raw();
    emu_push_text("r");
    emu_log_clear();
    getch();
    EXPECT_EQ(calls_of({EMU_GETKEY, EMU_CONSOLEREAD}), (Calls{"io_getkey()"}));
    noraw();
    cbreak();
    emu_push_text("c");
    emu_log_clear();
    getch();
    EXPECT_EQ(calls_of({EMU_GETKEY, EMU_CONSOLEREAD}), (Calls{"io_consoleread()"}));
}

TEST_F(Input, InitscrPutsTheDefaultsBack) {
    cbreak();
    noecho();
    raw();
    nonl();
    endwin();
    initscr();
    EXPECT_EQ(cbreak_mode, 0);
    EXPECT_EQ(echo_mode, 1);
    EXPECT_EQ(raw_mode, 0);
    EXPECT_EQ(nl_mode, 1);
}

// Without a running library (before initscr, after endwin) and with a NULL
// window, the keyboard operations fail and touch nothing: no port call,
// no mode or buffer changed.
TEST_F(Input, NothingHappensWithoutTheLibraryOrAWindow) {
    WINDOW *own = newwin(2, 2, 0, 0);
    emu_push_text("k");
    emu_log_clear();
    EXPECT_EQ(wgetch(nullptr), -1);
    EXPECT_EQ(mvwgetch(nullptr, 0, 0), -1);
    char buf[8] = "x";
    EXPECT_EQ(wgetnstr(nullptr, buf, 5), ERR);
    EXPECT_EQ(mvwgetnstr(nullptr, 0, 0, buf, 5), ERR);
    EXPECT_EQ(wgetstr(nullptr, buf), ERR);
    EXPECT_EQ(mvwgetstr(nullptr, 0, 0, buf), ERR);
    EXPECT_EQ(wgetnstr(stdscr, nullptr, 5), ERR);
    EXPECT_STREQ(buf, "x");
    EXPECT_EQ(emu_log_size(), 0u);
    endwin();
    emu_log_clear();
    const struct {
        const char *what;
        int result, expected;
    } calls_after[] = {
        {"getch", getch(), -1},
        {"wgetch(own)", wgetch(own), -1},
        {"mvgetch", mvgetch(1, 1), -1},
        {"mvwgetch(own)", mvwgetch(own, 1, 1), -1},
        {"cbreak", cbreak(), ERR},
        {"nocbreak", nocbreak(), ERR},
        {"echo", echo(), ERR},
        {"noecho", noecho(), ERR},
        {"raw", raw(), ERR},
        {"noraw", noraw(), ERR},
        {"nl", nl(), ERR},
        {"nonl", nonl(), ERR},
        {"getstr", getstr(buf), ERR},
        {"getnstr", getnstr(buf, 3), ERR},
        {"mvgetstr", mvgetstr(0, 0, buf), ERR},
        {"mvgetnstr", mvgetnstr(0, 0, buf, 3), ERR},
        {"wgetstr(own)", wgetstr(own, buf), ERR},
        {"wgetnstr(own)", wgetnstr(own, buf, 3), ERR},
    };
    for (const auto &c : calls_after) EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(emu_log_size(), 0u);
    EXPECT_EQ(emu_keys_waiting(), 1u);
    EXPECT_EQ(cbreak_mode, 0);
    EXPECT_EQ(echo_mode, 1);
    EXPECT_EQ(raw_mode, 0);
    EXPECT_EQ(nl_mode, 1);
    EXPECT_EQ(own->curx, 0);
    EXPECT_STREQ(buf, "x");
    delwin(own);
}

// The push-back stack does not depend on the screen: keys pushed before initscr (or after
// endwin) come first once the program reads, and flushinp empties the library's own buffers
// then without asking the port.
TEST_F(Input, PushedBackKeysNeedNoScreen) {
    endwin();
    emu_push_text("t");
    emu_log_clear();
    EXPECT_EQ(ungetch('a'), OK);
    EXPECT_EQ(ungetch(KEY_F(1)), OK);
    EXPECT_EQ(pushback_count, 2);
    initscr();
    EXPECT_EQ(getch(), KEY_F(1));
    EXPECT_EQ(getch(), 'a');
    endwin();
    EXPECT_EQ(ungetch('b'), OK);
    line_count = 3; // a typed line not all handed out
    line_next = 1;
    emu_log_clear();
    EXPECT_EQ(flushinp(), OK);
    EXPECT_EQ(emu_log_size(), 0u); // the port is not asked
    EXPECT_EQ(pushback_count, 0);
    EXPECT_EQ(line_next, 1);
    EXPECT_EQ(line_count, 0);
    EXPECT_EQ(emu_keys_waiting(), 1u); // the keyboard's key stays for the running library
    initscr();
    nodelay(stdscr, 1);
    cbreak();
    EXPECT_EQ(getch(), 't');
    EXPECT_EQ(getch(), -1);
}

// Timed reads in virtual time: the key scheduled, the window's timeout,
// what the read gives and when (by the emulated clock) it gives it.
struct TimedCase {
    const char *modes;
    int timeout;
    int key_at; // -1: no key
    uint16_t key;
    int result;
    uint32_t at; // the clock when the read returns
};

const TimedCase timed_cases[] = {
    {"cbreak", 100, -1, 0, -1, 100},
    {"cbreak", 100, 40, 'k', 'k', 40},
    {"cbreak", 100, 100, 'k', 'k', 100}, // a key at the very end still counts
    {"cbreak", 100, 101, 'k', -1, 100},
    {"cbreak", 0, 40, 'k', -1, 0}, // 0: no wait at all
    {"cbreak", -1, 5000, 'k', 'k', 5000},
    {"raw", 100, 40, 'r', 'r', 40},
    {"raw", 100, -1, 0, -1, 100},
    {"cbreak", 100, 30, 0x2D00, -1, 100}, // Alt-X has no code: the wait goes on to its end
    {"", 100, -1, 0, -1, 100},
    {"cbreak", 70000, 69000, 'k', 'k', 69000}, // longer than one port wait
    {"cbreak", 70000, -1, 0, -1, 70000},
};

TEST_F(Input, TimedReadsInVirtualTime) {
    for (const TimedCase &k : timed_cases) {
        start();
        apply_modes(k.modes);
        keypad(stdscr, 1);
        timeout(k.timeout);
        if (k.key_at >= 0) emu_push_key_at(static_cast<uint32_t>(k.key_at), k.key);
        EXPECT_EQ(getch(), k.result)
            << k.modes << " timeout " << k.timeout << " key at " << k.key_at;
        EXPECT_EQ(emu_clock(), k.at)
            << k.modes << " timeout " << k.timeout << " key at " << k.key_at;
    }
}

// In line mode the limit holds for the whole call: the keys typed by then
// are handed out, the line unended, and the next call has a limit of its
// own.
TEST_F(Input, ATimedLineHandsOutWhatCameInTime) {
    timeout(50);
    emu_push_key_at(20, pc_key_word('a'));
    emu_push_key_at(40, pc_key_word('b'));
    emu_push_key_at(60, pc_key_word('\r'));
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(emu_clock(), 50u);
    EXPECT_EQ(getch(), 'b'); // from the line, at once
    EXPECT_EQ(emu_clock(), 50u);
    EXPECT_EQ(getch(), '\n');
    EXPECT_EQ(emu_clock(), 60u);
    EXPECT_EQ(tqtest::screen_row(0).substr(0, 3), "ab ");
}

TEST_F(Input, NodelayAndTimeoutAreOneSetting) {
    WINDOW *w = newwin(2, 2, 0, 0);
    EXPECT_EQ(w->delay, -1); // a new window waits for a key
    EXPECT_EQ(w->no_delay, 0);
    const struct {
        int timeout;
        uint8_t no_delay;
        int32_t delay;
    } cases[] = {{0, 1, 0}, {250, 0, 250}, {-7, 0, -1}, {100000, 0, 100000}};
    for (const auto &k : cases) {
        wtimeout(w, k.timeout);
        EXPECT_EQ(w->no_delay, k.no_delay) << k.timeout;
        EXPECT_EQ(w->delay, k.delay) << k.timeout;
    }
    wtimeout(w, 250);
    nodelay(w, 1);
    EXPECT_EQ(w->delay, 0);
    wtimeout(w, 250);
    nodelay(w, 0); // off: wait for a key, not the old timeout
    EXPECT_EQ(w->delay, -1);
    timeout(30);
    EXPECT_EQ(stdscr->delay, 30);
    wtimeout(nullptr, 5); // nothing to set
    delwin(w);
}

TEST_F(Input, NapmsSleepsAndKeepsTheKeys) {
    emu_push_key_at(100, pc_key_word('z'));
    EXPECT_EQ(napms(250), OK);
    EXPECT_EQ(emu_clock(), 250u);
    EXPECT_EQ(emu_keys_waiting(), 1u);
    EXPECT_EQ(napms(70000), OK);
    EXPECT_EQ(emu_clock(), 70250u);
    emu_log_clear();
    EXPECT_EQ(napms(0), OK);
    EXPECT_EQ(napms(-1), ERR);
    EXPECT_EQ(emu_log_size(), 0u);
    endwin();
    EXPECT_EQ(napms(10), ERR); // without the library: nothing, not even a wait
    EXPECT_EQ(emu_clock(), 70250u);
}
