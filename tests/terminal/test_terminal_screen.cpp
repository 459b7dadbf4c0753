// test_terminal_screen.cpp - what the terminal port sends, and what a real
// terminal emulator (libvterm) then shows.
//
// 1. Frames written by hand: for small changes, the exact bytes a frame must
//    be (the cheapest moves, only the SGR parameters that change, nothing
//    when nothing changed, one write() per frame).
// 2. Every code 0-255 as its code page 437 glyph, never as a control byte.
// 3. Thousands of random port calls in every colour mode, at several sizes:
//    after every flush, every cell of libvterm's screen (glyph, colour index
//    or RGB, blink, reverse, bold), the cursor and its visibility equal what
//    the model of the PC screen shows after the same calls.
// 4. Clipping to the real terminal size, and repainting after a resize.

#include "harness.h"
#include "random_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using harness::Pair;
using vt::Mode;

namespace {

// A 25 x 80 terminal after its first frame: the screen erased to spaces in
// light grey on black, the cursor home.
class Frames : public ::testing::Test {
  protected:
    void start(Mode mode, const std::string &first_frame) {
        pair.reset(new Pair(mode, 25, 80));
        EXPECT_EQ(pair->flush(), first_frame);
        harness::reset_port_writes();
    }
    // A frame, with its count of write() calls checked: one when it has
    // bytes, none when it has not.
    std::string frame() {
        unsigned long before = harness::port_writes();
        std::string out = pair->flush();
        EXPECT_EQ(harness::port_writes() - before, out.empty() ? 0u : 1u);
        EXPECT_EQ(pair->compare(), "");
        return out;
    }
    std::unique_ptr<Pair> pair;
};

TEST_F(Frames, SixteenColoursSmallChangesCostTheirBytesOnly) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    struct Step {
        const char *what;
        std::vector<int> cells; // row, col, char, attr ...
        int cur_r, cur_c;
        const char *bytes;
    };
    const Step steps[] = {
        {"nothing changed", {}, 0, 0, ""},
        {"a cell where the cursor is; the cursor after it", {0, 0, 'A', 0x07}, 0, 1, "\x1b[37mA"},
        {"the same cell again: nothing", {0, 0, 'A', 0x07}, 0, 1, ""},
        {"a few columns on: a relative move", {0, 5, 'B', 0x07}, 0, 6, "\x1b[4CB"},
        {"the next row's first column: LF CR", {1, 0, 'C', 0x07}, 1, 1, "\n\rC"},
        {"only blink changes", {1, 1, 'D', 0x87}, 1, 2, "\x1b[5mD"},
        {"colours and blink change: a reset is shorter", {1, 2, 'E', 0x4E}, 1, 3, "\x1b[0;93;41mE"},
        {"the last column, then the next row: the wrap moves for free",
         {2, 79, 'F', 0x07, 3, 0, 'G', 0x07},
         3,
         1,
         "\n\x1b[76C\x1b[37;40mFG"},
        {"the cursor alone moves", {}, 10, 20, "\x1b[11;21H"},
        {"the bottom-right corner; the cursor stays on it",
         {24, 79, 'H', 0x07},
         24,
         79,
         "\x1b[25;80HH"},
        {"then the last row's start: CR clears the pending wrap", {24, 0, 'I', 0x07}, 24, 1, "\rI"},
        {"up one row: RI", {23, 1, 'J', 0x07}, 23, 2, "\x1bMJ"},
        {"back one column: BS", {23, 1, 'K', 0x07}, 23, 2, "\bK"},
        {"back to the first column: CR", {23, 0, 'L', 0x07}, 23, 1, "\rL"},
        {"a cell equal to what is shown is not sent; the one between is reprinted",
         {23, 1, 'K', 0x07, 23, 2, 'M', 0x07},
         23,
         3,
         "KM"}, // reprinting the K is shorter than CUF
        {"a code page 437 glyph, and bright white on blue",
         {23, 3, 0xC9, 0x1F},
         23,
         4,
         "\x1b[97;44m\xe2\x95\x94"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        for (size_t i = 0; i < s.cells.size(); i += 4)
            p.put_at(s.cells[i], s.cells[i + 1], s.cells[i + 2], s.cells[i + 3]);
        p.gotoxy(s.cur_r, s.cur_c);
        EXPECT_EQ(frame(), s.bytes);
    }
}

// Teletype code 7 rings the bell: one BEL at the start of the next frame, however often it
// rang since the last one, and the cursor stays. Code 7 in a cell is its glyph, never a bell.
TEST_F(Frames, TheBellRingsWithTheNextFrame) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    p.teletype(7);
    EXPECT_EQ(frame(), "\a");
    for (int i = 0; i < 3; i++) p.teletype(7);
    EXPECT_EQ(frame(), "\a");
    EXPECT_EQ(frame(), "");
    p.put_at(3, 10, 'x', 0x1E);
    p.teletype(7);
    std::string out = frame();
    EXPECT_EQ(out.find('\a'), 0u);
    EXPECT_EQ(out.find('\a', 1), std::string::npos);
    p.put_at(1, 1, 7, 0x07);
    out = frame();
    EXPECT_EQ(out.find('\a'), std::string::npos) << "a cell's code 7 rang the bell";
    EXPECT_EQ(p.screen().glyph(1, 1), 0x2022u);
}

TEST_F(Frames, CursorVisibilityAndShape) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    p.shape(31, 30); // hidecursor
    EXPECT_EQ(frame(), "\x1b[?25l");
    p.gotoxy(5, 5); // a hidden cursor is not moved
    EXPECT_EQ(frame(), "");
    p.shape(6, 7); // showcursor
    EXPECT_EQ(frame(), "\x1b[6;6H\x1b[?25h");
    p.shape(0, 7); // a full block
    EXPECT_EQ(frame(), "\x1b[2 q");
    p.shape(0x20, 7); // bit 5 of the start line hides it, as on the PC
    EXPECT_EQ(frame(), "\x1b[?25l");
    p.shape(6, 7);
    EXPECT_EQ(frame(), "\x1b[0 q\x1b[?25h");
    EXPECT_EQ(io_getcursorshape(), 0x0607);
}

TEST_F(Frames, ErasesTheRestOfALineInsteadOfWritingSpaces) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    for (int c = 0; c < 80; c++) p.put_at(5, c, 'x', 0x1E);
    p.gotoxy(0, 0);
    frame();
    for (int c = 10; c < 80; c++) p.put_at(5, c, ' ', 0x10);
    p.gotoxy(5, 10);
    // Blanks in the current paper (blue): the foreground does not matter.
    EXPECT_EQ(frame(), "\x1b[6;11H\x1b[K");
    for (int c = 20; c < 40; c++) p.put_at(5, c, 'y', 0x1E);
    for (int c = 20; c < 40; c++) p.put_at(5, c, ' ', 0x40);
    p.gotoxy(5, 20);
    // A run in the middle: ECH, in red.
    EXPECT_EQ(frame(), "\x1b[10C\x1b[41m\x1b[20X");
}

TEST_F(Frames, MonochromeRendersAsAMonochromeAdapter) {
    start(Mode::mono, "\x1b[m\x1b[2J\x1b[H");
    Pair &p = *pair;
    p.put_at(0, 0, 'A', 0x1F); // intense on a non-black background
    p.gotoxy(0, 1);
    EXPECT_EQ(frame(), "\x1b[1;7mA");
    p.put_at(0, 1, 'B', 0x87); // blinking light grey on black
    p.gotoxy(0, 2);
    EXPECT_EQ(frame(), "\x1b[0;5mB"); // a reset is shorter than 22;5;27
    p.put_at(0, 2, 'C', 0x02);        // any other colours on black: plain
    p.gotoxy(0, 3);
    EXPECT_EQ(frame(), "\x1b[mC");
}

// In the terminal's own colours black on light grey is their reverse video, and so is a blank
// in it: a space in reverse video of the default colours (its paper has no colour of its own;
// the encoder had taken the reverse paper for a background colour, past its table of them).
TEST_F(Frames, ABlankInReverseOfTheTerminalsOwnColours) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    ASSERT_EQ(io_option(IO_OPTION_DEFAULT_COLOURS, 1), 1);
    for (int c = 0; c < 3; c++) p.put_at(0, c, c == 1 ? 'x' : ' ', 0x70);
    p.put_at(0, 3, ' ', 0x17); // then a blank on blue
    p.gotoxy(0, 4);
    std::string out = pair->flush();
    // Every SGR parameter is one the port sends.
    for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        size_t end = out.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || out[end] != 'm') continue;
        std::string params = out.substr(at + 2, end - at - 2);
        for (size_t i = 0; i <= params.size();) {
            size_t j = params.find(';', i);
            if (j == std::string::npos) j = params.size();
            int n = j > i ? std::stoi(params.substr(i, j - i)) : 0;
            bool known = n == 0 || n == 1 || n == 5 || n == 7 || n == 22 || n == 25 || n == 27 ||
                         (n >= 30 && n <= 37) || n == 39 || (n >= 40 && n <= 47) || n == 49 ||
                         (n >= 90 && n <= 97);
            EXPECT_TRUE(known) << "SGR parameter " << n << " in " << ::testing::PrintToString(out);
            i = j + 1;
        }
    }
    for (int c = 0; c < 3; c++) {
        SCOPED_TRACE(c);
        VTermScreenCell cell = p.screen().cell(0, c);
        EXPECT_TRUE(cell.attrs.reverse);
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    }
    EXPECT_EQ(p.screen().glyph(0, 1), static_cast<uint32_t>('x'));
    VTermScreenCell blue = p.screen().cell(0, 3);
    EXPECT_FALSE(blue.attrs.reverse);
    EXPECT_TRUE(vt::colour_is(blue.bg, 1, Mode::sixteen));
    ASSERT_EQ(io_option(IO_OPTION_DEFAULT_COLOURS, 0), 0);
}

TEST_F(Frames, TruecolorSendsTheVgaColours) {
    start(Mode::truecolor, "\x1b[0;48;2;0;0;0m\x1b[2J\x1b[H");
    Pair &p = *pair;
    p.put_at(0, 0, 'A', 0x46); // brown on red: brown is AA5500
    p.gotoxy(0, 1);
    EXPECT_EQ(frame(), "\x1b[38;2;170;85;0;48;2;170;0;0mA");
}

TEST_F(Frames, LinesThatMovedUpAreScrolledNotRewritten) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    auto text = [](int line, int c) {
        return "abcdefghijklmnopqrstuvwxyz0123456789"[(line * 7 + c) % 36];
    };
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 40; c++) p.put_at(r, c, text(r, c), 0x17);
    p.gotoxy(24, 40);
    frame();
    // The library scrolls a full-screen window: every row is written again,
    // one line up, and a new bottom line comes in.
    for (int r = 0; r < 24; r++)
        for (int c = 0; c < 40; c++) p.put_at(r, c, text(r + 1, c), 0x17);
    for (int c = 0; c < 80; c++) p.put_at(24, c, ' ', 0x17);
    for (int c = 0; c < 40; c++) p.put_at(24, c, text(25, c), 0x17);
    p.gotoxy(24, 40);
    std::string out = frame();
    EXPECT_NE(out.find("\x1b[M"), std::string::npos) << "no line deleted";
    // The new line's 40 characters, and a few sequences.
    EXPECT_LT(out.size(), 40u + 40u) << out;
    // A band that does not reach the bottom: rows 3..10 scroll down by 2.
    for (int r = 10; r >= 5; r--)
        for (int c = 0; c < 80; c++)
            p.put_at(r, c, emu_cell(r - 2, c) & 0xFF, emu_cell(r - 2, c) >> 8);
    for (int r = 3; r < 5; r++)
        for (int c = 0; c < 80; c++) p.put_at(r, c, ' ', 0x17);
    out = frame();
    EXPECT_NE(out.find("\x1b[2L"), std::string::npos) << "no lines inserted";
    EXPECT_LT(out.size(), 60u) << out;
}

// Varied text: lines of words, of 60% to all of the width, so that a line and the one above it
// share few cells and much of the screen is to become blank where the text was longer.  Moved
// one line up, cell by cell (as a library without its own search writes them) or by the port's
// own scroll of the band (as the library's search does it), the lines are moved, not the
// screen erased and painted again.
TEST_F(Frames, VariedTextThatMovedIsScrolledNotErased) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    std::vector<std::string> lines;
    unsigned seed = 3;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF; };
    for (int i = 0; i < 27; i++) {
        std::string l;
        size_t want = 48 + next() % 32;
        while (l.size() < want)
            l += std::string("xyzzy quux frob zork plugh ").substr(next() % 20, 3 + next() % 6);
        l.resize(want);
        lines.push_back(l);
    }
    auto show = [&](int first) {
        for (int r = 0; r < 25; r++)
            for (int c = 0; c < 80; c++) {
                const std::string &l = lines[static_cast<size_t>(first + r)];
                p.put_at(r, c, c < static_cast<int>(l.size()) ? l[static_cast<size_t>(c)] : ' ',
                         0x07);
            }
        p.gotoxy(24, 79);
    };
    show(0);
    frame();
    show(1); // every line written again one row up
    std::string out = frame();
    EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[M"), std::string::npos) << out;
    EXPECT_LT(out.size(), 100u) << out;
    p.scroll(0, 0, 24, 79, 1, 0x07); // the band scrolled by the port itself
    for (int c = 0; c < static_cast<int>(lines[26].size()); c++)
        p.put_at(24, c, lines[26][static_cast<size_t>(c)], 0x07);
    p.gotoxy(24, 79);
    out = frame();
    EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[M"), std::string::npos) << out;
    EXPECT_LT(out.size(), 100u) << out;
}

TEST_F(Frames, ScrollOfTheWholeScreenBlanksItWithOneErase) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++) p.put_at(r, c, 'a' + (r + c) % 26, 0x2E);
    frame();
    p.scroll(0, 0, 24, 79, 0, 0x07); // what the library's screen clear calls
    p.gotoxy(0, 0);
    // The clear is a repaint: what the terminal shows is forgotten, the rendition too (whatever
    // damaged the display may have changed it), so the erase comes after a reset.
    EXPECT_EQ(frame(), "\x1b[0;40m\x1b[2J\x1b[H");
}

// What the library blanks (its clear) is painted whatever the port believes the terminal
// shows: a display that something outside wrote on is repaired, over the whole terminal (with
// one erase) and over a part of it; a row the library asks to repaint (redrawwin) is painted
// whole.
TEST_F(Frames, ABlankOrARowToRepaintRepairsADamagedDisplay) {
    start(Mode::sixteen, "\x1b[0;40m\x1b[2J\x1b[H");
    Pair &p = *pair;
    auto fill = [&p](int rows, int cols) {
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
                if ((r + c) % 3) p.put_at(r, c, 'a' + (r + c) % 26, 0x1E);
    };
    auto count = [](const std::string &s, const std::string &what) {
        size_t n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
        return n;
    };
    fill(25, 80);
    frame();
    // The whole screen blanked and painted again, as the library's clear does: one erase.
    p.screen().feed("\x1b[0;31;42m\x1b[H\x1b[2JDAMAGED\x1b[10;30Hhere too");
    ASSERT_NE(p.compare(), "");
    p.scroll(0, 0, 24, 79, 0, 0x07);
    fill(25, 80);
    EXPECT_EQ(count(frame(), "\x1b[2J"), 1u); // (frame() compares)
    // A part of it (the library's screen smaller than the terminal): that part is painted, the
    // damage beyond it stays, since nobody asked.
    p.screen().feed("\x1b[0;31;42m\x1b[1;1HDAMAGED\x1b[5;50Houtside");
    p.scroll(0, 0, 11, 39, 0, 0x07);
    fill(12, 40);
    EXPECT_EQ(count(p.flush(), "\x1b[2J"), 0u);
    std::string left = p.compare();
    EXPECT_NE(left.find("(4,49)"), std::string::npos) << left.substr(0, 300);
    EXPECT_EQ(left.find("(0,0)"), std::string::npos) << left.substr(0, 300);
    // Rows asked to be repainted are painted whole, and no other: the cells the library writes
    // again are as they were.  (A mark on row 12 shows which rows the frame wrote.)
    p.screen().feed("\x1b[0;31;42m\x1b[25;70Hrow last\x1b[13;6Hmark");
    for (int r : {4, 24}) {
        EXPECT_EQ(io_option(IO_OPTION_REPAINT_ROW, static_cast<uint16_t>(r)), r);
        for (int c = 0; c < 80; c++)
            if ((r + c) % 3) p.put_at(r, c, 'a' + (r + c) % 26, 0x1E);
    }
    EXPECT_EQ(io_option(IO_OPTION_REPAINT_ROW, 25), IO_OPTION_ASK) << "no such row";
    EXPECT_EQ(count(p.flush(), "\x1b[2J"), 0u);
    EXPECT_EQ(p.screen().glyph(12, 5), static_cast<uint32_t>('m')) << "row 12 was written";
    left = p.compare();
    EXPECT_EQ(left.find("(4,"), std::string::npos) << left.substr(0, 300);
    EXPECT_EQ(left.find("(24,"), std::string::npos) << left.substr(0, 300);
    EXPECT_NE(left.find("(12,5)"), std::string::npos) << left.substr(0, 300);
}

// With the display's own colours (IO_OPTION_DEFAULT_COLOURS), black on light grey is the
// terminal's reverse video: its blanks too, in every colour mode, so that a reversed status bar
// has no gaps.
TEST(DefaultColours, ReversedBlanksAreReversedInEveryMode) {
    for (Mode mode : {Mode::sixteen, Mode::truecolor, Mode::mono}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Pair p(mode, 25, 80);
        p.flush();
        EXPECT_EQ(io_option(IO_OPTION_DEFAULT_COLOURS, 1), 1);
        const char bar[] = " one two   ";
        for (int c = 0; bar[c]; c++) p.put_at(0, c, bar[c], 0x70);
        for (int c = 20; c < 80; c++) p.put_at(0, c, ' ', 0x70); // a run of them to the end
        p.put_at(1, 0, 'x', 0x07);                               // the default rendition
        p.put_at(1, 1, ' ', 0x07);
        p.gotoxy(2, 0);
        p.flush();
        for (int c : {0, 4, 8, 9, 10, 20, 50, 79}) {
            VTermScreenCell cell = p.screen().cell(0, c);
            EXPECT_TRUE(cell.attrs.reverse) << "column " << c;
            EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) << "column " << c;
            EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << "column " << c;
        }
        for (int c : {11, 19}) EXPECT_FALSE(p.screen().cell(0, c).attrs.reverse) << c;
        for (int c : {0, 1}) {
            VTermScreenCell cell = p.screen().cell(1, c);
            EXPECT_FALSE(cell.attrs.reverse);
            EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
        }
        EXPECT_EQ(io_option(IO_OPTION_DEFAULT_COLOURS, 0), 0);
    }
}

// Every code as its glyph: the bytes of a frame that writes one cell, less
// the port's control sequences, are exactly the glyph.
std::string without_sequences(const std::string &out) {
    std::string s;
    for (size_t i = 0; i < out.size(); i++) {
        if (out[i] != '\x1b') {
            s += out[i];
            continue;
        }
        if (out[i + 1] == 'M') {
            i++;
            continue;
        }
        i += 2;
        while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E)) i++;
    }
    return s;
}

TEST(Glyphs, EveryCodeIsItsGlyphAndNeverAControlByte) {
    for (Mode mode : {Mode::sixteen, Mode::ascii}) {
        Pair p(mode, 25, 80);
        p.flush();
        for (int code = 0; code < 256; code++) {
            // A different cell first, so that the frame has something to write.
            p.put_at(3, 7, code == 'x' ? 'y' : 'x', 0x07);
            p.gotoxy(10, 40);
            p.flush();
            p.put_at(3, 7, code, 0x07);
            p.gotoxy(10, 40); // far away: the cursor goes there by a sequence
            std::string body = without_sequences(p.flush());
            std::string want;
            if (mode == Mode::ascii)
                want = std::string(1, vt::ascii_glyph(static_cast<uint8_t>(code)));
            else
                want = vt::VtScreen::utf8(cp437_glyph[code]);
            EXPECT_EQ(body, want) << "code " << code;
            EXPECT_EQ(p.compare(), "") << "code " << code;
        }
    }
}

TEST(Glyphs, SamplesOfTheTable) {
    // Checked by hand against the IBM PC character set.
    const struct {
        int code;
        const char *utf8;
    } samples[] = {{0x00, " "},      {0x01, "\u263A"}, {0x07, "\u2022"}, {0x08, "\u25D8"},
                   {0x0A, "\u25D9"}, {0x0D, "\u266A"}, {0x1B, "\u2190"}, {0x7F, "\u2302"},
                   {0x80, "\u00C7"}, {0xB0, "\u2591"}, {0xB3, "\u2502"}, {0xC4, "\u2500"},
                   {0xC9, "\u2554"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xE3, "\u03C0"},
                   {0xFF, "\u00A0"}};
    for (const auto &s : samples)
        EXPECT_EQ(vt::VtScreen::utf8(cp437_glyph[s.code]), s.utf8) << "code " << s.code;
}

// --- Random calls against the model of the PC screen -------------------------

void random_run(Mode mode, int rows, int cols, unsigned seed, int steps) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(rows) + "x" +
                 std::to_string(cols));
    Pair p(mode, rows, cols);
    randomcalls::Random rnd(seed);
    p.flush();
    ASSERT_EQ(p.compare(), "");
    for (int i = 0; i < steps; i++) {
        randomcalls::step(p, rnd, true);
        if (rnd.chance(40)) {
            unsigned long before = harness::port_writes();
            std::string out = p.flush();
            ASSERT_EQ(harness::port_writes() - before, out.empty() ? 0u : 1u);
            std::string diff = p.compare();
            ASSERT_EQ(diff, "") << "after step " << i;
        }
    }
}

struct RandomCase {
    Mode mode;
    const char *name;
};

void PrintTo(const RandomCase &c, std::ostream *os) {
    *os << c.name;
}

class RandomCalls : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomCalls, TerminalShowsWhatTheEmulatedScreenShows) {
    Mode mode = GetParam().mode;
    const int sizes[][2] = {{25, 80}, {7, 13}, {1, 1}, {43, 132}, {3, 200}};
    unsigned seed = 1;
    for (const auto &s : sizes)
        for (int k = 0; k < 3; k++) random_run(mode, s[0], s[1], seed++, 1500);
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomCalls,
                         ::testing::Values(RandomCase{Mode::sixteen, "sixteen"},
                                           RandomCase{Mode::truecolor, "truecolor"},
                                           RandomCase{Mode::mono, "mono"},
                                           RandomCase{Mode::ascii, "ascii"}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Recordings ---------------------------------------------------------------

// What a terminal in its usual cooked mode makes of a recording played back with cat: every LF
// becomes CR LF (output processing, ONLCR).
std::string cooked(const std::string &bytes) {
    std::string s;
    for (char ch : bytes) {
        if (ch == '\n') s += '\r';
        s += ch;
    }
    return s;
}

// Empty when the two screens show the same cells (glyph, colours, flags) and cursor.
std::string same_screens(const vt::VtScreen &a, const vt::VtScreen &b) {
    for (int r = 0; r < a.rows(); r++)
        for (int c = 0; c < a.cols(); c++) {
            VTermScreenCell x = a.cell(r, c), y = b.cell(r, c);
            if (a.glyph(r, c) != b.glyph(r, c) || !vterm_color_is_equal(&x.fg, &y.fg) ||
                !vterm_color_is_equal(&x.bg, &y.bg) || x.attrs.bold != y.attrs.bold ||
                x.attrs.blink != y.attrs.blink || x.attrs.reverse != y.attrs.reverse)
                return "cell " + std::to_string(r) + "," + std::to_string(c) + " differs\n" +
                       a.text() + "\n" + b.text();
        }
    if (a.cursor().row != b.cursor().row || a.cursor().col != b.cursor().col)
        return "cursor differs";
    return "";
}

// Output that is not a terminal (prog > rec.txt) uses only sequences that a cooked terminal
// plays back the same: no bare LF that is to keep its column.  The control run, with the
// output taken for a raw terminal, shows that the random steps do need such moves.
TEST(Recording, PlaysBackTheSameOnACookedTerminal) {
    auto playback_differs = [](bool as_raw_terminal) {
        harness::port_fd(); // the harness's output file, taken for a raw terminal
        term::treat_output_as_raw_terminal(as_raw_terminal);
        Pair p(Mode::sixteen, 25, 80);
        randomcalls::Random rnd(12);
        std::string recording = p.flush();
        for (int i = 0; i < 1500; i++) {
            randomcalls::step(p, rnd, true);
            if (rnd.chance(40)) recording += p.flush();
        }
        recording += p.flush();
        EXPECT_EQ(p.compare(), "");
        vt::VtScreen played(25, 80);
        played.feed(cooked(recording));
        return same_screens(p.screen(), played);
    };
    EXPECT_EQ(playback_differs(false), "");
    EXPECT_NE(playback_differs(true), "");
    term::treat_output_as_raw_terminal(true);
}

// --- Clipping and resizing ----------------------------------------------------

// The library's screen (here 40 x 120) may be larger than the terminal: the
// terminal shows its top-left part, and after a resize the part that now
// fits, with nothing stray left over.
TEST(Clipping, ShowsWhatFitsAndRepaintsAfterAResize) {
    Pair p(Mode::sixteen, 20, 60, 40, 120);
    randomcalls::Random rnd(77);
    auto draw = [&](int n) {
        for (int i = 0; i < n; i++) {
            int r = rnd.below(40), c = rnd.below(120);
            p.put_at(r, c, rnd.range('A', 'Z'), rnd.below(256));
        }
        p.gotoxy(rnd.below(40), rnd.below(120));
    };
    draw(3000);
    std::string out = p.flush();
    EXPECT_EQ(p.compare(), "");
    // Nothing is ever addressed beyond the terminal: every CUP and CHA names
    // a row and column on it.
    for (size_t i = 0; (i = out.find("\x1b[", i)) != std::string::npos; i += 2) {
        size_t j = i + 2;
        int n[2] = {1, 1}, k = 0;
        std::string param;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) {
            if (out[j] == ';') {
                if (!param.empty()) n[k] = std::stoi(param);
                k = 1;
                param.clear();
            } else {
                param += out[j];
            }
            j++;
        }
        if (!param.empty()) n[k] = std::stoi(param);
        if (out[j] == 'H') {
            EXPECT_LE(n[0], 20) << "CUP row";
            EXPECT_LE(n[1], 60) << "CUP column";
        }
        if (out[j] == 'G') {
            EXPECT_LE(n[0], 60) << "CHA column";
        }
    }
    const int sizes[][2] = {{30, 100}, {40, 120}, {10, 30}, {25, 80}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        p.resize(s[0], s[1]);
        p.gotoxy(3, 3); // the next operation notices the new size
        p.flush();
        EXPECT_EQ(p.compare(), "");
        draw(200);
        p.flush();
        EXPECT_EQ(p.compare(), "");
    }
}

TEST(Clipping, ColumnsIsTheTerminalsWidth) {
    harness::retake(Mode::sixteen, 25, 132);
    EXPECT_EQ(io_columns(), 132);
    harness::retake(Mode::sixteen, 25, 300);
    EXPECT_EQ(io_columns(), 255);
    harness::retake(Mode::sixteen, 25, 80);
    unsetenv("COLUMNS"); // output that is not a terminal, and no COLUMNS
    EXPECT_EQ(io_columns(), 80);
}

} // namespace
