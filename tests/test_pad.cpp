// Pads: windows larger than the screen, shown a rectangle at a time by
// pnoutrefresh and prefresh, their parts (subpad), and the character
// written and shown at once (pechochar, wechochar, echochar).

#include "screen.h"

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::screen_row;
using Calls = std::vector<std::string>;

// The cell a pattern pad holds at (y, x): a letter by the row, a colour by
// the column, so that a cell shown in the wrong place shows.
CELL pattern(int y, int x) {
    return static_cast<CELL>((((x % 7) + 1) << 8) | ('A' + y % 26));
}

class Pads : public Screen {
  protected:
    WINDOW *pad = nullptr;
    // A 40 x 120 pad (larger than the 25 x 80 screen) holding the pattern,
    // every line changed.
    void SetUp() override {
        Screen::SetUp();
        make_pad();
    }
    void make_pad() {
        if (pad) delwin(pad);
        pad = newpad(40, 120);
        ASSERT_NE(pad, nullptr);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 120; x++) mvwputcell(pad, y, x, pattern(y, x));
    }
    // Nothing has been copied into the screen image.
    static bool image_blank() {
        for (int y = 0; y < vscreen->maxy; y++)
            for (int x = 0; x < vscreen->maxx; x++)
                if (vscreen->line[y][x] != 0x0020) return false;
        return true;
    }
    void TearDown() override {
        delwin(pad);
        Screen::TearDown();
    }
    // Each screen cell of rows top..bottom, columns left..right shows the
    // pad's cell from (py, px) on, and every other cell the blank the first
    // update left.
    void expect_shown(int py, int px, int top, int left, int bottom, int right) {
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 80; x++) {
                bool inside = y >= top && y <= bottom && x >= left && x <= right;
                CELL want = inside ? pattern(py + y - top, px + x - left) : 0x0720;
                ASSERT_EQ(emu_cell(y, x), want) << "screen " << y << "," << x << "\n"
                                                << tqtest::screen_text();
            }
    }
};

TEST_F(Pads, APadIsAWindowNotTiedToTheScreen) {
    EXPECT_EQ(pad->maxy, 40);
    EXPECT_EQ(pad->maxx, 120);
    EXPECT_EQ(pad->begy, 0);
    EXPECT_EQ(pad->begx, 0);
    EXPECT_EQ(pad->flags & WIN_PAD, WIN_PAD);
    EXPECT_EQ(pad->attrs, 0x0700);
    WINDOW *same = newpad(25, 80); // the screen's size does not make it the screen
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->do_clear, 0);
    EXPECT_EQ(same->line[24][79], 0x0020);
    delwin(same);
    // The operations that put a window on the screen refuse a pad.
    EXPECT_EQ(wnoutrefresh(pad), ERR);
    EXPECT_EQ(wrefresh(pad), ERR);
    EXPECT_EQ(mvwin(pad, 1, 1), ERR);
    EXPECT_EQ(calls(), Calls{});
    EXPECT_TRUE(image_blank());
    EXPECT_EQ(pad->first_changed[0], 0); // still to be shown
    const int16_t no_cells[][2] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}};
    for (const auto &s : no_cells) EXPECT_EQ(newpad(s[0], s[1]), nullptr) << s[0] << "x" << s[1];
}

struct ShowCase {
    const char *what;
    int16_t args[6]; // pminrow, pmincol, sminrow, smincol, smaxrow, smaxcol
    int result;
    int shown[6]; // what the screen shows: py, px, top, left, bottom, right
};

const ShowCase show_cases[] = {
    {"a rectangle in the middle", {3, 10, 2, 5, 12, 44}, OK, {3, 10, 2, 5, 12, 44}},
    {"the whole screen", {0, 0, 0, 0, 24, 79}, OK, {0, 0, 0, 0, 24, 79}},
    {"one cell", {39, 119, 24, 79, 24, 79}, OK, {39, 119, 24, 79, 24, 79}},
    {"negative minimums count as 0", {-5, -1, -3, -9, 4, 6}, OK, {0, 0, 0, 0, 4, 6}},
    {"cut at the pad's bottom", {35, 0, 10, 0, 20, 9}, OK, {35, 0, 10, 0, 14, 9}},
    {"cut at the pad's right edge", {0, 115, 0, 70, 2, 79}, OK, {0, 115, 0, 70, 2, 74}},
    {"beyond the screen's bottom", {0, 0, 20, 0, 25, 10}, ERR, {}},
    {"beyond the screen's right edge", {0, 0, 0, 70, 3, 80}, ERR, {}},
    {"no rows", {0, 0, 5, 0, 4, 10}, ERR, {}},
    {"no columns", {0, 0, 0, 5, 4, 4}, ERR, {}},
    {"no rows after the negative minimum", {0, 0, -4, 0, -1, 10}, ERR, {}},
    {"an origin below the pad", {40, 0, 0, 0, 3, 3}, ERR, {}},
    {"an origin right of the pad", {0, 120, 0, 0, 3, 3}, ERR, {}},
};

TEST_F(Pads, PrefreshShowsTheRectangleItIsGiven) {
    for (const ShowCase &c : show_cases) {
        SCOPED_TRACE(c.what);
        start();
        make_pad();
        const int16_t *a = c.args;
        EXPECT_EQ(prefresh(pad, a[0], a[1], a[2], a[3], a[4], a[5]), c.result);
        if (c.result == OK) {
            const int *s = c.shown;
            expect_shown(s[0], s[1], s[2], s[3], s[4], s[5]);
            EXPECT_EQ(pad->pad_shown, 1);
            EXPECT_EQ(pad->pad_bottom, s[4]);
            EXPECT_EQ(pad->pad_right, s[5]);
        } else {
            EXPECT_EQ(calls(), Calls{}); // nothing done, not even an update
            EXPECT_TRUE(image_blank());
            EXPECT_EQ(pad->pad_shown, 0);
            EXPECT_EQ(pad->first_changed[a[0] < 0 ? 0 : a[0] % 40], 0); // still to be shown
        }
    }
}

TEST_F(Pads, ShownAgainOnlyChangedCellsAreCopied) {
    prefresh(pad, 5, 5, 1, 1, 10, 30);
    untouchwin(pad); // the lines not shown too
    emu_log_clear();
    // Nothing changed: nothing is copied or written.
    EXPECT_EQ(prefresh(pad, 5, 5, 1, 1, 10, 30), OK);
    EXPECT_EQ(emu_cells_written(), 0u);
    EXPECT_EQ(vscreen->lines_changed, 0);
    // One cell changed inside, one outside what is shown.
    mvwputcell(pad, 7, 8, 0x1E2A);
    mvwputcell(pad, 7, 40, 0x1E2B);
    mvwputcell(pad, 30, 8, 0x1E2C);
    emu_log_clear();
    EXPECT_EQ(pnoutrefresh(pad, 5, 5, 1, 1, 10, 30), OK);
    EXPECT_EQ(vscreen->first_changed[3], 4);
    EXPECT_EQ(vscreen->last_changed[3], 30); // the line's changes, as far as they are shown
    EXPECT_EQ(vscreen->first_changed[4], -1);
    EXPECT_EQ(pad->first_changed[7], -1); // a shown line is clean
    EXPECT_EQ(pad->first_changed[30], 8); // a line not shown keeps its change
    doupdate();
    EXPECT_EQ(calls_of({EMU_GOTOXY, EMU_PUTCELL, EMU_PUTCELLS}),
              (Calls{"io_putcells(3,4,1)", "io_gotoxy(0,0)"}));
    EXPECT_EQ(emu_cell(3, 4), 0x1E2A);
    // Shown one row further down the pad, everything shown is copied and
    // the screen shows the pad's cells there, the change outside included.
    EXPECT_EQ(prefresh(pad, 6, 5, 1, 1, 10, 30), OK);
    EXPECT_EQ(emu_cell(2, 4), 0x1E2A);
    EXPECT_EQ(emu_cell(1, 1), pattern(6, 5));
    EXPECT_EQ(emu_cell(10, 30), pattern(15, 34));
    // The same pad, the same rectangle of the screen, other columns.
    EXPECT_EQ(prefresh(pad, 6, 15, 1, 1, 10, 30), OK);
    EXPECT_EQ(emu_cell(2, 26), 0x1E2B);
}

TEST_F(Pads, TheCursorGoesWhereThePadsIsShown) {
    wmove(pad, 8, 12);
    prefresh(pad, 5, 10, 2, 20, 12, 40);
    EXPECT_EQ(emu_cursor_row(), 5);
    EXPECT_EQ(emu_cursor_col(), 22);
    EXPECT_EQ(vscreen->cury, 5);
    // A cursor outside what is shown leaves the screen's where it was.
    wmove(stdscr, 20, 1);
    refresh();
    wmove(pad, 1, 1);
    prefresh(pad, 5, 10, 2, 20, 12, 40);
    EXPECT_EQ(emu_cursor_row(), 20);
    EXPECT_EQ(emu_cursor_col(), 1);
    // leaveok keeps it too.
    wmove(pad, 6, 11);
    leaveok(pad, 1);
    prefresh(pad, 5, 10, 2, 20, 12, 40);
    EXPECT_EQ(emu_cursor_row(), 20);
    leaveok(pad, 0);
    prefresh(pad, 5, 10, 2, 20, 12, 40);
    EXPECT_EQ(emu_cursor_row(), 3);
    EXPECT_EQ(emu_cursor_col(), 21);
}

TEST_F(Pads, AClearRequestIsPassedOn) {
    prefresh(pad, 0, 0, 0, 0, 9, 9);
    emu_set_cell(20, 50, 0x4F58); // damage outside the pad's rectangle
    clearok(pad, 1);
    emu_log_clear();
    EXPECT_EQ(prefresh(pad, 0, 0, 0, 0, 9, 9), OK);
    EXPECT_EQ(pad->do_clear, 0);
    EXPECT_EQ(calls_of({EMU_SCROLL}), (Calls{"io_scroll(0,0,24,79,0,7)"}));
    EXPECT_EQ(emu_cell(20, 50), 0x0720);
    expect_shown(0, 0, 0, 0, 9, 9);
}

TEST_F(Pads, SeveralPadsInOneUpdate) {
    WINDOW *other = newpad(3, 3);
    waddstr(other, "xyz");
    pnoutrefresh(pad, 0, 0, 0, 0, 4, 4);
    pnoutrefresh(other, 0, 0, 2, 2, 4, 4); // over part of the first
    emu_log_clear();
    doupdate();
    EXPECT_EQ(screen_row(2).substr(0, 5), "CCxyz");
    EXPECT_EQ(screen_row(3).substr(0, 5), "DD   ");
    EXPECT_EQ(emu_cells_written(), 25u - 9u + 3u); // the cells of the blank ones are 0x0020
    delwin(other);
}

TEST_F(Pads, RefusedWithoutAPadOrALibrary) {
    WINDOW *w = newwin(5, 5, 0, 0);
    EXPECT_EQ(pnoutrefresh(w, 0, 0, 0, 0, 4, 4), ERR);
    EXPECT_EQ(prefresh(w, 0, 0, 0, 0, 4, 4), ERR);
    EXPECT_EQ(pnoutrefresh(nullptr, 0, 0, 0, 0, 4, 4), ERR);
    EXPECT_EQ(subpad(w, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(subpad(nullptr, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(pechochar(w, 'a'), ERR);
    EXPECT_EQ(w->line[0][0], 0x0020);
    EXPECT_EQ(calls(), Calls{});
    delwin(w);
    endwin();
    emu_log_clear();
    EXPECT_EQ(prefresh(pad, 0, 0, 0, 0, 4, 4), ERR); // no screen to show it on
    EXPECT_EQ(pechochar(pad, 'b'), OK);              // never shown: only written
    EXPECT_EQ(pad->line[0][0], 0x0762);
    EXPECT_EQ(calls(), Calls{});
}

TEST_F(Pads, ASubpadIsAPartOfThePad) {
    WINDOW *sub = subpad(pad, 4, 10, 20, 100);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->flags & (WIN_PAD | WIN_SUBWINDOW), WIN_PAD | WIN_SUBWINDOW);
    EXPECT_EQ(sub->parent, pad);
    EXPECT_EQ(getpary(sub), 20);
    EXPECT_EQ(getparx(sub), 100);
    EXPECT_EQ(sub->begy, 20); // its place in the pad
    EXPECT_EQ(sub->line[0], pad->line[20] + 100);
    EXPECT_EQ(wrefresh(sub), ERR);
    // Shown on its own, from its own (0, 0).
    mvwaddstr(sub, 1, 2, "sub");
    EXPECT_EQ(prefresh(sub, 0, 0, 10, 10, 13, 19), OK);
    EXPECT_EQ(emu_cell(11, 10), pattern(21, 100));
    EXPECT_EQ(emu_cell(11, 12), 0x0773);
    EXPECT_EQ(emu_cell(11, 14), 0x0762);
    EXPECT_EQ(emu_cell(11, 19), pattern(21, 109));
    EXPECT_EQ(emu_cell(14, 10), 0x0720);
    EXPECT_EQ(pad->line[21][102], 0x0773); // the pad's cell
    // A part of a pad made by derwin is a pad too; refused outside the pad.
    WINDOW *part = derwin(pad, 2, 2, 0, 0);
    EXPECT_EQ(part->flags & WIN_PAD, WIN_PAD);
    WINDOW *by_subwin = subwin(pad, 2, 2, 30, 30); // a pad's positions are its own
    EXPECT_EQ(by_subwin->flags & WIN_PAD, WIN_PAD);
    EXPECT_EQ(by_subwin->line[0], pad->line[30] + 30);
    EXPECT_EQ(wrefresh(by_subwin), ERR);
    EXPECT_EQ(delwin(by_subwin), OK);
    EXPECT_EQ(subpad(pad, 5, 5, 38, 0), nullptr);
    EXPECT_EQ(subpad(pad, 1, 1, -1, 0), nullptr);
    // The pad outlives its parts.
    EXPECT_EQ(pad->children, 2);
    EXPECT_EQ(delwin(pad), ERR);
    EXPECT_EQ(delwin(part), OK);
    EXPECT_EQ(delwin(sub), OK);
    EXPECT_EQ(pad->children, 0);
}

TEST_F(Pads, EchocharWritesAndShowsAtOnce) {
    // pechochar shows the pad where it was last shown, only the new cell.
    prefresh(pad, 0, 0, 0, 0, 5, 5);
    wmove(pad, 2, 3);
    emu_log_clear();
    EXPECT_EQ(pechochar(pad, 'q'), OK);
    EXPECT_EQ(calls_of({EMU_GOTOXY, EMU_PUTCELL, EMU_PUTCELLS}),
              (Calls{"io_putcells(2,3,1)", "io_gotoxy(2,4)"}));
    EXPECT_EQ(emu_cell(2, 3), 0x0771);
    EXPECT_EQ(wechochar(pad, 'r'), OK); // a pad's echo is pechochar
    EXPECT_EQ(emu_cell(2, 4), 0x0772);
    // Written into the part not shown: written, nothing to show.
    wmove(pad, 30, 30);
    emu_log_clear();
    EXPECT_EQ(pechochar(pad, 's'), OK);
    EXPECT_EQ(pad->line[30][30], 0x0773);
    EXPECT_EQ(emu_cells_written(), 0u);
    // A window: waddch and wrefresh.
    WINDOW *w = newwin(3, 5, 10, 10);
    wrefresh(w);
    emu_log_clear();
    EXPECT_EQ(wechochar(w, 'x'), OK);
    EXPECT_EQ(calls(), (Calls{"io_putcells(10,10,1)", "io_gotoxy(10,11)", "io_flush()"}));
    EXPECT_EQ(emu_cell(10, 10), 0x0778);
    EXPECT_EQ(echochar('y'), OK);
    EXPECT_EQ(emu_cell(0, 0), 0x0779);
    // waddch's failure stops it before the refresh.
    wmove(w, 2, 4);
    waddch(w, 'z'); // the last cell: the cursor stays on it
    emu_log_clear();
    EXPECT_EQ(wechochar(w, 'z'), ERR);
    EXPECT_EQ(calls(), Calls{});
    EXPECT_EQ(wechochar(nullptr, 'a'), ERR);
    delwin(w);
}

TEST_F(Pads, RedrawingAPadWritesTheLinesWhereItIsShown) {
    prefresh(pad, 10, 0, 3, 0, 6, 79);
    for (int y = 3; y <= 6; y++) emu_set_cell(y, 40, 0x4F21); // damaged from outside
    EXPECT_EQ(wredrawln(pad, 11, 2), OK);                     // pad lines 11, 12: screen rows 4, 5
    emu_log_clear();
    doupdate();
    EXPECT_EQ(emu_cell(3, 40), 0x4F21);
    EXPECT_EQ(emu_cell(4, 40), pattern(11, 40));
    EXPECT_EQ(emu_cell(5, 40), pattern(12, 40));
    EXPECT_EQ(emu_cell(6, 40), 0x4F21);
    EXPECT_EQ(emu_cells_written(), 160u); // the two lines whole
    // A pad never shown is on no screen line.
    WINDOW *other = newpad(2, 2);
    EXPECT_EQ(redrawwin(other), OK);
    EXPECT_EQ(vscreen->lines_changed, 0); // (the update above left nothing pending)
    delwin(other);
}

} // namespace
