// Cells moved between windows and within lines: copywin, overlay and
// overwrite; wchgat; the inserted string (winsnstr); a line read back
// (winchnstr, winnstr), with their stdscr and mv forms.

#include "screen.h"

#include <string>

namespace {

using namespace tarnquill;
using tqtest::calls_of;
using tqtest::Screen;
using tqtest::screen_row;
using tqtest::win_row;
using Calls = std::vector<std::string>;

class Cells : public Screen {
  protected:
    // A window whose rows hold the given text, each row in its own colour
    // (foreground 1 + row), so that a cell from the wrong row shows.
    static WINDOW *window_of(int16_t begy, int16_t begx, std::initializer_list<const char *> rows) {
        int16_t lines = static_cast<int16_t>(rows.size());
        int16_t cols = static_cast<int16_t>(std::string(*rows.begin()).size());
        WINDOW *w = newwin(lines, cols, begy, begx);
        int16_t y = 0;
        for (const char *r : rows) {
            for (int16_t x = 0; r[x]; x++)
                mvwputcell(w, y, x, static_cast<CELL>(((1 + y) << 8) | static_cast<uint8_t>(r[x])));
            y++;
        }
        untouchwin(w);
        return w;
    }
    static std::vector<std::string> rows_of(const WINDOW *w) {
        std::vector<std::string> out;
        for (int y = 0; y < w->maxy; y++) out.push_back(win_row(w, y));
        return out;
    }
    using Rows = std::vector<std::string>;
};

struct CopyCase {
    const char *what;
    int16_t args[6]; // sminrow, smincol, dminrow, dmincol, dmaxrow, dmaxcol
    int overlay;
    int result;
    std::vector<std::string> dst; // the destination's rows afterwards
};

// The source: 3 x 6, "ab cde", "fg hij", "klmnop"; the destination 4 x 8 of
// dots.
const CopyCase copy_cases[] = {
    {"all of it", {0, 0, 0, 0, 2, 5}, 0, OK, {"ab cde..", "fg hij..", "klmnop..", "........"}},
    {"a part, elsewhere",
     {1, 2, 2, 5, 3, 7},
     0,
     OK,
     {"........", "........", "..... hi", ".....mno"}},
    {"overlaid: the spaces let the dots through",
     {0, 0, 1, 1, 3, 6},
     1,
     OK,
     {"........", ".ab.cde.", ".fg.hij.", ".klmnop."}},
    {"one cell", {2, 5, 3, 7, 3, 7}, 0, OK, {"........", "........", "........", ".......p"}},
    {"beyond the source's bottom", {1, 0, 0, 0, 2, 5}, 0, ERR, {}},
    {"beyond the source's right edge", {0, 1, 0, 0, 0, 5}, 0, ERR, {}},
    {"beyond the destination", {0, 0, 2, 4, 4, 6}, 0, ERR, {}},
    {"right of the destination", {0, 0, 0, 5, 0, 8}, 0, ERR, {}},
    {"no rows", {0, 0, 2, 0, 1, 3}, 0, ERR, {}},
    {"no columns", {0, 0, 0, 3, 1, 2}, 0, ERR, {}},
    {"a negative source", {-1, 0, 0, 0, 0, 0}, 0, ERR, {}},
    {"a negative destination", {0, 0, 0, -1, 0, 0}, 0, ERR, {}},
};

TEST_F(Cells, CopywinCopiesARectangle) {
    for (const CopyCase &c : copy_cases) {
        SCOPED_TRACE(c.what);
        WINDOW *src = window_of(1, 1, {"ab cde", "fg hij", "klmnop"});
        WINDOW *dst = newwin(4, 8, 10, 10);
        for (int16_t y = 0; y < 4; y++) mvwaddstr(dst, y, 0, "........");
        untouchwin(dst);
        wmove(dst, 1, 1);
        const int16_t *a = c.args;
        EXPECT_EQ(copywin(src, dst, a[0], a[1], a[2], a[3], a[4], a[5], c.overlay), c.result);
        Rows want = c.result == OK ? c.dst : Rows(4, "........");
        EXPECT_EQ(rows_of(dst), want);
        EXPECT_EQ(dst->cury, 1); // the cursor stays
        EXPECT_EQ(dst->curx, 1);
        if (c.result == OK) {
            // The attribute byte comes along: the source's rows' colours.
            int16_t y = a[2], x = a[3];
            EXPECT_EQ(dst->line[y][x] >> 8, 1 + a[0]);
        } else {
            EXPECT_EQ(is_wintouched(dst), 0);
        }
        delwin(dst);
        delwin(src);
    }
}

// Only the cells that change are marked, and the refresh writes only those.
TEST_F(Cells, CopywinMarksOnlyWhatChanges) {
    WINDOW *src = window_of(1, 1, {"abcd", "efgh"});
    WINDOW *dst = window_of(5, 5, {"abXd", "eYgh"});
    wrefresh(dst);
    EXPECT_EQ(copywin(src, dst, 0, 0, 0, 0, 1, 3, 0), OK);
    EXPECT_EQ(dst->first_changed[0], 2);
    EXPECT_EQ(dst->last_changed[0], 2);
    EXPECT_EQ(dst->first_changed[1], 1);
    EXPECT_EQ(dst->last_changed[1], 1);
    emu_log_clear();
    wrefresh(dst);
    EXPECT_EQ(calls_of({EMU_PUTCELL, EMU_PUTCELLS}),
              (Calls{"io_putcells(5,7,1)", "io_putcells(6,6,1)"}));
    EXPECT_EQ(emu_cell(5, 7) & 0xFF, 'c');
    EXPECT_EQ(emu_cell(6, 6) & 0xFF, 'f');
    delwin(dst);
    delwin(src);
}

// A window copied onto itself, or onto a window that shares its cells, gets
// the cells as they were before the copy, whichever way the rectangles lie.
TEST_F(Cells, CopywinBetweenWindowsThatShareCells) {
    const char *rows[] = {"abcdef", "ghijkl", "mnopqr", "stuvwx"};
    struct Shift {
        int16_t args[6];
        Rows after;
    } shifts[] = {
        {{0, 0, 1, 1, 3, 5}, {"abcdef", "gabcde", "mghijk", "smnopq"}}, // down and right
        {{1, 1, 0, 0, 2, 4}, {"hijklf", "nopqrl", "tuvwxr", "stuvwx"}}, // up and left
        {{0, 1, 0, 0, 3, 4}, {"bcdeff", "hijkll", "nopqrr", "tuvwxx"}}, // left, each row alone
    };
    for (const Shift &s : shifts) {
        WINDOW *w = window_of(0, 0, {rows[0], rows[1], rows[2], rows[3]});
        const int16_t *a = s.args;
        EXPECT_EQ(copywin(w, w, a[0], a[1], a[2], a[3], a[4], a[5], 0), OK);
        EXPECT_EQ(rows_of(w), s.after);
        delwin(w);
    }
    // A parent onto its child, the two rectangles overlapping in the parent.
    WINDOW *p = window_of(0, 0, {rows[0], rows[1], rows[2], rows[3]});
    WINDOW *c = derwin(p, 3, 5, 1, 1);
    EXPECT_EQ(copywin(p, c, 0, 0, 0, 0, 2, 4, 0), OK);
    EXPECT_EQ(rows_of(p), (Rows{"abcdef", "gabcde", "mghijk", "smnopq"}));
    EXPECT_EQ(overwrite(c, p), OK); // the child over the parent where they overlap: itself
    EXPECT_EQ(rows_of(p), (Rows{"abcdef", "gabcde", "mghijk", "smnopq"}));
    delwin(c);
    delwin(p);
}

TEST_F(Cells, OverlayAndOverwriteCopyWhereTheWindowsOverlap) {
    // src covers screen rows 3-5, columns 8-13; dst rows 4-7, columns 10-17.
    WINDOW *src = window_of(3, 8, {"aaaaaa", "bb  bb", "cccccc"});
    WINDOW *dst = newwin(4, 8, 4, 10);
    for (int16_t y = 0; y < 4; y++) mvwaddstr(dst, y, 0, "........");
    EXPECT_EQ(overlay(src, dst), OK);
    EXPECT_EQ(rows_of(dst), (Rows{"..bb....", "cccc....", "........", "........"}));
    EXPECT_EQ(dst->line[0][0], 0x072E); // the dot shows through the space
    EXPECT_EQ(dst->line[0][2], 0x0262);
    EXPECT_EQ(overwrite(src, dst), OK);
    EXPECT_EQ(rows_of(dst), (Rows{"  bb....", "cccc....", "........", "........"}));
    EXPECT_EQ(dst->line[0][0], 0x0220); // the space with its attribute byte
    // The other way round: dst's cells where it overlaps src.
    EXPECT_EQ(overwrite(dst, src), OK);
    EXPECT_EQ(rows_of(src), (Rows{"aaaaaa", "bb  bb", "cccccc"}));
    // Windows that do not overlap: nothing to copy.
    WINDOW *far = newwin(2, 2, 20, 70);
    EXPECT_EQ(overwrite(src, far), ERR);
    EXPECT_EQ(overlay(far, src), ERR);
    WINDOW *beside = newwin(3, 2, 3, 14); // touches src's right edge, shares no cell
    EXPECT_EQ(overwrite(src, beside), ERR);
    EXPECT_EQ(overlay(nullptr, dst), ERR);
    EXPECT_EQ(overwrite(src, nullptr), ERR);
    EXPECT_EQ(copywin(nullptr, dst, 0, 0, 0, 0, 0, 0, 0), ERR);
    for (WINDOW *w : {beside, far, dst, src}) delwin(w);
}

struct ChgatCase {
    const char *what;
    int16_t x; // the cursor's column
    int n;
    uint16_t attr;
    int16_t color;
    bool opts;
    int result;
    const char *bytes; // each cell's attribute byte afterwards, as a hex digit pair per cell
};

// The line: "abcdefgh" in light grey on black (07).
const ChgatCase chgat_cases[] = {
    {"three cells", 2, 3, A_FG(PC_RED) | A_BG(PC_BLUE), 0, false, OK, "0707141414070707"},
    {"to the end of the line", 5, -1, A_BOLD, 0, false, OK, "0707070707080808"},
    {"more than the line holds", 6, 100, A_FG(PC_CYAN), 0, false, OK, "0707070707070303"},
    {"none", 0, 0, A_REVERSE, 0, false, OK, "0707070707070707"},
    {"the code 0: the normal rendition", 0, 2, 0, 0, false, OK, "0707070707070707"},
    {"a colour pair", 0, 2, A_BOLD, 1, false, ERR, "0707070707070707"},
    {"options", 0, 2, A_BOLD, 0, true, ERR, "0707070707070707"},
};

std::string bytes_of(const WINDOW *w, int y) {
    std::string s;
    char hex[3];
    for (int x = 0; x < w->maxx; x++) {
        snprintf(hex, sizeof hex, "%02X", w->line[y][x] >> 8);
        s += hex;
    }
    return s;
}

TEST_F(Cells, WchgatChangesTheRenditionOfCellsWritten) {
    for (const ChgatCase &c : chgat_cases) {
        SCOPED_TRACE(c.what);
        WINDOW *w = newwin(2, 8, 3, 3);
        mvwaddstr(w, 1, 0, "abcdefgh");
        wrefresh(w);
        wmove(w, 1, c.x);
        int opts = 0;
        EXPECT_EQ(wchgat(w, c.n, c.attr, c.color, c.opts ? &opts : nullptr), c.result);
        EXPECT_EQ(bytes_of(w, 1), c.bytes);
        EXPECT_EQ(win_row(w, 1), "abcdefgh");
        EXPECT_EQ(w->cury, 1);
        EXPECT_EQ(w->curx, c.x);
        // Only the cells that changed are marked and written.
        emu_log_clear();
        wrefresh(w);
        size_t changed = 0;
        for (int x = 0; x < 8; x++) changed += (w->line[1][x] >> 8) != 0x07;
        EXPECT_EQ(emu_cells_written(), changed);
        delwin(w);
    }
}

TEST_F(Cells, ChgatForms) {
    mvaddstr(0, 0, "hello");
    EXPECT_EQ(mvchgat(0, 1, 2, A_FG(PC_GREEN), 0, nullptr), OK);
    EXPECT_EQ(stdscr->line[0][1], 0x0265);
    EXPECT_EQ(stdscr->line[0][3], 0x076C);
    move(0, 4);
    EXPECT_EQ(chgat(1, A_BLINK, 0, nullptr), OK);
    EXPECT_EQ(stdscr->line[0][4], 0x806F);
    WINDOW *w = newwin(2, 3, 0, 0);
    EXPECT_EQ(mvwchgat(w, 2, 0, 1, A_BOLD, 0, nullptr), ERR); // the move fails
    EXPECT_EQ(mvwchgat(w, 1, 2, -1, A_BOLD, 0, nullptr), OK);
    EXPECT_EQ(w->line[1][2], 0x0820);
    EXPECT_EQ(wchgat(nullptr, 1, 0, 0, nullptr), ERR);
    delwin(w);
}

struct InsertCase {
    const char *what;
    int16_t x;
    const char *str;
    int n;
    const char *line; // afterwards
};

// The line: "abcdefgh".
const InsertCase insert_cases[] = {
    {"in the middle", 2, "XYZ", -1, "abXYZcde"},
    {"at the start", 0, "12", -1, "12abcdef"},
    {"at the last cell", 7, "XYZ", -1, "abcdefgX"},
    {"longer than the rest of the line", 3, "0123456789", -1, "abc01234"},
    {"at most n", 1, "XYZ", 2, "aXYbcdef"},
    {"n of 0 is all of it", 1, "XYZ", 0, "aXYZbcde"},
    {"n beyond the string", 1, "XY", 9, "aXYbcdef"},
    {"an empty string", 4, "", -1, "abcdefgh"},
    {"control codes are glyphs", 0, "\t\n", -1, "\t\nabcdef"},
};

TEST_F(Cells, WinsnstrInsertsAtTheCursor) {
    for (const InsertCase &c : insert_cases) {
        SCOPED_TRACE(c.what);
        WINDOW *w = newwin(2, 8, 3, 3);
        mvwaddstr(w, 0, 0, "abcdefgh");
        untouchwin(w);
        wattrset(w, A_FG(PC_RED));
        wmove(w, 0, c.x);
        EXPECT_EQ(winsnstr(w, c.str, c.n), OK);
        EXPECT_EQ(win_row(w, 0), c.line);
        EXPECT_EQ(win_row(w, 1), "        "); // nothing runs on into the next line
        EXPECT_EQ(w->cury, 0);
        EXPECT_EQ(w->curx, c.x);
        size_t k = std::string(c.str).size();
        if (c.n > 0 && static_cast<size_t>(c.n) < k) k = static_cast<size_t>(c.n);
        for (int x = 0; x < 8; x++) {
            bool inserted = x >= c.x && static_cast<size_t>(x - c.x) < k;
            EXPECT_EQ(w->line[0][x] >> 8, inserted ? 0x04 : 0x07) << x;
        }
        if (k > 0) {
            EXPECT_EQ(w->first_changed[0], c.x);
            EXPECT_EQ(w->last_changed[0], 7);
        } else {
            EXPECT_EQ(w->first_changed[0], -1);
        }
        delwin(w);
    }
}

TEST_F(Cells, InsstrForms) {
    mvaddstr(1, 0, "world");
    EXPECT_EQ(mvinsstr(1, 0, "hello "), OK);
    EXPECT_EQ(win_row(stdscr, 1, 0, 11), "hello world");
    move(1, 5);
    EXPECT_EQ(insstr(","), OK);
    EXPECT_EQ(insnstr("!?", 1), OK);
    EXPECT_EQ(mvinsnstr(1, 0, ">>>", 2), OK);
    EXPECT_EQ(win_row(stdscr, 1, 0, 15), ">>hello!, world");
    WINDOW *w = newwin(1, 4, 0, 0);
    EXPECT_EQ(mvwinsstr(w, 0, 4, "x"), ERR); // the move fails
    EXPECT_EQ(mvwinsnstr(w, 0, 3, "xy", 2), OK);
    EXPECT_EQ(winsstr(w, nullptr), ERR);
    EXPECT_EQ(winsstr(w, "z"), OK);
    EXPECT_EQ(win_row(w, 0), "   z");
    delwin(w);
}

TEST_F(Cells, ALineReadBack) {
    WINDOW *w = window_of(2, 2, {"abcdef", "gh\x01jkl"});
    mvwputcell(w, 1, 2, 0x4F00); // code 0, which the PC shows as a blank
    wmove(w, 1, 1);
    CELL cells[100];
    std::fill(std::begin(cells), std::end(cells), 0xFFFF);
    EXPECT_EQ(winchnstr(w, cells, 3), OK);
    EXPECT_EQ(cells[0], 0x0268);
    EXPECT_EQ(cells[1], 0x4F00);
    EXPECT_EQ(cells[2], 0x026A);
    EXPECT_EQ(cells[3], 0);
    EXPECT_EQ(cells[4], 0xFFFF);       // nothing written beyond
    EXPECT_EQ(winchstr(w, cells), OK); // to the end of the line
    EXPECT_EQ(cells[4], 0x026C);
    EXPECT_EQ(cells[5], 0);
    EXPECT_EQ(winchnstr(w, cells, 0), OK);
    EXPECT_EQ(cells[0], 0);
    char text[100];
    EXPECT_EQ(winnstr(w, text, 100), OK);
    EXPECT_STREQ(text, "h jkl");
    EXPECT_EQ(winnstr(w, text, 2), OK);
    EXPECT_STREQ(text, "h ");
    EXPECT_EQ(w->cury, 1); // the cursor stays
    EXPECT_EQ(w->curx, 1);
    EXPECT_EQ(mvwinstr(w, 0, 4, text), OK);
    EXPECT_STREQ(text, "ef");
    EXPECT_EQ(mvwinnstr(w, 0, 0, text, -1), OK);
    EXPECT_STREQ(text, "abcdef");
    EXPECT_EQ(mvwinchnstr(w, 0, 5, cells, 9), OK);
    EXPECT_EQ(cells[0], 0x0166);
    EXPECT_EQ(cells[1], 0);
    EXPECT_EQ(mvwinchstr(w, 1, 0, cells), OK);
    EXPECT_EQ(cells[6], 0);
    // Refused: no buffer, a move outside.
    EXPECT_EQ(winchnstr(w, nullptr, 1), ERR);
    EXPECT_EQ(winnstr(w, nullptr, 1), ERR);
    text[0] = 'q';
    EXPECT_EQ(mvwinstr(w, 2, 0, text), ERR);
    EXPECT_EQ(text[0], 'q');
    EXPECT_EQ(mvwinchstr(w, 0, 6, cells), ERR);
    // The stdscr forms.
    mvaddstr(3, 0, "std");
    move(3, 1);
    EXPECT_EQ(instr(text), OK);
    EXPECT_EQ(std::string(text, 2), "td");
    EXPECT_EQ(innstr(text, 1), OK);
    EXPECT_STREQ(text, "t");
    EXPECT_EQ(mvinnstr(3, 0, text, 3), OK);
    EXPECT_STREQ(text, "std");
    EXPECT_EQ(mvinstr(3, 77, text), OK);
    EXPECT_STREQ(text, "   ");
    EXPECT_EQ(inchnstr(cells, 1), OK);
    EXPECT_EQ(cells[0], 0x0020);
    EXPECT_EQ(mvinchnstr(3, 2, cells, 1), OK);
    EXPECT_EQ(cells[0], 0x0764);
    EXPECT_EQ(mvinchstr(3, 79, cells), OK);
    EXPECT_EQ(cells[1], 0);
    EXPECT_EQ(inchstr(cells), OK);
    delwin(w);
}

} // namespace
