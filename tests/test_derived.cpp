// Derived windows and their parents: derwin and the link subwin makes,
// mvderwin, getparyx, the order in which they are deleted; dupwin; wresize.

#include "screen.h"

#include <string>

namespace {

using namespace tarnquill;
using tqtest::calls;
using tqtest::Screen;
using tqtest::screen_row;
using tqtest::win_row;
using Calls = std::vector<std::string>;

class Derived : public Screen {
  protected:
    // A 6 x 10 window at (4, 20) whose row y reads "y0123456789"-like:
    // the row's letter, then digits, so that a cell taken from the wrong
    // place shows.
    WINDOW *parent_window() {
        WINDOW *w = newwin(6, 10, 4, 20);
        for (int y = 0; y < 6; y++) {
            std::string row(1, static_cast<char>('a' + y));
            row += "123456789";
            mvwaddstr(w, static_cast<int16_t>(y), 0, row.c_str());
        }
        wmove(w, 0, 0);
        return w;
    }
    // Three generations: the parent window, a child at its (2, 3), and the
    // child's child w at the child's (1, 1), the parent's (3, 4).
    struct Family {
        WINDOW *p, *c, *w;
    };
    Family family() {
        WINDOW *p = parent_window();
        WINDOW *c = derwin(p, 4, 6, 2, 3);
        return {p, c, derwin(c, 2, 4, 1, 1)};
    }
    static void release(const Family &f) {
        for (WINDOW *x : {f.w, f.c, f.p}) EXPECT_EQ(delwin(x), OK);
    }
};

TEST_F(Derived, DerwinTakesThePlaceInTheParent) {
    WINDOW *p = parent_window();
    WINDOW *d = derwin(p, 3, 4, 2, 5);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->begy, 6); // the screen position follows from the parent's
    EXPECT_EQ(d->begx, 25);
    EXPECT_EQ(d->parent, p);
    EXPECT_EQ(getpary(d), 2);
    EXPECT_EQ(getparx(d), 5);
    int y = 0, x = 0;
    getparyx(d, y, x);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(d->flags & WIN_SUBWINDOW, WIN_SUBWINDOW);
    EXPECT_EQ(p->children, 1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(d->line[i], p->line[2 + i] + 5) << i;
    EXPECT_EQ(win_row(d, 0), "5678");
    // 0 reaches to the parent's edge.
    WINDOW *rest = derwin(p, 0, 0, 4, 7);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->maxy, 2);
    EXPECT_EQ(rest->maxx, 3);
    EXPECT_EQ(p->children, 2);
    // A derived window of a derived window: its place is in its own parent.
    WINDOW *dd = derwin(d, 1, 2, 1, 1);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->parent, d);
    EXPECT_EQ(dd->line[0], p->line[3] + 6);
    EXPECT_EQ(dd->begy, 7);
    EXPECT_EQ(d->children, 1);
    // Places and sizes that do not lie within the parent.
    const int16_t refused[][4] = {{1, 1, -1, 0}, {1, 1, 0, -1}, {7, 1, 0, 0}, {1, 11, 0, 0},
                                  {2, 2, 5, 0},  {2, 2, 0, 9},  {0, 2, 6, 0}, {2, 0, 0, 10},
                                  {-1, 2, 0, 0}, {1, -5, 0, 3}};
    for (const auto &r : refused)
        EXPECT_EQ(derwin(p, r[0], r[1], r[2], r[3]), nullptr)
            << r[0] << "x" << r[1] << " at " << r[2] << "," << r[3];
    EXPECT_EQ(derwin(nullptr, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(p->children, 2);
    EXPECT_EQ(delwin(dd), OK);
    EXPECT_EQ(delwin(rest), OK);
    EXPECT_EQ(delwin(d), OK);
    EXPECT_EQ(delwin(p), OK);
}

TEST_F(Derived, SubwinLinksItsWindowToo) {
    WINDOW *p = parent_window();
    WINDOW *s = subwin(p, 2, 3, 5, 22);
    EXPECT_EQ(s->parent, p);
    EXPECT_EQ(getpary(s), 1);
    EXPECT_EQ(getparx(s), 2);
    EXPECT_EQ(p->children, 1);
    // Windows of their own have no place in a parent.
    EXPECT_EQ(getpary(p), -1);
    EXPECT_EQ(getparx(p), -1);
    EXPECT_EQ(getpary(stdscr), -1);
    EXPECT_EQ(getpary(nullptr), -1);
    EXPECT_EQ(getparx(nullptr), -1);
    delwin(s);
    delwin(p);
}

// A parent is released only after its children: their rows are its cells.
TEST_F(Derived, AParentOutlivesItsChildren) {
    WINDOW *p = parent_window();
    WINDOW *a = derwin(p, 2, 2, 0, 0);
    WINDOW *b = subwin(p, 2, 2, 6, 24);
    EXPECT_EQ(delwin(p), ERR); // nothing released: the sanitizer sees the reads below
    EXPECT_EQ(win_row(a, 1), "b1");
    EXPECT_EQ(delwin(a), OK);
    EXPECT_EQ(delwin(p), ERR);
    waddch(b, 'Z');
    EXPECT_EQ(p->line[2][4], 0x075A);
    EXPECT_EQ(delwin(b), OK);
    EXPECT_EQ(p->children, 0);
    EXPECT_EQ(delwin(p), OK);
}

// endwin leaves stdscr's memory to the sub-windows a program has not deleted:
// they can still be written and deleted, and stdscr released after them.
TEST_F(Derived, ChildrenOfStdscrOutliveEndwin) {
    WINDOW *s = subwin(stdscr, 2, 2, 3, 3);
    WINDOW *old = stdscr;
    EXPECT_EQ(endwin(), OK);
    EXPECT_EQ(stdscr, nullptr);
    EXPECT_EQ(waddch(s, 'k'), OK);
    EXPECT_EQ(old->line[3][3], 0x076B);
    EXPECT_EQ(delwin(s), OK);
    EXPECT_EQ(old->children, 0);
    EXPECT_EQ(delwin(old), OK); // no longer the library's
}

TEST_F(Derived, MvderwinShowsAnotherPartThroughTheSameWindow) {
    WINDOW *p = parent_window();
    WINDOW *d = derwin(p, 2, 3, 0, 0);
    wrefresh(p);
    wrefresh(d);
    EXPECT_EQ(screen_row(4).substr(20, 3), "a12");
    EXPECT_EQ(mvderwin(d, 3, 6), OK);
    EXPECT_EQ(getpary(d), 3);
    EXPECT_EQ(getparx(d), 6);
    EXPECT_EQ(d->begy, 4); // its place on the screen stays
    EXPECT_EQ(d->begx, 20);
    EXPECT_EQ(d->line[1], p->line[4] + 6);
    for (int y = 0; y < 2; y++) EXPECT_EQ(is_linetouched(d, y), 1);
    wrefresh(d);
    EXPECT_EQ(screen_row(4).substr(20, 4), "6783"); // the parent's cell beside it is as it was
    EXPECT_EQ(screen_row(5).substr(20, 4), "6783");
    // Writing through it writes the parent's cells at the new place.
    mvwaddch(d, 0, 0, '*');
    EXPECT_EQ(p->line[3][6], 0x072A);
    // Refused, nothing changed: outside the parent, no parent, children.
    const int16_t refused[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 8}};
    for (const auto &r : refused) {
        EXPECT_EQ(mvderwin(d, r[0], r[1]), ERR) << r[0] << "," << r[1];
        EXPECT_EQ(getpary(d), 3);
        EXPECT_EQ(d->line[0], p->line[3] + 6);
    }
    EXPECT_EQ(mvderwin(p, 0, 0), ERR);
    EXPECT_EQ(mvderwin(nullptr, 0, 0), ERR);
    WINDOW *dd = derwin(d, 1, 1, 0, 0);
    EXPECT_EQ(mvderwin(d, 0, 0), ERR);
    delwin(dd);
    EXPECT_EQ(mvderwin(d, 4, 7), OK); // the far corner
    EXPECT_EQ(win_row(d, 1), "789");
    delwin(d);
    delwin(p);
}

// A sub-window points at the rows it was made on; after the parent scrolls
// (its rows trade places) mvderwin to the same place makes it a view of the
// parent's lines again.
TEST_F(Derived, MvderwinFindsTheParentsRowsAgain) {
    WINDOW *p = parent_window();
    WINDOW *d = derwin(p, 2, 2, 1, 0);
    scrollok(p, 1);
    wscrl(p, 1);
    EXPECT_EQ(win_row(p, 1, 0, 2), "c1"); // line c is the parent's line 1 now
    EXPECT_EQ(win_row(d, 0), "b1");       // still line b's row, now the parent's line 0
    EXPECT_EQ(mvderwin(d, getpary(d), getparx(d)), OK);
    EXPECT_EQ(d->line[0], p->line[1]);
    EXPECT_EQ(d->line[1], p->line[2]);
    EXPECT_EQ(win_row(d, 0), "c1");
    delwin(d);
    delwin(p);
}

// Changes made through the family's youngest are marked where the
// ancestors hold the same cells.
struct SyncCase {
    const char *what;
    void (*change)(WINDOW *);
    int line;   // w's line changed (one line each)
    int c1, c2; // the columns w's range covers afterwards
};

const SyncCase sync_cases[] = {
    {"waddch", [](WINDOW *w) { mvwaddch(w, 1, 2, 'x'); }, 1, 2, 2},
    {"waddstr", [](WINDOW *w) { mvwaddstr(w, 0, 1, "yz"); }, 0, 1, 2},
    {"wclrtoeol",
     [](WINDOW *w) {
         wmove(w, 1, 1);
         wclrtoeol(w);
     },
     1, 1, 3},
    {"winsch", [](WINDOW *w) { mvwinsch(w, 0, 2, 'i'); }, 0, 2, 3},
    {"mvwputcell", [](WINDOW *w) { mvwputcell(w, 1, 3, 0x4E41); }, 1, 3, 3},
    {"whline", [](WINDOW *w) { mvwhline(w, 0, 0, '=', 4); }, 0, 0, 3},
};

TEST_F(Derived, SyncokMarksEachChangeInEveryAncestor) {
    for (const SyncCase &c : sync_cases) {
        SCOPED_TRACE(c.what);
        auto [p, g, w] = family();
        wrefresh(p);
        for (WINDOW *x : {p, g, w}) untouchwin(x);
        EXPECT_EQ(syncok(w, 1), OK);
        c.change(w);
        EXPECT_EQ(w->first_changed[c.line], c.c1);
        EXPECT_EQ(w->last_changed[c.line], c.c2);
        // The same cells in the middle window and the parent, and nothing else.
        for (int y = 0; y < 6; y++) {
            bool changed = y == 3 + c.line;
            EXPECT_EQ(p->first_changed[y], changed ? 4 + c.c1 : -1) << y;
            if (changed) {
                EXPECT_EQ(p->last_changed[y], 4 + c.c2);
            }
        }
        EXPECT_EQ(g->first_changed[1 + c.line], 1 + c.c1);
        EXPECT_EQ(g->last_changed[1 + c.line], 1 + c.c2);
        EXPECT_EQ(is_wintouched(g), 1);
        // The parent's refresh shows the change, and writes only its cells.
        emu_log_clear();
        wrefresh(p);
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(emu_cell(4 + 3 + c.line, 20 + 4 + x), w->line[c.line][x]) << x;
        EXPECT_LE(emu_cells_written(), static_cast<unsigned long>(c.c2 - c.c1 + 1));
        release({p, g, w});
    }
}

TEST_F(Derived, WithoutSyncokAChangeStaysInTheChild) {
    WINDOW *p = parent_window();
    WINDOW *w = derwin(p, 2, 4, 1, 1);
    wrefresh(p);
    untouchwin(w);
    syncok(w, 256); // the low byte: off
    EXPECT_EQ(w->sync_ok, 0);
    mvwaddstr(w, 0, 0, "off");
    EXPECT_EQ(is_wintouched(p), 0);
    wrefresh(p);
    EXPECT_EQ(screen_row(5).substr(21, 3), "123");
    // wsyncup carries the marks up once.
    wsyncup(w);
    EXPECT_EQ(p->first_changed[1], 1);
    EXPECT_EQ(p->last_changed[1], 3);
    wrefresh(p);
    EXPECT_EQ(screen_row(5).substr(21, 3), "off");
    // Turned off again, changes stay in the child once more.
    syncok(w, 1);
    syncok(w, 0);
    mvwaddch(w, 1, 0, '!');
    EXPECT_EQ(is_wintouched(p), 0);
    EXPECT_EQ(syncok(nullptr, 1), ERR);
    wsyncup(nullptr); // nothing to do
    wsyncdown(nullptr);
    wcursyncup(nullptr);
    delwin(w);
    delwin(p);
}

TEST_F(Derived, WsyncdownMarksWhatTheAncestorsHaveMarked) {
    auto [p, g, w] = family();
    for (WINDOW *x : {p, g, w}) untouchwin(x);
    mvwaddstr(p, 3, 0, "ABCDEFG"); // parent columns 0-6: w's columns 0-2 on line 0
    mvwaddch(g, 2, 1, '$');        // w's (1, 0)
    mvwaddch(g, 2, 5, '#');        // the middle window's column 5: w's 4, outside it
    wsyncdown(w);
    EXPECT_EQ(w->first_changed[0], 0);
    EXPECT_EQ(w->last_changed[0], 2);
    EXPECT_EQ(w->first_changed[1], 0); // the middle window's range 1..5, cut to w
    EXPECT_EQ(w->last_changed[1], 3);
    EXPECT_EQ(p->first_changed[3], 0); // the ancestors keep their marks
    wrefresh(w);
    EXPECT_EQ(screen_row(7).substr(24, 4), "EFG "); // column 3 was not marked, nor copied
    EXPECT_EQ(screen_row(8).substr(24, 1), "$");
    release({p, g, w});
}

TEST_F(Derived, WcursyncupGivesTheAncestorsTheCursor) {
    auto [p, g, w] = family();
    wmove(w, 1, 3);
    wcursyncup(w);
    EXPECT_EQ(g->cury, 2);
    EXPECT_EQ(g->curx, 4);
    EXPECT_EQ(p->cury, 4);
    EXPECT_EQ(p->curx, 7);
    wrefresh(p);
    EXPECT_EQ(emu_cursor_row(), 8);
    EXPECT_EQ(emu_cursor_col(), 27);
    release({p, g, w});
}

// After resizeterm made stdscr smaller, the part of a sub-window outside it
// is marked nowhere (and nothing is touched outside stdscr's arrays).
TEST_F(Derived, MarksOutsideAShrunkenParentAreLeftOut) {
    WINDOW *s = subwin(stdscr, 3, 10, 8, 30);
    ASSERT_EQ(resizeterm(9, 35), OK);
    untouchwin(stdscr);
    syncok(s, 1);
    touchwin(s); // its lines 1 and 2 and columns 5 on lie outside stdscr now
    EXPECT_EQ(stdscr->first_changed[8], 30);
    EXPECT_EQ(stdscr->last_changed[8], 34);
    wsyncup(s);
    int16_t cury = stdscr->cury, curx = stdscr->curx;
    wmove(s, 2, 9);
    wcursyncup(s); // outside: stdscr's cursor stays
    EXPECT_EQ(stdscr->cury, cury);
    EXPECT_EQ(stdscr->curx, curx);
    wmove(s, 0, 2);
    wcursyncup(s);
    EXPECT_EQ(stdscr->cury, 8);
    EXPECT_EQ(stdscr->curx, 32);
    delwin(s);
}

TEST_F(Derived, DupwinCopiesTheWindowIntoCellsOfItsOwn) {
    WINDOW *p = parent_window();
    wattrset(p, A_FG(PC_RED) | A_BG(PC_BLUE));
    wmove(p, 3, 4);
    scrollok(p, 1);
    keypad(p, 1);
    wtimeout(p, 250);
    wsetscrreg(p, 1, 4);
    p->border[2] = '=';
    WINDOW *c = dupwin(p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->maxy, 6);
    EXPECT_EQ(c->maxx, 10);
    EXPECT_EQ(c->begy, 4);
    EXPECT_EQ(c->begx, 20);
    EXPECT_EQ(c->cury, 3);
    EXPECT_EQ(c->curx, 4);
    EXPECT_EQ(c->attrs, p->attrs);
    EXPECT_EQ(c->scroll_ok, 1);
    EXPECT_EQ(c->use_keypad, 1);
    EXPECT_EQ(c->delay, 250);
    EXPECT_EQ(c->region_top, 1);
    EXPECT_EQ(c->region_bottom, 4);
    EXPECT_EQ(c->border[2], '=');
    EXPECT_EQ(c->flags, p->flags);
    for (int y = 0; y < 6; y++) {
        EXPECT_NE(c->line[y], p->line[y]);
        EXPECT_EQ(win_row(c, y), win_row(p, y));
        EXPECT_EQ(c->first_changed[y], 0); // shown whole at its first refresh
        EXPECT_EQ(c->last_changed[y], 9);
    }
    // Cells of its own.
    mvwaddch(c, 0, 0, '#');
    EXPECT_EQ(win_row(p, 0, 0, 1), "a");
    // A sub-window's copy is a window of its own; a pad's is a pad.
    WINDOW *s = derwin(p, 2, 3, 1, 1);
    WINDOW *sc = dupwin(s);
    EXPECT_EQ(sc->parent, nullptr);
    EXPECT_EQ(sc->flags & WIN_SUBWINDOW, 0);
    EXPECT_EQ(getpary(sc), -1);
    EXPECT_EQ(p->children, 1);
    EXPECT_EQ(win_row(sc, 0), "123");
    EXPECT_EQ(delwin(sc), OK);
    WINDOW *pad = newpad(3, 100);
    WINDOW *pc = dupwin(pad);
    EXPECT_EQ(pc->flags & WIN_PAD, WIN_PAD);
    EXPECT_EQ(pc->maxx, 100);
    EXPECT_EQ(dupwin(nullptr), nullptr);
    wrefresh(c);
    EXPECT_EQ(screen_row(4).substr(20, 10), "#123456789");
    for (WINDOW *w : {pc, pad, c, s, p}) EXPECT_EQ(delwin(w), OK);
}

struct ResizeCase {
    const char *what;
    int16_t lines, cols;
    int16_t cury, curx;  // the cursor before
    int16_t region[2];   // the scrolling region before
    const char *rows[4]; // the window's cells after, its first four lines
    int16_t cury_after, curx_after;
    int16_t region_after[2];
};

// The window: 4 x 6 at (5, 5), lines "abcdef", "ghijkl", "mnopqr",
// "stuvwx", written in red on blue; the blanks that come in are red on blue
// too.
const ResizeCase resize_cases[] = {
    {"larger", 5, 8, 1, 1, {0, 3}, {"abcdef  ", "ghijkl  ", "mnopqr  ", "stuvwx  "}, 1, 1, {0, 4}},
    {"smaller", 2, 3, 3, 5, {0, 3}, {"abc", "ghi", nullptr, nullptr}, 1, 2, {0, 1}},
    {"wider, fewer lines",
     3,
     9,
     2,
     0,
     {1, 2},
     {"abcdef   ", "ghijkl   ", "mnopqr   ", nullptr},
     2,
     0,
     {1, 2}},
    {"a region that no longer fits",
     2,
     6,
     0,
     0,
     {1, 3},
     {"abcdef", "ghijkl", nullptr, nullptr},
     0,
     0,
     {0, 1}},
    {"one cell", 1, 1, 3, 5, {0, 3}, {"a", nullptr, nullptr, nullptr}, 0, 0, {0, 0}},
};

TEST_F(Derived, WresizeKeepsWhatFits) {
    const char *text[4] = {"abcdef", "ghijkl", "mnopqr", "stuvwx"};
    for (const ResizeCase &c : resize_cases) {
        SCOPED_TRACE(c.what);
        WINDOW *w = newwin(4, 6, 5, 5);
        wattrset(w, A_FG(PC_RED) | A_BG(PC_BLUE));
        for (int16_t y = 0; y < 4; y++) mvwaddstr(w, y, 0, text[y]);
        wsetscrreg(w, c.region[0], c.region[1]);
        wmove(w, c.cury, c.curx);
        scrollok(w, 1);
        EXPECT_EQ(wresize(w, c.lines, c.cols), OK);
        EXPECT_EQ(w->maxy, c.lines);
        EXPECT_EQ(w->maxx, c.cols);
        for (int y = 0; y < c.lines && y < 4; y++) {
            EXPECT_EQ(win_row(w, y), c.rows[y]) << y;
            for (int x = 0; x < c.cols; x++) EXPECT_EQ(w->line[y][x] >> 8, 0x14) << y << "," << x;
        }
        for (int y = 0; y < c.lines; y++) {
            EXPECT_EQ(w->first_changed[y], 0);
            EXPECT_EQ(w->last_changed[y], c.cols - 1);
        }
        EXPECT_EQ(w->cury, c.cury_after);
        EXPECT_EQ(w->curx, c.curx_after);
        EXPECT_EQ(w->region_top, c.region_after[0]);
        EXPECT_EQ(w->region_bottom, c.region_after[1]);
        EXPECT_EQ(w->scroll_ok, 1);
        EXPECT_EQ(w->begy, 5);
        // It is shown at its new size.
        EXPECT_EQ(wrefresh(w), OK);
        EXPECT_EQ(screen_row(5).substr(5, c.cols), c.rows[0]);
        EXPECT_EQ(emu_cell(5, 5 + c.cols - 1) >> 8, 0x14);
        start();
        delwin(w);
    }
}

TEST_F(Derived, WresizeOfASubwindowStaysWithinItsParent) {
    WINDOW *p = parent_window();
    WINDOW *d = derwin(p, 2, 2, 1, 1);
    EXPECT_EQ(wresize(d, 3, 5), OK);
    for (int i = 0; i < 3; i++) EXPECT_EQ(d->line[i], p->line[1 + i] + 1);
    EXPECT_EQ(win_row(d, 2), "12345"); // the parent's cells, not blanks
    EXPECT_EQ(wresize(d, 5, 9), OK);   // to the parent's edges
    EXPECT_EQ(wresize(d, 6, 1), ERR);  // beyond them, nothing changed
    EXPECT_EQ(wresize(d, 1, 10), ERR);
    EXPECT_EQ(d->maxy, 5);
    EXPECT_EQ(d->maxx, 9);
    EXPECT_EQ(d->line[4], p->line[5] + 1);
    // The parent is not resized under its child, nor the standard windows.
    EXPECT_EQ(wresize(p, 8, 8), ERR);
    EXPECT_EQ(p->maxy, 6);
    delwin(d);
    EXPECT_EQ(wresize(p, 8, 8), OK);
    EXPECT_EQ(wresize(stdscr, 10, 10), ERR);
    EXPECT_EQ(wresize(curscr, 10, 10), ERR);
    EXPECT_EQ(stdscr->maxy, 25);
    const int16_t refused[][2] = {{0, 5}, {5, 0}, {-1, 5}, {5, -32768}};
    for (const auto &r : refused) EXPECT_EQ(wresize(p, r[0], r[1]), ERR) << r[0] << "x" << r[1];
    EXPECT_EQ(p->maxy, 8);
    EXPECT_EQ(wresize(nullptr, 1, 1), ERR);
    delwin(p);
}

// What a smaller window leaves on the screen stays until something else is
// refreshed there, as when a window is moved.
TEST_F(Derived, WresizeLeavesTheUncoveredScreen) {
    WINDOW *p = parent_window();
    wrefresh(p);
    EXPECT_EQ(wresize(p, 2, 2), OK);
    emu_log_clear();
    wrefresh(p);
    EXPECT_EQ(screen_row(4).substr(20, 10), "a123456789");
    EXPECT_EQ(emu_cells_written(), 0u); // the cells it still has are shown already
    touchwin(stdscr);
    wnoutrefresh(stdscr);
    touchwin(p);
    wnoutrefresh(p);
    doupdate();
    EXPECT_EQ(screen_row(4).substr(20, 10), "a1        ");
    delwin(p);
}

} // namespace
