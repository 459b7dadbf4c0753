// The X/Open profile's output on the emulated screen: a chtype to the PC
// cell and back, every attribute alone and combined, every colour pair,
// backgrounds, newlines and frames.

#include "xopen_screen.h"

#include <functional>
#include <vector>

namespace {

using xotest::Profile;
using xotest::screen_row;
using xotest::win_row;

class Output : public Profile {
  protected:
    void pairs() {
        ASSERT_EQ(start_color(), OK);
        ASSERT_EQ(init_pair(1, COLOR_RED, COLOR_BLUE), OK);
        ASSERT_EQ(init_pair(2, COLOR_YELLOW, COLOR_BLACK), OK);
        ASSERT_EQ(init_pair(3, COLOR_WHITE, COLOR_CYAN), OK);
        ASSERT_EQ(init_pair(4, COLOR_BLACK, COLOR_WHITE), OK);
        ASSERT_EQ(init_pair(5, 8 + COLOR_GREEN, COLOR_BLACK), OK);
        ASSERT_EQ(init_pair(6, COLOR_GREEN, 8 + COLOR_RED), OK);
    }
};

uint16_t byte_at(const WINDOW *w, int y, int x) {
    return static_cast<uint16_t>(w->line[y][x] >> 8);
}

struct Rendition {
    attr_t attrs;
    uint16_t byte; // the PC attribute byte it shows as
};

// Pair 1 red on blue (0x14), 2 yellow on black (brown, 0x06), 3 white on cyan (0x37), 4 black
// on white (0x70), 5 bright green (0x0A), 6 green on bright red (shown dark: 0x42).
const Rendition renditions[] = {
    {A_NORMAL, 0x07},
    {A_BOLD, 0x0F},                             // intensity
    {A_UNDERLINE, 0x0F},                        // no underline on a colour screen
    {A_REVERSE, 0x70},                          //
    {A_STANDOUT, 0x70},                         // standout is reverse
    {A_BLINK, 0x87},                            // the blink bit
    {A_DIM, 0x08},                              // light grey dims to dark grey
    {A_INVIS, 0x00},                            // foreground as background
    {A_PROTECT, 0x07},                          //
    {A_BOLD | A_REVERSE, 0x78},                 // combined, neither replacing
    {A_BOLD | A_BLINK, 0x8F},                   //
    {A_REVERSE | A_BLINK, 0xF0},                //
    {A_BOLD | A_REVERSE | A_BLINK, 0xF8},       //
    {A_BOLD | A_DIM, 0x08},                     // dim wins over bold
    {A_UNDERLINE | A_REVERSE, 0x78},            //
    {A_STANDOUT | A_UNDERLINE | A_BLINK, 0xF8}, //
    {COLOR_PAIR(1), 0x14},                      //
    {COLOR_PAIR(1) | A_BOLD, 0x1C},             //
    {COLOR_PAIR(1) | A_REVERSE, 0x41},          //
    {COLOR_PAIR(1) | A_REVERSE | A_BOLD, 0x49}, //
    {COLOR_PAIR(1) | A_BLINK, 0x94},            //
    {COLOR_PAIR(1) | A_BLINK | A_BOLD, 0x9C},   //
    {COLOR_PAIR(1) | A_INVIS, 0x11},            //
    {COLOR_PAIR(1) | A_DIM, 0x14},              // a dark colour stays
    {COLOR_PAIR(2), 0x06},                      // yellow without bold is brown
    {COLOR_PAIR(2) | A_BOLD, 0x0E},             // and yellow with it
    {COLOR_PAIR(3), 0x37},                      //
    {COLOR_PAIR(3) | A_DIM, 0x38},              //
    {COLOR_PAIR(4), 0x70},                      // black as a foreground
    {COLOR_PAIR(4) | A_REVERSE, 0x07},          //
    {COLOR_PAIR(5), 0x0A},                      // bright colours 8-15
    {COLOR_PAIR(5) | A_DIM, 0x02},              //
    {COLOR_PAIR(6), 0x42},                      // a bright background shows dark
    {COLOR_PAIR(6) | A_REVERSE | A_BOLD, 0x2C}, //
    {COLOR_PAIR(255) | A_UNDERLINE, 0x0F},      // a pair not set: the default's
};

TEST_F(Output, EachRenditionBecomesItsByteAndReadsBack) {
    pairs();
    for (const Rendition &r : renditions) {
        chtype ch = 'x' | r.attrs;
        ASSERT_EQ(mvwaddch(stdscr, 3, 4, ch), OK);
        EXPECT_EQ(byte_at(stdscr, 3, 4), r.byte) << std::hex << "attrs " << r.attrs;
        EXPECT_EQ(mvwinch(stdscr, 3, 4), ch) << std::hex << "attrs " << r.attrs;
        // The same rendition set on the window writes plain characters in it.
        ASSERT_EQ(attrset(static_cast<int>(r.attrs)), OK);
        ASSERT_EQ(mvaddch(4, 4, 'y'), OK);
        EXPECT_EQ(byte_at(stdscr, 4, 4), r.byte) << std::hex << "attrset " << r.attrs;
        EXPECT_EQ(mvinch(4, 4), 'y' | r.attrs);
        attrset(A_NORMAL);
    }
    refresh();
    EXPECT_EQ(emu_cell(4, 4), 'y' | 0x0F00); // the last rendition reached the screen
}

TEST_F(Output, EveryColourPairShowsItsPcColours) {
    ASSERT_EQ(start_color(), OK);
    EXPECT_EQ(COLORS, 16);
    EXPECT_EQ(COLOR_PAIRS, 256);
    // X/Open's colour numbers 0-7 on the PC: red and blue, yellow and cyan trade places.
    const uint16_t pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    short pair = 1;
    for (short f = 0; f < 16; f++)
        for (short b = 0; b < 16; b++, pair = static_cast<short>(pair % 255 + 1)) {
            ASSERT_EQ(init_pair(pair, f, b), OK);
            short f2 = -2, b2 = -2;
            ASSERT_EQ(pair_content(pair, &f2, &b2), OK);
            EXPECT_EQ(f2, f);
            EXPECT_EQ(b2, b);
            chtype ch = 'p' | COLOR_PAIR(pair);
            ASSERT_EQ(mvaddch(0, 0, ch), OK);
            uint16_t want = static_cast<uint16_t>(pc[b & 7] << 4 | pc[f & 7] | (f & 8));
            EXPECT_EQ(byte_at(stdscr, 0, 0), want) << "pair " << f << " on " << b;
            EXPECT_EQ(mvinch(0, 0), ch);
            EXPECT_EQ(PAIR_NUMBER(mvinch(0, 0)), pair);
        }
}

TEST_F(Output, DefaultRenditionReadsBackAsTheBareCharacter) {
    WINDOW *w = newwin(3, 10, 2, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(mvwinch(w, 1, 1), static_cast<chtype>(' ')); // never written
    mvwaddstr(w, 0, 0, "ab c");
    EXPECT_EQ(mvwinch(w, 0, 0), static_cast<chtype>('a'));
    EXPECT_EQ(mvwinch(w, 0, 2), static_cast<chtype>(' '));
    EXPECT_EQ(winch(w) & A_CHARTEXT, static_cast<chtype>(' '));
    wattron(w, static_cast<int>(A_BOLD));
    werase(w); // erasing blanks in the background, not in the attributes
    EXPECT_EQ(mvwinch(w, 0, 0), static_cast<chtype>(' '));
    chtype row[12];
    EXPECT_EQ(mvwinchnstr(w, 0, 0, row, 11), OK); // the 10 cells of the line, then a 0
    for (int i = 0; i < 10; i++) EXPECT_EQ(row[i], static_cast<chtype>(' '));
    EXPECT_EQ(row[10], 0u);
    delwin(w);
}

TEST_F(Output, CharacterAttributesJoinTheWindowsAndItsPairWins) {
    pairs();
    wattrset(stdscr, static_cast<int>(COLOR_PAIR(1)));
    mvaddch(0, 0, 'a' | A_BOLD);              // bold joins pair 1
    mvaddch(0, 1, 'b' | COLOR_PAIR(3));       // the character's pair wins
    mvaddch(0, 2, 'c' | A_REVERSE | A_BLINK); // both, in pair 1
    EXPECT_EQ(byte_at(stdscr, 0, 0), 0x1C);
    EXPECT_EQ(byte_at(stdscr, 0, 1), 0x37);
    EXPECT_EQ(byte_at(stdscr, 0, 2), 0xC1);
    EXPECT_EQ(mvinch(0, 0), 'a' | A_BOLD | COLOR_PAIR(1));
    attron(static_cast<int>(A_BOLD));
    attroff(static_cast<int>(COLOR_PAIR(1)));
    attr_t a = 0;
    short p = -1;
    ASSERT_EQ(attr_get(&a, &p, nullptr), OK);
    EXPECT_EQ(a, A_BOLD);
    EXPECT_EQ(p, 0);
    ASSERT_EQ(color_set(2, nullptr), OK);
    mvaddch(1, 0, 'd');
    EXPECT_EQ(byte_at(stdscr, 1, 0), 0x0E);
    standout();
    mvaddch(1, 1, 'e');
    EXPECT_EQ(byte_at(stdscr, 1, 1), 0x68); // reverse of bold brown: the bold lights the new fg
    standend();
    mvaddch(1, 2, 'f');
    EXPECT_EQ(byte_at(stdscr, 1, 2), 0x07);
}

TEST_F(Output, NewColoursOfAPairReachWhatIsWrittenNext) {
    pairs();
    WINDOW *w = newwin(2, 4, 0, 0);
    wattrset(w, static_cast<int>(COLOR_PAIR(1)));
    mvwaddch(w, 0, 0, 'a');
    init_pair(1, COLOR_GREEN, COLOR_BLACK);
    mvwaddch(w, 0, 1, 'b');
    EXPECT_EQ(byte_at(w, 0, 0), 0x14); // written before: its colours stay
    EXPECT_EQ(byte_at(w, 0, 1), 0x02);
    delwin(w);
}

TEST_F(Output, BackgroundFillsErasingAndJoinsWriting) {
    pairs();
    WINDOW *w = newwin(3, 6, 5, 5);
    mvwaddstr(w, 0, 0, "hi");
    wattron(w, static_cast<int>(COLOR_PAIR(3)));
    mvwaddstr(w, 1, 0, "yo");
    wattrset(w, 0);
    ASSERT_EQ(wbkgd(w, '.' | COLOR_PAIR(1)), OK);
    // Cells in the old background (blanks, the plain "hi") take the new one.
    EXPECT_EQ(win_row(w, 0), "hi....");
    EXPECT_EQ(byte_at(w, 0, 0), 0x14);
    EXPECT_EQ(byte_at(w, 1, 0), 0x37); // text in a pair of its own keeps it
    EXPECT_EQ(getbkgd(w), '.' | COLOR_PAIR(1));
    mvwaddch(w, 2, 0, 'z' | A_BOLD); // the background's pair, bold
    EXPECT_EQ(byte_at(w, 2, 0), 0x1C);
    wmove(w, 1, 1);
    wclrtoeol(w);
    EXPECT_EQ(win_row(w, 1), "y.....");
    werase(w);
    EXPECT_EQ(win_row(w, 0), "......");
    EXPECT_EQ(mvwinch(w, 0, 0), '.' | COLOR_PAIR(1));
    // Scrolling blanks the new line in the background's rendition.
    scrollok(w, TRUE);
    wattron(w, static_cast<int>(A_REVERSE));
    mvwaddstr(w, 2, 0, "abcdef");
    EXPECT_EQ(win_row(w, 2), "      ");
    EXPECT_EQ(byte_at(w, 2, 0), 0x14);
    EXPECT_EQ(win_row(w, 1), "abcdef");
    wbkgdset(w, ' ');
    werase(w);
    EXPECT_EQ(byte_at(w, 0, 0), 0x07);
    delwin(w);
}

TEST_F(Output, NewlineClearsTheRestOfItsLineAndGoesToColumnZero) {
    nonl(); // an input mode: output newlines still return to column 0
    mvaddstr(0, 0, "xxxxxxxx");
    mvaddstr(0, 2, "ab\ncd");
    EXPECT_EQ(win_row(stdscr, 0).substr(0, 8), "xxab    ");
    EXPECT_EQ(win_row(stdscr, 1).substr(0, 2), "cd");
    EXPECT_EQ(getcury(stdscr), 1);
    EXPECT_EQ(getcurx(stdscr), 2);
    mvaddstr(2, 0, "a\tb\x01");
    EXPECT_EQ(win_row(stdscr, 2).substr(0, 11), "a       b^A");
    mvaddch(3, 0, 'q' | A_ALTCHARSET);
    mvaddch(3, 1, 'x' | A_ALTCHARSET);
    mvaddch(3, 2, 'l' | A_ALTCHARSET | A_BOLD);
    EXPECT_EQ(mvinch(3, 0), ACS_HLINE);
    EXPECT_EQ(mvinch(3, 1), ACS_VLINE);
    EXPECT_EQ(mvinch(3, 2), ACS_ULCORNER | A_BOLD);
}

TEST_F(Output, BoxWithZerosDrawsTheLinesInTheWindowsRendition) {
    pairs();
    WINDOW *w = newwin(3, 4, 0, 0);
    wattrset(w, static_cast<int>(COLOR_PAIR(1)));
    ASSERT_EQ(box(w, 0, 0), OK);
    EXPECT_EQ(mvwinch(w, 0, 0), ACS_ULCORNER | COLOR_PAIR(1));
    EXPECT_EQ(mvwinch(w, 0, 1), ACS_HLINE | COLOR_PAIR(1));
    EXPECT_EQ(mvwinch(w, 1, 0), ACS_VLINE | COLOR_PAIR(1));
    EXPECT_EQ(mvwinch(w, 2, 3), ACS_LRCORNER | COLOR_PAIR(1));
    ASSERT_EQ(wborder(w, '|', '|', '-' | A_BOLD, 0, '+', '+', 0, 0), OK);
    EXPECT_EQ(win_row(w, 0), "+--+");
    EXPECT_EQ(mvwinch(w, 0, 1), '-' | A_BOLD | COLOR_PAIR(1));
    EXPECT_EQ(mvwinch(w, 2, 1), ACS_HLINE | COLOR_PAIR(1));
    wmove(w, 1, 1);
    ASSERT_EQ(whline(w, 0, 5), OK);
    EXPECT_EQ(win_row(w, 1), "|\xC4\xC4\xC4"); // to the window's edge
    delwin(w);
}

TEST_F(Output, StringsOfCellsAndReadingThemBack) {
    pairs();
    const chtype cells[] = {'a' | A_BOLD, 'b' | COLOR_PAIR(2), 'c', 0};
    ASSERT_EQ(mvaddchstr(5, 78, cells), OK); // stops at the end of the line
    EXPECT_EQ(getcurx(stdscr), 78);          // the cursor stays
    chtype back[4] = {1, 1, 1, 1};
    EXPECT_EQ(mvinchnstr(5, 78, back, 3), OK); // the line's last two, then a 0
    EXPECT_EQ(back[0], 'a' | A_BOLD);
    EXPECT_EQ(back[1], 'b' | COLOR_PAIR(2));
    EXPECT_EQ(back[2], 0u);
    char text[8];
    mvaddstr(6, 0, "hello");
    EXPECT_EQ(mvinnstr(6, 1, text, 3), 3);
    EXPECT_STREQ(text, "ell");
    mvaddstr(7, 0, "ac");
    ASSERT_EQ(mvinsch(7, 1, 'b' | A_REVERSE), OK);
    EXPECT_EQ(mvinch(7, 1), 'b' | A_REVERSE);
    EXPECT_EQ(mvinch(7, 2), static_cast<chtype>('c'));
    ASSERT_EQ(mvdelch(7, 0), OK);
    EXPECT_EQ(win_row(stdscr, 7).substr(0, 3), "bc ");
    ASSERT_EQ(mvprintw(8, 0, "%d-%s", 42, "x"), OK);
    EXPECT_EQ(win_row(stdscr, 8).substr(0, 4), "42-x");
}

TEST_F(Output, DerivedWindowsAndPadsKeepTheProfilesRenditions) {
    pairs();
    WINDOW *parent = newwin(6, 20, 2, 2);
    wattrset(parent, static_cast<int>(COLOR_PAIR(1)));
    wbkgdset(parent, ' ' | COLOR_PAIR(3));
    WINDOW *child = derwin(parent, 3, 5, 1, 1);
    ASSERT_NE(child, nullptr);
    waddch(child, 'c'); // the parent's attributes
    EXPECT_EQ(byte_at(parent, 1, 1), 0x14);
    EXPECT_EQ(delwin(parent), ERR); // it has a child
    werase(child);                  // the parent's background
    EXPECT_EQ(byte_at(parent, 1, 1), 0x37);
    WINDOW *copy = dupwin(parent);
    ASSERT_NE(copy, nullptr);
    init_pair(1, COLOR_GREEN, COLOR_BLACK); // reaches the copy, which is listed too
    mvwaddch(copy, 0, 0, 'd');
    EXPECT_EQ(byte_at(copy, 0, 0), 0x02);
    mvwaddch(parent, 0, 0, 'e'); // and the parent, still listed after its failed delwin
    EXPECT_EQ(byte_at(parent, 0, 0), 0x02);
    ASSERT_EQ(wresize(copy, 7, 22), OK);
    EXPECT_EQ(copy->line[6][21], 0x3720); // new cells in the background
    EXPECT_EQ(delwin(child), OK);
    EXPECT_EQ(delwin(parent), OK);
    EXPECT_EQ(delwin(copy), OK);

    WINDOW *pad = newpad(50, 100);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(wrefresh(pad), ERR);
    mvwaddstr(pad, 40, 90, "far");
    ASSERT_EQ(prefresh(pad, 40, 90, 0, 0, 1, 9), OK);
    EXPECT_EQ(screen_row(0).substr(0, 3), "far");
    ASSERT_EQ(pechochar(pad, '!' | A_BOLD), OK); // shown at once where the pad was shown
    EXPECT_EQ(emu_cell(0, 3), '!' | 0x0F00);
    WINDOW *part = subpad(pad, 2, 2, 40, 90);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(mvwinch(part, 0, 0), static_cast<chtype>('f'));
    int py = -1, px = -1;
    getparyx(part, py, px);
    EXPECT_EQ(py, 40);
    EXPECT_EQ(px, 90);
    // Reading through a pad does not refresh it.
    mvwaddch(pad, 40, 90, 'F');
    ungetch('k');
    EXPECT_EQ(wgetch(pad), 'k');
    EXPECT_EQ(screen_row(0).substr(0, 1), "f");
    delwin(part);
    delwin(pad);
    ASSERT_EQ(mvaddch(5, 5, 'q'), OK);
    ASSERT_EQ(echochar('r' | A_REVERSE), OK);
    EXPECT_EQ(emu_cell(5, 6), 'r' | 0x7000);
}

TEST_F(Output, CellsChangedInsertedAndCopiedKeepTheirRenditions) {
    pairs();
    mvaddstr(0, 0, "abcdef");
    ASSERT_EQ(mvchgat(0, 1, 3, A_BOLD | A_UNDERLINE, 1, nullptr), OK);
    EXPECT_EQ(getcurx(stdscr), 1); // the cursor stays
    EXPECT_EQ(mvinch(0, 0), static_cast<chtype>('a'));
    EXPECT_EQ(mvinch(0, 1), 'b' | A_BOLD | A_UNDERLINE | COLOR_PAIR(1));
    EXPECT_EQ(byte_at(stdscr, 0, 3), 0x1C);
    EXPECT_EQ(mvinch(0, 4), static_cast<chtype>('e'));
    wmove(stdscr, 0, 4);
    ASSERT_EQ(chgat(-1, A_REVERSE, 0, nullptr), OK); // to the end of the line
    EXPECT_EQ(mvinch(0, 79), ' ' | A_REVERSE);
    EXPECT_EQ(wchgat(stdscr, 1, A_BOLD, 0, stdscr), ERR);

    attrset(static_cast<int>(COLOR_PAIR(2)));
    mvaddstr(1, 0, "world");
    ASSERT_EQ(mvinsstr(1, 0, "hi "), OK);
    EXPECT_EQ(xotest::win_row(stdscr, 1).substr(0, 8), "hi world");
    EXPECT_EQ(mvinch(1, 0), 'h' | COLOR_PAIR(2));
    EXPECT_EQ(getcurx(stdscr), 0);
    ASSERT_EQ(mvinsnstr(1, 0, "xyz", 1), OK);
    EXPECT_EQ(xotest::win_row(stdscr, 1).substr(0, 4), "xhi ");
    attrset(A_NORMAL);

    WINDOW *a = newwin(2, 4, 10, 10), *b = newwin(2, 4, 10, 12);
    mvwaddstr(a, 0, 0, "ab d");
    mvwaddch(a, 1, 0, 'q' | A_BLINK | COLOR_PAIR(3));
    mvwaddstr(b, 0, 0, "wxyz");
    ASSERT_EQ(overlay(a, b), OK); // a's columns 2-3 onto b's 0-1, the space left out
    EXPECT_EQ(xotest::win_row(b, 0), "wdyz");
    ASSERT_EQ(overwrite(a, b), OK);
    EXPECT_EQ(xotest::win_row(b, 0), " dyz");
    ASSERT_EQ(copywin(a, b, 1, 0, 1, 3, 1, 3, FALSE), OK);
    EXPECT_EQ(mvwinch(b, 1, 3), 'q' | A_BLINK | COLOR_PAIR(3));
    EXPECT_EQ(copywin(a, b, 0, 0, 0, 0, 2, 0, FALSE), ERR); // beyond b's last row
    delwin(a);
    delwin(b);
}

TEST_F(Output, ImmedokRefreshesAfterEachChange) {
    WINDOW *w = newwin(1, 5, 2, 2);
    immedok(w, TRUE);
    waddch(w, 'k');
    EXPECT_EQ(emu_cell(2, 2) & 0xFF, 'k');
    immedok(w, FALSE);
    waddch(w, 'l');
    EXPECT_EQ(emu_cell(2, 3) & 0xFF, ' ');
    delwin(w);
}

} // namespace
