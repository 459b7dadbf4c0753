// Editing a window in place: clearing, inserting and deleting characters
// and lines, scrolling by n and the scrolling region, strings of limited
// length and cells with their attributes.  Line operations are played on
// an ordinary window and on a sub-window (whose cells are its parent's).

#include "screen.h"

#include <climits>
#include <functional>

namespace {

using namespace tarnquill;
using tqtest::Screen;
using tqtest::screen_row;
using tqtest::win_row;
using Rows = std::vector<std::string>;

class Edit : public Screen {
  protected:
    // Fills w with rows of text and marks every line clean.
    static void fill(WINDOW *w, const Rows &rows) {
        for (int y = 0; y < w->maxy; y++) {
            for (int x = 0; x < w->maxx; x++)
                w->line[y][x] = static_cast<CELL>(0x0700 | static_cast<uint8_t>(rows[y][x]));
            w->first_changed[y] = -1;
        }
    }
    static Rows rows_of(const WINDOW *w) {
        Rows r;
        for (int y = 0; y < w->maxy; y++) r.push_back(win_row(w, y));
        return r;
    }
};

// A line operation on a 4 x 4 window whose row y holds the digit y.
struct LineCase {
    const char *name;
    int16_t cury;
    int16_t region_top, region_bottom;
    bool scroll_ok;
    std::function<int(WINDOW *)> op;
    int result;
    Rows expect;
};

const Rows digits = {"0000", "1111", "2222", "3333"};

const LineCase line_cases[] = {
    {"insert a line", 1, 0, 3, false, winsertln, OK, {"0000", "    ", "1111", "2222"}},
    {"insert at the last line", 3, 0, 3, false, winsertln, OK, {"0000", "1111", "2222", "    "}},
    {"delete a line", 1, 0, 3, false, wdeleteln, OK, {"0000", "2222", "3333", "    "}},
    {"delete the first line", 0, 0, 3, false, wdeleteln, OK, {"1111", "2222", "3333", "    "}},
    {"insert two",
     0,
     0,
     3,
     false,
     [](WINDOW *w) { return winsdelln(w, 2); },
     OK,
     {"    ", "    ", "0000", "1111"}},
    {"delete two",
     1,
     0,
     3,
     false,
     [](WINDOW *w) { return winsdelln(w, -2); },
     OK,
     {"0000", "3333", "    ", "    "}},
    {"insert more than there are",
     1,
     0,
     3,
     false,
     [](WINDOW *w) { return winsdelln(w, 9); },
     OK,
     {"0000", "    ", "    ", "    "}},
    {"delete INT_MIN",
     2,
     0,
     3,
     false,
     [](WINDOW *w) { return winsdelln(w, INT_MIN); },
     OK,
     {"0000", "1111", "    ", "    "}},
    {"insert ignores the region", 1, 1, 2, false, winsertln, OK, {"0000", "    ", "1111", "2222"}},
    {"insert or delete nothing", 1, 0, 3, false, [](WINDOW *w) { return winsdelln(w, 0); }, OK,
     digits},
    {"scroll up one",
     2,
     0,
     3,
     true,
     [](WINDOW *w) { return wscrl(w, 1); },
     OK,
     {"1111", "2222", "3333", "    "}},
    {"scroll down two",
     2,
     0,
     3,
     true,
     [](WINDOW *w) { return wscrl(w, -2); },
     OK,
     {"    ", "    ", "0000", "1111"}},
    {"scroll the region only",
     0,
     1,
     2,
     true,
     [](WINDOW *w) { return wscrl(w, 1); },
     OK,
     {"0000", "2222", "    ", "3333"}},
    {"scroll the region down",
     0,
     1,
     2,
     true,
     [](WINDOW *w) { return wscrl(w, -1); },
     OK,
     {"0000", "    ", "1111", "3333"}},
    {"scroll a one-line region",
     3,
     3,
     3,
     true,
     [](WINDOW *w) { return wscrl(w, -5); },
     OK,
     {"0000", "1111", "2222", "    "}},
    {"scroll INT_MAX",
     0,
     0,
     3,
     true,
     [](WINDOW *w) { return wscrl(w, INT_MAX); },
     OK,
     {"    ", "    ", "    ", "    "}},
    {"scroll without scrollok", 0, 0, 3, false, [](WINDOW *w) { return wscrl(w, 1); }, ERR, digits},
    {"scroll one line: the region", 2, 1, 2, true, scroll, OK, {"0000", "2222", "    ", "3333"}},
    {"scroll: cursor outside the region", 3, 1, 2, true, scroll, ERR, digits},
};

void check_line_case(const LineCase &c, WINDOW *w, const WINDOW *parent) {
    SCOPED_TRACE(c.name);
    Rows before_parent;
    for (int y = 0; y < parent->maxy; y++) before_parent.push_back(win_row(parent, y));
    wsetscrreg(w, c.region_top, c.region_bottom);
    scrollok(w, c.scroll_ok);
    w->cury = c.cury;
    w->curx = 2;
    EXPECT_EQ(c.op(w), c.result);
    for (int y = 0; y < 4; y++) EXPECT_EQ(win_row(w, y), c.expect[y]) << "line " << y;
    // Lines that changed are marked over the whole width.
    for (int y = 0; y < 4; y++)
        if (c.expect[y] != digits[y]) {
            EXPECT_EQ(w->first_changed[y], 0) << "line " << y;
            EXPECT_EQ(w->last_changed[y], 3) << "line " << y;
        }
    if (c.result == ERR) {
        for (int y = 0; y < 4; y++) EXPECT_EQ(w->first_changed[y], -1);
    }
    // The cursor stays, except that scroll keeps it on its text.
    EXPECT_EQ(w->curx, 2);
    if (std::string(c.name).rfind("scroll one", 0) != 0) {
        EXPECT_EQ(w->cury, c.cury);
    }
    // A sub-window's parent changes within the sub-window's columns only.
    if (parent != w)
        for (int y = 0; y < parent->maxy; y++) {
            std::string row = win_row(parent, y), was = before_parent[y];
            if (y == 0 || y == parent->maxy - 1) {
                EXPECT_EQ(row, was);
            } else {
                EXPECT_EQ(row.substr(0, 1) + row.substr(5), was.substr(0, 1) + was.substr(5));
            }
        }
}

TEST_F(Edit, LineOperationsOnAnOrdinaryWindow) {
    for (const LineCase &c : line_cases) {
        WINDOW *w = newwin(4, 4, 3, 3);
        fill(w, digits);
        check_line_case(c, w, w);
        delwin(w);
    }
}

TEST_F(Edit, LineOperationsOnASubwindowStayInItsColumns) {
    for (const LineCase &c : line_cases) {
        WINDOW *parent = newwin(6, 6, 2, 2);
        fill(parent, {"aaaaaa", "b0000b", "c1111c", "d2222d", "e3333e", "ffffff"});
        WINDOW *w = subwin(parent, 4, 4, 3, 3);
        for (int y = 0; y < 4; y++) w->first_changed[y] = -1;
        check_line_case(c, w, parent);
        // Still a view of its parent: row pointers unchanged.
        for (int y = 0; y < 4; y++) EXPECT_EQ(w->line[y], parent->line[y + 1] + 1);
        delwin(w);
        delwin(parent);
    }
}

// A character operation on the line "abcdef", cursor at x.
struct CharCase {
    const char *name;
    int16_t x;
    std::function<int(WINDOW *)> op;
    const char *expect;
    int16_t first_marked; // -1: the line stays clean
};

const CharCase char_cases[] = {
    {"insert at the start", 0, [](WINDOW *w) { return winsch(w, 'X'); }, "Xabcde", 0},
    {"insert in the middle", 2, [](WINDOW *w) { return winsch(w, 'X'); }, "abXcde", 2},
    {"insert at the last column", 5, [](WINDOW *w) { return winsch(w, 'X'); }, "abcdeX", 5},
    {"insert a control code as it is", 1, [](WINDOW *w) { return winsch(w, 0x107); },
     "a\x07"
     "bcde",
     1},
    {"delete at the start", 0, wdelch, "bcdef ", 0},
    {"delete in the middle", 2, wdelch, "abdef ", 2},
    {"delete the last column", 5, wdelch, "abcde ", 5},
    {"clear to the end of the line", 3, wclrtoeol, "abc   ", 3},
    {"clear from the last column", 5, wclrtoeol, "abcde ", 5},
    {"clear the whole line", 0, wclrtoeol, "      ", 0},
};

TEST_F(Edit, CharacterOperations) {
    for (const CharCase &c : char_cases) {
        SCOPED_TRACE(c.name);
        WINDOW *w = newwin(3, 6, 0, 0);
        fill(w, {"------", "abcdef", "------"});
        wattrset(w, A_FG(PC_BROWN) | A_BG(PC_BLUE));
        wmove(w, 1, c.x);
        EXPECT_EQ(c.op(w), OK);
        EXPECT_EQ(win_row(w, 1), c.expect);
        EXPECT_EQ(win_row(w, 0), "------");
        EXPECT_EQ(win_row(w, 2), "------");
        EXPECT_EQ(w->cury, 1);
        EXPECT_EQ(w->curx, c.x);
        EXPECT_EQ(w->first_changed[1], c.first_marked);
        EXPECT_EQ(w->last_changed[1], 5);
        EXPECT_EQ(w->first_changed[0], -1);
        // What came in is in the window's attribute; what moved kept its own.
        const char *in = c.expect;
        for (int x = 0; x < 6; x++) {
            bool moved_or_kept = in[x] >= 'a' && in[x] <= 'f';
            EXPECT_EQ(w->line[1][x] >> 8, moved_or_kept ? 0x07 : 0x16) << "column " << x;
        }
        delwin(w);
    }
}

TEST_F(Edit, MovesOutsideRefuseAndChangeNothing) {
    WINDOW *w = newwin(2, 3, 0, 0);
    fill(w, {"abc", "def"});
    EXPECT_EQ(mvwinsch(w, 2, 0, 'x'), ERR);
    EXPECT_EQ(mvwdelch(w, 0, 3), ERR);
    EXPECT_EQ(mvinsch(25, 0, 'x'), ERR);
    EXPECT_EQ(mvdelch(0, 80), ERR);
    EXPECT_EQ(rows_of(w), (Rows{"abc", "def"}));
    EXPECT_EQ(mvwinsch(w, 1, 1, 'x'), OK);
    EXPECT_EQ(mvwdelch(w, 0, 0), OK);
    EXPECT_EQ(rows_of(w), (Rows{"bc ", "dxe"}));
    delwin(w);
}

TEST_F(Edit, ClearToTheBottomAndClear) {
    WINDOW *w = newwin(3, 4, 5, 5);
    fill(w, {"aaaa", "bbbb", "cccc"});
    wattrset(w, A_BG(PC_CYAN));
    wmove(w, 1, 2);
    EXPECT_EQ(wclrtobot(w), OK);
    EXPECT_EQ(rows_of(w), (Rows{"aaaa", "bb  ", "    "}));
    EXPECT_EQ(w->line[2][0], 0x3020); // black on cyan
    EXPECT_EQ(w->first_changed[0], -1);
    EXPECT_EQ(w->first_changed[1], 2);
    EXPECT_EQ(w->first_changed[2], 0);
    EXPECT_EQ(w->cury, 1);
    EXPECT_EQ(w->curx, 2);
    // From the bottom-right cell: that cell alone.
    fill(w, {"aaaa", "bbbb", "cccc"});
    wmove(w, 2, 3);
    wclrtobot(w);
    EXPECT_EQ(rows_of(w), (Rows{"aaaa", "bbbb", "ccc "}));
    // wclear: werase, and the next refresh repaints the whole screen.
    wrefresh(w);
    emu_log_clear();
    EXPECT_EQ(wclear(w), OK);
    EXPECT_EQ(rows_of(w), (Rows{"    ", "    ", "    "}));
    EXPECT_EQ(w->cury, 0);
    wrefresh(w);
    EXPECT_EQ(emu_count(EMU_SCROLL), 1u); // the screen was cleared
    EXPECT_EQ(emu_cell(6, 5), 0x3020);
    delwin(w);
    mvaddstr(0, 0, "stdscr");
    move(0, 3);
    EXPECT_EQ(clrtoeol(), OK);
    EXPECT_EQ(win_row(stdscr, 0, 0, 6), "std   ");
    move(24, 0);
    EXPECT_EQ(clrtobot(), OK);
    EXPECT_EQ(clear(), OK);
    EXPECT_EQ(stdscr->do_clear, 1);
}

// A status line below the scrolling region: output into the region
// scrolls only the region, and the status line can still be written.
TEST_F(Edit, ScrollingRegionKeepsTheLinesOutsideIt) {
    WINDOW *w = newwin(5, 6, 0, 0);
    fill(w, {"title ", "a     ", "b     ", "c     ", "status"});
    scrollok(w, 1);
    EXPECT_EQ(wsetscrreg(w, 1, 3), OK);
    EXPECT_EQ(mvwaddstr(w, 3, 0, "c\nd"), OK);
    EXPECT_EQ(rows_of(w), (Rows{"title ", "b     ", "c     ", "d     ", "status"}));
    EXPECT_EQ(w->cury, 3);
    // The cursor goes anywhere in the window, the region's outside too.
    EXPECT_EQ(mvwaddstr(w, 4, 0, "STATUS"), ERR); // fills the last line, cannot go on
    EXPECT_EQ(win_row(w, 4), "STATUS");
    EXPECT_EQ(w->cury, 4);
    // Below the region output does not scroll: it runs down to the last
    // line and stops there.
    EXPECT_EQ(mvwaddstr(w, 4, 5, "\n"), ERR);
    EXPECT_EQ(rows_of(w)[1], "b     ");
    // Above the region output runs on into it.
    EXPECT_EQ(mvwaddstr(w, 0, 4, "12345"), OK);
    EXPECT_EQ(rows_of(w)[0], "titl12");
    EXPECT_EQ(rows_of(w)[1], "345   ");
    // scroll() needs the cursor in the region.
    wmove(w, 0, 0);
    EXPECT_EQ(scroll(w), ERR);
    // werase blanks the region and homes the cursor to its top.
    EXPECT_EQ(werase(w), OK);
    EXPECT_EQ(rows_of(w), (Rows{"titl12", "      ", "      ", "      ", "STATUS"}));
    EXPECT_EQ(w->cury, 1);
    delwin(w);
}

TEST_F(Edit, ScrollingRegionRefusesWhatIsNotInTheWindow) {
    WINDOW *w = newwin(5, 6, 0, 0);
    const int16_t bad[][2] = {{-1, 2}, {3, 2}, {0, 5}, {5, 5}, {2, -1}};
    for (const auto &b : bad) {
        EXPECT_EQ(wsetscrreg(w, b[0], b[1]), ERR) << b[0] << ".." << b[1];
        EXPECT_EQ(w->region_top, 0);
        EXPECT_EQ(w->region_bottom, 4);
    }
    EXPECT_EQ(wsetscrreg(w, 4, 4), OK);
    EXPECT_EQ(wsetscrreg(w, 0, 4), OK);
    EXPECT_EQ(setscrreg(2, 24), OK);
    EXPECT_EQ(stdscr->region_top, 2);
    EXPECT_EQ(scrl(1), ERR); // stdscr may not scroll
    scrollok(stdscr, 1);
    EXPECT_EQ(scrl(-1), OK);
    delwin(w);
}

TEST_F(Edit, StringsOfLimitedLength) {
    WINDOW *w = newwin(2, 5, 0, 0);
    const struct {
        const char *str;
        int n;
        int result;
        const char *row0;
    } cases[] = {
        {"abc", 0, OK, "     "},   {"abc", 2, OK, "ab   "},  {"abc", 3, OK, "abc  "},
        {"abc", 99, OK, "abc  "},  {"abc", -1, OK, "abc  "}, {"a\tb", 3, OK, "a    "},
        {"\x01z", 1, OK, "^A   "},
    };
    for (const auto &c : cases) {
        werase(w);
        EXPECT_EQ(waddnstr(w, c.str, c.n), c.result) << c.str << " " << c.n;
        EXPECT_EQ(win_row(w, 0), c.row0) << c.str << " " << c.n;
    }
    werase(w);
    EXPECT_EQ(waddnstr(w, "0123456789abc", 12), ERR); // the window ends at 10
    EXPECT_EQ(win_row(w, 1), "56789");                // the 9 fills the last cell: no a
    EXPECT_EQ(mvwaddnstr(w, 2, 0, "x", 1), ERR);
    EXPECT_EQ(mvaddnstr(1, 1, "xyz", 2), OK);
    EXPECT_EQ(win_row(stdscr, 1, 0, 4), " xy ");
    EXPECT_EQ(addnstr("!!!", 1), OK);
    EXPECT_EQ(win_row(stdscr, 1, 0, 4), " xy!");
    delwin(w);
}

TEST_F(Edit, CellsWithTheirAttributes) {
    WINDOW *w = newwin(2, 5, 0, 0);
    fill(w, {"-----", "-----"});
    const CELL cells[] = {0x1E41, 0x0742, 0x4F0A, 0x072D, 0x2F43, 0x0744, 0};
    wmove(w, 0, 1);
    EXPECT_EQ(waddchstr(w, cells), OK);
    // Each cell as given (0x0A is a glyph here, not a newline); no wrap:
    // the sixth cell has no place on the line.
    for (int x = 1; x < 5; x++) EXPECT_EQ(w->line[0][x], cells[x - 1]) << x;
    EXPECT_EQ(win_row(w, 1), "-----");
    EXPECT_EQ(w->curx, 1); // the cursor stays
    // Only changed cells widen the range: 0x072D equals what was there.
    EXPECT_EQ(w->first_changed[0], 1);
    EXPECT_EQ(w->last_changed[0], 3);
    // At most n cells, and a cell of 0 ends the string.
    fill(w, {"-----", "-----"});
    EXPECT_EQ(mvwaddchnstr(w, 1, 0, cells, 2), OK);
    EXPECT_EQ(win_row(w, 1), "AB---");
    const CELL short_string[] = {0x0758, 0, 0x0759};
    EXPECT_EQ(mvwaddchstr(w, 1, 3, short_string), OK);
    EXPECT_EQ(win_row(w, 1), "AB-X-");
    EXPECT_EQ(mvwaddchstr(w, 2, 0, cells), ERR);
    EXPECT_EQ(waddchstr(w, nullptr), ERR);
    EXPECT_EQ(mvaddchstr(24, 78, cells), OK); // two fit on stdscr's last line
    EXPECT_EQ(stdscr->line[24][79], 0x0742);
    EXPECT_EQ(mvaddchnstr(0, 0, cells, 1), OK);
    EXPECT_EQ(addchnstr(cells + 4, -1), OK);
    EXPECT_EQ(addchstr(cells + 5), OK);
    EXPECT_EQ(win_row(stdscr, 0, 0, 1), "D");
    delwin(w);
}

// Operations at the edges of a window that reaches beyond the screen: the
// window's own cells change; the refresh shows only what is on the screen.
TEST_F(Edit, WindowReachingBeyondTheScreen) {
    WINDOW *w = newwin(3, 6, 23, 77);
    fill(w, {"aaaaaa", "bbbbbb", "cccccc"});
    wmove(w, 1, 1);
    winsch(w, 'X');
    winsertln(w);
    wmove(w, 0, 5);
    wclrtobot(w);
    EXPECT_EQ(rows_of(w), (Rows{"aaaaa ", "      ", "      "}));
    touchwin(w);
    wrefresh(w);
    EXPECT_EQ(screen_row(23).substr(77), "aaa");
    EXPECT_EQ(screen_row(24).substr(77), "   ");
    delwin(w);
}

} // namespace
