// Formatted output into windows: the formatter's text written as waddstr
// writes it.

#include "screen.h"

namespace {

using tqtest::Screen;
using tqtest::win_row;

class Printw : public Screen {};

TEST_F(Printw, WritesTheFormattedTextAtTheCursor) {
    WINDOW *w = newwin(3, 20, 2, 2);
    wmove(w, 1, 2);
    EXPECT_EQ(wprintw(w, "%d%%|%-4s|%04x", -12, "ab", 0xBEEF), OK);
    EXPECT_EQ(win_row(w, 1), "  -12%|ab  |beef    ");
    EXPECT_EQ(w->cury, 1);
    EXPECT_EQ(w->curx, 16);
    EXPECT_EQ(w->line[1][2], 0x072D); // in the window's rendition, as waddch writes
    EXPECT_EQ(mvwprintw(w, 0, 0, "%c%c", 'o', 'k'), OK);
    EXPECT_EQ(win_row(w, 0, 0, 2), "ok");
    delwin(w);
}

TEST_F(Printw, FollowsTheRulesOfWaddstr) {
    WINDOW *w = newwin(3, 6, 0, 0);
    scrollok(w, 1);
    // Wrapping, control characters shown as ^X, tabs and newlines, and a
    // scroll at the bottom.
    EXPECT_EQ(wprintw(w, "abcdefg%c\t|\n%s", 1, "xyz"), OK);
    EXPECT_EQ(win_row(w, 0), "g^A   ");
    EXPECT_EQ(win_row(w, 1), "|     ");
    EXPECT_EQ(win_row(w, 2), "xyz   ");
    delwin(w);
}

TEST_F(Printw, StopsWithErrWhereTheWindowEnds) {
    WINDOW *w = newwin(2, 4, 0, 0);
    EXPECT_EQ(wprintw(w, "%s%d", "abcdef", 123), ERR);
    EXPECT_EQ(win_row(w, 0), "abcd");
    EXPECT_EQ(win_row(w, 1), "ef12"); // the 2 fills the last cell; the 3 is not made
    EXPECT_EQ(w->curx, 3);
    // A text longer than any buffer goes to the window as it is made.
    werase(w);
    scrollok(w, 1);
    EXPECT_EQ(wprintw(w, "%*d", 100000, 42), OK);
    EXPECT_EQ(win_row(w, 0), "  42");
    EXPECT_EQ(win_row(w, 1), "    ");
    delwin(w);
}

TEST_F(Printw, FormsOnStdscrAndRefusals) {
    EXPECT_EQ(mvprintw(3, 5, "%s=%u", "n", 7u), OK);
    EXPECT_EQ(win_row(stdscr, 3, 5, 8), "n=7");
    EXPECT_EQ(printw("!"), OK);
    EXPECT_EQ(win_row(stdscr, 3, 8, 9), "!");
    EXPECT_EQ(mvprintw(25, 0, "x"), ERR); // the move fails: nothing written
    EXPECT_EQ(mvwprintw(nullptr, 0, 0, "x"), ERR);
    EXPECT_EQ(wprintw(nullptr, "x"), ERR);
    const char *no_format = nullptr;
    EXPECT_EQ(wprintw(stdscr, no_format), ERR);
    refresh();
    EXPECT_EQ(tqtest::screen_row(3).substr(5, 4), "n=7!");
}

// vw_printw for a program's own variadic wrapper.
int status_line(WINDOW *w, const char *format, ...) {
    va_list args;
    va_start(args, format);
    int result = vw_printw(w, format, args);
    va_end(args);
    return result;
}

TEST_F(Printw, VariadicWrappers) {
    WINDOW *w = newwin(1, 30, 0, 0);
    EXPECT_EQ(status_line(w, "line %d of %d (%.1f%%)", 3, 40, 7.5), OK);
    EXPECT_EQ(win_row(w, 0, 0, 21), "line 3 of 40 (7.5%)  ");
    delwin(w);
}

} // namespace
