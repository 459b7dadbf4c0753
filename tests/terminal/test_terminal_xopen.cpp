// test_terminal_xopen.cpp - the X/Open profile on the terminal port, end to end (libvterm fed
// with what the port wrote): every way a program repaints (wrefresh of curscr, clearok, clear,
// redrawwin) repairs a display that something outside wrote on, and a reversed bar in the
// terminal's own colours (use_default_colors) is reversed in its blanks too.

#include "harness.h"

#define TARNQUILL_XOPEN
#include "curses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Xopen : public ::testing::Test {
  protected:
    void SetUp() override {
        harness::retake(vt::Mode::sixteen, 25, 80);
        LINES = COLS = 0;
        screen_ = newterm(nullptr, stdout, stdin);
        ASSERT_NE(screen_, nullptr);
        ASSERT_EQ(COLS, 80);
    }
    void TearDown() override {
        if (screen_) delscreen(screen_);
        LINES = COLS = 0;
    }
    // What the port wrote since the last look, fed into the terminal.
    void look() { screen.feed(harness::take_output()); }
    // The text of the terminal's row r.
    std::string row(int r) {
        std::string s;
        for (int c = 0; c < 80; c++) {
            uint32_t g = screen.glyph(r, c);
            s += g < 0x80 ? static_cast<char>(g ? g : ' ') : '?';
        }
        return s;
    }
    SCREEN *screen_ = nullptr;
    vt::VtScreen screen{25, 80};
};

TEST_F(Xopen, EveryRepaintRepairsADisplayDamagedFromOutside) {
    const std::string text = "  the program's own text";
    const struct {
        const char *how;
        std::function<void()> repaint;
    } ways[] = {
        {"wrefresh(curscr)", [] { wrefresh(curscr); }},
        {"clearok(curscr) and refresh",
         [] {
             clearok(curscr, TRUE);
             refresh();
         }},
        {"clearok(stdscr) and refresh",
         [] {
             clearok(stdscr, TRUE);
             refresh();
         }},
        {"redrawwin and refresh",
         [] {
             redrawwin(stdscr);
             refresh();
         }},
        {"clear, drawn again, refresh",
         [&text] {
             clear();
             mvaddstr(2, 0, text.c_str());
             refresh();
         }},
    };
    cbreak();
    noecho();
    mvaddstr(2, 0, text.c_str());
    refresh();
    look();
    ASSERT_EQ(row(2).substr(0, text.size()), text);
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        screen.feed("\x1b[H\x1b[2JDAMAGED\x1b[3;5Hxxxx");
        ASSERT_EQ(row(0).substr(0, 7), "DAMAGED");
        way.repaint();
        look();
        EXPECT_EQ(row(0), std::string(80, ' '));
        EXPECT_EQ(row(2).substr(0, text.size()), text);
    }
}

TEST_F(Xopen, AReversedBarInTheTerminalsOwnColoursIsReversedInItsBlanks) {
    start_color();
    use_default_colors();
    attron(A_REVERSE);
    mvaddstr(0, 0, " one two          ");
    attroff(A_REVERSE);
    mvaddstr(2, 0, "plain");
    refresh();
    look();
    for (int c = 0; c < 18; c++) {
        VTermScreenCell cell = screen.cell(0, c);
        EXPECT_TRUE(cell.attrs.reverse) << "column " << c;
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg))
            << "column " << c;
    }
    EXPECT_FALSE(screen.cell(2, 0).attrs.reverse);
    EXPECT_FALSE(screen.cell(0, 18).attrs.reverse);
}

} // namespace
