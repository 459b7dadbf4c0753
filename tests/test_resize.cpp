// The screen's size: taken from the display at initscr, changed by
// resizeterm, and reported to the program as KEY_RESIZE.

#include "pckeys.h"
#include "screen.h"

#include <cstring>

namespace {

using namespace tarnquill;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::screen_row;
using tqtest::win_row;
using Calls = std::vector<std::string>;

class Resize : public Screen {};

TEST(DisplaySize, InitscrTakesTheRowsOfTheDisplay) {
    emu_reset(50, 132);
    LINES = COLS = 0;
    initscr();
    EXPECT_EQ(LINES, 50);
    EXPECT_EQ(COLS, 132);
    EXPECT_EQ(stdscr->maxy, 50);
    endwin();
    emu_log_clear();
    LINES = 30; // the program's choice stands
    initscr();
    EXPECT_EQ(stdscr->maxy, 30);
    EXPECT_EQ(emu_count(EMU_ROWS), 0u);
    endwin();
    LINES = COLS = 0;
}

TEST_F(Resize, KeepsWhatFitsAndRepaintsEverything) {
    WINDOW *std_before = stdscr, *cur_before = curscr;
    mvaddstr(2, 3, "kept");
    mvaddstr(20, 70, "lost");
    wmove(stdscr, 22, 75);
    scrollok(stdscr, 1);
    attrset(A_FG(PC_RED));
    uint16_t attrs = stdscr->attrs;
    refresh();
    EXPECT_EQ(resizeterm(12, 40), OK);
    EXPECT_EQ(LINES, 12);
    EXPECT_EQ(COLS, 40);
    EXPECT_EQ(stdscr, std_before); // the same records, new sizes
    EXPECT_EQ(curscr, cur_before);
    for (WINDOW *w : {stdscr, curscr, vscreen}) {
        EXPECT_EQ(w->maxy, 12);
        EXPECT_EQ(w->maxx, 40);
        EXPECT_EQ(w->region_bottom, 11);
    }
    EXPECT_EQ(win_row(stdscr, 2, 3, 7), "kept");
    EXPECT_EQ(stdscr->cury, 11); // moved in to the last line and column
    EXPECT_EQ(stdscr->curx, 39);
    EXPECT_EQ(stdscr->scroll_ok, 1); // the options stay
    EXPECT_EQ(stdscr->attrs, attrs);
    EXPECT_EQ(stdscr->flags, WIN_LAST_LINE | WIN_FULL_SCREEN | WIN_LOWER_RIGHT);
    emu_resize(12, 40);
    emu_log_clear();
    refresh();
    // The whole screen cleared and painted again, the cursor placed afresh.
    EXPECT_EQ(calls_of({EMU_SCROLL}), (Calls{"io_scroll(0,0,11,39,0,7)"}));
    EXPECT_EQ(screen_row(2).substr(0, 8), "   kept ");
    EXPECT_EQ(emu_cursor_row(), 11);
    EXPECT_EQ(emu_cursor_col(), 39);
    EXPECT_EQ(resizeterm(30, 100), OK); // and larger again
    EXPECT_EQ(win_row(stdscr, 2, 3, 7), "kept");
    EXPECT_EQ(win_row(stdscr, 20, 70, 74), "    "); // what did not fit is gone
    EXPECT_EQ(stdscr->line[29][99], 0x0020);
}

TEST_F(Resize, RefusesSizesTheScreenCannotHave) {
    CELL **rows = stdscr->line;
    for (auto size : {std::pair{0, 80}, {25, 0}, {-1, 80}, {256, 80}, {25, 256}}) {
        EXPECT_EQ(resizeterm(size.first, size.second), ERR) << size.first << " x " << size.second;
        EXPECT_EQ(LINES, 25);
        EXPECT_EQ(COLS, 80);
        EXPECT_EQ(stdscr->line, rows);
    }
    EXPECT_EQ(resizeterm(255, 255), OK);
    endwin();
    EXPECT_EQ(resizeterm(30, 30), ERR); // no library: nothing to resize
    EXPECT_EQ(LINES, 255);
}

// The size that counts is the images', whatever LINES and COLS hold.
TEST_F(Resize, ASizeStoredInLinesIsNoResize) {
    LINES = 10;
    COLS = 40;
    EXPECT_EQ(resizeterm(10, 40), OK);
    EXPECT_EQ(stdscr->maxy, 10);
    EXPECT_EQ(vscreen->maxx, 40);
    LINES = 3;
    EXPECT_EQ(resizeterm(10, 40), OK);
    EXPECT_EQ(LINES, 10);
}

TEST_F(Resize, TheSameSizeOnlyRepaints) {
    WINDOW *sub = subwin(stdscr, 2, 2, 1, 1); // lives through a resize to the same size
    CELL **rows = stdscr->line;
    EXPECT_EQ(resizeterm(25, 80), OK);
    EXPECT_EQ(stdscr->line, rows);
    EXPECT_EQ(vscreen->do_clear, 1);
    waddch(sub, 'S');
    emu_log_clear();
    refresh();
    EXPECT_EQ(calls_of({EMU_SCROLL}), (Calls{"io_scroll(0,0,24,79,0,7)"}));
    delwin(sub);
}

// The port's resize word becomes KEY_RESIZE, once, for a window with the
// keypad on, and by then LINES and COLS are the display's new size.
TEST_F(Resize, KeyResizeArrivesOnceWithTheNewSize) {
    cbreak();
    keypad(stdscr, 1);
    emu_resize(30, 100);
    emu_push_text("k");
    EXPECT_EQ(getch(), KEY_RESIZE);
    EXPECT_EQ(LINES, 30);
    EXPECT_EQ(COLS, 100);
    EXPECT_EQ(stdscr->maxy, 30);
    EXPECT_EQ(getch(), 'k'); // once
    raw();                   // through the BIOS as well
    emu_resize(20, 60);
    int16_t x = stdscr->curx;
    EXPECT_EQ(getch(), KEY_RESIZE);
    EXPECT_EQ(LINES, 20);
    EXPECT_EQ(stdscr->curx, x); // not echoed
}

TEST_F(Resize, WithTheKeypadOffTheSizeIsTakenAndTheReadGoesOn) {
    cbreak();
    emu_resize(30, 100);
    emu_push_text("k");
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(LINES, 30);
}

TEST_F(Resize, AResizeEndsAWait) {
    cbreak();
    keypad(stdscr, 1);
    timeout(500);
    emu_resize_at(120, 40, 90);
    EXPECT_EQ(getch(), KEY_RESIZE);
    EXPECT_EQ(emu_clock(), 120u);
    EXPECT_EQ(COLS, 90);
    timeout(-1);
    emu_resize_at(700, 41, 91);
    EXPECT_EQ(getch(), KEY_RESIZE); // a read that waits for ever too
    EXPECT_EQ(LINES, 41);
}

// Line mode: a read with no key of the line yet ends with KEY_RESIZE; once
// a key is typed it takes its place in the line like any key code.
TEST_F(Resize, InLineMode) {
    keypad(stdscr, 1);
    emu_resize(30, 100);
    EXPECT_EQ(getch(), KEY_RESIZE);
    emu_push_text("a");
    emu_resize(31, 100);
    emu_push_text("b\r");
    const int expected[] = {'a', KEY_RESIZE, 'b', '\n'};
    for (int k : expected) EXPECT_EQ(getch(), k);
    EXPECT_EQ(LINES, 31);
    EXPECT_EQ(screen_row(0).substr(0, 3), "ab ");
}

TEST_F(Resize, FlushinpKeepsTheResize) {
    keypad(stdscr, 1);
    emu_push_text("junk");
    emu_resize(30, 100);
    flushinp();
    EXPECT_EQ(LINES, 30); // the size is taken though the word is thrown away
    EXPECT_EQ(emu_keys_waiting(), 0u);
    emu_push_text("k\r");
    EXPECT_EQ(getch(), KEY_RESIZE); // and reported to the next read
    EXPECT_EQ(getch(), 'k');
}

// A resize while a line is edited: the text typed stays, the screen is
// repainted at once, and the line goes on.
TEST_F(Resize, WhileEditingALine) {
    keypad(stdscr, 1);
    mvaddstr(5, 0, "> ");
    emu_push_text("ab");
    emu_resize_at(10, 15, 60);
    emu_push_key_at(20, pc_key_word('c'));
    emu_push_key_at(30, pc_key_word('\r'));
    char buf[16];
    EXPECT_EQ(getnstr(buf, 10), OK);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(LINES, 15);
    EXPECT_EQ(screen_row(5).substr(0, 6), "> abc ");
    EXPECT_EQ(emu_count(EMU_SCROLL), 1u); // the repaint's clear
}

} // namespace
