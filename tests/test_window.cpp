// Starting and stopping the library, creating and deleting windows, the
// cursor shape and the window options.

#include "screen.h"

#include <cstddef>

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::Screen;

// A window made on a running library, deleted at the end of the test.
struct Win {
    // Owned, and handed to delwin at the end of the scope. It may be null, as newwin and subwin
    // return null for a size they refuse; the destructor then does nothing.
    WINDOW *w;
    explicit Win(WINDOW *win) : w(win) {}
    // Locals are destroyed in reverse order, so a subwindow declared after its parent is deleted
    // before the parent whose rows it points into.
    ~Win() {
        if (w) delwin(w);
    }
    WINDOW *operator->() const { return w; }
};

// Pins the layout of WINDOW: moving a field, or inserting one in a way that changes this order,
// shows up here.
TEST(Record, FieldsInTheirOrder) {
    const size_t offsets[] = {offsetof(WINDOW, cury),          offsetof(WINDOW, curx),
                              offsetof(WINDOW, maxy),          offsetof(WINDOW, maxx),
                              offsetof(WINDOW, begy),          offsetof(WINDOW, begx),
                              offsetof(WINDOW, flags),         offsetof(WINDOW, attrs),
                              offsetof(WINDOW, tabsize),       offsetof(WINDOW, do_clear),
                              offsetof(WINDOW, leave_cursor),  offsetof(WINDOW, scroll_ok),
                              offsetof(WINDOW, no_delay),      offsetof(WINDOW, use_keypad),
                              offsetof(WINDOW, line),          offsetof(WINDOW, first_changed),
                              offsetof(WINDOW, last_changed),  offsetof(WINDOW, region_top),
                              offsetof(WINDOW, region_bottom), offsetof(WINDOW, border)};
    // Starts at 1 because each offset is compared with the one before it; the number printed on
    // failure is the later field of the pair.
    for (size_t i = 1; i < sizeof offsets / sizeof offsets[0]; i++)
        EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i;
    EXPECT_EQ(sizeof(CELL), 2u);
    // sizeof does not evaluate its operand, so the null pointer is never followed.
    EXPECT_EQ(sizeof(((WINDOW *)nullptr)->border), 8u);
}

// Leaves initscr to each test, so that a test can first set the machine's state, LINES and COLS.
class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        emu_reset(25, 80);
        // Zero makes initscr ask the machine for the size; a value already set is kept and not
        // asked for.
        LINES = COLS = 0;
    }
    void TearDown() override {
        // endwin sets stdscr to null, so a test that has already stopped the library is not
        // stopped a second time.
        if (stdscr) endwin();
        LINES = COLS = 0;
    }
};

TEST_F(Lifecycle, InitscrSettlesTheSizeAndMakesTheStandardWindows) {
    emu_set_break_state(1);
    emu_set_cell(5, 5, 0x1E41);
    EXPECT_EQ(initscr(), OK);
    // The whole log is compared, so this also proves that starting up draws nothing and does not
    // move the cursor.
    EXPECT_EQ(calls(), (std::vector<std::string>{"io_getbreak()", "io_rows()", "io_columns()"}));
    EXPECT_EQ(LINES, 25);
    EXPECT_EQ(COLS, 80);
    EXPECT_EQ(orig_break, 1);
    for (WINDOW *w : {vscreen, curscr, stdscr}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->maxy, 25);
        EXPECT_EQ(w->maxx, 80);
        // The last cell of a 25 by 80 window: a space (0x20) with attribute 0 in the high byte.
        EXPECT_EQ(w->line[24][79], 0x0020);
    }
    EXPECT_EQ(curscr->do_clear, 0);
    // The pending clear sits in vscreen, not in curscr, and is what makes the first doupdate wipe
    // the screen.
    EXPECT_EQ(vscreen->do_clear, 1);
    EXPECT_EQ(stdscr->do_clear, 1);
    EXPECT_EQ(cursor_row, -1);
    EXPECT_EQ(cursor_col, -1);
    EXPECT_EQ(nl_mode, 1);
    EXPECT_EQ(cbreak_mode, 0);
    EXPECT_EQ(echo_mode, 1);
    EXPECT_EQ(raw_mode, 0);
    EXPECT_EQ(refresh_break, 0);
    EXPECT_EQ(emu_cell(5, 5), 0x1E41); // the screen is untouched until the first update
}

TEST_F(Lifecycle, FirstUpdateClearsTheScreenWithOneCall) {
    emu_set_cell(5, 5, 0x1E41);
    initscr();
    // Drops the queries made by initscr, so that the list below holds only what doupdate calls.
    emu_log_clear();
    doupdate();
    // A scroll by 0 lines blanks the whole rectangle with attribute 7, which is why the marked
    // cell reads 0x0720 afterwards.
    EXPECT_EQ(calls(), (std::vector<std::string>{"io_scroll(0,0,24,79,0,7)", "io_gotoxy(0,0)",
                                                 "io_flush()"}));
    EXPECT_EQ(emu_cell(5, 5), 0x0720);
}

TEST_F(Lifecycle, SizeChosenBeforeInitscr) {
    // The machine has 50 rows, so a height of 43 can only have come from LINES.
    emu_reset(50, 80);
    LINES = 43;
    initscr();
    EXPECT_EQ(stdscr->maxy, 43);
    endwin();
    emu_log_clear();
    // LINES still holds 43 from the first start. With COLS set as well, the second initscr has
    // nothing to ask the machine for.
    COLS = 40;
    initscr();
    EXPECT_EQ(emu_count(EMU_COLUMNS), 0u);
    EXPECT_EQ(emu_count(EMU_ROWS), 0u);
    EXPECT_EQ(stdscr->maxx, 40);
    EXPECT_EQ(vscreen->maxy, 43);
}

TEST_F(Lifecycle, ColumnsComeFromTheVideoMode) {
    emu_reset(25, 40);
    initscr();
    EXPECT_EQ(COLS, 40);
    EXPECT_EQ(stdscr->maxx, 40);
}

TEST_F(Lifecycle, EndwinGivesTheMachineBack) {
    emu_set_break_state(1);
    initscr();
    mvwaddstr(stdscr, 3, 3, "kept");
    refresh();
    io_setbreak(0); // a program changed the break state meanwhile
    // Saves the current shape, which gives endwin something to restore.
    hidecursor();
    emu_log_clear();
    EXPECT_EQ(endwin(), OK);
    // The cursor goes to the start of the bottom line, row 24 of 25, and the output is flushed
    // before the break state is restored and the machine released.
    EXPECT_EQ(calls(), (std::vector<std::string>{"io_setcursorshape(6,7)", "io_gotoxy(24,0)",
                                                 "io_flush()", "io_setbreak(1)", "io_release()"}));
    EXPECT_EQ(emu_break_state(), 1);
    EXPECT_EQ(emu_cursor_shape(), 0x0607);
    EXPECT_EQ(emu_cursor_row(), 24);
    EXPECT_EQ(emu_cursor_col(), 0);
    EXPECT_EQ(tqtest::screen_row(3).substr(3, 4), "kept");
    EXPECT_EQ(stdscr, nullptr);
    EXPECT_EQ(curscr, nullptr);
    EXPECT_EQ(vscreen, nullptr);
}

TEST_F(Lifecycle, EndwinWithoutHidecursorLeavesTheShapeAlone) {
    initscr();
    io_setcursorshape(2, 5);
    emu_log_clear();
    endwin();
    // endwin restores only a shape that hidecursor saved; one set directly through the port stays.
    EXPECT_EQ(emu_count(EMU_SETCURSORSHAPE), 0u);
    EXPECT_EQ(emu_cursor_shape(), 0x0205);
}

TEST_F(Lifecycle, RestartKeepsTheSizeAndReadsTheBreakStateAfresh) {
    initscr();
    endwin();
    emu_set_break_state(1);
    emu_log_clear();
    initscr();
    // No size queries: LINES and COLS outlast endwin and still hold 25 and 80.
    EXPECT_EQ(calls(), (std::vector<std::string>{"io_getbreak()"}));
    EXPECT_EQ(orig_break, 1);
    EXPECT_EQ(stdscr->maxy, 25);
    EXPECT_EQ(stdscr->maxx, 80);
    EXPECT_EQ(vscreen->do_clear, 1);
}

TEST_F(Lifecycle, HideAndShowTheCursor) {
    initscr();
    io_setcursorshape(0, 7);
    emu_log_clear();
    showcursor(); // nothing saved: no call
    EXPECT_EQ(emu_log_size(), 0u);
    hidecursor();
    hidecursor();
    // Only the first hidecursor reads the shape. If the second read it too, it would save the
    // hidden shape 31,30 and showcursor would bring back an invisible cursor.
    EXPECT_EQ(calls(), (std::vector<std::string>{"io_getcursorshape()", "io_setcursorshape(31,30)",
                                                 "io_setcursorshape(31,30)"}));
    EXPECT_FALSE(emu_cursor_visible());
    emu_log_clear();
    showcursor();
    EXPECT_EQ(calls(), (std::vector<std::string>{"io_setcursorshape(0,7)"}));
    EXPECT_TRUE(emu_cursor_visible());
    io_setcursorshape(3, 4);
    emu_log_clear();
    hidecursor(); // after showcursor the shape is read again
    EXPECT_EQ(calls().front(), "io_getcursorshape()");
    showcursor();
    EXPECT_EQ(emu_cursor_shape(), 0x0304);
}

class Windows : public Screen {};

struct NewwinCase {
    int16_t lines, cols, begy, begx;
    int16_t maxy, maxx;
    uint16_t flags;
    uint8_t do_clear;
};

TEST_F(Windows, NewwinSizesAndPositionBits) {
    // A size of 0 reaches to the screen's edge: from 20,70 that leaves 5 lines and 10 columns. In
    // these cases 0x02 appears when the window ends on the bottom line, 0x08 joins it when it ends
    // in the bottom right corner, and 0x04 when it covers the whole screen. do_clear follows the
    // size alone, so 25 by 80 at row 3 has it set with no flags.
    const NewwinCase cases[] = {
        {0, 0, 0, 0, 25, 80, 0x0E, 1},   {1, 80, 24, 0, 1, 80, 0x0A, 0},
        {5, 10, 0, 0, 5, 10, 0x00, 0},   {25, 80, 3, 0, 25, 80, 0x00, 1},
        {5, 10, 20, 70, 5, 10, 0x0A, 0}, {5, 10, 20, 60, 5, 10, 0x02, 0},
        {0, 0, 20, 70, 5, 10, 0x0A, 0},  {25, 79, 0, 1, 25, 79, 0x0A, 0},
    };
    for (const NewwinCase &c : cases) {
        Win w(newwin(c.lines, c.cols, c.begy, c.begx));
        ASSERT_NE(w.w, nullptr);
        SCOPED_TRACE(testing::Message() << "newwin(" << c.lines << "," << c.cols << "," << c.begy
                                        << "," << c.begx << ")");
        EXPECT_EQ(w->maxy, c.maxy);
        EXPECT_EQ(w->maxx, c.maxx);
        EXPECT_EQ(w->begy, c.begy);
        EXPECT_EQ(w->begx, c.begx);
        EXPECT_EQ(w->flags, c.flags);
        EXPECT_EQ(w->do_clear, c.do_clear);
    }
}

TEST_F(Windows, NewWindowStartsBlankAndWhollyChanged) {
    Win w(newwin(4, 6, 2, 3));
    EXPECT_EQ(w->cury, 0);
    EXPECT_EQ(w->curx, 0);
    EXPECT_EQ(w->attrs, 0x0700); // light grey on black: text shows at once
    EXPECT_EQ(w->tabsize, 8);
    // The four options are ORed together, so the result is 0 only if each of them is 0.
    EXPECT_EQ(w->leave_cursor | w->scroll_ok | w->no_delay | w->use_keypad, 0);
    EXPECT_EQ(w->region_top, 0);
    EXPECT_EQ(w->region_bottom, 3);
    for (uint8_t b : w->border) EXPECT_EQ(b, 0);
    for (int y = 0; y < 4; y++) {
        EXPECT_EQ(w->first_changed[y], 0);
        // Both ends of the range are inclusive: 0 to 5 covers all six columns, so the first
        // refresh treats every cell as changed.
        EXPECT_EQ(w->last_changed[y], 5);
        for (int x = 0; x < 6; x++) EXPECT_EQ(w->line[y][x], 0x0020);
    }
    // Rows are separate allocations; neighbours do not overlap.
    w->line[0][5] = 0x1234;
    EXPECT_EQ(w->line[1][0], 0x0020);
}

TEST_F(Windows, NewwinRefusesEmptyWindows) {
    EXPECT_EQ(newwin(0, 0, LINES, 0), nullptr);
    EXPECT_EQ(newwin(0, 5, 30, 0), nullptr);
    EXPECT_EQ(newwin(3, 0, 0, COLS), nullptr);
    EXPECT_EQ(newwin(-1, 5, 0, 0), nullptr);
    EXPECT_EQ(newwin(3, -2, 0, 0), nullptr);
}

TEST_F(Windows, NewwinDoesNotCheckThePlace) {
    Win w(newwin(5, 5, -2, 78));
    ASSERT_NE(w.w, nullptr);
    EXPECT_EQ(w->begy, -2);
}

TEST_F(Windows, SubwinSharesTheParentsCells) {
    Win parent(newwin(6, 10, 4, 20));
    // Subwindow positions are screen coordinates, so 4,20 is the parent's own corner, and zero
    // sizes reach to the parent's edges.
    Win all(subwin(parent.w, 0, 0, 4, 20));
    ASSERT_NE(all.w, nullptr);
    EXPECT_EQ(all->maxy, 6);
    EXPECT_EQ(all->maxx, 10);
    EXPECT_EQ(all->flags & WIN_SUBWINDOW, WIN_SUBWINDOW);
    for (int y = 0; y < 6; y++) EXPECT_EQ(all->line[y], parent->line[y]);

    Win part(subwin(parent.w, 2, 3, 6, 25));
    ASSERT_NE(part.w, nullptr);
    // Screen position 6,25 less the parent's 4,20 gives row 2, column 5. The row pointer aims into
    // the parent's row, so nothing is copied.
    EXPECT_EQ(part->line[0], parent->line[2] + 5);
    EXPECT_EQ(part->line[1], parent->line[3] + 5);
    // Marks the rows unchanged in both windows, so that the write below shows whose range it
    // updates.
    for (int y = 0; y < 6; y++) parent->first_changed[y] = -1;
    for (int y = 0; y < 2; y++) part->first_changed[y] = -1;
    waddch(part.w, 'Q');
    EXPECT_EQ(parent->line[2][5], 0x0751);
    EXPECT_EQ(part->first_changed[0], 0);
    EXPECT_EQ(parent->first_changed[2], -1); // only the writer's ranges record it
}

TEST_F(Windows, SubwinStartsFromItsOwnDefaults) {
    Win parent(newwin(6, 10, 4, 20));
    // Attributes, scrolling and cursor are moved off their defaults in the parent, so anything
    // inherited would show in the subwindow.
    wattrset(parent.w, 0x0C00);
    scrollok(parent.w, 1);
    wmove(parent.w, 3, 3);
    Win sub(subwin(parent.w, 2, 2, 5, 21));
    EXPECT_EQ(sub->attrs, 0x0700);
    EXPECT_EQ(sub->scroll_ok, 0);
    EXPECT_EQ(sub->cury, 0);
    EXPECT_EQ(sub->first_changed[1], 0);
    EXPECT_EQ(sub->last_changed[1], 1);
}

TEST_F(Windows, SubwinRefusesRectanglesOutsideItsParent) {
    Win w(newwin(6, 10, 4, 20));
    EXPECT_EQ(subwin(w.w, 2, 2, 3, 20), nullptr);  // above
    EXPECT_EQ(subwin(w.w, 2, 2, 4, 19), nullptr);  // left
    EXPECT_EQ(subwin(w.w, 6, 1, 5, 20), nullptr);  // below
    EXPECT_EQ(subwin(w.w, 1, 11, 4, 20), nullptr); // right
    EXPECT_EQ(subwin(w.w, 0, 2, 10, 20), nullptr); // no lines left
}

// Sizes that leave no cells, inside the parent by the rectangle test: no
// window, as newwin gives none for them.
TEST_F(Windows, SubwinRefusesTheSizesNewwinRefuses) {
    Win w(newwin(6, 10, 4, 20));
    const int16_t sizes[][4] = {
        {2, 0, 4, 30},      // no columns left at the right edge
        {1, -32768, 4, 20}, // a negative count passes the rectangle test
        {1, -1, 4, 25},     //
        {-1, 2, 5, 20},     //
        {-32768, 1, 9, 20}, //
    };
    for (const auto &s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1] << " at " << s[2] << "," << s[3]);
        EXPECT_EQ(subwin(w.w, s[0], s[1], s[2], s[3]), nullptr);
        // The added 50 moves column 30 to 80, the screen's edge, so the zero width leaves newwin
        // no columns either. The other sizes have a negative count, refused wherever the window is
        // placed.
        EXPECT_EQ(newwin(s[0], s[1], s[2], s[3] + 50), nullptr);
    }
    EXPECT_EQ(subwin(nullptr, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(wrefresh(w.w), OK);
}

TEST_F(Windows, SubwinOfASubwin) {
    Win w(newwin(6, 10, 4, 20));
    Win sub(subwin(w.w, 4, 8, 5, 21));
    Win subsub(subwin(sub.w, 2, 2, 6, 23));
    ASSERT_NE(subsub.w, nullptr);
    // Offsets add up through both levels: 6,23 less w's corner 4,20 is row 2, column 3 of w.
    EXPECT_EQ(subsub->line[0], w->line[2] + 3);
    EXPECT_EQ(subwin(sub.w, 2, 2, 4, 21), nullptr); // inside w, outside sub
}

TEST_F(Windows, DeletingASubwinLeavesTheParentIntact) {
    // Plain pointers instead of Win, because the order and the results of the deletions are what
    // is tested.
    WINDOW *w = newwin(3, 3, 0, 0);
    WINDOW *sub = subwin(w, 0, 0, 0, 0);
    waddch(sub, 'k');
    EXPECT_EQ(delwin(sub), OK);
    EXPECT_EQ(w->line[0][0], 0x076B); // the sanitizer checks the rows are still live
    EXPECT_EQ(delwin(w), OK);
    EXPECT_EQ(delwin(nullptr), ERR);
}

TEST_F(Windows, OptionsStoreTheLowByte) {
    Win w(newwin(3, 3, 0, 0));
    // 256 is 0x100, whose low byte is 0, so the option ends up off although the argument is not
    // zero. The setters return the byte they stored.
    EXPECT_EQ(scrollok(w.w, 256), 0);
    EXPECT_EQ(w->scroll_ok, 0);
    EXPECT_EQ(scrollok(w.w, 0x1FF), 0xFF);
    EXPECT_EQ(w->scroll_ok, 0xFF);
    EXPECT_EQ(leaveok(w.w, 2), 2);
    EXPECT_EQ(w->leave_cursor, 2);
    EXPECT_EQ(nodelay(w.w, 1), 1);
    EXPECT_EQ(w->no_delay, 1);
    EXPECT_EQ(keypad(w.w, 1), 1);
    EXPECT_EQ(w->use_keypad, 1);
    EXPECT_EQ(clearok(w.w, 3), 3);
    EXPECT_EQ(w->do_clear, 3);
    EXPECT_EQ(clearok(w.w, 0), 0);
    EXPECT_EQ(w->do_clear, 0);
}

TEST_F(Windows, ClearokOnCurscrAsksVscreen) {
    // Cleared first, so that the 1 found below can only come from the clearok call on curscr.
    vscreen->do_clear = 0;
    EXPECT_EQ(clearok(curscr, 1), 1);
    EXPECT_EQ(vscreen->do_clear, 1);
    EXPECT_EQ(curscr->do_clear, 0);
    leaveok(curscr, 1); // no exception for curscr here
    EXPECT_EQ(curscr->leave_cursor, 1);
}

} // namespace
