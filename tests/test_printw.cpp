// Formatted output into windows: the formatter's text written as waddstr
// writes it.

#include "screen.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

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

// Padding of any width, up to 2^31 characters, into windows of several
// shapes: the end state (cells, change ranges, cursor) and the result are
// those of writing the whole text with waddstr.  Writing 2^31 characters
// takes minutes, so the oracle writes a shorter run of the same padding:
// once a run has filled the window it repeats with the period of a line
// (maxx characters), which the oracle checks on the library itself, so a
// run is cut to a length past that point with the same remainder.

// Everything a write can change.
struct WindowState {
    std::vector<CELL> cells;
    std::vector<int16_t> first, last;
    int16_t y, x;
    bool operator==(const WindowState &) const = default;
};

WindowState state_of(const WINDOW *w) {
    WindowState s{{}, {}, {}, w->cury, w->curx};
    for (int y = 0; y < w->maxy; y++) {
        for (int x = 0; x < w->maxx; x++) s.cells.push_back(w->line[y][x]);
        s.first.push_back(w->first_changed[y]);
        s.last.push_back(w->last_changed[y]);
    }
    return s;
}

std::string show(const WindowState &s, int cols) {
    std::string out = "cursor " + std::to_string(s.y) + "," + std::to_string(s.x) + "\n";
    for (size_t i = 0; i < s.cells.size(); i++) {
        out += static_cast<char>(s.cells[i] & 0xFF);
        if ((i + 1) % static_cast<size_t>(cols) == 0)
            out += " [" + std::to_string(s.first[i / cols]) + "," +
                   std::to_string(s.last[i / cols]) + "]\n";
    }
    return out;
}

// A window to write into: its size, scrolling region, scrolling, cursor,
// and whether it is a sub-window (of a larger parent, at 2, 3).
struct Shape {
    int rows, cols, top, bottom;
    bool scrolls;
    int y, x;
    bool sub;
};

struct Made {
    WINDOW *parent, *win;
};

Made make(const Shape &sh) {
    WINDOW *parent = nullptr, *w;
    if (sh.sub) {
        parent = newwin(static_cast<int16_t>(sh.rows + 4), static_cast<int16_t>(sh.cols + 5), 0, 0);
        w = subwin(parent, static_cast<int16_t>(sh.rows), static_cast<int16_t>(sh.cols), 2, 3);
    } else {
        w = newwin(static_cast<int16_t>(sh.rows), static_cast<int16_t>(sh.cols), 0, 0);
    }
    // Letters everywhere, so that lines moved by a scroll show.
    for (int y = 0; y < sh.rows; y++)
        for (int x = 0; x < sh.cols; x++)
            mvwaddch(w, static_cast<int16_t>(y), static_cast<int16_t>(x),
                     static_cast<int16_t>('a' + (y * 7 + x) % 26));
    wsetscrreg(w, static_cast<int16_t>(sh.top), static_cast<int16_t>(sh.bottom));
    scrollok(w, sh.scrolls);
    wattrset(w, A_FG(PC_GREEN));
    wmove(w, static_cast<int16_t>(sh.y), static_cast<int16_t>(sh.x));
    wnoutrefresh(w); // every line clean: the ranges show what the write changed
    return {parent, w};
}

void release(Made m) {
    delwin(m.win);
    if (m.parent) delwin(m.parent);
}

// A directive whose text is `before`, `run` copies of `pad`, `after`.
struct Padded {
    const char *format;
    int (*print)(WINDOW *w, const char *format, int n);
    std::string before;
    char pad;
    int64_t less; // the run is |n| - less characters (none below 0)
    std::string after;
    int widths = 0; // the text's shape for n >= 0 (1), n < 0 (-1) or both (0)
};

int64_t cut(int64_t run, const Shape &sh) {
    int64_t enough = 3 * sh.rows * sh.cols + 2 * sh.cols;
    return run <= enough ? run : enough + (run - enough) % sh.cols;
}

int with_text(WINDOW *w, const Padded &p, int64_t run) {
    return waddstr(w, (p.before + std::string(static_cast<size_t>(run), p.pad) + p.after).c_str());
}

TEST_F(Printw, HugePaddingEndsAsWritingItAll) {
    const Shape shapes[] = {
        {1, 1, 0, 0, true, 0, 0, false},  {3, 4, 0, 2, true, 0, 0, false},
        {3, 4, 0, 2, false, 1, 1, false}, {6, 5, 2, 4, true, 0, 3, false},
        {6, 5, 1, 3, true, 5, 1, false},  {4, 6, 0, 3, true, 1, 2, true},
        {5, 7, 2, 2, true, 2, 6, false},  {2, 80, 0, 1, true, 1, 79, false},
    };
    auto string_arg = [](WINDOW *w, const char *f, int n) { return wprintw(w, f, n, "x"); };
    auto int_arg = [](WINDOW *w, const char *f, int n) { return wprintw(w, f, n, 42); };
    const Padded directives[] = {
        {"%*s", string_arg, "", ' ', 1, "x", 1},
        {"%*s", string_arg, "x", ' ', 1, "", -1}, // a negative width is the - flag
        {"%-*s", string_arg, "x", ' ', 1, ""},
        {"%0*d", int_arg, "", '0', 2, "42", 1},
        {"%.*d", int_arg, "", '0', 2, "42", 1},
        {"ab%*d|", int_arg, "ab", ' ', 2, "42|", 1},
        {"ab%*d|", int_arg, "ab42", ' ', 2, "|", -1},
        {"%-*d.", int_arg, "42", ' ', 2, "."},
    };
    int checked = 0;
    for (const Shape &sh : shapes) {
        int cells = sh.rows * sh.cols;
        for (int64_t n :
             {int64_t{1}, int64_t{5}, int64_t{sh.cols}, int64_t{cells - 1}, int64_t{cells},
              int64_t{cells + 1}, int64_t{4 * cells + 3}, int64_t{100003}, int64_t{1} << 30,
              int64_t{INT_MAX} - 1, int64_t{INT_MAX}, int64_t{INT_MIN}}) {
            for (const Padded &p : directives) {
                if ((n < 0 && p.widths > 0) || (n >= 0 && p.widths < 0)) continue;
                const Padded &q = p;
                int64_t run = (n < 0 ? -n : n) - p.less;
                if (run < 0) run = 0;
                Made ours = make(sh);
                int result = q.print(ours.win, q.format, static_cast<int>(n));
                // The oracle, and the period it rests on.
                Made a = make(sh), b = make(sh), c = make(sh);
                int want = with_text(a.win, q, cut(run, sh));
                if (run > cut(run, sh)) {
                    with_text(b.win, q, cut(run, sh) + sh.cols);
                    with_text(c.win, q, cut(run, sh) + 2 * sh.cols);
                    ASSERT_EQ(state_of(a.win), state_of(b.win));
                    ASSERT_EQ(state_of(a.win), state_of(c.win));
                }
                EXPECT_EQ(result, want) << q.format << " n " << n;
                EXPECT_EQ(state_of(ours.win), state_of(a.win))
                    << q.format << " n " << n << " in " << sh.rows << "x" << sh.cols << ":\n"
                    << show(state_of(ours.win), sh.cols) << "expected\n"
                    << show(state_of(a.win), sh.cols);
                if (sh.sub) {
                    EXPECT_EQ(state_of(ours.parent), state_of(a.parent));
                }
                for (Made m : {ours, a, b, c}) release(m);
                checked++;
            }
        }
    }
    EXPECT_GT(checked, 400);
}

// The text is written whole and the result is OK when it is longer than an
// int can count (2^32 - 1 characters here); refusals are still ERR.  (The
// compiler knows such a text cannot be an snprintf's, and says so.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-overflow"
TEST_F(Printw, LongerThanAnIntCountsIsWrittenAndOk) {
    Shape sh{3, 4, 0, 2, true, 0, 0, false};
    Made ours = make(sh), twin = make(sh);
    EXPECT_EQ(wprintw(ours.win, "%*s%*s", INT_MAX, "", INT_MAX, "y"), OK);
    Padded p{"", nullptr, "", ' ', 0, ""};
    with_text(twin.win, p, cut(INT_MAX, sh));
    p.after = "y";
    with_text(twin.win, p, cut(int64_t{INT_MAX} - 1, sh));
    EXPECT_EQ(state_of(ours.win), state_of(twin.win)) << show(state_of(ours.win), 4);
    EXPECT_EQ(win_row(ours.win, 2), " y  "); // 2^32 - 3 spaces: one past a line
    // Without scrolling the first character refused stops it: ERR.
    scrollok(ours.win, 0);
    EXPECT_EQ(wprintw(ours.win, "%*s", INT_MIN, "z"), ERR);
    EXPECT_EQ(win_row(ours.win, 2), " yz ");
    for (Made m : {ours, twin}) release(m);
}
#pragma GCC diagnostic pop

} // namespace
