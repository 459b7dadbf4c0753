// The example programs headless: each example's own source, its main
// renamed, run on the emulated 25 x 80 screen with its keys typed (or
// scheduled in the screen's virtual time) by the test; then its screen.

#include "cursesio.h"
#include "emulated.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
int hello_main(void);
int keycodes_main(void);
int menu_main(void);
int clock_main(void);
int view_main(int argc, char **argv);
int viewer_main(int argc, char **argv);
int mouse_list_main(void);
}

namespace {

std::string row(int y) {
    char buf[1024];
    emu_dump_row(y, buf, sizeof buf);
    return buf;
}

// Row y from column x on, as many glyphs as `expected` has, against it.
void expect_at(int y, int x, const std::string &expected) {
    std::string text = row(y);
    // Skip x glyphs of UTF-8.
    size_t at = 0;
    for (int i = 0; i < x && at < text.size(); i++) {
        at++;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) at++;
    }
    EXPECT_EQ(text.substr(at, expected.size()), expected) << "row " << y << ", column " << x;
}

std::string screen() {
    std::string s(256 * 256 * 3, '\0');
    s.resize(emu_dump(s.data(), s.size()));
    return s;
}

constexpr uint16_t key_up = 0x4800, key_down = 0x5000, key_pgdn = 0x5100, escape = 0x011B;
constexpr uint16_t key_pgup = 0x4900, key_home = 0x4700, key_end = 0x4F00;

TEST(HelloExample, ShowsItsGreetingUntilAKey) {
    emu_reset(25, 80);
    emu_push_text("x");
    EXPECT_EQ(hello_main(), 0);
    EXPECT_EQ(emu_keys_waiting(), 0u) << "the key ended the program";
    // A 5 x 30 window in the middle, framed, the greeting on its middle line.
    expect_at(10, 25, "┌────────────────────────────┐");
    expect_at(12, 25, "│   Hello from Tarnquill!    │");
    expect_at(14, 25, "└────────────────────────────┘");
    EXPECT_EQ(emu_cell(11, 26), 0x1720) << "the window light grey on blue";
    EXPECT_EQ(emu_cell(12, 29), 0x1E00 | 'H') << "frame and greeting in yellow on blue";
    EXPECT_EQ(emu_cell(10, 25) >> 8, 0x1E);
}

TEST(KeycodesExample, ShowsTheCodeAndNameOfEachKey) {
    emu_reset(25, 80);
    emu_push_text("a");
    emu_push_key(key_up);
    emu_push_key(0x3B00); // F1
    emu_push_key(escape);
    EXPECT_EQ(keycodes_main(), 0);
    expect_at(2, 0, "key: 265  KEY_F(1)");
    expect_at(3, 0, "keys read: 3");
    expect_at(4, 0, "screen: ");
}

// The menu at rows 6-12, columns 22-57: double lines, the choices at rows 8-10.
TEST(MenuExample, ChoosesWithTheKeysAndReadsALineIntoABox) {
    emu_reset(25, 80);
    emu_push_key(key_down);
    emu_push_text("\r");  // Colour: the second colours
    emu_push_text("n\r"); // Name, by its letter
    emu_push_text("Bob\x15"
                  "Ada\r"); // Ctrl-U erases what was typed
    emu_push_key(escape);
    EXPECT_EQ(menu_main(), 0);
    expect_at(6, 22, "╔═ Menu ══");
    expect_at(6, 57, "╗");
    expect_at(12, 22, "╚══");
    expect_at(12, 57, "╝");
    expect_at(8, 25, " Name      ");
    expect_at(9, 25, " Colour    ");
    EXPECT_EQ(emu_cell(6, 22), 0x30C9) << "the second colours: black on cyan";
    EXPECT_EQ(emu_cell(8, 26) >> 8, 0x03) << "the chosen item in the colours swapped";
    EXPECT_EQ(emu_cell(9, 26) >> 8, 0x30);
    expect_at(19, 22, "Hello, Ada!");
    for (int y = 13; y <= 17; y++) expect_at(y, 22, std::string(36, ' '));
}

TEST(MenuExample, ShowsTheNameBoxWhileItReads) {
    emu_reset(25, 80);
    emu_push_text("n\rAd");
    // The line is not ended: the read waits, and the starve handler looks at the screen then.
    struct Seen {
        std::string box_top, box_line;
        bool done;
    } seen{{}, {}, false};
    emu_on_starve(
        [](void *context) {
            Seen *s = static_cast<Seen *>(context);
            if (!s->done) {
                s->box_top = row(13);
                s->box_line = row(15);
                s->done = true;
                emu_push_text("a\r");
                emu_push_key(escape);
                return 1;
            }
            return 0;
        },
        &seen);
    EXPECT_EQ(menu_main(), 0);
    ASSERT_TRUE(seen.done);
    EXPECT_NE(seen.box_top.find("╔═ Your name ═"), std::string::npos) << seen.box_top;
    EXPECT_NE(seen.box_line.find("║ > Ad"), std::string::npos) << seen.box_line;
    expect_at(19, 22, "Hello, Ada!");
}

// The stopwatch's window is at rows 6-17, columns 16-63; its digits from row 8, column 27.
TEST(ClockExample, CountsInTimedWaitsAndStops) {
    emu_reset(25, 80);
    emu_push_key_at(0, 0x3920);     // Space: start
    emu_push_key_at(1500, 0x266C);  // l: a lap
    emu_push_key_at(12345, 0x3920); // Space: stop
    emu_push_key_at(13000, 0x1071); // q
    EXPECT_EQ(clock_main(), 0);
    const char *digits[5] = {
        // 0  0   :   1   2   .  3
        "███ ███      █  ███   ███", "█ █ █ █  █   █    █     █", "█ █ █ █      █  ███   ███",
        "█ █ █ █  █   █  █       █", "███ ███      █  ███ ■ ███",
    };
    for (int y = 0; y < 5; y++) expect_at(8 + y, 27, digits[y]);
    expect_at(14, 18, "lap 1  00:01.5");
    expect_at(14, 54, "stopped");
    // Ten redraws a second and no more: each a wait of 100 ms for a key.
    unsigned long waits = emu_count(EMU_WAITKEY);
    EXPECT_GE(waits, 125u);
    EXPECT_LE(waits, 140u);
    EXPECT_TRUE(emu_cursor_visible()) << "the cursor is shown again at the end";
}

// The viewer's title shows the file's name as it was given, so the sample is named from its
// own folder: a long path to the build would push the rest of the title off the screen.
class ViewExample : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(before, sizeof before), nullptr);
        std::string sample = VIEW_SAMPLE;
        ASSERT_EQ(chdir(sample.substr(0, sample.rfind('/')).c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(before), 0); }

    std::string name = "SAMPLE.TXT";
    char before[4096] = "";
};

TEST_F(ViewExample, ScrollsThroughAFile) {
    emu_reset(25, 80);
    emu_push_key(key_pgdn);
    emu_push_key(key_down);
    emu_push_text("q");
    char *argv[] = {const_cast<char *>("view"), name.data(), nullptr};
    EXPECT_EQ(view_main(2, argv), 0);
    // PgDn moves a screen less a line (22), Down one more: lines 24 to 46 on rows 1 to 23.
    expect_at(0, 1, name + "  lines 24-46 of 60");
    expect_at(1, 0, "line 24:        the quick brown fox éà ──┤ jumps over the lazy dog 24");
    expect_at(23, 0, "line 46:");
    expect_at(24, 1, "Up Down PgUp PgDn Home End Left Right: move   q: quit");
    EXPECT_EQ(emu_cell(0, 0) >> 8, 0x70) << "the title in reverse";
    EXPECT_EQ(emu_cell(1, 0) >> 8, 0x07);
    EXPECT_EQ(row(1).find("\r"), std::string::npos);
}

TEST_F(ViewExample, StopsAtTheEndAndScrollsSideways) {
    emu_reset(25, 80);
    emu_push_key(0x4F00); // End
    emu_push_key(key_down);
    emu_push_key(0x4D00); // Right: 8 columns
    emu_push_key(0x4D00);
    emu_push_text("q");
    char *argv[] = {const_cast<char *>("view"), name.data(), nullptr};
    EXPECT_EQ(view_main(2, argv), 0);
    expect_at(0, 1, name + "  lines 38-60 of 60");
    expect_at(23, 0, "the quick brown fox");
}

TEST_F(ViewExample, RefusesWithoutAFileAndDrawsNothing) {
    emu_reset(25, 80);
    char missing[] = "/nonexistent/file.txt";
    char *argv[] = {const_cast<char *>("view"), missing, nullptr};
    EXPECT_EQ(view_main(2, argv), 1);
    EXPECT_EQ(view_main(1, argv), 2) << "no file named: the usage";
    EXPECT_EQ(emu_log_size(), 0u) << "the screen was never taken:\n" << screen();
}

// The list in a frame from row 1 on, the status line at the bottom. The mouse's events are
// scheduled in virtual time: they come once the program reads keys, with reporting on.
TEST(MouseListExample, AClickSelectsTheWheelScrollsADoubleClickOpens) {
    emu_reset(25, 80);
    const int press = IO_MOUSE_PRESS, release = IO_MOUSE_RELEASE;
    emu_push_mouse_at(100, 4, 10, 1, press, 0); // a click on the list's fourth row
    emu_push_mouse_at(150, 4, 10, 1, release, 0);
    emu_push_mouse_at(1000, 10, 10, 5, press, 0); // the wheel turned down: three items on
    emu_push_mouse_at(2000, 2, 30, 1, press, 0);  // a double click on the second row shown
    emu_push_mouse_at(2050, 2, 30, 1, release, 0);
    emu_push_mouse_at(2100, 2, 30, 1, press, 0);
    emu_push_mouse_at(2150, 2, 30, 1, release, 0);
    emu_push_key_at(3000, 0x1071); // q
    EXPECT_EQ(mouse_list_main(), 0);
    expect_at(24, 0, "Opened: Item 05 (Items 04-25 shown)");
    expect_at(2, 1, " Item 05");
    EXPECT_EQ(emu_cell(2, 1) >> 8, 0x70) << "the item opened shows in reverse";
    EXPECT_EQ(emu_cell(4, 1) >> 8, 0x07) << "the one clicked first no longer does";
    EXPECT_EQ(emu_mouse_mode(), IO_MOUSE_OFF) << "the program turned the mouse off";
}

// The framed viewer (viewer.c) on a file of the test's own: 60 lines, some longer than the
// window (cut at its width), some shorter than the line they replace when the window
// scrolls (the rest blanked), empty ones, a tab, a control code, a code page 437 letter and
// DOS line ends. After the keys, the whole screen must be the frame with the file's name,
// the file's lines from the top line the keys lead to, and the status line.
class ViewerExample : public ::testing::Test {
  protected:
    static constexpr int count = 60; // the file's lines

    // Line n (1-based) of the file as it is written, or as the viewer is to show it (code
    // page 437 codes, before the cut at the window's width).
    static std::string line_of(int n, bool shown) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d ", n);
        std::string line = number;
        if (n % 9 == 0) return "";
        if (n == 3) return shown ? "        three" : "\tthree";
        if (n == 5)
            return shown ? " 5 five?ctl \x82t\xe9"
                         : " 5 five\x01"
                           "ctl \x82t\xe9";
        if (n % 7 == 0) {
            line += "long:";
            for (int k = 0; k < 100; k++) line += static_cast<char>('a' + k % 26);
            return line;
        }
        for (int k = 0; k < n % 6; k++) line += "word ";
        return line;
    }

    void SetUp() override {
        char path[] = "/tmp/tq-viewer-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        file = path;
        std::string data;
        for (int n = 1; n <= count; n++) data += line_of(n, false) + (n % 2 ? "\r\n" : "\n");
        ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
        close(fd);
    }
    void TearDown() override { unlink(file.c_str()); }

    static std::string pad(std::string s, size_t width) {
        s.resize(width, ' ');
        return s;
    }

    // The screen the viewer is to show with line `top` (0-based) at the top of its window, on
    // rows x cols, as code page 437 codes: the frame (single lines) with the file's name, the
    // lines, and the status line.
    std::vector<std::string> expected(int top, int rows, int cols) const {
        const int height = rows - 3, width = cols - 2;
        std::string title = " " + file.substr(file.rfind('/') + 1) + " ";
        std::vector<std::string> screen;
        screen.push_back("\xda\xc4" + title + std::string(width - 1 - title.size(), '\xc4') +
                         "\xbf");
        for (int y = 0; y < height; y++) {
            std::string text = top + y < count ? line_of(top + y + 1, true) : "";
            screen.push_back("\xb3" + pad(text, width) + "\xb3");
        }
        screen.push_back("\xc0" + std::string(width, '\xc4') + "\xd9");
        char status[128];
        std::snprintf(status, sizeof status,
                      " lines %d-%d of %d  |  Up Down PgUp PgDn Home End: move, q: quit", top + 1,
                      top + height < count ? top + height : count, count);
        screen.push_back(pad(status, cols));
        return screen;
    }

    // The characters of screen row y.
    static std::string codes(int y) {
        std::string s;
        for (int x = 0; x < emu_cols(); x++) s += static_cast<char>(emu_cell(y, x) & 0xFF);
        return s;
    }

    void expect_screen(int top) const {
        std::vector<std::string> want = expected(top, emu_rows(), emu_cols());
        for (int y = 0; y < emu_rows(); y++) EXPECT_EQ(codes(y), want[y]) << row(y);
    }

    int run() {
        char *argv[] = {const_cast<char *>("viewer"), file.data(), nullptr};
        return viewer_main(2, argv);
    }

    std::string file;
};

struct ViewerCase {
    const char *name;
    std::vector<uint16_t> keys;
    int top;
    unsigned bells = 0;
};

TEST_F(ViewerExample, ShowsTheLinesTheKeysLeadTo) {
    const int last_top = count - 22;
    const ViewerCase cases[] = {
        {"the start", {}, 0},
        {"Down scrolls one line", {key_down, key_down}, 2},
        {"Up scrolls back", {key_down, key_down, key_down, key_up}, 2},
        {"Up at the top stays", {key_up}, 0},
        {"PgDn", {key_pgdn}, 22},
        {"PgDn stops at the last page", {key_pgdn, key_pgdn}, last_top},
        {"PgUp", {key_pgdn, key_down, key_pgup}, 1},
        {"End, then Down stays", {key_end, key_down}, last_top},
        {"End, then Up", {key_end, key_up}, last_top - 1},
        {"Home", {key_end, key_home}, 0},
        {"a key it has no use for rings the bell", {key_down, 0x1E61, key_down}, 2, 1},
    };
    for (const ViewerCase &c : cases) {
        SCOPED_TRACE(c.name);
        emu_reset(25, 80);
        for (uint16_t k : c.keys) emu_push_key(k);
        emu_push_text("q");
        ASSERT_EQ(run(), 0);
        expect_screen(c.top);
        EXPECT_EQ(emu_count(EMU_TELETYPE), c.bells) << "the bell";
    }
    // The frame and the text light grey on blue, the status line black on cyan.
    EXPECT_EQ(emu_cell(0, 0), 0x17DA);
    EXPECT_EQ(emu_cell(5, 40) >> 8, 0x17);
    EXPECT_EQ(emu_cell(24, 1), 0x306C);
}

TEST_F(ViewerExample, LaysItselfOutAnewWhenTheScreenChangesSize) {
    emu_reset(25, 80);
    emu_push_key_at(0, key_down);
    emu_resize_at(10, 20, 70);
    emu_push_key_at(20, 0x1071); // q
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(emu_rows(), 20);
    expect_screen(1);
}

TEST_F(ViewerExample, RefusesWithoutAFile) {
    emu_reset(25, 80);
    char missing[] = "/nonexistent/file.txt";
    char *argv[] = {const_cast<char *>("viewer"), missing, nullptr};
    EXPECT_EQ(viewer_main(2, argv), 1);
    EXPECT_EQ(viewer_main(1, argv), 2) << "no file named: the usage";
    EXPECT_EQ(emu_log_size(), 0u) << "the screen was never taken:\n" << screen();
}

} // namespace
