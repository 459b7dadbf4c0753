// The two-stage refresh: windows into vscreen, vscreen onto the screen,
// with the fewest port calls.

#include "screen.h"

#include <functional>

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::screen_row;
using Calls = std::vector<std::string>;

class Update : public Screen {};

TEST_F(Update, OneChangedCellCostsOneWriteAndTheCursor) {
    WINDOW *w = newwin(13, 48, 6, 16);
    wrefresh(w);
    emu_log_clear();
    mvwaddch(w, 4, 10, 'a');
    wrefresh(w);
    EXPECT_EQ(calls(), (Calls{"io_putcells(10,26,1)", "io_gotoxy(10,27)", "io_flush()"}));
    EXPECT_EQ(emu_cell(10, 26), 0x0761); // a new window writes light grey on black
    delwin(w);
}

TEST_F(Update, NothingChangedWritesNothing) {
    WINDOW *w = newwin(5, 5, 2, 2);
    wmove(w, 1, 1);
    wrefresh(w);
    emu_log_clear();
    wrefresh(w);
    EXPECT_EQ(calls(), (Calls{"io_flush()"})); // the cursor already stands there
    wmove(w, 2, 2);
    wrefresh(w);
    EXPECT_EQ(calls(), (Calls{"io_flush()", "io_gotoxy(4,4)", "io_flush()"}));
    delwin(w);
}

TEST_F(Update, RewritingTheSameCellsWritesNothing) {
    mvaddstr(0, 0, "same");
    refresh();
    emu_log_clear();
    mvaddstr(0, 0, "same");
    EXPECT_EQ(stdscr->first_changed[0], -1);
    // A pending range whose cells equal curscr's is compared, not written.
    mvwputcell(stdscr, 0, 0, 0x0773); // the cell that is there
    refresh();
    EXPECT_EQ(emu_cells_written(), 0u);
    EXPECT_EQ(vscreen->first_changed[0], -1);
    EXPECT_EQ(vscreen->last_changed[0], -1);
}

// The cells to write that lie next to one another go as one run, which leaves the cursor on
// its last cell; cells the screen shows already between them split the runs.
TEST_F(Update, ConsecutiveCellsGoAsOneRun) {
    mvaddstr(2, 5, "ab");
    refresh();
    EXPECT_EQ(calls_of({EMU_GOTOXY, EMU_PUTCELL, EMU_PUTCELLS}),
              (Calls{"io_putcells(2,5,2)", "io_gotoxy(2,7)"}));
    EXPECT_EQ(emu_cell(2, 5), 0x0761);
    EXPECT_EQ(emu_cell(2, 6), 0x0762);
    emu_log_clear();
    mvaddstr(2, 5, "xbyz"); // b is there already
    move(2, 12);
    refresh();
    EXPECT_EQ(calls_of({EMU_GOTOXY, EMU_PUTCELL, EMU_PUTCELLS}),
              (Calls{"io_putcells(2,5,1)", "io_putcells(2,7,2)", "io_gotoxy(2,12)"}));
    EXPECT_EQ(screen_row(2).substr(5, 4), "xbyz");
    // The cursor is where the run left it: no move.
    emu_log_clear();
    mvaddch(2, 9, 'w');
    move(2, 9);
    refresh();
    EXPECT_EQ(calls(), (Calls{"io_putcells(2,9,1)", "io_flush()"}));
}

TEST_F(Update, WnoutrefreshCopiesOnlyTheChangedRange) {
    WINDOW *w = newwin(3, 10, 5, 5);
    wnoutrefresh(w);
    doupdate();
    w->line[1][0] = 'X'; // behind the library's back: not in any range
    mvwaddch(w, 1, 6, 'b');
    mvwaddch(w, 1, 3, 'a');
    EXPECT_EQ(w->first_changed[1], 3);
    EXPECT_EQ(w->last_changed[1], 6);
    wnoutrefresh(w);
    EXPECT_EQ(w->first_changed[1], -1);
    EXPECT_EQ(w->last_changed[1], 6); // left as it was
    EXPECT_EQ(vscreen->first_changed[6], 8);
    EXPECT_EQ(vscreen->last_changed[6], 11);
    EXPECT_EQ(vscreen->line[6][5], 0x0020); // column 0 was not copied
    EXPECT_EQ(vscreen->line[6][8], 0x0761);
    EXPECT_EQ(vscreen->cury, 6);
    EXPECT_EQ(vscreen->curx, 9);
    delwin(w);
}

TEST_F(Update, VscreenRangesWidenAcrossWindows) {
    WINDOW *a = newwin(1, 4, 3, 10);
    WINDOW *b = newwin(1, 4, 3, 2);
    wnoutrefresh(a);
    EXPECT_EQ(vscreen->first_changed[3], 0); // still whole from initscr
    doupdate();
    mvwaddch(a, 0, 1, 'a');
    wnoutrefresh(a);
    EXPECT_EQ(vscreen->first_changed[3], 11);
    EXPECT_EQ(vscreen->last_changed[3], 11);
    mvwaddch(b, 0, 0, 'b');
    wnoutrefresh(b);
    EXPECT_EQ(vscreen->first_changed[3], 2);
    EXPECT_EQ(vscreen->last_changed[3], 11);
    delwin(a);
    delwin(b);
}

TEST_F(Update, LeaveCursorKeepsTheLastCursorSet) {
    WINDOW *a = newwin(2, 2, 1, 1);
    WINDOW *b = newwin(2, 2, 10, 10);
    leaveok(b, 1);
    wrefresh(b);
    EXPECT_EQ(emu_cursor_row(), 0); // nobody set the cursor yet: (0, 0)
    EXPECT_EQ(emu_cursor_col(), 0);
    wmove(a, 1, 1);
    wrefresh(a);
    mvwaddch(b, 0, 0, 'x');
    wrefresh(b);
    EXPECT_EQ(emu_cursor_row(), 2); // a's cursor, not after the last cell written
    EXPECT_EQ(emu_cursor_col(), 2);
    EXPECT_EQ(curscr->cury, 2);
    EXPECT_EQ(curscr->curx, 2);
    delwin(a);
    delwin(b);
}

TEST_F(Update, FullRedrawClearsOnceAndWritesWhatTheClearDidNotLeave) {
    attrset(0x0100);
    mvaddstr(1, 1, "hi");
    mvaddch(1, 6, ' '); // a space in blue is not the clear's blank: written
    attrset(0x0700);
    mvaddch(1, 4, ' '); // a space in light grey on black is what the clear leaves
    clearok(curscr, 1);
    emu_log_clear();
    refresh();
    EXPECT_EQ(calls(), (Calls{"io_scroll(0,0,24,79,0,7)", "io_gotoxy(0,0)", "io_putcells(1,1,2)",
                              "io_putcells(1,6,1)", "io_gotoxy(1,5)", "io_flush()"}));
    EXPECT_EQ(emu_cell(1, 1), 0x0168); // h in blue
    EXPECT_EQ(emu_cell(1, 2), 0x0169);
    EXPECT_EQ(emu_cell(1, 6), 0x0120);
    EXPECT_EQ(emu_cell(0, 0), 0x0720);     // blanks of the cleared screen
    EXPECT_EQ(curscr->line[0][0], 0x0720); // recorded as the screen shows them
    EXPECT_EQ(vscreen->do_clear, 0);
    // The pending ranges were left: the next update compares them and
    // writes nothing.
    EXPECT_NE(vscreen->first_changed[1], -1);
    emu_log_clear();
    doupdate();
    EXPECT_EQ(emu_cells_written(), 0u);
    EXPECT_EQ(vscreen->first_changed[1], -1);
}

// What the update records is what the screen shows: the clear's blanks are 0x0720, which is
// what erasing writes, so an erase next to the first refresh, before or after it, costs
// nothing but the clear; the plain blank 0x0020 of a window never written looks the same and
// is not written over them either.  After each case curscr equals the screen cell for cell.
TEST_F(Update, AnEraseNextToTheFirstRefreshWritesNoCell) {
    const struct {
        const char *what;
        void (*run)();
        size_t scrolls;
    } cases[] = {
        {"initscr, erase, refresh",
         [] {
             erase();
             refresh();
         },
         1},
        {"initscr, refresh, erase, refresh",
         [] {
             refresh();
             erase();
             refresh();
         },
         1},
        {"initscr, refresh, clear, refresh",
         [] {
             refresh();
             clear();
             refresh();
         },
         2},
        {"a new window refreshed on the cleared screen",
         [] {
             refresh();
             WINDOW *w = newwin(5, 10, 3, 3);
             wrefresh(w);
             werase(w);
             wrefresh(w);
             delwin(w);
         },
         1},
        {"the new stdscr's blanks refreshed again",
         [] {
             refresh();
             touchwin(stdscr);
             refresh();
         },
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start(25, 80, false);
        c.run();
        EXPECT_EQ(emu_cells_written(), 0u);
        EXPECT_EQ(emu_count(EMU_SCROLL), c.scrolls);
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 80; x++)
                ASSERT_EQ(curscr->line[y][x], emu_cell(y, x)) << "row " << y << " column " << x;
    }
}

// A program that turns the first clear off keeps the screen it found and draws over it: only
// the cells it writes reach the screen, as a pop-up over what was there.
TEST_F(Update, WithoutTheFirstClearTheScreenFoundStays) {
    const struct {
        const char *what;
        void (*draw)();
    } cases[] = {
        {"a window of its own",
         [] {
             clearok(curscr, 0);
             WINDOW *pop = newwin(3, 12, 10, 30);
             mvwaddstr(pop, 1, 1, "pop-up");
             wrefresh(pop);
             delwin(pop);
         }},
        {"stdscr, its clear off too",
         [] {
             clearok(curscr, 0);
             clearok(stdscr, 0);
             mvaddstr(11, 31, "pop-up");
             refresh();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start(25, 80, false);
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 80; x++)
                emu_set_cell(y, x, static_cast<uint16_t>(0x1E00 | ('a' + (x + y) % 26)));
        c.draw();
        EXPECT_EQ(emu_count(EMU_SCROLL), 0u);
        EXPECT_EQ(emu_cells_written(), 6u); // "pop-up" alone
        EXPECT_EQ(screen_row(11).substr(31, 6), "pop-up");
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 80; x++) {
                if (y == 11 && x >= 31 && x < 37) continue;
                ASSERT_EQ(emu_cell(y, x), 0x1E00 | ('a' + (x + y) % 26))
                    << "row " << y << " column " << x << "\n"
                    << tqtest::screen_text();
            }
    }
}

TEST_F(Update, ClearRequestOfAWindowPassesToVscreen) {
    WINDOW *w = newwin(2, 2, 0, 0);
    clearok(w, 1);
    wnoutrefresh(w);
    EXPECT_EQ(w->do_clear, 0);
    EXPECT_EQ(vscreen->do_clear, 1);
    doupdate();
    EXPECT_EQ(emu_count(EMU_SCROLL), 1u);
    delwin(w);
}

TEST_F(Update, RefreshingCurscrRepaintsWhatTheScreenShows) {
    mvaddstr(0, 0, "old");
    refresh();
    mvaddstr(0, 0, "new");
    wnoutrefresh(stdscr);
    emu_set_cell(0, 0, 0x0758); // the screen got damaged
    emu_log_clear();
    wrefresh(curscr);
    EXPECT_EQ(emu_count(EMU_SCROLL), 1u);
    EXPECT_EQ(screen_row(0).substr(0, 3), "old"); // from curscr
    EXPECT_EQ(curscr->do_clear, 0);
    doupdate(); // the changes pending in vscreen appear now
    EXPECT_EQ(screen_row(0).substr(0, 3), "new");
}

TEST_F(Update, BothClearRequestsRepaintFromCurscrFirst) {
    mvaddstr(0, 0, "old");
    refresh();
    mvaddstr(0, 0, "new");
    wnoutrefresh(stdscr);
    curscr->do_clear = 1;
    vscreen->do_clear = 1;
    doupdate();
    EXPECT_EQ(screen_row(0).substr(0, 3), "old");
    EXPECT_EQ(curscr->do_clear, 0);
    EXPECT_EQ(vscreen->do_clear, 1);
    emu_log_clear();
    doupdate();
    EXPECT_EQ(emu_count(EMU_SCROLL), 1u); // a full redraw, from vscreen
    EXPECT_EQ(screen_row(0).substr(0, 3), "new");
}

TEST_F(Update, OverlappingWindowsShowTheLastCopied) {
    WINDOW *a = newwin(3, 6, 2, 2);
    WINDOW *b = newwin(3, 6, 3, 4);
    wattrset(a, 0x0100);
    werase(a);
    wattrset(b, 0x0200);
    werase(b);
    wnoutrefresh(a);
    wnoutrefresh(b);
    doupdate();
    EXPECT_EQ(emu_cell(3, 4), 0x0220); // b on top
    wnoutrefresh(a);                   // unchanged: brings nothing back
    doupdate();
    EXPECT_EQ(emu_cell(3, 4), 0x0220);
    werase(a); // changed again: now a covers b
    wrefresh(a);
    EXPECT_EQ(emu_cell(3, 4), 0x0120);
    delwin(a);
    delwin(b);
}

TEST_F(Update, SubwindowChangesNeedTheSubwindowsRefresh) {
    WINDOW *w = newwin(5, 10, 5, 5);
    WINDOW *sub = subwin(w, 2, 3, 6, 6);
    wrefresh(w);
    for (int y = 0; y < 2; y++) sub->first_changed[y] = -1;
    mvwaddch(sub, 0, 0, 'S');
    wrefresh(w);
    EXPECT_EQ(emu_cell(6, 6), 0x0720); // the parent's ranges do not cover it
    wrefresh(sub);
    EXPECT_EQ(emu_cell(6, 6), 0x0753);
    delwin(sub);
    delwin(w);
}

TEST_F(Update, WindowsBeyondTheScreenAreClipped) {
    WINDOW *w = newwin(4, 6, 23, 77); // two lines and three columns outside
    wattrset(w, 0x0100);
    werase(w);
    waddstr(w, "abcdefghijklmnopqrstuvwx");
    wmove(w, 0, 0);
    wrefresh(w);
    EXPECT_EQ(screen_row(23).substr(77), "abc");
    EXPECT_EQ(screen_row(24).substr(77), "ghi");
    for (int y = 0; y < 4; y++) EXPECT_EQ(w->first_changed[y], -1);
    WINDOW *left = newwin(2, 4, -1, -2);
    waddstr(left, "0123abcd");
    wrefresh(left);
    EXPECT_EQ(screen_row(0).substr(0, 2), "cd");
    delwin(left);
    delwin(w);
}

TEST_F(Update, CursorCacheSkipsRedundantMoves) {
    start(25, 80, false);
    cursor_goto(3, 3);
    cursor_goto(3, 3);
    EXPECT_EQ(calls(), (Calls{"io_gotoxy(3,3)"}));
    cell_output(0x1741);
    EXPECT_EQ(emu_cursor_col(), 3); // a cell write does not move the cursor
    EXPECT_EQ(cursor_col, 3);
}

TEST_F(Update, FirstMoveAfterInitscrReachesThePort) {
    start(25, 80, false);
    // The cache knows nothing yet, even for (0, 0)... until the clear.
    EXPECT_EQ(cursor_row, -1);
    cursor_goto(0, 0);
    EXPECT_EQ(emu_count(EMU_GOTOXY), 1u);
}

TEST_F(Update, CellOutputOutsideTheScreenWritesNothing) {
    cursor_goto(25, 0);
    cell_output(0x0741);
    cursor_goto(0, 80);
    cell_output(0x0741);
    EXPECT_EQ(emu_cells_written(), 0u);
}

// With refresh_break set, an update gives way to typeahead after each line.
TEST_F(Update, RefreshBreakStopsAtPendingInput) {
    for (int y = 0; y < 3; y++) mvaddstr(y, 0, "line");
    move(10, 10);
    refresh_break = 1;
    emu_push_text("k");
    refresh();
    EXPECT_EQ(screen_row(0).substr(0, 4), "line");
    EXPECT_EQ(screen_row(1).substr(0, 4), "    ");
    EXPECT_EQ(emu_cursor_row(), 10); // the cursor is still placed
    EXPECT_EQ(vscreen->first_changed[0], -1);
    EXPECT_NE(vscreen->first_changed[1], -1);
    flushinp();
    doupdate();
    EXPECT_EQ(screen_row(2).substr(0, 4), "line");
    refresh_break = 0;
}

TEST_F(Update, WithoutRefreshBreakInputIsNotAsked) {
    for (int y = 0; y < 3; y++) mvaddstr(y, 0, "line");
    emu_push_text("k");
    refresh();
    EXPECT_EQ(screen_row(2).substr(0, 4), "line");
    EXPECT_EQ(emu_count(EMU_CONSOLESTATUS), 0u);
    EXPECT_EQ(emu_count(EMU_KEYWAITING), 0u);
    flushinp();
}

TEST_F(Update, RefreshBreakStopsAFullRedrawAfterARow) {
    for (int y = 0; y < 3; y++) mvaddstr(y, 0, "row");
    clearok(curscr, 1);
    refresh_break = 1;
    ungetch('q');
    refresh();
    EXPECT_EQ(screen_row(0).substr(0, 3), "row");
    EXPECT_EQ(screen_row(1).substr(0, 3), "   ");
    EXPECT_EQ(curscr->line[1][0], 0x0772); // curscr already holds what was not drawn
    refresh_break = 0;
    flushinp();
}

TEST_F(Update, InputPendingLooksAtEveryBuffer) {
    EXPECT_EQ(input_pending(), 0);
    EXPECT_EQ(calls(), (Calls{"io_consolestatus()"}));
    ungetch('a');
    emu_log_clear();
    EXPECT_NE(input_pending(), 0);
    EXPECT_EQ(emu_log_size(), 0u); // answered without asking the keyboard
    flushinp();
    line_count = 3;
    line_next = 2;
    EXPECT_NE(input_pending(), 0);
    line_next = 3;
    EXPECT_EQ(input_pending(), 0);
    raw_mode = 1;
    emu_log_clear();
    EXPECT_EQ(input_pending(), 0);
    emu_push_text("r");
    EXPECT_NE(input_pending(), 0);
    EXPECT_EQ(calls(), (Calls{"io_keywaiting()", "io_keywaiting()"}));
    raw_mode = 0;
    EXPECT_NE(input_pending(), 0); // the console status sees it too
    flushinp();
}

} // namespace

namespace {

using namespace tarnquill;
using tqtest::Screen;

// A window's lines_changed says whether any of its lines has a change range, so that a refresh
// of a window at rest looks at none of them. Every way of changing a window must set it: after
// a refresh that left everything at rest, each operation below, then a refresh of the window,
// and the screen shows every cell of the window (and the update wrote something).
class UpdateAtRest : public Screen {};

TEST_F(UpdateAtRest, EveryChangeReachesTheScreen) {
    const struct {
        const char *what;
        void (*change)(WINDOW *);
    } cases[] = {
        {"waddch", [](WINDOW *w) { mvwaddch(w, 1, 1, 'x'); }},
        {"waddstr", [](WINDOW *w) { mvwaddstr(w, 2, 3, "text"); }},
        {"mvwputcell", [](WINDOW *w) { mvwputcell(w, 3, 4, 0x1E41); }},
        {"wprintw", [](WINDOW *w) { mvwprintw(w, 0, 0, "%d", 42); }},
        {"waddchnstr",
         [](WINDOW *w) {
             const CELL cells[] = {0x2F61, 0x2F62, 0};
             mvwaddchnstr(w, 4, 0, cells, -1);
         }},
        {"werase", [](WINDOW *w) { werase(w); }},
        {"wclrtoeol",
         [](WINDOW *w) {
             wmove(w, 1, 2);
             wclrtoeol(w);
         }},
        {"wclrtobot",
         [](WINDOW *w) {
             wmove(w, 3, 0);
             wclrtobot(w);
         }},
        {"winsch", [](WINDOW *w) { mvwinsch(w, 2, 0, 'i'); }},
        {"wdelch",
         [](WINDOW *w) {
             wmove(w, 2, 0);
             wdelch(w);
         }},
        {"winsertln",
         [](WINDOW *w) {
             wmove(w, 1, 0);
             winsertln(w);
         }},
        {"wdeleteln",
         [](WINDOW *w) {
             wmove(w, 0, 0);
             wdeleteln(w);
         }},
        {"wscrl",
         [](WINDOW *w) {
             scrollok(w, 1);
             wscrl(w, 2);
             scrollok(w, 0);
         }},
        {"box", [](WINDOW *w) { box(w, 0xB3, 0xC4); }},
        {"wborder", [](WINDOW *w) { wborder(w, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"whline", [](WINDOW *w) { mvwhline(w, 3, 1, '=', 5); }},
        {"through a sub-window, refreshed with the parent after touchwin",
         [](WINDOW *w) {
             WINDOW *s = subwin(w, 2, 4, w->begy + 1, w->begx + 1);
             mvwaddstr(s, 0, 0, "sub");
             touchwin(w);
             delwin(s);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WINDOW *w = newwin(6, 20, 4, 10);
        ASSERT_NE(w, nullptr);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 20; x++)
                mvwaddch(w, static_cast<int16_t>(y), static_cast<int16_t>(x),
                         static_cast<int16_t>('a' + (x + y) % 26));
        wrefresh(w);
        wrefresh(w); // at rest: nothing pending anywhere
        ASSERT_EQ(w->lines_changed, 0);
        ASSERT_EQ(vscreen->lines_changed, 0);
        emu_log_clear();
        c.change(w);
        wrefresh(w);
        EXPECT_GT(emu_cells_written(), 0u);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 20; x++)
                ASSERT_EQ(emu_cell(4 + y, 10 + x), w->line[y][x])
                    << "row " << y << " column " << x << "\n"
                    << tqtest::screen_text();
        delwin(w);
    }
}

// A refresh looks at the lines between the first and the last that changed since the last one:
// changes made below and then above the first, far apart, on a window and through wnoutrefresh
// and doupdate, all reach the screen, and so do those left when typeahead stopped an update.
TEST_F(UpdateAtRest, ChangesAboveAndBelowTheFirstReachTheScreen) {
    refresh();
    refresh();
    const int rows[] = {12, 20, 3, 24, 0, 13};
    for (int r : rows) mvaddch(static_cast<int16_t>(r), static_cast<int16_t>(r + 1), '#');
    WINDOW *w = newwin(10, 10, 5, 60);
    wrefresh(w);
    mvwaddch(w, 8, 1, 'w');
    mvwaddch(w, 1, 8, 'v');
    wnoutrefresh(stdscr);
    wnoutrefresh(w);
    doupdate();
    for (int r : rows) EXPECT_EQ(emu_cell(r, r + 1), 0x0723) << "row " << r;
    EXPECT_EQ(emu_cell(13, 61), 0x0777);
    EXPECT_EQ(emu_cell(6, 68), 0x0776);
    // Typeahead stops the update after the first line; the next one writes the rest, and then
    // a change above the lines that were left.
    for (int r : {22, 2, 3}) mvaddch(static_cast<int16_t>(r), 40, '*');
    refresh_break = 1;
    emu_push_text("k");
    refresh();
    EXPECT_EQ(emu_cell(2, 40), 0x072A);
    EXPECT_NE(emu_cell(3, 40), 0x072A);
    flushinp();
    refresh();
    for (int r : {2, 3, 22}) EXPECT_EQ(emu_cell(r, 40), 0x072A) << "row " << r;
    EXPECT_EQ(vscreen->lines_changed, 0);
    mvaddch(1, 40, '+');
    refresh();
    refresh_break = 0;
    EXPECT_EQ(emu_cell(1, 40), 0x072B);
    delwin(w);
}

// Moving a window and resizing the screen reach it too; a refresh at rest writes nothing.
TEST_F(UpdateAtRest, MovesResizesAndRest) {
    WINDOW *w = newwin(3, 8, 2, 2);
    mvwaddstr(w, 1, 1, "moved");
    wrefresh(w);
    wrefresh(w);
    mvwin(w, 10, 30);
    wrefresh(w);
    EXPECT_NE(tqtest::screen_row(11).find("moved"), std::string::npos) << tqtest::screen_text();
    delwin(w);
    mvaddstr(0, 0, "stdscr line");
    refresh();
    refresh();
    ASSERT_EQ(resizeterm(20, 60), OK);
    mvaddstr(1, 0, "after");
    refresh();
    EXPECT_EQ(tqtest::screen_row(0).substr(0, 11), "stdscr line");
    EXPECT_EQ(tqtest::screen_row(1).substr(0, 5), "after");
    emu_log_clear();
    refresh();
    EXPECT_EQ(emu_cells_written(), 0u);
    EXPECT_EQ(emu_count(EMU_GOTOXY), 0u);
}

} // namespace

// A refresh of a window at rest only writes out the port; whatever else has changed since its
// last refresh (another window's refresh, a clear, a redraw, an update cut short, a resize, a
// restart of the library) still reaches the screen, as it would through the full refresh.
TEST_F(Update, ARefreshAtRestSeesWhatElseChanged) {
    struct Case {
        const char *name;
        std::function<void(WINDOW *a, WINDOW *b)> meanwhile;
        std::function<void()> expect;
    };
    auto first_call = [] {
        return emu_log_size() ? tqtest::call_text(*emu_log_at(0)) : std::string();
    };
    const Case cases[] = {
        {"another window's refresh moved the cursor",
         [](WINDOW *, WINDOW *b) {
             wmove(b, 1, 1);
             wnoutrefresh(b);
             doupdate();
             emu_log_clear();
         },
         [] {
             EXPECT_EQ(calls(), (Calls{"io_gotoxy(3,3)", "io_flush()"}));
         }},
        {"a clear was asked for", [](WINDOW *, WINDOW *) { clearok(curscr, 1); },
         [&] { EXPECT_EQ(first_call(), "io_scroll(0,0,24,79,0,7)"); }},
        {"another window is to be redrawn", [](WINDOW *, WINDOW *b) { redrawwin(b); },
         [] { EXPECT_EQ(emu_cells_written(), 3u * 80); }}, // b's 3 screen lines, equal or not
        {"an update was cut short by typeahead",
         [](WINDOW *a, WINDOW *b) {
             for (int16_t y = 0; y < 3; y++) mvwaddstr(b, y, 0, "new");
             wnoutrefresh(b);
             refresh_break = 1;
             emu_push_text("k");
             wrefresh(a); // b's first line only
             refresh_break = 0;
             flushinp();
             emu_log_clear();
         },
         [] { EXPECT_EQ(screen_row(12).substr(10, 3), "new"); }},
        {"the screen was resized", [](WINDOW *, WINDOW *) { resizeterm(25, 80); },
         [&] { EXPECT_EQ(first_call(), "io_scroll(0,0,24,79,0,7)"); }},
        {"the library was ended and started again",
         [](WINDOW *a, WINDOW *) {
             endwin();
             EXPECT_EQ(wrefresh(a), ERR); // no screen to refresh onto
             initscr();
             emu_log_clear();
         },
         [&] { EXPECT_EQ(first_call(), "io_scroll(0,0,24,79,0,7)"); }},
        {"the window's own cursor moved", [](WINDOW *a, WINDOW *) { wmove(a, 2, 3); },
         [] {
             EXPECT_EQ(calls(), (Calls{"io_gotoxy(4,5)", "io_flush()"}));
         }},
        {"the window keeps the cursor away now",
         [](WINDOW *a, WINDOW *) {
             leaveok(a, 1);
             wmove(a, 2, 3);
         },
         [] { EXPECT_EQ(calls(), (Calls{"io_flush()"})); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        WINDOW *a = newwin(5, 5, 2, 2), *b = newwin(3, 3, 10, 10);
        mvwaddstr(b, 0, 0, "bbb");
        wrefresh(b);
        wmove(a, 1, 1);
        wrefresh(a);
        wrefresh(a); // at rest now
        emu_log_clear();
        c.meanwhile(a, b);
        wrefresh(a);
        c.expect();
        delwin(a);
        delwin(b);
    }
}

namespace {

using namespace tarnquill;
using tqtest::calls_of;
using tqtest::Screen;

// Lines that moved: after a window as wide as the screen scrolled (or lines were inserted or
// deleted), the update moves the screen's lines with one scroll of the band and writes only
// what is new; whatever it does, the screen then shows every window's cells.  Each case starts
// from a screen of 25 distinct lines (text in every cell, so that no plain blank is left).
class MovedLines : public Screen {
  protected:
    static void fill(WINDOW *w, int from) {
        for (int16_t y = 0; y < w->maxy; y++) {
            char text[128]; // room for any two ints, so the text is never cut
            snprintf(text, sizeof text, "%03d the quick brown fox %-70d", from + y, (from + y) * 7);
            mvwaddnstr(w, y, 0, text, w->maxx);
        }
    }
    // Every cell of the screen as vscreen says (the windows' cells as last copied).
    static std::string mismatch() {
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 80; x++)
                if (emu_cell(y, x) != vscreen->line[y][x])
                    return "row " + std::to_string(y) + " column " + std::to_string(x) + "\n" +
                           tqtest::screen_text();
        return "";
    }
};

TEST_F(MovedLines, ABandIsScrolledAndOnlyTheNewLinesWritten) {
    const struct {
        const char *what;
        void (*change)();
        std::vector<std::string> scrolls; // the io_scroll calls the update makes
        unsigned most_cells;              // cells written at the most
    } cases[] = {
        {"stdscr scrolled up one line, a new line at the bottom",
         [] {
             scrollok(stdscr, 1);
             scroll(stdscr);
             mvaddstr(24, 0, "a new line");
         },
         {"io_scroll(0,0,24,79,1,7)"},
         80},
        {"stdscr scrolled down two lines, two new lines at the top",
         [] {
             scrollok(stdscr, 1);
             wscrl(stdscr, -2);
             mvaddstr(0, 0, "new first");
             mvaddstr(1, 0, "new second");
         },
         {"io_scroll(0,0,24,79,-2,7)"},
         160},
        {"a line deleted in the middle, the rest moving up",
         [] {
             move(10, 0);
             deleteln();
         },
         {"io_scroll(10,0,24,79,1,7)"},
         80},
        {"a line inserted in the middle",
         [] {
             move(7, 0);
             insertln();
             mvaddstr(7, 0, "inserted");
         },
         {"io_scroll(7,0,24,79,-1,7)"},
         80},
        {"a full-width window in the middle scrolled three lines",
         [] {
             WINDOW *w = newwin(10, 80, 5, 0);
             fill(w, 5);
             wrefresh(w); // what the screen shows already
             scrollok(w, 1);
             wscrl(w, 3);
             mvwaddstr(w, 9, 0, "the last new line");
             wrefresh(w);
             delwin(w);
         },
         {"io_scroll(5,0,14,79,3,7)"},
         240},
        {"a framed window's inside scrolled: the frame's sides move with it",
         [] {
             WINDOW *inside = subwin(stdscr, 23, 78, 1, 1);
             box(stdscr, 0, 0);
             refresh();
             emu_log_clear();
             scrollok(inside, 1);
             scroll(inside);
             mvwaddstr(inside, 22, 0, "new inside");
             touchwin(stdscr); // the parent's refresh copies what the sub-window changed
             refresh();
             delwin(inside);
         },
         {"io_scroll(1,0,23,79,1,7)"},
         80},
        {"a blue window scrolled: the blanks it brings in are blue, and not written",
         [] {
             WINDOW *w = newwin(0, 0, 0, 0);
             wattrset(w, A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE));
             werase(w);
             fill(w, 0);
             wrefresh(w);
             emu_log_clear();
             scrollok(w, 1);
             scroll(w);
             mvwaddstr(w, 24, 0, "new");
             wrefresh(w);
             delwin(w);
         },
         {"io_scroll(0,0,24,79,1,23)"},
         3},
        {"half the screen's width scrolled: nothing the width of the screen moved",
         [] {
             WINDOW *w = newwin(25, 40, 0, 0);
             fill(w, 0);
             wrefresh(w);
             emu_log_clear();
             scrollok(w, 1);
             scroll(w);
             wrefresh(w);
             delwin(w);
         },
         {},
         25 * 40},
        {"every line rewritten in place: a repaint moves nothing",
         [] {
             scrollok(stdscr, 0);
             fill(stdscr, 100);
             refresh();
         },
         {},
         25 * 80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start();
        fill(stdscr, 0);
        refresh();
        emu_log_clear();
        c.change();
        refresh();
        EXPECT_EQ(calls_of({EMU_SCROLL}), c.scrolls);
        EXPECT_LE(emu_cells_written(), c.most_cells);
        EXPECT_EQ(mismatch(), "");
    }
}

// Lines of a new window keep its plain blanks (0x0020) after their text, where the screen shows
// the clear's blanks (0x0720): alike, so the lines still count as moved, and a scroll that
// reaches the bottom (the blank line there stays blank) is one sequence on a terminal.
TEST_F(MovedLines, ShortLinesOnANewWindowMoveToo) {
    for (int16_t y = 0; y < 24; y++) {
        char text[16];
        snprintf(text, sizeof text, "short %d", y);
        mvaddstr(y, 0, text);
    }
    refresh();
    emu_log_clear();
    scrollok(stdscr, 1);
    scroll(stdscr);
    mvaddstr(23, 0, "new");
    refresh();
    EXPECT_EQ(calls_of({EMU_SCROLL}), std::vector<std::string>{"io_scroll(0,0,24,79,1,7)"});
    EXPECT_LE(emu_cells_written(), 3u);
    EXPECT_EQ(tqtest::screen_row(23).substr(0, 3), "new");
    EXPECT_EQ(tqtest::screen_row(22).substr(0, 8), "short 23");
    EXPECT_EQ(tqtest::screen_row(24).substr(0, 8), "        ");
}

// A line marked for redrawing (the display may not show it as curscr says) is never moved: it
// is written whole where it now belongs.
TEST_F(MovedLines, ALineMarkedForRedrawingIsWrittenNotMoved) {
    fill(stdscr, 0);
    refresh();
    emu_set_cell(12, 3, 0x1F58); // the display damaged there
    WINDOW *one = newwin(1, 80, 12, 0);
    redrawwin(one);
    delwin(one);
    emu_log_clear();
    scrollok(stdscr, 1);
    scroll(stdscr);
    refresh();
    EXPECT_EQ(mismatch(), "");
    EXPECT_EQ(emu_cell(11, 3), vscreen->line[11][3]); // the damaged line's text, written again
}

// A program that never moves lines (no scrollok, no line inserted or deleted) carries no search:
// lines it writes again one row further on are written, cell by cell.
TEST_F(MovedLines, WithoutScrollingNothingIsSearched) {
    void (*was)() = line_mover;
    line_mover = nullptr;
    fill(stdscr, 0);
    refresh();
    emu_log_clear();
    fill(stdscr, 1); // every line one row up
    refresh();
    EXPECT_EQ(emu_count(EMU_SCROLL), 0u);
    EXPECT_EQ(mismatch(), "");
    scrollok(stdscr, 1); // from now on the update looks for moved lines
    EXPECT_EQ(line_mover, &lines_moved);
    emu_log_clear();
    fill(stdscr, 2);
    refresh();
    EXPECT_EQ(emu_count(EMU_SCROLL), 1u);
    EXPECT_EQ(mismatch(), "");
    line_mover = was;
}

} // namespace
