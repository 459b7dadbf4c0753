// Erasing, scrolling and frames.

#include "screen.h"

namespace {

using tqtest::Screen;
using tqtest::win_row;

class Lines : public Screen {
  protected:
    // A rows x cols window whose row y holds the digit y, every line clean.
    WINDOW *digits(int rows, int cols) {
        WINDOW *w = newwin(static_cast<int16_t>(rows), static_cast<int16_t>(cols), 1, 1);
        for (int y = 0; y < rows; y++) {
            for (int x = 0; x < cols; x++) w->line[y][x] = static_cast<CELL>('0' + y);
            w->first_changed[y] = -1;
        }
        return w;
    }
    static void expect_whole(const WINDOW *w, int y) {
        EXPECT_EQ(w->first_changed[y], 0) << "line " << y;
        EXPECT_EQ(w->last_changed[y], w->maxx - 1) << "line " << y;
    }
};

TEST_F(Lines, EraseBlanksInTheCurrentAttribute) {
    WINDOW *w = digits(3, 4);
    wattrset(w, 0x0F00);
    wmove(w, 2, 3);
    EXPECT_EQ(werase(w), OK);
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 4; x++) EXPECT_EQ(w->line[y][x], 0x1720);
        expect_whole(w, y);
    }
    EXPECT_EQ(w->cury, 0);
    EXPECT_EQ(w->curx, 0);
    EXPECT_EQ(w->do_clear, 0);
    erase(); // a new window erases to light grey on black
    EXPECT_EQ(stdscr->line[24][79], 0x0720);
    delwin(w);
}

TEST_F(Lines, ScrollMovesTheRowsUpAndBlanksTheBottom) {
    WINDOW *w = digits(4, 3);
    CELL *rows[4];
    for (int y = 0; y < 4; y++) rows[y] = w->line[y];
    scrollok(w, 1);
    wattrset(w, 0x0C00);
    wmove(w, 2, 1);
    scroll(w);
    EXPECT_EQ(win_row(w, 0), "111");
    EXPECT_EQ(win_row(w, 2), "333");
    EXPECT_EQ(w->line[3][0], 0x1420);
    // The row pointers turned; no cells were copied between rows.
    EXPECT_EQ(w->line[0], rows[1]);
    EXPECT_EQ(w->line[3], rows[0]);
    for (int y = 0; y < 4; y++) expect_whole(w, y);
    EXPECT_EQ(w->cury, 1); // the cursor stays on the same text
    EXPECT_EQ(w->curx, 1);
    wmove(w, 0, 2);
    scroll(w);
    EXPECT_EQ(w->cury, 0); // on the top line it stays
    EXPECT_EQ(win_row(w, 0), "222");
    delwin(w);
}

TEST_F(Lines, ScrollIsRefusedWhenNotAllowed) {
    WINDOW *w = digits(2, 2);
    EXPECT_EQ(scroll(w), ERR);
    scrollok(w, 1);
    w->cury = 5; // outside the region
    EXPECT_EQ(scroll(w), ERR);
    EXPECT_EQ(win_row(w, 0), "00");
    EXPECT_EQ(w->first_changed[0], -1);
    delwin(w);
}

TEST_F(Lines, ScrollOfOneLineBlanksIt) {
    WINDOW *w = digits(1, 3);
    scrollok(w, 1);
    wmove(w, 0, 2);
    scroll(w);
    EXPECT_EQ(win_row(w, 0), "   ");
    EXPECT_EQ(w->curx, 2);
    delwin(w);
}

// A sub-window scrolls its cells within its columns and stays a view of
// its parent: what it shows and what it writes are the parent's cells at
// its place.
TEST_F(Lines, ScrollOfASubwindowKeepsItAViewOfItsParent) {
    WINDOW *w = digits(4, 6);
    WINDOW *sub = subwin(w, 3, 2, 2, 3); // lines 1-3, columns 2-3 of w
    CELL *parent_rows[4];
    for (int y = 0; y < 4; y++) parent_rows[y] = w->line[y];
    scrollok(sub, 1);
    wmove(sub, 2, 1);
    EXPECT_EQ(scroll(sub), OK);
    for (int y = 0; y < 4; y++) EXPECT_EQ(w->line[y], parent_rows[y]);
    for (int y = 0; y < 3; y++) EXPECT_EQ(sub->line[y], w->line[y + 1] + 2);
    EXPECT_EQ(win_row(w, 0), "000000");
    EXPECT_EQ(win_row(w, 1), "112211");
    EXPECT_EQ(win_row(w, 2), "223322");
    EXPECT_EQ(win_row(w, 3), "33  33"); // blanked within the sub-window's columns
    EXPECT_EQ(sub->cury, 1);
    for (int y = 0; y < 3; y++) expect_whole(sub, y);
    EXPECT_EQ(w->first_changed[1], -1); // only the sub-window's ranges record it
    mvwaddch(sub, 0, 0, 'x');
    EXPECT_EQ(win_row(w, 1), "11x211");
    delwin(sub);
    delwin(w);
}

struct BoxCase {
    int16_t vert, horz;
    uint8_t tl, tr, bl, br;
};

const BoxCase box_cases[] = {
    {0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC}, {0xBA, '-', 0xD6, 0xB7, 0xD3, 0xBD},
    {0xBA, 0xC4, 0xD6, 0xB7, 0xD3, 0xBD}, {0xB3, 0xCD, 0xD5, 0xB8, 0xD4, 0xBE},
    {0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9}, {'-', '+', '-', '-', '-', '-'},
    {0xCD, 0xBA, 0xCD, 0xCD, 0xCD, 0xCD}, {0x1BA, 0x2CD, 0xC9, 0xBB, 0xC8, 0xBC},
};

TEST_F(Lines, BoxCornersFollowTheSides) {
    for (const BoxCase &c : box_cases) {
        WINDOW *w = newwin(3, 4, 0, 0);
        wattrset(w, 0x2400);
        EXPECT_EQ(box(w, c.vert, c.horz), OK);
        uint8_t v = c.vert & 0xFF, h = c.horz & 0xFF;
        const std::string rows[] = {std::string{char(c.tl), char(h), char(h), char(c.tr)},
                                    std::string{char(v), ' ', ' ', char(v)},
                                    std::string{char(c.bl), char(h), char(h), char(c.br)}};
        for (int y = 0; y < 3; y++) EXPECT_EQ(win_row(w, y), rows[y]) << std::hex << c.vert;
        EXPECT_EQ(w->line[0][0] & 0xFF00, 0x4400);
        EXPECT_EQ(w->line[1][1], 0x0020); // inside is left alone
        delwin(w);
    }
}

TEST_F(Lines, BoxMarksEveryFrameLineOverItsWidth) {
    WINDOW *w = digits(6, 10);
    EXPECT_EQ(wboxrect(w, 1, 2, 4, 6, 0xB3, 0xC4), OK);
    EXPECT_EQ(w->first_changed[0], -1);
    for (int y = 1; y <= 4; y++) {
        EXPECT_EQ(w->first_changed[y], 2);
        EXPECT_EQ(w->last_changed[y], 6);
    }
    EXPECT_EQ(win_row(w, 2), "22\xb3"
                             "222\xb3"
                             "222");
    EXPECT_EQ(w->cury, 0);
    // A range already wider stays wider.
    mvwaddch(w, 1, 9, 'x');
    wboxrect(w, 1, 2, 4, 6, 0xB3, 0xC4);
    EXPECT_EQ(w->last_changed[1], 9);
    delwin(w);
}

TEST_F(Lines, BoxWritesFrameCellsEvenWhenUnchanged) {
    WINDOW *w = newwin(2, 2, 0, 0);
    box(w, ' ', ' ');
    wnoutrefresh(w);
    box(w, ' ', ' ');
    EXPECT_EQ(w->first_changed[0], 0);
    EXPECT_EQ(w->last_changed[1], 1);
    EXPECT_EQ(win_row(w, 0), "  "); // a 2 x 2 frame is four corners
    delwin(w);
}

TEST_F(Lines, BorderBytesOverrideTheirCharacters) {
    WINDOW *w = newwin(3, 3, 0, 0);
    const uint8_t border[8] = {'l', 0, 't', 0, 0, 'R', 0, 'B'};
    for (int i = 0; i < 8; i++) w->border[i] = border[i];
    box(w, 0xBA, 0xCD);
    EXPECT_EQ(win_row(w, 0), "\xc9tR");
    EXPECT_EQ(win_row(w, 1), "l \xba");
    EXPECT_EQ(win_row(w, 2), "\xc8\xcd"
                             "B");
    delwin(w);
}

TEST_F(Lines, BoxRefusesRectanglesThatDoNotFit) {
    WINDOW *w = digits(4, 5);
    WINDOW *line = newwin(1, 5, 0, 0);
    WINDOW *column = newwin(5, 1, 0, 0);
    EXPECT_EQ(box(line, '|', '-'), ERR);
    EXPECT_EQ(box(column, '|', '-'), ERR);
    const int16_t bad[][4] = {{-1, 0, 3, 4}, {0, -1, 3, 4}, {0, 0, 4, 4}, {0, 0, 3, 5},
                              {2, 0, 2, 4},  {0, 3, 3, 3},  {3, 0, 1, 4}};
    for (const auto &r : bad) EXPECT_EQ(wboxrect(w, r[0], r[1], r[2], r[3], '|', '-'), ERR);
    for (int y = 0; y < 4; y++) EXPECT_EQ(w->first_changed[y], -1);
    EXPECT_EQ(win_row(w, 0), "00000");
    EXPECT_EQ(wboxrect(w, 1, 1, 0, 0, '|', '-'), OK); // 0 means the last line or column
    EXPECT_EQ(win_row(w, 3), "3|--|");                // corners take the vertical character
    delwin(line);
    delwin(column);
    delwin(w);
}

} // namespace
