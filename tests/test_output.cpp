// Character and string output, control characters, wrapping, scrolling
// and cursor movement.

#include "screen.h"

namespace {

using namespace tarnquill;
using tqtest::Screen;
using tqtest::win_row;
using YX = std::pair<int, int>;

// One output case on a fresh window whose rows start as `fill` (digits
// make the cells easy to follow), with the cursor at (y, x).
struct OutputCase {
    const char *name;
    int rows, cols;
    bool scroll;
    int y, x;
    const char *input; // written with waddch, one byte at a time
    // Results of the earlier bytes are not checked; a case whose first byte should fail needs that
    // byte to be its last.
    int result;        // of the last waddch
    int cury, curx;
    // The rows from top to bottom, each exactly cols characters long.
    const char *expect[3];
};

// Each row repeats its own number, so a scrolled line can be told from one left in place. The size
// limits every case to 3 rows and 10 columns.
const char *const fill3[] = {"0000000000", "1111111111", "2222222222"};

// Without scrolling, a character in the bottom-right corner is stored but returns ERR and the
// cursor stays, so in "ab" the b overwrites the a. A newline moves the cursor and erases nothing.
// A tab writes spaces up to the next multiple of 8: from column 5 it fills 5, 6 and 7, and from
// column 9 it fills one cell, wraps, and stops at column 0. In the last case the literal is split
// because a hex escape would swallow the zeros after it.
const OutputCase output_cases[] = {
    {"last column wraps to the next line",
     3,
     5,
     false,
     0,
     4,
     "a",
     OK,
     1,
     0,
     {"0000a", "11111", "22222"}},
    {"bottom-right corner scrolls", 3, 5, true, 2, 4, "a", OK, 2, 0, {"11111", "2222a", "     "}},
    {"bottom-right corner without scrolling",
     3,
     5,
     false,
     2,
     4,
     "ab",
     ERR,
     2,
     4,
     {"00000", "11111", "2222b"}},
    {"newline goes to column 0 of the next line",
     3,
     5,
     false,
     0,
     3,
     "\n",
     OK,
     1,
     0,
     {"00000", "11111", "22222"}},
    {"newline on the bottom line scrolls",
     3,
     5,
     true,
     2,
     3,
     "\n",
     OK,
     2,
     0,
     {"11111", "22222", "     "}},
    {"newline on the bottom line without scrolling",
     3,
     5,
     false,
     2,
     3,
     "\n",
     ERR,
     2,
     3,
     {"00000", "11111", "22222"}},
    {"carriage return", 3, 5, false, 1, 3, "\r", OK, 1, 0, {"00000", "11111", "22222"}},
    {"backspace", 3, 5, false, 1, 3, "\b", OK, 1, 2, {"00000", "11111", "22222"}},
    {"backspace at column 0 stays", 3, 5, false, 1, 0, "\b", OK, 1, 0, {"00000", "11111", "22222"}},
    {"tab at column 0",
     3,
     10,
     false,
     0,
     0,
     "\t",
     OK,
     0,
     8,
     {"        00", "1111111111", "2222222222"}},
    {"tab at column 5 writes 3 spaces",
     3,
     10,
     false,
     0,
     5,
     "\tx",
     OK,
     0,
     9,
     {"00000   x0", "1111111111", "2222222222"}},
    {"tab at the last column wraps and stops",
     3,
     10,
     false,
     0,
     9,
     "\tx",
     OK,
     1,
     1,
     {"000000000 ", "x111111111", "2222222222"}},
    {"tab that cannot finish",
     3,
     10,
     false,
     2,
     9,
     "\t",
     ERR,
     2,
     9,
     {"0000000000", "1111111111", "222222222 "}},
    {"control codes show as a caret pair",
     3,
     10,
     false,
     0,
     0,
     "\x01\x1b\x7f",
     OK,
     0,
     6,
     {"^A^[^?0000", "1111111111", "2222222222"}},
    {"caret pair cut at the bottom-right corner",
     3,
     10,
     false,
     2,
     9,
     "\x01",
     ERR,
     2,
     9,
     {"0000000000", "1111111111", "222222222^"}},
    {"codes 128-255 are stored as they are",
     3,
     10,
     false,
     0,
     0,
     "\xc9\xff",
     OK,
     0,
     2,
     {"\xc9\xff"
      "00000000",
      "1111111111", "2222222222"}},
};

class Output : public Screen {};

TEST_F(Output, CasesOfCharacterOutput) {
    for (const OutputCase &c : output_cases) {
        SCOPED_TRACE(c.name);
        WINDOW *w = newwin(static_cast<int16_t>(c.rows), static_cast<int16_t>(c.cols), 0, 0);
        // The cells are written directly, so the setup does not depend on the output functions
        // under test and moves no cursor.
        for (int y = 0; y < c.rows; y++)
            for (int x = 0; x < c.cols; x++) w->line[y][x] = static_cast<CELL>(fill3[y][x]);
        scrollok(w, c.scroll);
        wmove(w, static_cast<int16_t>(c.y), static_cast<int16_t>(c.x));
        int result = OK;
        // The cast matters where char is signed: without it the byte 0xff would reach waddch() as
        // -1 instead of 255.
        for (const char *p = c.input; *p; p++) result = waddch(w, static_cast<uint8_t>(*p));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(w->cury, c.cury);
        EXPECT_EQ(w->curx, c.curx);
        for (int y = 0; y < c.rows; y++) EXPECT_EQ(win_row(w, y), c.expect[y]) << "row " << y;
        delwin(w);
    }
}

TEST_F(Output, NewlineKeepsTheColumnWithoutNlModeOrInRawMode) {
    WINDOW *w = newwin(3, 5, 0, 0);
    // Here the pair holds nl and raw, not a position. These are the three combinations in which a
    // newline only moves down; the fourth, nl on and raw off, is checked after the loop.
    for (auto [nl, raw] : {YX{0, 0}, YX{0, 1}, YX{1, 1}}) {
        nl_mode = static_cast<uint8_t>(nl);
        raw_mode = static_cast<uint8_t>(raw);
        wmove(w, 0, 3);
        EXPECT_EQ(waddch(w, '\n'), OK);
        EXPECT_EQ(w->cury, 1);
        EXPECT_EQ(w->curx, 3) << "nl " << nl << " raw " << raw;
    }
    // Restores the modes for the last check, where the newline on the bottom line scrolls and the
    // cursor returns to column 0.
    nl_mode = 1;
    raw_mode = 0;
    scrollok(w, 1);
    wmove(w, 2, 3);
    waddch(w, '\n');
    EXPECT_EQ(w->cury, 2);
    EXPECT_EQ(w->curx, 0);
    delwin(w);
}

TEST_F(Output, RawOutputStoresEveryCode) {
    WINDOW *w = newwin(1, 8, 0, 0);
    wattrset(w, 0x0C00);
    // Eight codes for eight cells, each stored as one cell with no caret pair and no cursor
    // control. The last one, 13, is stored too, but it fills the only line of a window that cannot
    // scroll, hence its ERR.
    for (int16_t c : {1, 27, 0, 127, 8, 9, 10, 13}) EXPECT_EQ(waddchraw(w, c), c == 13 ? ERR : OK);
    // The high byte is not the one given to wattrset(): 0x0C00 is stored as 0x14, just as 0x5600
    // becomes 0x2E in the next test. These values pin that translation.
    const CELL expected[] = {0x1401, 0x141B, 0x1400, 0x147F, 0x1408, 0x1409, 0x140A, 0x140D};
    for (int x = 0; x < 8; x++) EXPECT_EQ(w->line[0][x], expected[x]) << x;
    delwin(w);
}

TEST_F(Output, TheCellTakesItsAttributeFromTheWindow) {
    WINDOW *w = newwin(1, 4, 0, 0);
    wattrset(w, 0x5600);
    waddch(w, static_cast<int16_t>(0x4141)); // the high byte of the argument is ignored
    EXPECT_EQ(w->line[0][0], 0x2E41);
    EXPECT_EQ(mvwaddchraw(w, 0, 1, static_cast<int16_t>(0x7F42)), OK);
    EXPECT_EQ(w->line[0][1], 0x2E42);
    delwin(w);
}

TEST_F(Output, CursorOutsideTheWindowRefusesEverything) {
    WINDOW *w = newwin(2, 4, 0, 0);
    for (auto [y, x] : {YX{-1, 0}, YX{2, 0}, YX{0, -1}, YX{0, 4}}) {
        // Set directly, because wmove() would refuse these positions.
        w->cury = static_cast<int16_t>(y);
        w->curx = static_cast<int16_t>(x);
        // One code for each path through waddch(): a plain character, newline, carriage return,
        // backspace, tab and a caret pair. Even those that only move the cursor must fail and
        // leave it where it was.
        const int16_t codes[] = {'a', '\n', '\r', '\b', '\t', 1};
        for (int16_t c : codes) EXPECT_EQ(waddch(w, c), ERR) << y << "," << x << " code " << c;
        EXPECT_EQ(waddchraw(w, 'a'), ERR);
        EXPECT_EQ(w->cury, y);
        EXPECT_EQ(w->curx, x);
    }
    EXPECT_EQ(win_row(w, 0), "    ");
    delwin(w);
}

TEST_F(Output, ChangeRangeWidensOnlyForChangedCells) {
    WINDOW *w = newwin(2, 10, 0, 0);
    mvwaddch(w, 0, 5, 'q');
    // Takes over the change and leaves the line clean, which shows as -1 in first_changed.
    wnoutrefresh(w);
    w->last_changed[0] = 9; // a clean line may keep an old last_changed
    mvwaddch(w, 0, 5, 'q'); // the same cell: the line stays clean
    EXPECT_EQ(w->first_changed[0], -1);
    // The first change on a clean line starts a new range of 5 to 5. Widening the old one instead
    // would let the stale 9 survive.
    mvwaddch(w, 0, 5, 'x');
    EXPECT_EQ(w->first_changed[0], 5);
    EXPECT_EQ(w->last_changed[0], 5);
    mvwaddch(w, 0, 2, 'x');
    mvwaddch(w, 0, 7, 'x');
    EXPECT_EQ(w->first_changed[0], 2);
    EXPECT_EQ(w->last_changed[0], 7);
    // Column 4 already lies within 2 to 7, so a change there leaves both ends alone.
    mvwaddch(w, 0, 4, 'y');
    EXPECT_EQ(w->first_changed[0], 2);
    EXPECT_EQ(w->last_changed[0], 7);
    EXPECT_EQ(w->first_changed[1], -1);
    delwin(w);
}

TEST_F(Output, MoveStaysInsideTheRegion) {
    WINDOW *w = newwin(4, 6, 2, 2);
    const struct {
        int16_t y, x;
        int result;
    } moves[] = {{3, 5, OK}, {-1, 0, ERR}, {4, 0, ERR}, {0, -1, ERR}, {0, 6, ERR}, {0, 0, OK}};
    wmove(w, 1, 1);
    // The last position that was accepted; after a refused move the cursor must still be there.
    int16_t y = 1, x = 1;
    for (const auto &m : moves) {
        EXPECT_EQ(wmove(w, m.y, m.x), m.result) << m.y << "," << m.x;
        if (m.result == OK) y = m.y, x = m.x;
        EXPECT_EQ(w->cury, y);
        EXPECT_EQ(w->curx, x);
    }
    // When the move is refused nothing may be written at the old cursor position either, so all
    // four rows are still blank below.
    EXPECT_EQ(mvwaddch(w, 4, 0, 'z'), ERR);
    EXPECT_EQ(mvwaddchraw(w, 0, 9, 'z'), ERR);
    EXPECT_EQ(mvwaddstr(w, -1, 0, "zz"), ERR);
    for (int r = 0; r < 4; r++) EXPECT_EQ(win_row(w, r), "      ");
    EXPECT_EQ(move(24, 79), OK);
    EXPECT_EQ(move(25, 0), ERR);
    delwin(w);
}

TEST_F(Output, StringsStopAtTheFirstFailure) {
    WINDOW *w = newwin(1, 4, 0, 0);
    // An empty string succeeds and leaves the cursor alone.
    EXPECT_EQ(waddstr(w, ""), OK);
    EXPECT_EQ(w->curx, 0);
    EXPECT_EQ(mvwaddstr(w, 0, 1, "ab"), OK);
    EXPECT_EQ(win_row(w, 0), " ab ");
    EXPECT_EQ(waddstr(w, "cde"), ERR);         // c fills the last cell and cannot wrap
    EXPECT_EQ(win_row(w, 0), " abc");          // d and e are not written
    EXPECT_EQ(mvaddstr(0, 0, "\xba\xcd"), OK); // bytes above 127 are codes, not negatives
    // 0x07 is the attribute half of the cell. A byte taken as a negative number would have spilled
    // its sign bits into that half.
    EXPECT_EQ(stdscr->line[0][0], 0x07BA);
    EXPECT_EQ(stdscr->line[0][1], 0x07CD);
    delwin(w);
}

TEST_F(Output, PutcellStoresTheWholeCellAndAlwaysMarksIt) {
    WINDOW *w = newwin(2, 4, 0, 0);
    // Clears the marks of the new window, so that those checked below come from mvwputcell()
    // alone.
    wnoutrefresh(w);
    wmove(w, 1, 1);
    mvwputcell(w, 0, 2, 0x0020); // equal to what is there: marked all the same
    EXPECT_EQ(w->first_changed[0], 2);
    EXPECT_EQ(w->last_changed[0], 2);
    // The attribute half comes from the argument here, not from the window as it does with
    // waddch().
    mvwputcell(w, 0, 3, 0xF1B3);
    EXPECT_EQ(w->line[0][3], 0xF1B3);
    EXPECT_EQ(w->last_changed[0], 3);
    // The cursor is still where wmove() left it: mvwputcell() moves nothing, despite the mv in its
    // name.
    EXPECT_EQ(w->cury, 1);
    EXPECT_EQ(w->curx, 1);
    for (auto [y, x] : {YX{-1, 0}, YX{2, 0}, YX{0, -1}, YX{0, 4}})
        mvwputcell(w, static_cast<int16_t>(y), static_cast<int16_t>(x), 0x4141); // ignored
    EXPECT_EQ(w->first_changed[1], -1);
    delwin(w);
}

TEST_F(Output, StdscrForms) {
    addch('a');
    addchraw(1);
    mvaddch(1, 0, 'b');
    mvaddchraw(1, 1, 2);
    // Continues at column 2, where the two calls before it left the cursor.
    addstr("cd");
    EXPECT_EQ(win_row(stdscr, 0, 0, 2), "a\x01");
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the escape. Codes 1 and 2 take one cell each, since the raw forms write no caret pair.
    EXPECT_EQ(win_row(stdscr, 1, 0, 4), "b\x02"
                                        "cd");
}

} // namespace
