// The X/Open profile's results: every function gives OK (0) when it does
// its work and ERR (-1) when it cannot, on the emulated screen; the screen
// calls, suspending at endwin, and one screen through newterm.

#include "xopen_screen.h"

#include <functional>
#include <vector>

namespace {

using xotest::Profile;
using xotest::screen_row;

// One row of the table below: up to two calls on the same function, each already reduced to a
// plain int so that OK or ERR can be compared directly. A call left as nullptr becomes an empty
// std::function, and the loop passes over it.
struct ResultCase {
    const char *name;
    std::function<int()> fails;    // a call that cannot work: ERR (none: it cannot fail)
    std::function<int()> succeeds; // a call that works: OK (none: it cannot work)
};

// Fixture for the tests that need a running screen. It adds one small window and started colours
// to what Profile sets up. Tests that delete the screen themselves also set the inherited pointer
// to null.
class Results : public Profile {
  protected:
    // Four rows by ten columns, so its valid positions run from 0,0 to 3,9. The failing calls
    // often step just one past these, at row 4 or column 10.
    WINDOW *w = nullptr;
    // The base goes first because newwin needs the library running, and start_color must come
    // before the tests define colour pairs. If the assertion fails, the test body is skipped but
    // TearDown still runs.
    void SetUp() override {
        Profile::SetUp();
        w = newwin(4, 10, 1, 1);
        ASSERT_NE(w, nullptr);
        start_color();
    }
    // Undoes SetUp in reverse: the window goes before the base class cleans up.
    void TearDown() override {
        delwin(w);
        Profile::TearDown();
    }
};

// Runs a table of calls in order on one window and one screen. State carries over from row to row:
// scroll, for example, fails while scrolling is off, then its success call turns scrollok on,
// which the wscrl row after it uses. Moving or inserting a row can therefore change the result of
// others.
TEST_F(Results, EveryFunctionGivesOkOrErr) {
    // Static, like the buffers below, so that lambdas with an empty capture list can use it. The
    // closing 0 ends the string for waddchstr and addchstr, which take no length.
    static chtype cells[] = {'a', 'b', 0};
    static chtype back[16];
    // mvwinstr gets no length for this buffer. A row of w has ten columns, so ten single-byte
    // characters and the terminator fit in the sixteen bytes.
    static char text[16];
    // Serves the mouse calls, and also gives wattr_on a non-null options argument, which must be
    // refused because X/Open reserves that parameter.
    static MEVENT event;
    // A null window with the right pointer type, the usual way to make a window call fail.
    WINDOW *none = nullptr;
    // Limits are tested from both sides: on w, mvwaddch at column 10 fails and at 9 works; pair
    // 256 is refused and 255 accepted. Writing at 24,79 gives ERR because the cursor cannot move
    // on from the last cell while stdscr does not scroll. Calls that return something else are
    // mapped to OK or ERR: winnstr must give the count 3, curs_set the earlier visibility 1, and
    // the calls that create a window a non-null pointer.
    const std::vector<ResultCase> cases = {
        {"wmove", [&] { return wmove(w, 4, 0); }, [&] { return wmove(w, 2, 9); }},
        {"move", [] { return move(-1, 0); }, [] { return move(24, 79); }},
        {"waddch", [&] { return waddch(none, 'a'); }, [&] { return waddch(w, 'a' | A_BOLD); }},
        {"mvwaddch", [&] { return mvwaddch(w, 0, 10, 'a'); },
         [&] { return mvwaddch(w, 0, 9, 'a'); }},
        {"addch at the end", [] { return mvaddch(24, 79, 'z'); },
         [] { return mvaddch(24, 78, 'z'); }},
        {"mvaddch", [] { return mvaddch(25, 0, 'a'); }, [] { return mvaddch(0, 0, 'a'); }},
        {"waddstr", [&] { return waddstr(w, nullptr); }, [&] { return waddstr(w, "ok"); }},
        {"waddnstr", [&] { return waddnstr(none, "x", 1); }, [&] { return waddnstr(w, "xyz", 2); }},
        {"mvwaddstr", [&] { return mvwaddstr(w, 9, 0, "x"); },
         [&] { return mvwaddstr(w, 1, 0, "x"); }},
        {"addstr", [] { return mvaddstr(-2, 0, "x"); }, [] { return addstr("x"); }},
        {"mvaddnstr", [] { return mvaddnstr(30, 0, "x", 1); },
         [] { return mvaddnstr(3, 0, "x", -1); }},
        {"waddchstr", [&] { return waddchstr(w, nullptr); }, [&] { return waddchstr(w, cells); }},
        {"mvwaddchnstr", [&] { return mvwaddchnstr(w, 0, -1, cells, 1); },
         [&] { return mvwaddchnstr(w, 0, 0, cells, 1); }},
        {"addchstr", [] { return mvaddchstr(0, 80, cells); }, [] { return addchstr(cells); }},
        {"printw", [] { return mvprintw(40, 0, "%d", 1); }, [] { return printw("%d", 1); }},
        {"wprintw", [&] { return wprintw(none, "x"); },
         [&] { return mvwprintw(w, 1, 1, "%s", "y"); }},
        {"wattrset", [&] { return wattrset(none, 0); }, [&] { return wattrset(w, A_BOLD); }},
        {"wattron", [&] { return wattron(none, 0); }, [&] { return wattron(w, A_BLINK); }},
        {"wattroff", [&] { return wattroff(none, 0); }, [&] { return wattroff(w, A_BLINK); }},
        {"attrset", [] { return attr_set(A_BOLD, 256, nullptr); }, [] { return attrset(0); }},
        {"wattr_on", [&] { return wattr_on(w, A_BOLD, &event); },
         [&] { return wattr_on(w, A_BOLD, nullptr); }},
        {"wattr_off", [&] { return wattr_off(none, A_BOLD, nullptr); },
         [&] { return wattr_off(w, A_BOLD, nullptr); }},
        {"wattr_set", [&] { return wattr_set(w, 0, -1, nullptr); },
         [&] { return wattr_set(w, A_DIM, 3, nullptr); }},
        {"wattr_get", [&] { return wattr_get(none, nullptr, nullptr, nullptr); },
         [&] { return wattr_get(w, nullptr, nullptr, nullptr); }},
        {"wcolor_set", [&] { return wcolor_set(w, 300, nullptr); },
         [&] { return wcolor_set(w, 2, nullptr); }},
        {"wstandout", [&] { return wstandout(none); }, [&] { return wstandout(w); }},
        {"wstandend", [&] { return wstandend(none); }, [&] { return wstandend(w); }},
        {"init_pair", [] { return init_pair(0, 1, 2); }, [] { return init_pair(1, 1, 2); }},
        {"init_pair colour", [] { return init_pair(2, 16, 0); },
         [] { return init_pair(2, 15, 7); }},
        {"init_pair default", [] { return init_pair(3, -1, 0); },
         [] { return init_pair(3, 0, 0); }},
        {"init_color", [] { return init_color(1, 0, 0, 0); }, nullptr}, // no colour changes
        {"pair_content", [] { return pair_content(256, nullptr, nullptr); },
         [] { return pair_content(255, nullptr, nullptr); }},
        {"color_content", [] { return color_content(16, nullptr, nullptr, nullptr); },
         [] { return color_content(15, nullptr, nullptr, nullptr); }},
        {"assume_default_colors", [] { return assume_default_colors(16, 0); },
         [] { return assume_default_colors(COLOR_WHITE, COLOR_BLACK); }},
        {"wbkgd", [&] { return wbkgd(none, ' '); }, [&] { return wbkgd(w, ' ' | A_BOLD); }},
        {"werase", [&] { return werase(none); }, [&] { return werase(w); }},
        {"wclear", [&] { return wclear(none); }, [&] { return wclear(w); }},
        {"wclrtoeol", [&] { return wclrtoeol(none); }, [&] { return wclrtoeol(w); }},
        {"wclrtobot", [&] { return wclrtobot(none); }, [&] { return wclrtobot(w); }},
        {"erase", nullptr, [] { return erase(); }},
        {"winsch", [&] { return winsch(none, 'a'); }, [&] { return winsch(w, 'a'); }},
        {"mvwinsch", [&] { return mvwinsch(w, 5, 0, 'a'); },
         [&] { return mvwinsch(w, 0, 0, 'a'); }},
        {"wdelch", [&] { return wdelch(none); }, [&] { return wdelch(w); }},
        {"mvdelch", [] { return mvdelch(0, 99); }, [] { return mvdelch(0, 0); }},
        {"winsdelln", [&] { return winsdelln(none, 1); }, [&] { return winsdelln(w, 2); }},
        {"winsertln", [&] { return winsertln(none); }, [&] { return winsertln(w); }},
        {"wdeleteln", [&] { return wdeleteln(none); }, [&] { return wdeleteln(w); }},
        {"scroll", [&] { return scroll(w); },
         [&] { return scrollok(w, TRUE) == OK ? scroll(w) : ERR; }},
        {"wscrl", [&] { return wscrl(none, 1); }, [&] { return wscrl(w, -1); }},
        {"wsetscrreg", [&] { return wsetscrreg(w, 2, 1); }, [&] { return wsetscrreg(w, 1, 2); }},
        {"setscrreg", [] { return setscrreg(0, 25); }, [] { return setscrreg(0, 24); }},
        {"wborder", [&] { return wborder(none, 0, 0, 0, 0, 0, 0, 0, 0); },
         [&] { return wborder(w, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"box", [&] { return box(none, 0, 0); }, [&] { return box(w, 0, 0); }},
        {"whline", [&] { return mvwhline(w, 4, 0, 0, 3); },
         [&] { return mvwhline(w, 1, 1, 0, 3); }},
        {"wvline", [&] { return mvwvline(w, 0, 10, 0, 3); },
         [&] { return mvwvline(w, 0, 1, 0, 3); }},
        {"hline", [] { return mvhline(25, 0, 0, 1); }, [] { return hline('-', 4); }},
        {"vline", [] { return mvvline(0, 80, 0, 1); }, [] { return vline('|', 4); }},
        {"winchnstr", [&] { return winchnstr(w, nullptr, 3); },
         [&] { return winchnstr(w, back, 3); }},
        {"winstr", [&] { return mvwinstr(w, 4, 0, text); },
         [&] { return mvwinstr(w, 0, 0, text); }},
        {"wchgat", [&] { return wchgat(none, 1, A_BOLD, 0, nullptr); },
         [&] { return mvwchgat(w, 1, 1, 2, A_DIM, 1, nullptr); }},
        {"winsstr", [&] { return winsstr(w, nullptr); }, [&] { return mvwinsstr(w, 1, 1, "ab"); }},
        {"insnstr", [] { return mvinsnstr(25, 0, "a", 1); }, [] { return insnstr("abc", 2); }},
        {"copywin", [&] { return copywin(w, stdscr, 0, 0, 0, 0, 30, 0, TRUE); },
         [&] { return copywin(w, stdscr, 0, 0, 10, 10, 13, 19, FALSE); }},
        {"overlay", [&] { return overlay(w, nullptr); }, [&] { return overlay(w, stdscr); }},
        {"overwrite", [&] { return overwrite(nullptr, w); }, [&] { return overwrite(stdscr, w); }},
        {"winnstr", [&] { return mvwinnstr(w, 8, 0, text, 3); },
         [&] { return mvwinnstr(w, 0, 0, text, 3) == 3 ? OK : ERR; }},
        {"wnoutrefresh", [&] { return wnoutrefresh(none); }, [&] { return wnoutrefresh(w); }},
        {"wrefresh", [&] { return wrefresh(none); }, [&] { return wrefresh(w); }},
        {"doupdate", nullptr, [] { return doupdate(); }},
        {"touchwin", [&] { return touchwin(none); }, [&] { return touchwin(w); }},
        {"touchline", [&] { return touchline(w, 4, 1); }, [&] { return touchline(w, 0, 2); }},
        {"wtouchln", [&] { return wtouchln(w, 4, 1, 1); }, [&] { return wtouchln(w, 0, 4, 0); }},
        {"untouchwin", [&] { return untouchwin(none); }, [&] { return untouchwin(w); }},
        {"redrawwin", [&] { return redrawwin(none); }, [&] { return redrawwin(w); }},
        {"wredrawln", [&] { return wredrawln(w, 4, 1); }, [&] { return wredrawln(w, 1, 2); }},
        {"mvwin", [&] { return mvwin(w, 22, 0); }, [&] { return mvwin(w, 2, 3); }},
        {"delwin", [] { return delwin(stdscr); }, [] { return delwin(newwin(1, 1, 0, 0)); }},
        {"derwin", [&] { return derwin(w, 5, 1, 0, 0) ? OK : ERR; },
         [&] { return delwin(derwin(w, 2, 2, 1, 1)); }},
        {"mvderwin", [&] { return mvderwin(w, 0, 0); },
         [&] {
             // mvderwin works only on a derived window, which is why the failing call passes w
             // itself and this one makes a child first.
             WINDOW *d = derwin(w, 2, 2, 0, 0);
             // The furthest place that still fits: 2 + 2 rows reach 4 and 8 + 2 columns reach 10,
             // exactly the size of w.
             int r = mvderwin(d, 2, 8);
             // The result is kept in r first, so the row reports mvderwin and not this clean-up.
             delwin(d);
             return r;
         }},
        {"dupwin", [] { return dupwin(nullptr) ? OK : ERR; }, [&] { return delwin(dupwin(w)); }},
        {"wresize", [&] { return wresize(w, 0, 5); }, [&] { return wresize(w, 4, 10); }},
        {"syncok", [] { return syncok(nullptr, TRUE); }, [&] { return syncok(w, FALSE); }},
        {"newpad", [] { return newpad(0, 5) ? OK : ERR; }, [] { return delwin(newpad(300, 300)); }},
        {"subpad", [&] { return subpad(w, 1, 1, 0, 0) ? OK : ERR; },
         [] {
             // The pad must outlive its subpad, so the subpad is deleted first and the pad only
             // when that worked. The row gives OK only if both deletions do.
             WINDOW *p = newpad(5, 5);
             int r = delwin(subpad(p, 2, 2, 1, 1));
             return r == OK ? delwin(p) : ERR;
         }},
        {"prefresh", [&] { return prefresh(w, 0, 0, 0, 0, 1, 1); },
         [] {
             // A real pad is needed here; the failing call shows that an ordinary window is
             // refused.
             WINDOW *p = newpad(5, 5);
             // The screen area 0,0 to 4,4 includes both corners, so it is 5 by 5 and shows the
             // whole pad.
             int r = prefresh(p, 0, 0, 0, 0, 4, 4);
             delwin(p);
             return r;
         }},
        {"pnoutrefresh", [] { return pnoutrefresh(nullptr, 0, 0, 0, 0, 1, 1); },
         [] {
             WINDOW *p = newpad(5, 5);
             // Starts inside the pad: the 2 by 2 screen area from 3,3 to 4,4 takes pad cells 1,1
             // to 2,2.
             int r = pnoutrefresh(p, 1, 1, 3, 3, 4, 4);
             delwin(p);
             return r;
         }},
        {"pechochar", [&] { return pechochar(w, 'a'); },
         [] {
             WINDOW *p = newpad(5, 5);
             // The pad is new and no prefresh has placed it on the screen yet; pechochar must give
             // OK even so.
             int r = pechochar(p, 'a');
             delwin(p);
             return r;
         }},
        {"wechochar", [&] { return wechochar(none, 'a'); }, [&] { return wechochar(w, 'a'); }},
        {"echochar", [] { return mvaddch(24, 79, ' ') == ERR ? echochar('a') : OK; },
         [] { return mvaddch(0, 0, ' ') == OK ? echochar('a') : ERR; }},
        {"clearok", [&] { return clearok(none, TRUE); }, [&] { return clearok(w, FALSE); }},
        {"idlok", [&] { return idlok(none, TRUE); }, [&] { return idlok(w, TRUE); }},
        {"leaveok", [&] { return leaveok(none, TRUE); }, [&] { return leaveok(w, FALSE); }},
        {"scrollok", [&] { return scrollok(none, TRUE); }, [&] { return scrollok(w, FALSE); }},
        {"keypad", [&] { return keypad(none, TRUE); }, [&] { return keypad(w, TRUE); }},
        {"nodelay", [&] { return nodelay(none, TRUE); }, [&] { return nodelay(w, FALSE); }},
        {"notimeout", [&] { return notimeout(none, TRUE); }, [&] { return notimeout(w, FALSE); }},
        {"halfdelay", [] { return halfdelay(-1); }, [] { return halfdelay(10); }},
        {"cbreak", nullptr, [] { return nocbreak() == OK ? cbreak() : ERR; }},
        {"echo", nullptr, [] { return noecho() == OK ? echo() : ERR; }},
        {"raw", nullptr, [] { return raw() == OK ? noraw() : ERR; }},
        {"nl", nullptr, [] { return nonl() == OK ? nl() : ERR; }},
        {"intrflush", nullptr, [] { return intrflush(stdscr, FALSE); }},
        {"meta", nullptr, [] { return meta(stdscr, TRUE); }},
        {"typeahead", nullptr, [] { return typeahead(-1); }},
        {"set_escdelay", [] { return set_escdelay(-1); }, [] { return set_escdelay(10); }},
        {"ungetch", [] { return ungetch(70000); }, [] { return ungetch(KEY_F(1)); }},
        {"flushinp", nullptr, [] { return flushinp(); }},
        {"wgetch", [&] { return wgetch(none); },
         [&] { return nodelay(w, TRUE) == OK && wgetch(w) == ERR ? OK : ERR; }},
        {"mvwgetch", [&] { return mvwgetch(w, 9, 9); },
         [&] { return ungetch('k') == OK && mvwgetch(w, 1, 1) == 'k' ? OK : ERR; }},
        {"wgetnstr", [&] { return wgetnstr(w, nullptr, 3); },
         [&] { return ungetch('\n') == OK ? wgetnstr(w, text, 3) : ERR; }},
        {"curs_set", [] { return curs_set(3); }, [] { return curs_set(1) == 1 ? OK : ERR; }},
        {"mvcur", [] { return mvcur(0, 0, 25, 0); }, [] { return mvcur(0, 0, 3, 3); }},
        {"beep", nullptr, [] { return beep(); }},
        {"flash", nullptr, [] { return flash(); }},
        {"napms", [] { return napms(-1); }, [] { return napms(10); }},
        {"delay_output", [] { return delay_output(-1); }, [] { return delay_output(1); }},
        {"def_prog_mode", nullptr, [] { return def_prog_mode(); }},
        {"def_shell_mode", nullptr, [] { return def_shell_mode(); }},
        {"reset_prog_mode", nullptr, [] { return reset_prog_mode(); }},
        {"reset_shell_mode", nullptr, [] { return reset_shell_mode(); }},
        {"savetty", nullptr, [] { return savetty(); }},
        {"resetty", nullptr, [] { return resetty(); }},
        {"resizeterm", [] { return resizeterm(0, 80); }, [] { return resizeterm(25, 80); }},
        {"getmouse", [] { return getmouse(&event); }, [] { return ungetmouse(&event); }},
    };
    // Within a row the failing call runs first, and some rows need that: getmouse must find no
    // event, and only then does ungetmouse push one. Neighbouring rows depend on each other too:
    // flushinp drops the KEY_F(1) left by the ungetch row, so that the wgetch row finds no key and
    // gets its expected ERR.
    for (const ResultCase &c : cases) {
        // Calling an empty std::function throws, so each side is tested before use.
        if (c.fails) {
            // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name
            // tells which row it was.
            EXPECT_EQ(c.fails(), ERR) << c.name << " on failure";
        }
        if (c.succeeds) {
            EXPECT_EQ(c.succeeds(), OK) << c.name << " on success";
        }
    }
}

// What needs a running library gives ERR before initscr.
TEST(ResultsBeforeInitscr, NeedTheLibrary) {
    // Gives the emulated display a size of 25 by 80 without starting the library. This test uses
    // TEST and not the fixture, since the fixture would bring a screen with it.
    emu_reset(25, 80);
    // Stops here if an earlier test left a screen behind, because the checks below would then mean
    // nothing.
    ASSERT_EQ(stdscr, nullptr);
    // Plain function pointers are enough, as these functions take no arguments. Those with
    // parameters are checked one by one after the loop.
    const struct {
        const char *name;
        int (*call)();
    } cases[] = {
        {"cbreak", cbreak},
        {"nocbreak", nocbreak},
        {"echo", echo},
        {"noecho", noecho},
        {"raw", raw},
        {"noraw", noraw},
        {"nl", nl},
        {"nonl", nonl},
        {"doupdate", doupdate},
        {"refresh", refresh},
        {"beep", beep},
        {"flash", flash},
        {"start_color", start_color},
        {"def_prog_mode", def_prog_mode},
        {"def_shell_mode", def_shell_mode},
        {"reset_prog_mode", reset_prog_mode},
        {"reset_shell_mode", reset_shell_mode},
        {"savetty", savetty},
        {"resetty", resetty},
        {"endwin", endwin},
        {"getch", getch},
        {"use_default_colors", use_default_colors},
        {"erase", erase},
        {"clear", clear},
        {"standout", standout},
    };
    // getch is among them, so it must return ERR at once here instead of waiting for a key.
    for (const auto &c : cases) EXPECT_EQ(c.call(), ERR) << c.name;
    EXPECT_EQ(curs_set(0), ERR);
    EXPECT_EQ(intrflush(nullptr, TRUE), ERR);
    EXPECT_EQ(halfdelay(5), ERR);
    EXPECT_EQ(mvcur(0, 0, 1, 1), ERR);
    // The endwin in the table failed, and a failed endwin must not count as a suspended screen.
    EXPECT_FALSE(isendwin());
    // The push-back stack needs no screen: keys pushed before initscr come first later.
    EXPECT_EQ(ungetch('k'), OK);
    // Also removes the pushed key, so that it does not wait for a later read.
    EXPECT_EQ(flushinp(), OK);
}

// Checks constants and the functions whose result is a value rather than OK or ERR, including how
// they report failure.
TEST_F(Results, ValuesOfTheProfile) {
    EXPECT_EQ(OK, 0);
    EXPECT_EQ(ERR, -1);
    EXPECT_TRUE(TRUE);
    EXPECT_FALSE(FALSE);
    EXPECT_TRUE(has_colors());
    // Agrees with the init_color row of the table, which has only a failing call.
    EXPECT_FALSE(can_change_color());
    // winch returns a chtype, so its failure value is ERR converted to that type, and the
    // comparison needs the same conversion.
    EXPECT_EQ(winch(nullptr), static_cast<chtype>(ERR));
    EXPECT_EQ(mvwinch(w, 9, 9), static_cast<chtype>(ERR));
    EXPECT_EQ(getmaxy(nullptr), ERR);
    EXPECT_EQ(getcury(w), 0);
    int y, x;
    // A macro that assigns to y and x directly, hence no address operators. It gives the size, 4
    // and 10, not the last valid position 3,9.
    getmaxyx(w, y, x);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(x, 10);
    getbegyx(w, y, x);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(x, 1);
    short r, g, b;
    // Colour parts run from 0 to 1000, so 667 and 333 are two thirds and one third. Full yellow
    // would have equal red and green.
    ASSERT_EQ(color_content(COLOR_YELLOW, &r, &g, &b), OK); // brown, as the VGA shows it
    EXPECT_EQ(r, 667);
    EXPECT_EQ(g, 333);
    EXPECT_EQ(b, 0);
    // Adding 8 selects the bright version of a colour, in the upper half of the sixteen.
    ASSERT_EQ(color_content(8 + COLOR_BLUE, &r, &g, &b), OK);
    EXPECT_EQ(r, 333);
    EXPECT_EQ(b, 1000);
    // curs_set returns the visibility it replaces, so the three calls form a chain: 1 at the
    // start, then the 0 set here, then the 2 set next.
    EXPECT_EQ(curs_set(0), 1);
    EXPECT_FALSE(emu_cursor_visible());
    EXPECT_EQ(curs_set(2), 0);
    EXPECT_TRUE(emu_cursor_visible());
    EXPECT_EQ(emu_cursor_shape(), 0x0007); // a block from the top line
    EXPECT_EQ(curs_set(1), 2);
    // The high byte is the first scan line and the low byte the last: 6 to 7 is the normal
    // underline, where the block above ran from 0 to 7.
    EXPECT_EQ(emu_cursor_shape(), 0x0607);
    EXPECT_NE(longname(), nullptr);
    EXPECT_NE(termname(), nullptr);
    EXPECT_GT(baudrate(), 0);
    EXPECT_TRUE(termattrs() & A_BOLD);
}

TEST_F(Results, UseDefaultColoursAllowsMinusOne) {
    // Without use_default_colors, -1 is not a colour number and the pair is refused. The same call
    // must work once the defaults are allowed.
    EXPECT_EQ(init_pair(1, -1, COLOR_BLUE), ERR);
    ASSERT_EQ(use_default_colors(), OK);
    ASSERT_EQ(init_pair(1, -1, COLOR_BLUE), OK);
    short f, b;
    // Pair 0 stands for the defaults, so it now reports -1 for both colours.
    pair_content(0, &f, &b);
    EXPECT_EQ(f, -1);
    EXPECT_EQ(b, -1);
    mvaddch(0, 0, 'd' | COLOR_PAIR(1));
    // The window cell holds the character in the low byte and the display attribute above it: 1 is
    // the blue background, 7 the light grey foreground. The display numbers its colours
    // differently from curses, where COLOR_BLUE is 4.
    EXPECT_EQ(stdscr->line[0][0], 'd' | 0x1700); // the default foreground is light grey
    // Reading back gives the pair number again and not the colours it was resolved to.
    EXPECT_EQ(mvinch(0, 0), 'd' | COLOR_PAIR(1));
}

// Follows the options the library passes to the port, both through their current values and
// through the emulator's log of calls.
TEST_F(Results, ThePortIsAskedForItsOptions) {
    // The alternate screen from initscr on; the display's own colours with -1.
    EXPECT_EQ(emu_option(IO_OPTION_ALTERNATE), 1);
    EXPECT_EQ(emu_option(IO_OPTION_DEFAULT_COLOURS), 0);
    // Two explicit colours leave the option off; a single -1, as in the next call, is enough to
    // turn it on.
    assume_default_colors(COLOR_WHITE, COLOR_BLUE);
    EXPECT_EQ(emu_option(IO_OPTION_DEFAULT_COLOURS), 0);
    assume_default_colors(COLOR_RED, -1);
    EXPECT_EQ(emu_option(IO_OPTION_DEFAULT_COLOURS), 1);
    // ESCDELAY: the port's at first, then what the program sets, at once or at the next read.
    EXPECT_EQ(ESCDELAY, emu_option(IO_OPTION_ESCDELAY));
    ASSERT_EQ(set_escdelay(40), OK);
    EXPECT_EQ(emu_option(IO_OPTION_ESCDELAY), 40);
    // A plain assignment to the variable makes no library call, so the port can learn of it only
    // at the next read. Pushing a key first lets that getch return without waiting.
    ESCDELAY = 60;
    ungetch('a');
    getch();
    EXPECT_EQ(emu_option(IO_OPTION_ESCDELAY), 60);
    // notimeout: no wait for the length of a read through that window.
    notimeout(stdscr, TRUE);
    // Empties the log so that the loop below sees only the option changes made from here on.
    emu_log_clear();
    // The low byte, 0x1B, is the 27 that getch must return for Escape.
    emu_push_key(0x011B);
    cbreak();
    EXPECT_EQ(getch(), 27);
    std::vector<int> told;
    // Picks the escape delay settings out of the log in the order they were made; arg[0] is the
    // option and arg[1] its value.
    for (size_t i = 0; i < emu_log_size(); i++)
        if (emu_log_at(i)->op == EMU_OPTION && emu_log_at(i)->arg[0] == IO_OPTION_ESCDELAY)
            told.push_back(emu_log_at(i)->arg[1]);
    // The delay is set to 0 for the read through the notimeout window, then put back to the
    // program's 60, so other windows keep their wait.
    EXPECT_EQ(told, (std::vector<int>{0, 60}));
    EXPECT_EQ(emu_option(IO_OPTION_ESCDELAY), 60);
    delscreen(screen);
    // Leaves the fixture no pointer to the screen just deleted. The check after it shows that
    // delscreen also turned the default colours option off again, from the 1 set above.
    screen = nullptr;
    EXPECT_EQ(emu_option(IO_OPTION_DEFAULT_COLOURS), 0);
}

TEST_F(Results, AssumedDefaultColoursColourTheScreen) {
    ASSERT_EQ(assume_default_colors(COLOR_YELLOW, COLOR_BLUE), OK);
    // The new colours reach the emulated display only with a refresh.
    refresh();
    // 0x20 is the blank and 0x16 its attribute: background 1 is blue, foreground 6 is the
    // display's number for COLOR_YELLOW.
    EXPECT_EQ(emu_cell(10, 10), 0x1620); // blanks in the new default
    mvaddstr(0, 0, "t");
    EXPECT_EQ(stdscr->line[0][0], 't' | 0x1600);
    // The assumed colours belong to pair 0, so the character reads back bare, although its cell
    // holds them.
    EXPECT_EQ(mvinch(0, 0), static_cast<chtype>('t'));
}

TEST_F(Results, EndwinSuspendsAndARefreshResumes) {
    mvaddstr(1, 1, "kept");
    refresh();
    // Hidden on purpose before endwin, so that the test can see the cursor shown for the shell and
    // hidden again on resuming.
    curs_set(0);
    ASSERT_EQ(endwin(), OK);
    EXPECT_TRUE(isendwin());
    EXPECT_TRUE(emu_cursor_visible()); // the cursor came back for the shell
    // Already suspended, so a second endwin has nothing to end.
    EXPECT_EQ(endwin(), ERR);
    // Written straight to the display, over the first letter of "kept", without the library
    // knowing. The window has not changed since its last refresh, so sending changes alone would
    // leave the X in place.
    emu_set_cell(1, 1, 'X' | 0x0700); // the shell wrote on the screen
    ASSERT_NE(stdscr, nullptr);       // the windows stay
    EXPECT_EQ(refresh(), OK);
    EXPECT_FALSE(isendwin());
    // The text starts at column 1 and is four characters long, so this is the stretch that held
    // the X.
    EXPECT_EQ(screen_row(1).substr(1, 4), "kept"); // painted anew
    EXPECT_FALSE(emu_cursor_visible());
}

TEST_F(Results, OneScreenForNewterm) {
    EXPECT_EQ(newterm(nullptr, stdout, stdin), nullptr); // a second one
    // set_term returns the screen that was current before, which here is the same one.
    EXPECT_EQ(set_term(screen), screen);
    // A null screen is refused, and the current one stays in use, as the initscr after it shows by
    // returning the existing stdscr.
    EXPECT_EQ(set_term(nullptr), nullptr);
    EXPECT_EQ(initscr(), stdscr);
    delscreen(screen);
    // The fixture must not keep the deleted screen; the one made below is local and deleted by the
    // test itself.
    screen = nullptr;
    EXPECT_EQ(stdscr, nullptr);
    // A new one after it.
    SCREEN *again = newterm("xterm", stdout, stdin);
    ASSERT_NE(again, nullptr);
    // Colours have not been started on the new screen, and the count from the fixture's
    // start_color must not carry over.
    EXPECT_EQ(COLORS, 0);
    delscreen(again);
}

} // namespace
