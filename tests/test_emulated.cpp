// The emulated PC screen: each port operation has the effect of its BIOS
// or DOS service.

#include "cursesio.h"
#include "emulated.h"
#include "pckeys.h"
#include "screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tqtest::screen_row;

class Emulated : public ::testing::Test {
  protected:
    void SetUp() override { emu_reset(25, 80); }
};

// Writes "ABCDE" in attribute attr on row r from column 0.
void fill_row(int r, const char *text, uint16_t attr = 0x07) {
    for (int c = 0; text[c]; c++) emu_set_cell(r, c, static_cast<uint16_t>(attr << 8 | text[c]));
}

TEST_F(Emulated, FreshMachine) {
    EXPECT_EQ(emu_rows(), 25);
    EXPECT_EQ(emu_cols(), 80);
    EXPECT_EQ(emu_cell(24, 79), 0x0720);
    EXPECT_EQ(emu_cursor_shape(), 0x0607);
    EXPECT_TRUE(emu_cursor_visible());
    EXPECT_EQ(emu_break_state(), 0);
    EXPECT_EQ(io_columns(), 80);
    emu_reset(25, 40);
    EXPECT_EQ(io_columns(), 40);
}

TEST_F(Emulated, PutcellWritesAtTheCursorWithoutMovingIt) {
    io_gotoxy(3, 4);
    for (uint16_t code : {7, 8, 10, 13, 0, 255}) {
        io_putcell(code, 0x1E);
        EXPECT_EQ(emu_cell(3, 4), 0x1E00 | code) << "code " << code;
        EXPECT_EQ(emu_cursor_row(), 3);
        EXPECT_EQ(emu_cursor_col(), 4);
    }
    // Nothing else moved.
    EXPECT_EQ(emu_cell(3, 5), 0x0720);
    EXPECT_EQ(emu_cell(4, 0), 0x0720);
    // Only the low bytes count.
    io_putcell(0x1241, 0x3407);
    EXPECT_EQ(emu_cell(3, 4), 0x0741);
}

TEST_F(Emulated, ControlCodesShowTheirGlyphs) {
    io_gotoxy(0, 0);
    const uint16_t codes[] = {1, 7, 8, 10, 13, 27, 127, 0xC9, 0};
    for (int i = 0; i < 9; i++) {
        io_gotoxy(0, static_cast<int16_t>(i));
        io_putcell(codes[i], 7);
    }
    EXPECT_EQ(screen_row(0).substr(0, 25), "☺•◘◙♪←⌂╔ ");
}

// A run of cells has the effect of a move and a cell write for each: every code a glyph, the
// low bytes of its row and column, the cursor on its last cell; the other cells untouched.
TEST_F(Emulated, PutcellsWritesARunAsMovesAndCells) {
    const uint16_t cells[] = {0x1E07, 0x0708, 0x4F0A, 0x070D, 0x0700, 0x70FF, 0x0741};
    io_gotoxy(9, 9);
    io_putcells(0x103, 0x205, cells, 7); // row 3, column 5
    for (int i = 0; i < 7; i++) EXPECT_EQ(emu_cell(3, 5 + i), cells[i]) << "cell " << i;
    EXPECT_EQ(emu_cell(3, 4), 0x0720);
    EXPECT_EQ(emu_cell(3, 12), 0x0720);
    EXPECT_EQ(emu_cursor_row(), 3);
    EXPECT_EQ(emu_cursor_col(), 11);
    EXPECT_EQ(emu_cells_written(), 7u);
    // What the moves and cell writes it stands for leave, on another machine.
    uint16_t page[25][80];
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++) page[r][c] = emu_cell(r, c);
    emu_reset(25, 80);
    for (int i = 0; i < 7; i++) {
        io_gotoxy(3, static_cast<int16_t>(5 + i));
        io_putcell(cells[i] & 0xFF, cells[i] >> 8);
    }
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++) ASSERT_EQ(emu_cell(r, c), page[r][c]) << r << "," << c;
    // No cells: nothing written, the cursor stays.
    io_putcells(20, 20, cells, 0);
    EXPECT_EQ(emu_cursor_row(), 3);
    EXPECT_EQ(emu_cursor_col(), 11);
    // The last column of the screen.
    io_putcells(24, 78, cells + 5, 2);
    EXPECT_EQ(emu_cell(24, 79), 0x0741);
    EXPECT_EQ(emu_cursor_col(), 79);
    EXPECT_EQ(tqtest::calls_of({EMU_PUTCELLS}),
              (std::vector<std::string>{"io_putcells(20,20,0)", "io_putcells(24,78,2)"}));
}

struct ScrollCase {
    const char *name;
    int16_t lines;
    const char *rows[4]; // rows 0-3 after the call, columns 0-4
};

// Rows 0-3 hold "AAAAA" .. "DDDDD"; the call scrolls rows 0-2, columns 1-3.
const ScrollCase scroll_cases[] = {
    {"blank", 0, {"A   A", "B   B", "C   C", "DDDDD"}},
    {"up one", 1, {"ABBBA", "BCCCB", "C   C", "DDDDD"}},
    {"up two", 2, {"ACCCA", "B   B", "C   C", "DDDDD"}},
    {"up more than the height", 3, {"A   A", "B   B", "C   C", "DDDDD"}},
    {"down one", -1, {"A   A", "BAAAB", "CBBBC", "DDDDD"}},
    {"255 is down one", 255, {"A   A", "BAAAB", "CBBBC", "DDDDD"}},
    {"down two", -2, {"A   A", "B   B", "CAAAC", "DDDDD"}},
    {"high byte ignored", 0x0101, {"ABBBA", "BCCCB", "C   C", "DDDDD"}},
};

TEST_F(Emulated, ScrollFollowsTheBiosCount) {
    for (const ScrollCase &c : scroll_cases) {
        emu_reset(25, 80);
        fill_row(0, "AAAAA");
        fill_row(1, "BBBBB");
        fill_row(2, "CCCCC");
        fill_row(3, "DDDDD");
        io_scroll(0, 1, 2, 3, c.lines, 0x4E);
        for (int r = 0; r < 4; r++) {
            EXPECT_EQ(screen_row(r).substr(0, 5), c.rows[r]) << c.name;
            // Lines brought in are spaces in the given attribute.
            for (int col = 1; col <= 3; col++)
                EXPECT_EQ(emu_cell(r, col) >> 8, c.rows[r][col] == ' ' ? 0x4E : 0x07) << c.name;
        }
    }
}

TEST_F(Emulated, ScrollClipsToThePage) {
    emu_reset(25, 40);
    fill_row(24, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    io_scroll(0, 0, 24, 79, 0, 0x07); // as for an 80-column screen
    EXPECT_EQ(emu_cell(24, 39), 0x0720);
    EXPECT_EQ(emu_cell(24, 0), 0x0720);
}

TEST_F(Emulated, CursorShapeRoundTripAndHiding) {
    EXPECT_EQ(io_getcursorshape(), 0x0607);
    io_setcursorshape(31, 30);
    EXPECT_EQ(io_getcursorshape(), 0x1F1E);
    EXPECT_FALSE(emu_cursor_visible());
    io_setcursorshape(0, 7);
    EXPECT_EQ(io_getcursorshape(), 0x0007);
    EXPECT_TRUE(emu_cursor_visible());
    io_setcursorshape(0x20, 7); // bit 5 of the start line hides it too
    EXPECT_FALSE(emu_cursor_visible());
}

TEST_F(Emulated, BiosKeyboard) {
    EXPECT_EQ(io_keywaiting(), 0);
    emu_push_key(0x1C0D); // Enter
    emu_push_key(0x011B); // Escape
    emu_push_key(0x3B00); // F1
    emu_push_key(0x4800); // Up
    EXPECT_EQ(io_keywaiting(), 1);
    EXPECT_EQ(io_keywaiting(), 1); // never takes the key
    EXPECT_EQ(emu_keys_waiting(), 4u);
    EXPECT_EQ(io_getkey(), 13);
    EXPECT_EQ(io_getkey(), 27);
    EXPECT_EQ(io_getkey(), 0x3B00);
    EXPECT_EQ(io_getkey(), 0x4800);
    EXPECT_EQ(io_keywaiting(), 0);
}

TEST_F(Emulated, DosConsoleReadsAKeyWithoutCharacterInTwoCalls) {
    emu_push_text("a");
    emu_push_key(0x3B00); // F1
    emu_push_key(0x0300); // Ctrl-2
    EXPECT_NE(io_consolestatus(), 0);
    EXPECT_EQ(io_consoleread(), 'a');
    EXPECT_EQ(io_consoleread(), 0);
    EXPECT_NE(io_consolestatus(), 0); // the scan code is still to come
    EXPECT_EQ(io_consoleread(), 0x3B);
    EXPECT_EQ(io_consoleread(), 0);
    EXPECT_EQ(io_consoleread(), 3);
    EXPECT_EQ(io_consolestatus(), 0);
}

TEST_F(Emulated, GreyKeysReadLikeTheirKeypadTwins) {
    emu_push_key(0x4BE0); // grey Left
    emu_push_key(0x00E0); // the character 224 itself, typed with Alt and the keypad
    emu_push_key(0x48E0); // grey Up
    EXPECT_EQ(io_getkey(), 0x4B00);
    EXPECT_EQ(io_getkey(), 0xE0);
    EXPECT_EQ(io_consoleread(), 0);
    EXPECT_EQ(io_consoleread(), 0x48);
}

TEST(PcKeys, WordsOfTypedCharacters) {
    const struct {
        uint8_t c;
        uint16_t word;
    } cases[] = {{'x', 0x2D78}, {'Y', 0x1559}, {'\r', 0x1C0D}, {27, 0x011B}, {0, 0x0300},
                 {'1', 0x0231}, {'!', 0x0221}, {' ', 0x3920},  {8, 0x0E08},  {'\t', 0x0F09},
                 {1, 0x1E01},   {'/', 0x352F}, {'~', 0x297E},  {127, 0x0E7F}};
    for (const auto &k : cases) EXPECT_EQ(pc_key_word(k.c), k.word) << int(k.c);
}

TEST_F(Emulated, PushTextTypesCharacters) {
    emu_push_text("xY\r");
    EXPECT_EQ(io_getkey(), 'x');
    EXPECT_EQ(io_consoleread(), 'Y');
    EXPECT_EQ(io_getkey(), 13);
    EXPECT_EQ(emu_keys_waiting(), 0u);
}

TEST_F(Emulated, BreakState) {
    EXPECT_EQ(io_getbreak(), 0);
    io_setbreak(2);
    EXPECT_EQ(io_getbreak(), 1);
    io_setbreak(256); // low byte 0
    EXPECT_EQ(io_getbreak(), 0);
}

TEST_F(Emulated, TeletypeWritesAdvancesWrapsAndScrolls) {
    emu_reset(3, 4);
    emu_set_cell(0, 0, 0x1F58);
    io_gotoxy(0, 0);
    io_teletype('h', 0x0F);
    EXPECT_EQ(emu_cell(0, 0), 0x1F68); // keeps the cell's attribute
    EXPECT_EQ(emu_cursor_col(), 1);
    for (char c : std::string("ijk")) io_teletype(static_cast<uint16_t>(c), 7);
    EXPECT_EQ(emu_cursor_row(), 1); // wrapped
    EXPECT_EQ(emu_cursor_col(), 0);
    io_teletype('\r', 7);
    io_teletype('\n', 7);
    io_teletype('\n', 7); // on the bottom row: the page scrolls
    EXPECT_EQ(emu_cursor_row(), 2);
    EXPECT_EQ(screen_row(0), "    ");
    io_teletype('\a', 7);
    io_teletype('\b', 7);
    EXPECT_EQ(emu_cursor_col(), 0);
}

TEST_F(Emulated, LogRecordsEveryCallWithArgumentsAndResults) {
    io_gotoxy(1, 2);
    io_putcell('A', 0x17);
    io_flush();
    io_release();
    (void)io_columns();
    ASSERT_EQ(emu_log_size(), 5u);
    EXPECT_EQ(tqtest::calls(),
              (std::vector<std::string>{"io_gotoxy(1,2)", "io_putcell(65,23)", "io_flush()",
                                        "io_release()", "io_columns()"}));
    EXPECT_EQ(emu_log_at(4)->result, 80);
    EXPECT_EQ(emu_count(EMU_GOTOXY), 1u);
    emu_set_logging(0);
    io_gotoxy(0, 0);
    EXPECT_EQ(emu_log_size(), 5u);
    EXPECT_EQ(emu_count(EMU_GOTOXY), 2u);
    emu_log_clear();
    EXPECT_EQ(emu_log_size(), 0u);
    EXPECT_EQ(emu_count(EMU_GOTOXY), 0u);
}

TEST_F(Emulated, DumpIsCutToTheBuffer) {
    emu_reset(2, 3);
    emu_set_cell(0, 0, 0x07C9); // ╔, three bytes in UTF-8
    char buf[5];
    EXPECT_EQ(emu_dump_row(0, buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "╔ ");
    char whole[64];
    EXPECT_EQ(emu_dump(whole, sizeof whole), 5u + 1 + 3 + 1);
    EXPECT_STREQ(whole, "╔  \n   \n");
}

int starve_count;
int starve_push_once(void *) {
    if (starve_count++ > 0) return 0;
    emu_push_text("z");
    return 1;
}

TEST_F(Emulated, StarveHandlerMayPushAKey) {
    starve_count = 0;
    emu_on_starve(starve_push_once, nullptr);
    EXPECT_EQ(io_getkey(), 'z');
    EXPECT_EQ(starve_count, 1);
}

// io_waitkey in virtual time: what is scheduled arrives when the clock
// reaches it, the first key ends the wait, and without one the clock moves
// on by the whole wait.
struct WaitCase {
    int key_at; // when a key is scheduled; -1: none; -2: one waits already
    uint16_t ms;
    uint16_t result;
    uint32_t clock_after;
};

TEST_F(Emulated, TimedWaitsInVirtualTime) {
    const WaitCase cases[] = {
        {-1, 100, 0, 100}, {40, 100, 1, 40}, {100, 100, 1, 100}, {101, 100, 0, 100},
        {-2, 100, 1, 0},   {-1, 0, 0, 0},    {-2, 0, 1, 0},
    };
    for (const WaitCase &k : cases) {
        emu_reset(25, 80);
        if (k.key_at == -2) emu_push_key('w');
        if (k.key_at >= 0) emu_push_key_at(static_cast<uint32_t>(k.key_at), 'w');
        EXPECT_EQ(io_waitkey(k.ms), k.result) << "key at " << k.key_at << ", wait " << k.ms;
        EXPECT_EQ(io_clock(), k.clock_after) << "key at " << k.key_at << ", wait " << k.ms;
        EXPECT_EQ(emu_keys_waiting(), k.result) << "the wait never takes the key";
    }
    EXPECT_EQ(tqtest::calls(), (std::vector<std::string>{"io_waitkey(0)", "io_clock()"}));
}

TEST_F(Emulated, ReadsAndDelaysMoveTheClock) {
    emu_push_key_at(300, 'b');
    emu_push_key_at(200, 'a');
    emu_push_key_at(300, 'c'); // same moment: in the order scheduled
    io_delay(250);
    EXPECT_EQ(emu_clock(), 250u);
    EXPECT_EQ(emu_keys_waiting(), 1u); // 'a' came during the delay
    EXPECT_EQ(io_getkey(), 'a');
    EXPECT_EQ(emu_clock(), 250u);
    EXPECT_EQ(io_getkey(), 'b'); // a waiting read moves the clock to the key
    EXPECT_EQ(emu_clock(), 300u);
    EXPECT_EQ(io_consoleread(), 'c');
    emu_advance(50);
    EXPECT_EQ(io_clock(), 350u);
    emu_push_key_at(10, 'd'); // its moment has passed: at once
    EXPECT_EQ(emu_keys_waiting(), 1u);
}

// A moment given to the schedule is a reading of the 32-bit clock (what io_clock and
// emu_clock return, wrapping after 2^32 ms): one up to 2^31 ms ahead is to come, even across
// the wrap; one behind has passed.
TEST_F(Emulated, ScheduledMomentsAcrossTheClocksWrap) {
    emu_advance(0xFFFFFF00u);
    emu_advance(0xF0u); // 16 ms before the wrap
    ASSERT_EQ(emu_clock(), 0xFFFFFFF0u);
    emu_push_key_at(emu_clock() + 100, 'a'); // 84 ms after the wrap
    emu_push_mouse_at(emu_clock() + 50, 1, 2, 1, IO_MOUSE_PRESS, 0);
    emu_resize_at(emu_clock() + 200, 30, 90);
    emu_push_key_at(emu_clock() - 5, 'p'); // passed: at once
    EXPECT_EQ(emu_keys_waiting(), 1u);
    EXPECT_EQ(io_getkey(), 'p');
    EXPECT_EQ(io_waitkey(99), 0); // nothing before its time (the mouse is off: no event)
    EXPECT_EQ(emu_clock(), 0x53u);
    EXPECT_EQ(io_waitkey(10), 1);
    EXPECT_EQ(emu_clock(), 0x54u);
    EXPECT_EQ(io_getkey(), 'a');
    EXPECT_EQ(io_getkey(), IO_KEY_RESIZE);
    EXPECT_EQ(emu_clock(), 0xB8u);
    EXPECT_EQ(emu_rows(), 30);
    // The mouse's moment, with reporting on, across the wrap too.
    io_mousemode(IO_MOUSE_BUTTONS);
    emu_advance(0xFFFFFF00u);
    emu_push_mouse_at(emu_clock() + 0x200, 1, 2, 1, IO_MOUSE_PRESS, 0);
    EXPECT_EQ(io_waitkey(0x1FF), 0);
    EXPECT_EQ(io_getkey(), IO_KEY_MOUSE);
    io_mouse e{};
    io_mouseevent(&e);
    EXPECT_EQ(e.time, 0xB8u + 0xFFFFFF00u + 0x200u); // the clock's reading, wrapped
    EXPECT_EQ(e.button, 1);
}

// A mouse word pushed as a key has no event behind it: it gives the event of no button (which
// the library passes over), and every word pushed with an event keeps its own.
TEST_F(Emulated, AMouseWordPushedAsAKeyHasNoEventOfItsOwn) {
    io_mousemode(IO_MOUSE_BUTTONS);
    emu_push_key(IO_KEY_MOUSE);
    emu_push_mouse(3, 4, 1, IO_MOUSE_PRESS, 0);
    emu_push_key_at(10, IO_KEY_MOUSE);
    emu_push_mouse_at(20, 5, 6, 2, IO_MOUSE_RELEASE, IO_MOUSE_CTRL);
    EXPECT_EQ(emu_mouse_waiting(), 2u);
    io_mouse e{};
    const io_mouse none{};
    EXPECT_EQ(io_getkey(), IO_KEY_MOUSE);
    io_mouseevent(&e);
    EXPECT_EQ(std::memcmp(&e, &none, sizeof e), 0);
    EXPECT_EQ(io_getkey(), IO_KEY_MOUSE);
    io_mouseevent(&e);
    EXPECT_EQ(e.row * 1000 + e.col * 100 + e.button * 10 + e.action, 3410 + IO_MOUSE_PRESS);
    EXPECT_EQ(io_getkey(), IO_KEY_MOUSE);
    io_mouseevent(&e);
    EXPECT_EQ(std::memcmp(&e, &none, sizeof e), 0);
    EXPECT_EQ(io_consoleread(), 0); // through DOS: 0, then scan code FEh
    EXPECT_EQ(io_consoleread(), 0xFE);
    io_mouseevent(&e);
    EXPECT_EQ(e.row * 1000 + e.col * 100 + e.button * 10 + e.action, 5620 + IO_MOUSE_RELEASE);
    EXPECT_EQ(e.mods, IO_MOUSE_CTRL);
    EXPECT_EQ(emu_mouse_waiting(), 0u);
}

TEST_F(Emulated, StarveHandlerSpeaksBeforeATimedWaitRunsOut) {
    starve_count = 0;
    emu_on_starve(starve_push_once, nullptr);
    EXPECT_EQ(io_waitkey(0), 0); // only a test: nobody is asked
    EXPECT_EQ(starve_count, 0);
    EXPECT_EQ(io_waitkey(500), 1);
    EXPECT_EQ(emu_clock(), 0u);
    EXPECT_EQ(io_getkey(), 'z');
    EXPECT_EQ(io_waitkey(500), 0); // the handler pushes nothing now
    EXPECT_EQ(emu_clock(), 500u);
}

TEST_F(Emulated, ResizeKeepsWhatFitsAndQueuesOneWord) {
    emu_set_cell(1, 1, 0x1E41);
    emu_set_cell(20, 70, 0x1E42);
    emu_push_text("k");
    emu_resize(10, 50);
    emu_resize(12, 60); // a second resize before the word is read: no second word
    EXPECT_EQ(io_rows(), 12);
    EXPECT_EQ(io_columns(), 60);
    EXPECT_EQ(emu_cell(1, 1), 0x1E41);
    emu_resize(25, 80);
    EXPECT_EQ(emu_cell(20, 70), 0x0720); // it left the page: blank when the page grows again
    EXPECT_EQ(io_getkey(), 'k');
    EXPECT_EQ(io_getkey(), IO_KEY_RESIZE);
    EXPECT_EQ(io_keywaiting(), 0);
    emu_resize_at(70, 30, 90);
    EXPECT_EQ(io_waitkey(100), 1); // a resize ends a wait
    EXPECT_EQ(emu_clock(), 70u);
    EXPECT_EQ(emu_rows(), 30);
    EXPECT_EQ(io_consoleread(), 0); // through DOS: 0, then scan code FFh
    EXPECT_EQ(io_consoleread(), 0xFF);
    emu_resize(300, 0);
    EXPECT_EQ(emu_rows(), 255);
    EXPECT_EQ(emu_cols(), 1);
    EXPECT_STREQ(emu_op_name(EMU_DELAY), "io_delay");
}

TEST(EmulatedDeathTest, AReadThatCanNeverBeSatisfiedEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            emu_reset(25, 80);
            io_getkey();
        },
        "read with no key and none can come");
    EXPECT_DEATH(
        {
            emu_reset(25, 80);
            starve_count = 1;
            emu_on_starve(starve_push_once, nullptr);
            io_consoleread();
        },
        "read with no key and none can come");
}

} // namespace
