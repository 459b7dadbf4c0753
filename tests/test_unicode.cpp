// Unicode text on code page 437 cells: the mapping both ways (cp437.h), UTF-8 decoding of
// the string operations with use_utf8, malformed input, and wgetnstr's line in UTF-8.

#include "screen.h"

#include "cp437.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using tqtest::Screen;
using tqtest::win_row;

// --- The mapping ------------------------------------------------------------------------

// The glyphs of the control codes (IBMGRAPH.TXT) and samples of the upper half
// (CP437.TXT), written out here rather than taken from the generator.
const struct {
    uint8_t code;
    uint32_t cp;
} known_glyphs[] = {
    {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x04, 0x2666}, {0x05, 0x2663}, {0x06, 0x2660},
    {0x07, 0x2022}, {0x08, 0x25D8}, {0x09, 0x25CB}, {0x0A, 0x25D9}, {0x0B, 0x2642}, {0x0C, 0x2640},
    {0x0D, 0x266A}, {0x0E, 0x266B}, {0x0F, 0x263C}, {0x10, 0x25BA}, {0x11, 0x25C4}, {0x12, 0x2195},
    {0x13, 0x203C}, {0x14, 0x00B6}, {0x15, 0x00A7}, {0x16, 0x25AC}, {0x17, 0x21A8}, {0x18, 0x2191},
    {0x19, 0x2193}, {0x1A, 0x2192}, {0x1B, 0x2190}, {0x1C, 0x221F}, {0x1D, 0x2194}, {0x1E, 0x25B2},
    {0x1F, 0x25BC}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0x82, 0x00E9}, {0x9B, 0x00A2}, {0x9E, 0x20A7},
    {0x9F, 0x0192}, {0xA9, 0x2310}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554},
    {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xE3, 0x03C0}, {0xE6, 0x00B5}, {0xEC, 0x221E}, {0xF9, 0x2219},
    {0xFA, 0x00B7}, {0xFB, 0x221A}, {0xFC, 0x207F}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
};

TEST(Cp437, TheGlyphsOfTheControlCodesAndTheUpperHalf) {
    for (const auto &g : known_glyphs) {
        EXPECT_EQ(cp437_glyph[g.code], g.cp) << "code " << int(g.code);
        EXPECT_EQ(cp437_from_unicode(g.cp), g.code) << std::hex << g.cp;
    }
    EXPECT_EQ(cp437_glyph[0x00], 0x20u); // a blank
    for (int c = 0x20; c < 0x7F; c++) EXPECT_EQ(cp437_glyph[c], uint32_t(c));
}

// Every one of the 256 glyphs both ways: the way back is exact, and each glyph is the
// nearest cell of itself.
TEST(Cp437, EveryGlyphBothWays) {
    for (int code = 1; code < 256; code++) {
        uint32_t cp = cp437_glyph[code];
        EXPECT_EQ(cp437_from_unicode(cp), code) << "code " << code;
        EXPECT_EQ(cp437_nearest(cp), code) << "code " << code;
    }
    EXPECT_EQ(cp437_from_unicode(0x20), 0x20); // code 0 is a second blank, not space's code
}

// The way back has nothing else: for every code point of the first plane and a sample
// beyond, cp437_from_unicode is a code whose glyph it is or -1, and cp437_nearest is a
// code or CP437_NO_CELL.
TEST(Cp437, NothingButTheGlyphsMapsExactly) {
    int exact = 0;
    for (uint32_t cp = 0; cp < 0x10000; cp++) {
        int code = cp437_from_unicode(cp);
        if (code >= 0) {
            EXPECT_EQ(cp437_glyph[code], cp) << std::hex << cp;
            exact++;
        }
        int near = cp437_nearest(cp);
        EXPECT_TRUE(near == CP437_NO_CELL || (near >= 0 && near < 256)) << std::hex << cp;
    }
    EXPECT_EQ(exact, 255); // 0x20-0x7E, and the glyphs of 0x01-0x1F, 0x7F-0xFF
    for (uint32_t cp : {0x10000u, 0x1F600u, 0x10FFFFu, 0x110000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(cp437_from_unicode(cp), -1) << std::hex << cp;
        EXPECT_EQ(cp437_nearest(cp), CP437_REPLACEMENT) << std::hex << cp;
    }
}

const struct {
    uint32_t cp;
    int code;
    const char *why;
} fallbacks[] = {
    {0x0101, 'a', "a with macron: the letter"},
    {0x0141, 'L', "L with stroke"},
    {0x00F8, 'o', "o with stroke"},
    {0x0111, 'd', "d with stroke"},
    {0x0131, 'i', "dotless i"},
    {0x00C1, 'A', "A with acute: not in the code page"},
    {0x01FA, 0x8F, "A with ring and acute: Å, which the code page has"},
    {0x1EBF, 0x88, "e with circumflex and acute (Vietnamese): ê, the marks it has"},
    {0x1EB9, 'e', "e with dot below"},
    {0x01D6, 0x81, "u with diaeresis and macron: ü"},
    {0x03AC, 0xE0, "alpha with tonos: α"},
    {0x03B2, 0xE1, "beta: the code page's ß, its glyph for both"},
    {0x2126, 0xEA, "ohm sign: Ω"},
    {0xFF22, 'B', "fullwidth B"},
    {0x00B9, '1', "superscript one"},
    {0x201C, '"', "left double quotation mark"},
    {0x201D, '"', "right double quotation mark"},
    {0x2019, '\'', "right single quotation mark"},
    {0x2013, '-', "en dash"},
    {0x2014, '-', "em dash"},
    {0x2212, '-', "minus sign"},
    {0x2026, '.', "ellipsis: one cell, as every character is"},
    {0x2003, ' ', "em space"},
    {0x00D7, 'x', "multiplication sign"},
    {0x256D, 0xDA, "rounded corner: ┌"},
    {0x2501, 0xC4, "heavy horizontal: ─"},
    {0x254B, 0xC5, "heavy cross: ┼"},
    {0x2504, 0xC4, "dashed horizontal: ─"},
    {0x2574, 0xC4, "left half line: ─"},
    {0x2713, 0xFB, "check mark: √"},
    {0x25B6, 0x10, "black right-pointing triangle: ►"},
    {0x21D2, 0x1A, "rightwards double arrow: →"},
    {0x2581, '_', "lower one eighth block"},
    {0x2260, CP437_REPLACEMENT, "not equal to: = would say the opposite"},
    {0x219B, CP437_REPLACEMENT, "rightwards arrow with stroke"},
    {0x20AC, CP437_REPLACEMENT, "euro sign"},
    {0x00A9, CP437_REPLACEMENT, "copyright sign"},
    {0x0416, CP437_REPLACEMENT, "Cyrillic Zhe"},
    {0x4E2D, CP437_REPLACEMENT, "a CJK ideograph"},
    {0x1F600, CP437_REPLACEMENT, "an emoji"},
    {0xFFFD, CP437_REPLACEMENT, "the replacement character"},
    {0x0085, CP437_REPLACEMENT, "a C1 control code"},
    {0xD800, CP437_REPLACEMENT, "a surrogate"},
    {0x0301, CP437_NO_CELL, "combining acute accent"},
    {0x200B, CP437_NO_CELL, "zero-width space"},
    {0x200D, CP437_NO_CELL, "zero-width joiner"},
    {0xFE0F, CP437_NO_CELL, "variation selector 16"},
    {0xFEFF, CP437_NO_CELL, "byte order mark"},
    {0x1F3FB, CP437_NO_CELL, "skin tone modifier"},
};

TEST(Cp437, Fallbacks) {
    for (const auto &f : fallbacks) {
        EXPECT_EQ(cp437_nearest(f.cp), f.code) << f.why;
        EXPECT_EQ(cp437_from_unicode(f.cp), -1) << f.why; // none of them is a glyph
    }
}

TEST(Cp437, Compositions) {
    EXPECT_EQ(cp437_compose('e', 0x0301), 0x82); // é
    EXPECT_EQ(cp437_compose('a', 0x0308), 0x84); // ä
    EXPECT_EQ(cp437_compose('C', 0x0327), 0x80); // Ç
    EXPECT_EQ(cp437_compose('A', 0x030A), 0x8F); // Å
    EXPECT_EQ(cp437_compose('n', 0x0303), 0xA4); // ñ
    EXPECT_EQ(cp437_compose('A', 0x0301), -1);   // Á: not in the code page
    EXPECT_EQ(cp437_compose('x', 0x0301), -1);
    EXPECT_EQ(cp437_compose('e', 0x0041), -1);         // not a mark
    EXPECT_EQ(cp437_compose(0x82, 0x0301), -1);        // é has no second acute
    EXPECT_EQ(cp437_compose('e', 0x0301 + 0x100), -1); // the mark's low byte alone is not it
}

// --- UTF-8 text in windows ----------------------------------------------------------------

class Utf8 : public Screen {
  protected:
    void TearDown() override {
        use_utf8(0);
        Screen::TearDown();
    }
};

const char R = static_cast<char>(CP437_REPLACEMENT);

TEST_F(Utf8, OffByDefaultAndAskedWithoutChanging) {
    EXPECT_EQ(use_utf8(-1), 0);
    WINDOW *w = newwin(1, 10, 0, 0);
    EXPECT_EQ(waddstr(w, "caf\xC3\xA9"), OK);
    EXPECT_EQ(win_row(w, 0, 0, 5), "caf\xC3\xA9"); // the bytes as code page 437 characters
    EXPECT_EQ(use_utf8(1), 0);                     // the setting before
    EXPECT_EQ(use_utf8(-1), 1);
    EXPECT_EQ(use_utf8(7), 1); // any other value is on
    EXPECT_EQ(mvwaddstr(w, 0, 0, "caf\xC3\xA9  "), OK);
    EXPECT_EQ(win_row(w, 0, 0, 6), "caf\x82  ");
    EXPECT_EQ(w->curx, 6);
    EXPECT_EQ(use_utf8(0), 1);
    EXPECT_EQ(mvwaddstr(w, 0, 0, "\xC3\xA9"), OK);
    EXPECT_EQ(win_row(w, 0, 0, 2), "\xC3\xA9");
    delwin(w);
}

// The cells a text makes, with decoding on.
struct TextCase {
    const char *text;
    int n; // waddnstr's limit; -1: waddstr
    std::string cells;
    const char *why;
};

const TextCase text_cases[] = {
    {"caf\xC3\xA9", -1, "caf\x82", "a two-byte character"},
    {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", -1, "\xC9\xCD\xBB", "three-byte box drawing"},
    {"\xE2\x98\xBA\xE2\x8C\x82", -1, "\x01\x7F", "the glyphs of 0x01 and 0x7F, stored as glyphs"},
    {"\xC2\xA0|", -1, "\xFF|", "no-break space"},
    {"\xC4\x81\xC5\x81\xE2\x80\x9Cx\xE2\x80\x9D\xE2\x80\xA6", -1, "aL\"x\".", "fallbacks"},
    {"\xE2\x82\xAC\xF0\x9F\x98\x80!", -1, std::string{R, R, '!'}, "no fallback: one ■ each"},
    {"\xF4\x8F\xBF\xBF", -1, {R}, "U+10FFFF, the last code point"},
    {"\xC2\x80", -1, {R}, "a C1 control code"},
    {"a\x80z", -1, {'a', R, 'z'}, "a continuation byte alone"},
    {"\xBF\xBF", -1, {R, R}, "two of them"},
    {"\xC0\xAF", -1, {R, R}, "overlong '/' in two bytes"},
    {"\xC1\xBF", -1, {R, R}, "overlong in two bytes, C1"},
    {"\xE0\x80\xAF", -1, {R, R, R}, "overlong in three bytes"},
    {"\xE0\x9F\xBF", -1, {R, R, R}, "overlong: the last three-byte one"},
    {"\xF0\x80\x80\xAF", -1, {R, R, R, R}, "overlong in four bytes"},
    {"\xF0\x8F\xBF\xBF", -1, {R, R, R, R}, "overlong: the last four-byte one"},
    {"\xED\xA0\x80", -1, {R, R, R}, "a high surrogate"},
    {"\xED\xBF\xBF", -1, {R, R, R}, "a low surrogate"},
    {"\xED\xA0\xBD\xED\xB8\x80", -1, {R, R, R, R, R, R}, "a surrogate pair (CESU-8)"},
    {"\xF4\x90\x80\x80", -1, {R, R, R, R}, "U+110000, beyond the last"},
    {"\xF5\x80\x80\x80", -1, {R, R, R, R}, "lead byte F5"},
    {"\xFE\xFF", -1, {R, R}, "bytes FE and FF"},
    {"ab\xE2\x82", -1, {'a', 'b', R, R}, "cut off by the end of the string"},
    {"\xF0\x9F\x98", -1, {R, R, R}, "a four-byte one cut off"},
    {"\xE2\x82"
     "A",
     -1,
     {R, R, 'A'},
     "cut off by a good character, which stays"},
    {"\xC3\xC3\xA9", -1, {R, '\x82'}, "cut off by the lead byte of a good one"},
    {"\xE2\x82\xAC!", 2, {R, R}, "cut off by waddnstr's limit; nothing after it read"},
    {"\xC3\xA9!", 1, {R}, "a two-byte character, limit 1"},
    {"\xC3\xA9!", 2, "\x82", "limit 2: the character whole"},
    {"\xC3\xA9!", 0, "", "limit 0"},
    {"e\xCC\x81t\xC3\xA9", -1, "\x82t\x82", "e and a combining acute: é"},
    {"x\xCC\x81y", -1, "xy", "a mark the code page cannot put on x"},
    {"\xCC\x81"
     "a",
     -1, "a", "a mark with no letter before it"},
    {"e\xCC\x81\xCC\x81", -1, "\x82", "a second mark"},
    {"\xEF\xBB\xBFz\xE2\x80\x8Bz", -1, "zz", "byte order mark and zero-width space"},
    {"\x01\x7F", -1, "^A^?", "ASCII control characters as waddch shows them"},
};

TEST_F(Utf8, CellsOfTexts) {
    use_utf8(1);
    WINDOW *w = newwin(1, 20, 0, 0);
    for (const TextCase &t : text_cases) {
        werase(w);
        wattrset(w, 0);
        int r = t.n < 0 ? waddstr(w, t.text) : waddnstr(w, t.text, t.n);
        EXPECT_EQ(r, OK) << t.why;
        EXPECT_EQ(win_row(w, 0, 0, static_cast<int>(t.cells.size()) + 1), t.cells + ' ') << t.why;
        EXPECT_EQ(w->curx, static_cast<int>(t.cells.size())) << t.why;
    }
    delwin(w);
}

// A combining mark after a letter that wrapped, or scrolled the window, still finds it.
TEST_F(Utf8, AMarkAfterALetterThatWrapped) {
    use_utf8(1);
    WINDOW *w = newwin(2, 4, 0, 0);
    EXPECT_EQ(waddstr(w, "abce\xCC\x81"), OK);
    EXPECT_EQ(win_row(w, 0), "abc\x82");
    EXPECT_EQ(w->cury, 1);
    EXPECT_EQ(w->curx, 0);
    scrollok(w, 1);
    EXPECT_EQ(waddstr(w, "wxyu\xCC\x88"), OK);
    EXPECT_EQ(win_row(w, 0), "wxy\x81"); // ü, moved up with the scroll
    EXPECT_EQ(win_row(w, 1), "    ");
    // A region of one line scrolls the letter away: the cell where it would have gone holds
    // something else, which the mark leaves alone.
    WINDOW *r = newwin(3, 4, 5, 0);
    scrollok(r, 1);
    wsetscrreg(r, 1, 1);
    mvwaddstr(r, 0, 0, "abcd");
    EXPECT_EQ(mvwaddstr(r, 1, 0, "wxye\xCC\x81"), OK);
    EXPECT_EQ(win_row(r, 0), "abcd");
    EXPECT_EQ(win_row(r, 1), "    ");
    delwin(r);
    // The mark comes in a later call: the letter is no longer this text's.
    werase(w);
    waddstr(w, "e");
    waddstr(w, "\xCC\x81");
    EXPECT_EQ(win_row(w, 0), "e   ");
    delwin(w);
}

TEST_F(Utf8, CellsTakeTheWindowsRenditionAndStopAtTheFirstRefusal) {
    use_utf8(1);
    WINDOW *w = newwin(1, 3, 0, 0);
    wattrset(w, A_FG(PC_RED));
    EXPECT_EQ(waddstr(w, "\xC3\xA9"
                         "e\xCC\x81"),
              OK);
    EXPECT_EQ(w->line[0][0], 0x0482);
    EXPECT_EQ(w->line[0][1], 0x0482);
    EXPECT_EQ(waddstr(w, "\xE2\x94\x80\xE2\x94\x82"), ERR); // the last cell, no scrolling
    EXPECT_EQ(w->line[0][2], 0x04C4);
    EXPECT_EQ(w->curx, 2);
    // Writing the same text again changes no cell, so the line stays clean.
    wmove(w, 0, 0);
    wnoutrefresh(w);
    EXPECT_EQ(waddnstr(w, "\xC3\xA9\xC3\xA9", 4), OK);
    EXPECT_EQ(w->first_changed[0], -1);
    delwin(w);
}

TEST_F(Utf8, FormsOnStdscrAndRefusals) {
    use_utf8(1);
    EXPECT_EQ(mvaddstr(2, 3, "\xC3\xBC"), OK);
    EXPECT_EQ(addstr("\xC3\xA8"), OK);
    EXPECT_EQ(mvaddnstr(2, 5, "\xC3\xA4\xC3\xA4", 2), OK);
    EXPECT_EQ(addnstr("\xC3\xA0", -1), OK);
    EXPECT_EQ(mvwaddnstr(stdscr, 2, 7, "\xC3\xA5", -1), OK);
    EXPECT_EQ(win_row(stdscr, 2, 3, 8), "\x81\x8A\x84\x85\x86");
    EXPECT_EQ(mvaddstr(25, 0, "x"), ERR);
    EXPECT_EQ(waddstr(nullptr, "x"), ERR);
    EXPECT_EQ(waddnstr(stdscr, nullptr, 3), ERR);
    refresh();
    EXPECT_EQ(emu_cell(2, 3), 0x0781);
    EXPECT_EQ(emu_cell(2, 7), 0x0786);
}

// The setting is the program's: made before initscr, it holds after endwin and a new start.
TEST_F(Utf8, TheSettingOutlivesTheScreen) {
    endwin();
    EXPECT_EQ(use_utf8(1), 0);
    start();
    EXPECT_EQ(addstr("\xC3\xA9"), OK);
    EXPECT_EQ(win_row(stdscr, 0, 0, 2), "\x82 ");
    endwin();
    start();
    EXPECT_EQ(use_utf8(-1), 1);
}

// wprintw: the format and its arguments decoded as one text, whatever runs the formatter
// hands them out in; a sequence cut off at the end is malformed.
TEST_F(Utf8, Printw) {
    use_utf8(1);
    WINDOW *w = newwin(1, 70, 0, 0);
    EXPECT_EQ(wprintw(w, "%s%s", "\xC3", "\xA9"), OK); // one character from two arguments
    EXPECT_EQ(win_row(w, 0, 0, 2), "\x82 ");
    werase(w);
    EXPECT_EQ(wprintw(w, "%c%c|\xC3%s|%.1s\xA9|%d\xC2", 0xC3, 0xA9, "\xA9", "\xC3\xC3", 7), OK);
    EXPECT_EQ(win_row(w, 0, 0, 11), std::string("\x82|\x82|\x82|7") + R + "   ");
    werase(w);
    EXPECT_EQ(wprintw(w, "%s%5d|%s%-3s|", "\xC3", 1, "\xC3\xA9", "x"), OK); // padding after
    EXPECT_EQ(win_row(w, 0, 0, 13), std::string(1, R) + "    1|\x82x  | ");
    std::string long_a(63, 'a'); // the character at the formatter's 64th byte
    werase(w);
    EXPECT_EQ(wprintw(w, "%s\xC3\xA9!", long_a.c_str()), OK);
    EXPECT_EQ(win_row(w, 0, 63, 66), "\x82! ");
    EXPECT_EQ(mvwprintw(w, 0, 0, "%s%s", long_a.c_str(), "\xE2\x94\x80"), OK);
    EXPECT_EQ(win_row(w, 0, 62, 65), "a\xC4!");
    EXPECT_EQ(mvprintw(1, 0, "\xE2\x94%s", "\x82"), OK); // │
    EXPECT_EQ(win_row(stdscr, 1, 0, 2), "\xB3 ");
    EXPECT_EQ(printw("%s", "\xCC\x81"), OK); // a mark after the last call's letter: dropped
    EXPECT_EQ(win_row(stdscr, 1, 0, 2), "\xB3 ");
    delwin(w);
}

// Keys as the BIOS gives them: é is code 0x82.
void type(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) emu_push_key(k);
}
constexpr uint16_t e_acute = 0x0082, bs = 0x0E08, enter = 0x1C0D;

size_t bells() {
    return tqtest::calls_of({EMU_TELETYPE}).size();
}

TEST_F(Utf8, WgetnstrHandsOutTheLineInUtf8) {
    use_utf8(1);
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    type({'c', 'a', 'f', e_acute, 0x00FB, enter}); // √ is 0xFB
    EXPECT_EQ(getnstr(buf, 15), OK);
    EXPECT_STREQ(buf, "caf\xC3\xA9\xE2\x88\x9A");
    EXPECT_EQ(win_row(stdscr, 0, 0, 6), "caf\x82\xFB "); // the echo: one cell each
    // n counts bytes: a character goes in whole or rings the bell.
    start();
    std::memset(buf, '#', sizeof buf);
    type({e_acute, e_acute, 'a', 'b', enter});
    EXPECT_EQ(getnstr(buf, 3), OK);
    EXPECT_STREQ(buf, "\xC3\xA9"
                      "a");
    EXPECT_EQ(buf[4], '#');
    EXPECT_EQ(bells(), 2u); // the second é (two bytes, one left) and the b
    EXPECT_EQ(win_row(stdscr, 0, 0, 3), "\x82"
                                        "a ");
    // Backspace takes a whole character back.
    start();
    type({'a', e_acute, bs, 'b', e_acute, bs, bs, 'c', enter});
    EXPECT_EQ(getnstr(buf, 15), OK);
    EXPECT_STREQ(buf, "ac");
    EXPECT_EQ(win_row(stdscr, 0, 0, 3), "ac ");
    // Off again: the bytes of the code page.
    use_utf8(0);
    type({e_acute, enter});
    EXPECT_EQ(getnstr(buf, 15), OK);
    EXPECT_STREQ(buf, "\x82");
}

// Characters typed as Unicode (a terminal's UTF-8, a paste): the key is the cell's code, the
// line in UTF-8 holds the character typed, and the echo shows the cell.
TEST_F(Utf8, TypedCharactersTheCodePageLacks) {
    for (uint32_t cp : {0x0101u, 0x20ACu, 0x263Au, 0x0301u, 0x00E9u}) emu_push_char(cp);
    emu_push_key(enter);
    // Line mode: the codes, the combining mark no key; the echo one cell each, ☺ a glyph.
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), CP437_REPLACEMENT);
    EXPECT_EQ(getch(), 0x01);
    EXPECT_EQ(getch(), 0x82);
    EXPECT_EQ(getch(), '\n');
    EXPECT_EQ(win_row(stdscr, 0, 0, 5), std::string("a") + R + "\x01\x82 ");
    use_utf8(1);
    start();
    for (uint32_t cp : {0x0101u, 0x20ACu, 0x263Au, 0x1F600u}) emu_push_char(cp);
    emu_push_key(enter);
    char buf[32];
    EXPECT_EQ(getnstr(buf, 31), OK);
    EXPECT_STREQ(buf, "\xC4\x81\xE2\x82\xAC\xE2\x98\xBA\xF0\x9F\x98\x80");
    EXPECT_EQ(win_row(stdscr, 0, 0, 5), std::string("a") + R + "\x01" + R + " ");
    // A line typed before wgetnstr, in line mode: the characters kept beside the keys.
    start();
    emu_push_char(0x0141);
    emu_push_key(enter);
    EXPECT_EQ(getch(), 'L');
    ungetch('L');
    EXPECT_EQ(getnstr(buf, 31), OK); // the pushed-back 'L' is an 'L', then the line's Enter
    EXPECT_STREQ(buf, "L");
    start();
    emu_push_char(0x0141);
    emu_push_char(0x00F8);
    emu_push_key(enter);
    EXPECT_EQ(getch(), 'L'); // the rest of the line waits, its characters beside it
    EXPECT_EQ(getnstr(buf, 31), OK);
    EXPECT_STREQ(buf, "\xC3\xB8");
    EXPECT_EQ(win_row(stdscr, 0, 0, 3), "Lo ");
}

} // namespace
