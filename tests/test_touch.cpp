// What a program learns of a window and tells the refresh: winch and the
// get functions, touching, redrawing a damaged display, moving a window,
// lines and frames, and the bell.

#include "screen.h"

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::screen_row;
using tqtest::win_row;
using Calls = std::vector<std::string>;

class Touch : public Screen {};

TEST_F(Touch, WinchAndTheGetFunctions) {
    WINDOW *w = newwin(4, 10, 3, 7);
    wattrset(w, A_FG(PC_RED));
    mvwaddch(w, 2, 5, 'q');
    wmove(w, 2, 5);
    EXPECT_EQ(winch(w), 0x0471); // the attribute byte comes with the cell
    EXPECT_EQ(mvwinch(w, 0, 0), 0x0020);
    EXPECT_EQ(mvwinch(w, 4, 0), -1); // the move fails
    int y = 0, x = 0;
    getyx(w, y, x);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(x, 0);
    getbegyx(w, y, x);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(x, 7);
    getmaxyx(w, y, x);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(x, 10);
    getyx(static_cast<WINDOW *>(nullptr), y, x);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(winch(nullptr), -1);
    for (int (*get)(const WINDOW *) : {getcury, getcurx, getbegy, getbegx, getmaxy, getmaxx})
        EXPECT_EQ(get(nullptr), -1);
    mvaddch(24, 79, 'z');
    EXPECT_EQ(mvinch(24, 79), 0x077A);
    EXPECT_EQ(inch(), 0x077A); // the cursor stayed on the last cell
    delwin(w);
}

TEST_F(Touch, TouchingMarksLinesForTheNextRefresh) {
    WINDOW *w = newwin(5, 8, 2, 2);
    wrefresh(w);
    EXPECT_EQ(is_wintouched(w), 0);
    // Cells changed behind the library's back reach the screen only once
    // their lines are touched.
    w->line[1][3] = 0x0758;
    w->line[3][0] = 0x0759;
    wrefresh(w);
    EXPECT_EQ(emu_cell(3, 5), 0x0720);
    EXPECT_EQ(touchline(w, 1, 1), OK);
    EXPECT_EQ(is_wintouched(w), 1);
    EXPECT_EQ(is_linetouched(w, 1), 1);
    EXPECT_EQ(is_linetouched(w, 3), 0);
    EXPECT_EQ(w->first_changed[1], 0);
    EXPECT_EQ(w->last_changed[1], 7);
    wrefresh(w);
    EXPECT_EQ(emu_cell(3, 5), 0x0758);
    EXPECT_EQ(emu_cell(5, 2), 0x0720);
    EXPECT_EQ(touchwin(w), OK);
    for (int y = 0; y < 5; y++) EXPECT_EQ(is_linetouched(w, y), 1) << y;
    EXPECT_EQ(untouchwin(w), OK);
    EXPECT_EQ(is_wintouched(w), 0);
    EXPECT_EQ(touchline(w, 3, 99), OK); // clipped to the window
    EXPECT_EQ(is_linetouched(w, 2), 0);
    EXPECT_EQ(is_linetouched(w, 4), 1);
    const int bad[][2] = {{-1, 1}, {5, 1}, {0, -1}};
    for (const auto &b : bad) EXPECT_EQ(touchline(w, b[0], b[1]), ERR);
    EXPECT_EQ(is_linetouched(w, 5), 0);
    EXPECT_EQ(is_linetouched(w, -1), 0);
    wrefresh(w);
    EXPECT_EQ(emu_cell(5, 2), 0x0759);
    delwin(w);
}

// The display damaged from outside (another program wrote on it): the
// library believes it shows curscr, so a touch finds nothing to write;
// redrawwin makes the next refresh write the window's screen lines whole.
TEST_F(Touch, RedrawRepairsADamagedDisplay) {
    WINDOW *w = newwin(3, 10, 4, 20);
    wattrset(w, A_BG(PC_BLUE));
    werase(w);
    waddstr(w, "status ok");
    wrefresh(w);
    for (int row = 0; row < 25; row++)
        for (int col = 0; col < 80; col++) emu_set_cell(row, col, 0x4F23); // '#' everywhere
    touchwin(w);
    emu_log_clear();
    wrefresh(w);
    EXPECT_EQ(emu_cells_written(), 0u); // equal to curscr: nothing written
    EXPECT_EQ(redrawwin(w), OK);
    emu_log_clear();
    wrefresh(w);
    // Whole screen lines 4 to 6: the window's cells and the rest of each.
    EXPECT_EQ(emu_cells_written(), 3u * 80);
    EXPECT_EQ(screen_row(4).substr(20, 10), "status ok ");
    EXPECT_EQ(emu_cell(4, 20) >> 8, 0x10); // black on blue
    EXPECT_EQ(emu_cell(5, 0), 0x0020);     // stdscr's blank there, as curscr records
    EXPECT_EQ(emu_cell(3, 0), 0x4F23);     // lines outside the window stay damaged
    EXPECT_EQ(emu_cell(7, 0), 0x4F23);
    // The mark is cleared: the next refresh writes nothing again.
    emu_log_clear();
    wrefresh(w);
    EXPECT_EQ(emu_cells_written(), 0u);
    // wredrawln: only the lines asked for, clipped to the window.
    EXPECT_EQ(wredrawln(w, 2, 5), OK);
    emu_log_clear();
    doupdate();
    EXPECT_EQ(emu_cells_written(), 80u);
    Calls moves = calls_of({EMU_GOTOXY, EMU_PUTCELLS});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0], "io_putcells(6,0,80)");
    const int bad[][2] = {{-1, 1}, {3, 1}, {0, -1}};
    for (const auto &b : bad) EXPECT_EQ(wredrawln(w, b[0], b[1]), ERR);
    delwin(w);
}

TEST_F(Touch, RedrawOfAWindowReachingBeyondTheScreen) {
    WINDOW *w = newwin(4, 5, 23, -2); // rows 25 and 26 and columns -2, -1 are off
    waddstr(w, "abcdefghij");
    wrefresh(w);
    emu_set_cell(24, 0, 0x0723);
    EXPECT_EQ(redrawwin(w), OK);
    emu_log_clear();
    wrefresh(w);
    EXPECT_EQ(emu_cells_written(), 2u * 80);
    EXPECT_EQ(screen_row(24).substr(0, 3), "hij");
    delwin(w);
}

struct MoveCase {
    int16_t y, x;
    int result;
};

TEST_F(Touch, MvwinMovesOnlyOntoTheScreen) {
    WINDOW *w = newwin(3, 6, 2, 2);
    waddstr(w, "moving");
    wrefresh(w);
    const MoveCase moves[] = {
        {0, 0, OK},   {22, 74, OK}, {23, 0, ERR}, {0, 75, ERR},
        {-1, 0, ERR}, {0, -1, ERR}, {10, 40, OK},
    };
    int16_t y = 2, x = 2;
    for (const MoveCase &m : moves) {
        EXPECT_EQ(mvwin(w, m.y, m.x), m.result) << m.y << "," << m.x;
        if (m.result == OK) y = m.y, x = m.x;
        EXPECT_EQ(w->begy, y);
        EXPECT_EQ(w->begx, x);
    }
    // The next refresh copies the whole window to its new place; the old
    // place keeps what it showed.
    for (int i = 0; i < 3; i++) EXPECT_EQ(is_linetouched(w, i), 1);
    wrefresh(w);
    EXPECT_EQ(screen_row(10).substr(40, 6), "moving");
    EXPECT_EQ(screen_row(2).substr(2, 6), "moving");
    // The position bits follow the window.
    EXPECT_EQ(mvwin(w, 22, 74), OK);
    EXPECT_EQ(w->flags, WIN_LAST_LINE | WIN_LOWER_RIGHT);
    EXPECT_EQ(mvwin(w, 0, 0), OK);
    EXPECT_EQ(w->flags, 0);
    // A sub-window is not moved: its cells are its parent's at its place.
    WINDOW *sub = subwin(w, 1, 2, 0, 0);
    EXPECT_EQ(mvwin(sub, 5, 5), ERR);
    EXPECT_EQ(sub->begy, 0);
    EXPECT_EQ(mvwin(nullptr, 0, 0), ERR);
    delwin(sub);
    delwin(w);
}

struct LineDrawCase {
    const char *name;
    int16_t y, x;
    bool vertical;
    int16_t ch;
    int n;
    const char *rows[3];
};

const LineDrawCase line_draw_cases[] = {
    {"horizontal, 3", 1, 1, false, '=', 3, {".....", ".===.", "....."}},
    {"to the right edge", 1, 2, false, '=', 99, {".....", "..===", "....."}},
    {"0 is the single line", 0, 0, false, 0, 2, {"\xc4\xc4...", ".....", "....."}},
    {"the last column", 2, 4, false, '=', 5, {".....", ".....", "....="}},
    {"none", 1, 1, false, '=', 0, {".....", ".....", "....."}},
    {"vertical, 2", 0, 3, true, '|', 2, {"...|.", "...|.", "....."}},
    {"to the bottom", 1, 0, true, '|', 99, {".....", "|....", "|...."}},
    {"0 is the single line", 2, 4, true, 0, 1, {".....", ".....", "....\xb3"}},
    {"negative", 0, 0, true, '|', -4, {".....", ".....", "....."}},
};

TEST_F(Touch, LinesFromTheCursor) {
    for (const LineDrawCase &c : line_draw_cases) {
        SCOPED_TRACE(c.name);
        WINDOW *w = newwin(3, 5, 0, 0);
        for (int y = 0; y < 3; y++) {
            for (int x = 0; x < 5; x++) w->line[y][x] = 0x072E;
            w->first_changed[y] = -1;
        }
        wattrset(w, A_FG(PC_GREEN));
        wmove(w, c.y, c.x);
        EXPECT_EQ(c.vertical ? wvline(w, c.ch, c.n) : whline(w, c.ch, c.n), OK);
        for (int y = 0; y < 3; y++) EXPECT_EQ(win_row(w, y), c.rows[y]) << y;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++)
                if (c.rows[y][x] != '.') {
                    EXPECT_EQ(w->line[y][x] >> 8, 0x02);
                    EXPECT_LE(w->first_changed[y], x);
                    EXPECT_GE(w->last_changed[y], x);
                }
        EXPECT_EQ(w->cury, c.y);
        EXPECT_EQ(w->curx, c.x);
        delwin(w);
    }
    EXPECT_EQ(mvwhline(stdscr, 25, 0, '-', 3), ERR);
    EXPECT_EQ(mvhline(24, 78, '-', 3), OK);
    EXPECT_EQ(win_row(stdscr, 24, 77, 80), " --");
    EXPECT_EQ(mvvline(23, 0, 0, 9), OK);
    EXPECT_EQ(hline('*', 1), OK);
    EXPECT_EQ(vline('*', 1), OK);
    EXPECT_EQ(mvwvline(nullptr, 0, 0, 0, 1), ERR);
    EXPECT_EQ(win_row(stdscr, 23, 0, 1), "*");
    EXPECT_EQ(win_row(stdscr, 24, 0, 1), "\xb3");
}

TEST_F(Touch, WborderDrawsWhatItIsGivenWithZeroAsTheSingleLine) {
    WINDOW *w = newwin(3, 4, 0, 0);
    w->border[4] = 'o'; // box's overrides play no part in wborder
    EXPECT_EQ(wborder(w, 0, 0, 0, 0, 0, 0, 0, 0), OK);
    EXPECT_EQ(win_row(w, 0), "\xda\xc4\xc4\xbf");
    EXPECT_EQ(win_row(w, 1), "\xb3  \xb3");
    EXPECT_EQ(win_row(w, 2), "\xc0\xc4\xc4\xd9");
    EXPECT_EQ(wborder(w, 'l', 'r', 't', 'b', '1', '2', '3', 0x1BC), OK);
    EXPECT_EQ(win_row(w, 0), "1tt2");
    EXPECT_EQ(win_row(w, 1), "l  r");
    EXPECT_EQ(win_row(w, 2), "3bb\xbc");
    EXPECT_EQ(wborder(w, ACS_D_VLINE, ACS_D_VLINE, ACS_D_HLINE, ACS_D_HLINE, ACS_D_ULCORNER,
                      ACS_D_URCORNER, ACS_D_LLCORNER, ACS_D_LRCORNER),
              OK);
    EXPECT_EQ(win_row(w, 0), "\xc9\xcd\xcd\xbb");
    EXPECT_EQ(win_row(w, 2), "\xc8\xcd\xcd\xbc");
    // box draws the codes it is given: 0 is code 0, not a line.
    w->border[4] = 0;
    EXPECT_EQ(box(w, 0, 0), OK);
    EXPECT_EQ(w->line[0][1], 0x0700);
    EXPECT_EQ(box(w, ACS_VLINE, ACS_HLINE), OK);
    EXPECT_EQ(win_row(w, 0), "\xda\xc4\xc4\xbf");
    WINDOW *line = newwin(1, 4, 0, 0);
    EXPECT_EQ(wborder(line, 0, 0, 0, 0, 0, 0, 0, 0), ERR);
    EXPECT_EQ(win_row(line, 0), "    ");
    EXPECT_EQ(border(0, 0, 0, 0, 0, 0, 0, 0), OK);
    EXPECT_EQ(stdscr->line[24][79] & 0xFF, ACS_LRCORNER);
    delwin(line);
    delwin(w);
}

// The bell through the port's teletype, code 7: written out at once, and
// the update's cursor cache stays true (the next cells land in place).
TEST_F(Touch, BeepRingsThroughTheTeletypeAndKeepsTheCursorCache) {
    mvaddstr(5, 5, "a");
    refresh();
    emu_log_clear();
    EXPECT_EQ(beep(), OK);
    EXPECT_EQ(calls(), (Calls{"io_teletype(7,0)", "io_flush()"}));
    EXPECT_EQ(emu_cursor_row(), cursor_row);
    EXPECT_EQ(emu_cursor_col(), cursor_col);
    addstr("b");
    refresh();
    EXPECT_EQ(screen_row(5).substr(5, 2), "ab");
    endwin();
    emu_log_clear();
    EXPECT_EQ(beep(), ERR);
    EXPECT_EQ(emu_log_size(), 0u);
}

} // namespace
