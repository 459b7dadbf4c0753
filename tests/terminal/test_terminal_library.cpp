// test_terminal_library.cpp - the library on the terminal port, end to end:
// after every refresh, the terminal (libvterm, fed with what the port wrote)
// shows what curscr says the screen shows: a scrolling log, the letters
// scene, overlapping sub-windows, a hidden and shown cursor, and endwin
// leaving the cursor visible at the start of the last line.

#include "harness.h"

#include "curses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class Library : public ::testing::Test {
  protected:
    void SetUp() override {
        harness::retake(vt::Mode::sixteen, 25, 80);
        LINES = 25;
        COLS = 0; // from the port: the terminal's width
        initscr();
        ASSERT_EQ(COLS, 80);
    }
    void TearDown() override {
        if (stdscr) endwin();
        LINES = COLS = 0;
    }
    // Feeds what the port wrote since the last look into the terminal; empty
    // when it shows curscr (a cell of 0x0020 is a blank of the cleared
    // screen) and the cursor where the library placed it.
    std::string check() {
        screen.feed(harness::take_output());
        std::string d;
        for (int r = 0; r < 25 && d.size() < 400; r++)
            for (int c = 0; c < 80; c++) {
                std::string e =
                    vt::expect_cell(screen.cell(r, c), curscr->line[r][c], vt::Mode::sixteen);
                if (!e.empty())
                    d += "(" + std::to_string(r) + "," + std::to_string(c) + ") " + e + "\n";
            }
        VTermPos p = screen.cursor();
        if (screen.cursor_visible() && (p.row != curscr->cury || p.col != curscr->curx))
            d += "cursor at " + std::to_string(p.row) + "," + std::to_string(p.col) + "\n";
        return d.empty() ? d : d + screen.text();
    }
    vt::VtScreen screen{25, 80};
};

TEST_F(Library, ScrollingLog) {
    WINDOW *w = newwin(0, 0, 0, 0);
    scrollok(w, 1);
    wattrset(w, A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE));
    werase(w);
    for (int i = 0; i < 200; i++) {
        char line[64];
        snprintf(line, sizeof line, "line %03d %.*s\n", i, i % 50,
                 "the quick brown fox jumps over the lazy dog again");
        waddstr(w, line);
        wrefresh(w);
        ASSERT_EQ(check(), "") << "line " << i;
    }
    delwin(w);
}

TEST_F(Library, ScrollingWindowInTheMiddle) {
    // A band that is neither the top nor the bottom of the screen, and a
    // window narrower than the screen.
    WINDOW *band = newwin(8, 80, 5, 0);
    WINDOW *narrow = newwin(6, 30, 15, 20);
    scrollok(band, 1);
    scrollok(narrow, 1);
    wattrset(band, A_FG(PC_BROWN) | A_BG(PC_GREEN));
    wattrset(narrow, A_FG(PC_CYAN) | A_BG(PC_RED) | A_BLINK);
    werase(band);
    werase(narrow);
    for (int i = 0; i < 60; i++) {
        char line[48];
        snprintf(line, sizeof line, "band %d\n", i);
        waddstr(band, line);
        snprintf(line, sizeof line, "narrow %d %s\n", i, i % 2 ? "odd" : "even");
        waddstr(narrow, line);
        wnoutrefresh(band);
        wnoutrefresh(narrow);
        doupdate();
        ASSERT_EQ(check(), "") << "step " << i;
    }
    delwin(narrow);
    delwin(band);
}

// A log of varied text, lines that share few cells, one to three of them a step, and now and
// then a line inserted or deleted in the middle: the screen is right after every refresh, and
// no frame after the first erases the whole screen (moving the lines is cheaper).
TEST_F(Library, VariedTextMovesInsteadOfErasing) {
    static const char *const words[] = {"error",  "request", "from",   "user", "session",
                                        "closed", "disk",    "quota",  "GET",  "/api/v2",
                                        "status", "404",     "worker", "lock", "kernel:"};
    WINDOW *w = newwin(0, 0, 0, 0);
    scrollok(w, 1);
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF; };
    for (int step = 0; step < 120; step++) {
        for (int n = 1 + static_cast<int>(next() % 3); n > 0; n--) {
            std::string line = std::to_string(next() * 37);
            size_t want = 48 + next() % 32;
            while (line.size() < want) line += std::string(" ") + words[next() % 15];
            line.resize(want < 79 ? want : 79);
            waddstr(w, ("\n" + line).c_str());
        }
        if (step % 10 == 5) {
            wmove(w, static_cast<int16_t>(next() % 20), 0);
            if (next() % 2)
                winsertln(w);
            else
                wdeleteln(w);
            wmove(w, 24, 0);
        }
        wrefresh(w);
        std::string out = harness::take_output();
        if (step > 0) {
            ASSERT_EQ(out.find("\x1b[2J"), std::string::npos) << "step " << step;
        }
        screen.feed(out);
        ASSERT_EQ(check(), "") << "step " << step;
    }
    delwin(w);
}

TEST_F(Library, LettersAndSubwindows) {
    WINDOW *w = newwin(13, 48, 6, 16);
    wattrset(w, 0x0F00);
    werase(w);
    wattrset(w, 0x2400);
    box(w, '-', '+');
    wrefresh(w);
    wattrset(w, 0x0F00);
    uint32_t seed = 7;
    for (int i = 0; i < 1500; i++) {
        seed = seed * 1103515245u + 12345u;
        int16_t x = static_cast<int16_t>((seed >> 16) % 46 + 1);
        seed = seed * 1103515245u + 12345u;
        int16_t y = static_cast<int16_t>((seed >> 16) % 11 + 1);
        mvwaddch(w, y, x, i > 700 ? 'b' : 'a');
        if (i == 700) wattron(w, 0x3300);
        wrefresh(w);
        if (i % 50 == 0) {
            ASSERT_EQ(check(), "") << "pass " << i;
        }
    }
    ASSERT_EQ(check(), "");
    const uint16_t attrs[] = {0x0C00, 0x2B00, 0x1600};
    for (int k = 0; k < 3; k++) {
        WINDOW *s = subwin(w, 4, 16, static_cast<int16_t>(9 + k), static_cast<int16_t>(21 + 3 * k));
        ASSERT_NE(s, nullptr);
        wattron(s, attrs[k]);
        werase(s);
        mvwaddstr(s, 0, 3, "Sub-window");
        wrefresh(s);
        ASSERT_EQ(check(), "") << "sub-window " << k;
        delwin(s);
    }
    delwin(w);
}

// Something outside writes on the terminal (another program, a message): each way the library
// has to repaint repairs it, although the port's copy of the display still says all is well:
// the whole screen (wrefresh of curscr, clearok, wclear) and the lines of redrawwin.
TEST_F(Library, ARepaintRepairsADisplayDamagedFromOutside) {
    WINDOW *w = newwin(6, 40, 4, 10);
    wattrset(w, A_FG(PC_BROWN) | A_BG(PC_BLUE) | A_BOLD);
    werase(w);
    box(w, 0xB3, 0xC4);
    mvwaddstr(w, 2, 3, "the program's screen");
    mvaddstr(20, 0, "a line of stdscr");
    refresh();
    wrefresh(w);
    ASSERT_EQ(check(), "");
    const struct {
        const char *how;
        void (*repaint)(WINDOW *w);
    } ways[] = {
        {"wrefresh(curscr)", [](WINDOW *) { wrefresh(curscr); }},
        {"clearok(curscr) and wrefresh",
         [](WINDOW *w) {
             clearok(curscr, 1);
             wrefresh(w);
         }},
        {"clearok(stdscr) and refresh",
         [](WINDOW *) {
             clearok(stdscr, 1);
             refresh();
         }},
        {"redrawwin(stdscr) and wrefresh",
         [](WINDOW *) {
             redrawwin(stdscr);
             wrefresh(stdscr);
         }},
        {"wclear, drawn again",
         [](WINDOW *) {
             wclear(stdscr);
             mvaddstr(20, 0, "a line of stdscr");
             refresh();
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        screen.feed("\x1b[0;31;42m\x1b[H\x1b[2JDAMAGED\x1b[6;15Hxx\x1b[21;1Hyy");
        ASSERT_NE(check(), "") << "the damage shows";
        way.repaint(w);
        EXPECT_EQ(check(), "");
    }
    delwin(w);
}

TEST_F(Library, CursorHiddenShownAndEndwin) {
    mvaddstr(3, 3, "hello");
    refresh();
    ASSERT_EQ(check(), "");
    hidecursor();
    move(10, 10);
    refresh();
    ASSERT_EQ(check(), "");
    EXPECT_FALSE(screen.cursor_visible());
    endwin();
    screen.feed(harness::take_output());
    EXPECT_TRUE(screen.cursor_visible());
    EXPECT_EQ(screen.cursor().row, 24);
    EXPECT_EQ(screen.cursor().col, 0);
    EXPECT_EQ(screen.glyph(3, 3), static_cast<uint32_t>('h')) << "endwin keeps the screen";
}

} // namespace
