// Calls the library cannot carry out: no window, no running library, sizes
// the screen cannot have, the standard windows given to delwin, a second
// initscr.  Each is refused (ERR, null) or settled without touching memory
// outside the library's own, and without a port call where there is
// nothing to do.

#include "screen.h"

#include <functional>

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::Screen;
using tqtest::screen_row;

// The low byte of a cell is the character and the high byte its attribute, so 0x0761 is an 'a' in
// 0x07. The zero cell ends the string for the calls that take no count, such as waddchstr.
const CELL cells_a[] = {0x0761, 0};
// Destinations for the calls that read cells or text back. They are real arrays, so the absent
// window or screen is the only reason a call has to refuse. Nothing in these tests looks at what
// they hold.
CELL cells_buf[300];
char text_buf[300];

// An operation and what it must give when it cannot act.
struct Refusal {
    // Added to the failure message, since the table rows share the same two checks and a bare
    // mismatch would not tell which operation gave it.
    const char *name;
    // The result widens to long, so calls that return a status, a flag, a cell or a coordinate all
    // fit one table. Calls that return a pointer are turned into a number first: 0 for null, 1 for
    // a window.
    std::function<long()> call;
    // Not the same value for all: ERR where the call reports a status, 0 for the option setters,
    // the touched queries and the calls that would create a window, and -1 where a cell or a
    // coordinate is asked for.
    long expect;
};

// Every operation that takes a window, given none.
std::vector<Refusal> null_window_calls() {
    // Each lambda captures this pointer by value. They run after the function has returned, so a
    // capture by reference would read a dead local.
    WINDOW *n = nullptr;
    // Rows written with a comma, mvwputcell and the wsyncup group, supply ERR themselves. They
    // show only that the calls come back from a null window and make no port call; their result
    // column says nothing about the library.
    return {
        {"wnoutrefresh", [n] { return wnoutrefresh(n); }, ERR},
        {"wrefresh", [n] { return wrefresh(n); }, ERR},
        {"waddch", [n] { return waddch(n, 'a'); }, ERR},
        {"mvwaddch", [n] { return mvwaddch(n, 0, 0, 'a'); }, ERR},
        {"waddchraw", [n] { return waddchraw(n, 'a'); }, ERR},
        {"mvwaddchraw", [n] { return mvwaddchraw(n, 0, 0, 'a'); }, ERR},
        {"waddstr", [n] { return waddstr(n, "a"); }, ERR},
        {"waddstr, empty", [n] { return waddstr(n, ""); }, ERR},
        {"mvwaddstr", [n] { return mvwaddstr(n, 0, 0, "a"); }, ERR},
        {"wmove", [n] { return wmove(n, 0, 0); }, ERR},
        {"mvwputcell", [n] { return (mvwputcell(n, 0, 0, 'a'), ERR); }, ERR},
        {"wattrset", [n] { return wattrset(n, 0); }, ERR},
        {"wattron", [n] { return wattron(n, A_BOLD); }, ERR},
        {"wattroff", [n] { return wattroff(n, A_BOLD); }, ERR},
        {"wstandout", [n] { return wstandout(n); }, ERR},
        {"wstandend", [n] { return wstandend(n); }, ERR},
        {"werase", [n] { return werase(n); }, ERR},
        {"scroll", [n] { return scroll(n); }, ERR},
        {"wboxrect", [n] { return wboxrect(n, 0, 0, 2, 2, '|', '-'); }, ERR},
        {"box", [n] { return box(n, '|', '-'); }, ERR},
        {"clearok", [n] { return clearok(n, 1); }, 0},
        {"leaveok", [n] { return leaveok(n, 1); }, 0},
        {"scrollok", [n] { return scrollok(n, 1); }, 0},
        {"nodelay", [n] { return nodelay(n, 1); }, 0},
        {"keypad", [n] { return keypad(n, 1); }, 0},
        {"delwin", [n] { return delwin(n); }, ERR},
        {"subwin", [n] { return subwin(n, 1, 1, 0, 0) == nullptr ? 0 : 1; }, 0},
        {"wprintw", [n] { return wprintw(n, "%d", 1); }, ERR},
        {"mvwprintw", [n] { return mvwprintw(n, 0, 0, "%d", 1); }, ERR},
        {"waddnstr", [n] { return waddnstr(n, "a", 1); }, ERR},
        {"mvwaddnstr", [n] { return mvwaddnstr(n, 0, 0, "a", 1); }, ERR},
        {"waddchstr", [n] { return waddchstr(n, cells_a); }, ERR},
        {"mvwaddchnstr", [n] { return mvwaddchnstr(n, 0, 0, cells_a, 1); }, ERR},
        {"wclrtoeol", [n] { return wclrtoeol(n); }, ERR},
        {"wclrtobot", [n] { return wclrtobot(n); }, ERR},
        {"wclear", [n] { return wclear(n); }, ERR},
        {"winsch", [n] { return winsch(n, 'a'); }, ERR},
        {"mvwinsch", [n] { return mvwinsch(n, 0, 0, 'a'); }, ERR},
        {"wdelch", [n] { return wdelch(n); }, ERR},
        {"mvwdelch", [n] { return mvwdelch(n, 0, 0); }, ERR},
        {"winsdelln", [n] { return winsdelln(n, 1); }, ERR},
        {"winsertln", [n] { return winsertln(n); }, ERR},
        {"wdeleteln", [n] { return wdeleteln(n); }, ERR},
        {"wscrl", [n] { return wscrl(n, 1); }, ERR},
        {"wsetscrreg", [n] { return wsetscrreg(n, 0, 0); }, ERR},
        {"winch", [n] { return winch(n); }, -1},
        {"mvwinch", [n] { return mvwinch(n, 0, 0); }, -1},
        {"getmaxy", [n] { return getmaxy(n); }, -1},
        {"touchwin", [n] { return touchwin(n); }, ERR},
        {"touchline", [n] { return touchline(n, 0, 1); }, ERR},
        {"untouchwin", [n] { return untouchwin(n); }, ERR},
        {"is_wintouched", [n] { return is_wintouched(n); }, 0},
        {"is_linetouched", [n] { return is_linetouched(n, 0); }, 0},
        {"redrawwin", [n] { return redrawwin(n); }, ERR},
        {"wredrawln", [n] { return wredrawln(n, 0, 1); }, ERR},
        {"mvwin", [n] { return mvwin(n, 0, 0); }, ERR},
        {"whline", [n] { return whline(n, 0, 1); }, ERR},
        {"wvline", [n] { return wvline(n, 0, 1); }, ERR},
        {"mvwhline", [n] { return mvwhline(n, 0, 0, 0, 1); }, ERR},
        {"mvwvline", [n] { return mvwvline(n, 0, 0, 0, 1); }, ERR},
        {"wborder", [n] { return wborder(n, 0, 0, 0, 0, 0, 0, 0, 0); }, ERR},
        {"derwin", [n] { return derwin(n, 1, 1, 0, 0) == nullptr ? 0 : 1; }, 0},
        {"mvderwin", [n] { return mvderwin(n, 0, 0); }, ERR},
        {"getpary", [n] { return getpary(n); }, -1},
        {"getparx", [n] { return getparx(n); }, -1},
        {"dupwin", [n] { return dupwin(n) == nullptr ? 0 : 1; }, 0},
        {"wresize", [n] { return wresize(n, 1, 1); }, ERR},
        {"subpad", [n] { return subpad(n, 1, 1, 0, 0) == nullptr ? 0 : 1; }, 0},
        {"pnoutrefresh", [n] { return pnoutrefresh(n, 0, 0, 0, 0, 0, 0); }, ERR},
        {"prefresh", [n] { return prefresh(n, 0, 0, 0, 0, 0, 0); }, ERR},
        {"pechochar", [n] { return pechochar(n, 'a'); }, ERR},
        {"wechochar", [n] { return wechochar(n, 'a'); }, ERR},
        {"syncok", [n] { return syncok(n, 1); }, ERR},
        {"copywin", [n] { return copywin(n, n, 0, 0, 0, 0, 0, 0, 0); }, ERR},
        {"overlay", [n] { return overlay(n, n); }, ERR},
        {"overwrite", [n] { return overwrite(n, n); }, ERR},
        {"wchgat", [n] { return wchgat(n, 1, A_BOLD, 0, nullptr); }, ERR},
        {"mvwchgat", [n] { return mvwchgat(n, 0, 0, 1, A_BOLD, 0, nullptr); }, ERR},
        {"winsstr", [n] { return winsstr(n, "a"); }, ERR},
        {"winsnstr", [n] { return winsnstr(n, "a", 1); }, ERR},
        {"mvwinsstr", [n] { return mvwinsstr(n, 0, 0, "a"); }, ERR},
        {"mvwinsnstr", [n] { return mvwinsnstr(n, 0, 0, "a", 1); }, ERR},
        {"winchstr", [n] { return winchstr(n, cells_buf); }, ERR},
        {"winchnstr", [n] { return winchnstr(n, cells_buf, 1); }, ERR},
        {"mvwinchstr", [n] { return mvwinchstr(n, 0, 0, cells_buf); }, ERR},
        {"mvwinchnstr", [n] { return mvwinchnstr(n, 0, 0, cells_buf, 1); }, ERR},
        {"winstr", [n] { return winstr(n, text_buf); }, ERR},
        {"winnstr", [n] { return winnstr(n, text_buf, 1); }, ERR},
        {"mvwinstr", [n] { return mvwinstr(n, 0, 0, text_buf); }, ERR},
        {"mvwinnstr", [n] { return mvwinnstr(n, 0, 0, text_buf, 1); }, ERR},
        {"wsyncup", [n] { return (wsyncup(n), wsyncdown(n), wcursyncup(n), ERR); }, ERR},
    };
}

// Every operation on the standard screen, and the update.
std::vector<Refusal> standard_screen_calls() {
    // These lambdas capture nothing: stdscr and curscr are read when a row runs, not when the list
    // is built, so one list serves both before initscr and after endwin. Run it only while the
    // library is stopped, because it contains endwin, which would succeed on a running library and
    // change the state for the rows after it.
    return {
        {"refresh", [] { return refresh(); }, ERR},
        {"doupdate", [] { return doupdate(); }, ERR},
        {"addch", [] { return addch('a'); }, ERR},
        {"mvaddch", [] { return mvaddch(0, 0, 'a'); }, ERR},
        {"addchraw", [] { return addchraw('a'); }, ERR},
        {"mvaddchraw", [] { return mvaddchraw(0, 0, 'a'); }, ERR},
        {"addstr", [] { return addstr("a"); }, ERR},
        {"mvaddstr", [] { return mvaddstr(0, 0, "a"); }, ERR},
        {"move", [] { return move(0, 0); }, ERR},
        {"attrset", [] { return attrset(0); }, ERR},
        {"attron", [] { return attron(A_BOLD); }, ERR},
        {"attroff", [] { return attroff(A_BOLD); }, ERR},
        {"standout", [] { return standout(); }, ERR},
        {"standend", [] { return standend(); }, ERR},
        {"erase", [] { return erase(); }, ERR},
        {"wrefresh(curscr)", [] { return wrefresh(curscr); }, ERR},
        {"clearok(curscr)", [] { return clearok(curscr, 1); }, 0},
        {"endwin", [] { return endwin(); }, ERR},
        {"printw", [] { return printw("%d", 1); }, ERR},
        {"mvprintw", [] { return mvprintw(0, 0, "%d", 1); }, ERR},
        {"addnstr", [] { return addnstr("a", 1); }, ERR},
        {"mvaddnstr", [] { return mvaddnstr(0, 0, "a", 1); }, ERR},
        {"addchstr", [] { return addchstr(cells_a); }, ERR},
        {"addchnstr", [] { return addchnstr(cells_a, 1); }, ERR},
        {"mvaddchstr", [] { return mvaddchstr(0, 0, cells_a); }, ERR},
        {"mvaddchnstr", [] { return mvaddchnstr(0, 0, cells_a, 1); }, ERR},
        {"clrtoeol", [] { return clrtoeol(); }, ERR},
        {"clrtobot", [] { return clrtobot(); }, ERR},
        {"clear", [] { return clear(); }, ERR},
        {"insch", [] { return insch('a'); }, ERR},
        {"mvinsch", [] { return mvinsch(0, 0, 'a'); }, ERR},
        {"delch", [] { return delch(); }, ERR},
        {"mvdelch", [] { return mvdelch(0, 0); }, ERR},
        {"insdelln", [] { return insdelln(1); }, ERR},
        {"insertln", [] { return insertln(); }, ERR},
        {"deleteln", [] { return deleteln(); }, ERR},
        {"scrl", [] { return scrl(1); }, ERR},
        {"setscrreg", [] { return setscrreg(0, 0); }, ERR},
        {"inch", [] { return inch(); }, -1},
        {"mvinch", [] { return mvinch(0, 0); }, -1},
        {"hline", [] { return hline(0, 1); }, ERR},
        {"vline", [] { return vline(0, 1); }, ERR},
        {"mvhline", [] { return mvhline(0, 0, 0, 1); }, ERR},
        {"mvvline", [] { return mvvline(0, 0, 0, 1); }, ERR},
        {"border", [] { return border(0, 0, 0, 0, 0, 0, 0, 0); }, ERR},
        {"beep", [] { return beep(); }, ERR},
        {"redrawwin(curscr)", [] { return redrawwin(curscr); }, ERR},
        {"echochar", [] { return echochar('a'); }, ERR},
        {"wresize(stdscr)", [] { return wresize(stdscr, 2, 2); }, ERR},
        {"chgat", [] { return chgat(1, A_BOLD, 0, nullptr); }, ERR},
        {"mvchgat", [] { return mvchgat(0, 0, 1, A_BOLD, 0, nullptr); }, ERR},
        {"insstr", [] { return insstr("a"); }, ERR},
        {"insnstr", [] { return insnstr("a", 1); }, ERR},
        {"mvinsstr", [] { return mvinsstr(0, 0, "a"); }, ERR},
        {"mvinsnstr", [] { return mvinsnstr(0, 0, "a", 1); }, ERR},
        {"inchstr", [] { return inchstr(cells_buf); }, ERR},
        {"inchnstr", [] { return inchnstr(cells_buf, 1); }, ERR},
        {"mvinchstr", [] { return mvinchstr(0, 0, cells_buf); }, ERR},
        {"mvinchnstr", [] { return mvinchnstr(0, 0, cells_buf, 1); }, ERR},
        {"instr", [] { return instr(text_buf); }, ERR},
        {"innstr", [] { return innstr(text_buf, 1); }, ERR},
        {"mvinstr", [] { return mvinstr(0, 0, text_buf); }, ERR},
        {"mvinnstr", [] { return mvinnstr(0, 0, text_buf, 1); }, ERR},
    };
}

// Works through the list with EXPECT rather than ASSERT, so one operation that fails does not hide
// the results of those after it.
void expect_refused(const std::vector<Refusal> &list) {
    for (const Refusal &r : list) {
        // Emptied before each row, so a port call found below belongs to this operation and not to
        // an earlier one or to the setup.
        emu_log_clear();
        EXPECT_EQ(r.call(), r.expect) << r.name;
        // Comparing with an empty list, rather than testing a count, makes a failure print the
        // port calls that were made.
        EXPECT_EQ(calls(), std::vector<std::string>{}) << r.name << " reached the port";
    }
}

// Adds nothing to Screen but a name for the group. Tests on this fixture start with the library
// running; those that need it stopped, or started with another size, use plain TEST and call
// emu_reset themselves.
class Misuse : public Screen {};

TEST_F(Misuse, NoWindowIsRefused) {
    // The library is running here, so the null window is the only reason left for a refusal.
    expect_refused(null_window_calls());
    WINDOW *w = newwin(2, 2, 0, 0);
    EXPECT_EQ(waddstr(w, nullptr), ERR); // no string either
    delwin(w);
}

TEST(NotRunning, StandardScreenOperationsBeforeInitscrAreRefused) {
    // Sets up the emulated terminal alone; initscr is deliberately not called in this test.
    emu_reset(25, 80);
    // A stdscr that is already there would let the list below write and refresh for real, so the
    // test stops here instead of reporting a long run of misleading failures.
    ASSERT_EQ(stdscr, nullptr);
    expect_refused(standard_screen_calls());
    // A window made before initscr is fine to write, but there is no
    // screen to refresh it onto.
    WINDOW *w = newwin(2, 5, 0, 0);
    EXPECT_EQ(waddstr(w, "ab"), OK);
    emu_log_clear();
    // The window holds changed text, so this refusal comes from the lack of a screen and not from
    // having nothing to show.
    EXPECT_EQ(wrefresh(w), ERR);
    EXPECT_EQ(wnoutrefresh(w), ERR);
    // Checked once for both calls above, as the log is not cleared between them.
    EXPECT_EQ(emu_log_size(), 0u);
    delwin(w);
}

// The usual "endwin, run a shell, refresh": the library has stopped, so the
// refresh is refused and nothing reaches the terminal; initscr starts again.
TEST_F(Misuse, AfterEndwinTheStandardScreenIsRefusedUntilInitscr) {
    mvaddstr(1, 1, "before");
    // Puts the text on the emulated terminal, so that there is something for the refused calls to
    // damage.
    refresh();
    ASSERT_EQ(endwin(), OK);
    // The list includes endwin, so this also checks that a second endwin in a row is refused.
    expect_refused(standard_screen_calls());
    EXPECT_EQ(screen_row(1).substr(1, 6), "before"); // the screen was left as it was
    ASSERT_EQ(initscr(), OK);
    mvaddstr(1, 1, "again");
    EXPECT_EQ(refresh(), OK);
    // The blank at the end matters: "before" filled columns 1 to 6 and "again" fills only 1 to 5,
    // so column 6 must have lost its old 'e'. The new run does not leave remains of the previous
    // one on the terminal.
    EXPECT_EQ(screen_row(1).substr(1, 6), "again ");
}

TEST_F(Misuse, SecondInitscrKeepsWhatIsThere) {
    // Kept to compare addresses. These windows still exist during the second initscr, so a new set
    // made by it could not have the same pointers.
    WINDOW *s = stdscr, *c = curscr, *v = vscreen;
    mvaddstr(2, 2, "kept");
    LINES = 10; // what a program stores meanwhile is not used
    // Drops what the fixture's start logged, so that the size checked below counts only the second
    // initscr.
    emu_log_clear();
    EXPECT_EQ(initscr(), OK);
    EXPECT_EQ(emu_log_size(), 0u);
    EXPECT_EQ(stdscr, s);
    EXPECT_EQ(curscr, c);
    EXPECT_EQ(vscreen, v);
    // The text was written before the second initscr but not yet shown, so finding it on the
    // terminal proves that pending changes survive the call, not just the pointers.
    refresh();
    EXPECT_EQ(screen_row(2).substr(2, 4), "kept");
    // Still the 25 lines of the first initscr, not the 10 stored in LINES above.
    EXPECT_EQ(vscreen->maxy, 25);
    // LINES outlives the test, so the real size is put back.
    LINES = 25;
}

TEST_F(Misuse, DelwinRefusesTheStandardWindows) {
    // Refused by a check on which window it is: stdscr is a valid window, unlike the null of the
    // table above.
    EXPECT_EQ(delwin(stdscr), ERR);
    EXPECT_EQ(delwin(curscr), ERR);
    // Both are still whole: write, refresh, and let endwin release them once
    // (the sanitizer would report a second release).
    mvaddstr(0, 0, "alive");
    EXPECT_EQ(refresh(), OK);
    EXPECT_EQ(screen_row(0).substr(0, 5), "alive");
    // OK here also shows that the library still counted as running after the two refusals.
    EXPECT_EQ(endwin(), OK);
}

// Lines or columns a screen cannot have: more than a position reaches the
// port (8 bits) is cut to 255; a negative number is the program's error.
TEST(ScreenSize, MoreThan255IsCutTo255) {
    // The emulated terminal is made as large as the cut size, so that the last row and the last
    // columns can be looked at.
    emu_reset(255, 255);
    // A size stored before initscr is a request, which initscr replaces with the size it really
    // uses; the checks below read the result from the same variables.
    LINES = 300;
    COLS = 1000;
    initscr();
    EXPECT_EQ(LINES, 255);
    EXPECT_EQ(COLS, 255);
    EXPECT_EQ(stdscr->maxy, 255);
    EXPECT_EQ(vscreen->maxx, 255);
    // Row 254 is the last one after the cut, and the text takes columns 250 to 252 of the 0 to 254
    // there are.
    mvaddstr(254, 250, "end");
    refresh();
    // Before the cut, line 256 would have been written on row 0.
    EXPECT_EQ(screen_row(254).substr(250, 3), "end");
    EXPECT_EQ(screen_row(0).substr(0, 3), "   ");
    endwin();
    // Zeros leave the size to the next initscr, so the 255 by 255 of this test is not carried over
    // to a later one.
    LINES = COLS = 0;
}

TEST(ScreenSizeDeathTest, NegativeLinesOrColumnsEndTheProgramWithAMessage) {
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, so it does not depend on the state or threads of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int16_t lines : {-1, 0, 25}) {
        for (int16_t cols : {-80, -1, 0, 80}) {
            // Of the 12 pairs, the 4 without a negative number are valid and skipped, which leaves
            // 8. They include a negative number beside a 0 and beside an ordinary size, so neither
            // value may hide the other's error.
            if (lines >= 0 && cols >= 0) continue;
            // The block runs in the child, so the parent's LINES and COLS stay as they were. The
            // text is matched against what the child writes to standard error, and an initscr that
            // returned would fail the test.
            EXPECT_EXIT(
                {
                    emu_reset(25, 80);
                    LINES = lines;
                    COLS = cols;
                    initscr();
                },
                testing::ExitedWithCode(1), "initscr: LINES and COLS cannot be negative")
                << lines << " x " << cols;
        }
    }
}

// A program that stores larger numbers in LINES and COLS after initscr does
// not make the update reach outside the screen images (the sanitizer
// checks every access): the screen stays the size initscr made it.
TEST_F(Misuse, LinesAndColsChangedAfterInitscrChangeNothing) {
    LINES = 200;
    COLS = 200;
    WINDOW *big = newwin(0, 0, 0, 0); // as large as the program now says
    // The lines below read through the pointer, so the test cannot go on without the window.
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->maxy, 200);
    // Columns 78 to 80 of the window: "xy" falls on the last two columns of the screen, while 'z'
    // is inside the window but one column beyond the screen.
    mvwaddstr(big, 24, 78, "xyz");
    // Wholly outside the 25 by 80 screen, though inside the window; the refresh has to pass over
    // it and still succeed.
    mvwaddstr(big, 150, 150, "far");
    EXPECT_EQ(wrefresh(big), OK);
    // Taken from column 78 to the end of the row, so it shows both that 'z' was dropped and that
    // the row ends at column 79.
    EXPECT_EQ(screen_row(24).substr(78), "xy");
    // Asks for a full redraw at the next update, the case in which a loop bounded by LINES and
    // COLS would run furthest past the images.
    clearok(curscr, 1);
    emu_log_clear();
    EXPECT_EQ(doupdate(), OK); // a full redraw covers the images only
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // corner 24,79 is that of a 25 by 80 screen; with the stored numbers it would be 199,199. The
    // arguments after it are left open.
    EXPECT_EQ(calls()[0].rfind("io_scroll(0,0,24,79,", 0), 0u);
    EXPECT_EQ(screen_row(24).substr(78), "xy");
    delwin(big);
    // From here refresh and endwin run with a negative and a zero size, so a bound or a row worked
    // out from these variables would show.
    LINES = -5; // even a size initscr would refuse
    COLS = 0;
    EXPECT_EQ(refresh(), OK);
    EXPECT_EQ(endwin(), OK);
    // The release comes last, after any cursor movement, so the terminal is not touched once it
    // has been given back.
    EXPECT_EQ(calls().back(), "io_release()");
    // Row 24 is 25 - 1, from the size initscr made; worked out from LINES it would be -5 - 1 = -6.
    EXPECT_EQ(emu_cursor_row(), 24); // endwin's last line is the screen's
    // Both variables outlive the test, so they get back the size the fixture's screen has.
    LINES = 25;
    COLS = 80;
}

} // namespace
