// The X/Open profile's wide characters: cchar_t made and taken apart, written, inserted and
// read back, keys and lines typed, backgrounds and frames, and the string functions' text
// in a UTF-8 locale.

#include "xopen_screen.h"

#include "cp437.h"

#include <clocale>
#include <cstring>
#include <string>

namespace {

using xotest::Profile;
using xotest::win_row;

class Wide : public Profile {
  protected:
    // A fresh screen, in the locale given (LC_ALL), which newterm reads.
    void restart(const char *locale) {
        delscreen(screen);
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        emu_reset(25, 80);
        screen = newterm(nullptr, stdout, stdin);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        Profile::TearDown();
        std::setlocale(LC_ALL, "C");
    }
};

cchar_t wide(const wchar_t *chars, attr_t attrs = A_NORMAL, short pair = 0) {
    cchar_t c;
    EXPECT_EQ(setcchar(&c, chars, attrs, pair, nullptr), OK);
    return c;
}

// The codes of window row y, cells x0 .. x1 - 1.
std::string codes(const WINDOW *w, int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x < x1; x++) s += static_cast<char>(w->line[y][x] & 0xFF);
    return s;
}

const char R = static_cast<char>(CP437_REPLACEMENT);

TEST_F(Wide, SetccharAndGetcchar) {
    const struct {
        const wchar_t *chars;
        int result;
        const char *why;
    } cases[] = {
        {L"\u00E9", OK, "one character"},
        {L"e\u0301", OK, "a character and a combining mark"},
        {L"e\u0301\u0302\u0303\u0304", OK, "four marks: CCHARW_MAX characters in all"},
        {L"e\u0301\u0302\u0303\u0304\u0308", ERR, "five marks: too many"},
        {L"ab", ERR, "a second character that takes a cell"},
        {L"", OK, "no character"},
    };
    for (const auto &k : cases) {
        cchar_t c;
        EXPECT_EQ(setcchar(&c, k.chars, A_BOLD, 3, nullptr), k.result) << k.why;
        if (k.result != OK) continue;
        size_t n = std::wcslen(k.chars);
        EXPECT_EQ(getcchar(&c, nullptr, nullptr, nullptr, nullptr), static_cast<int>(n + 1))
            << k.why;
        wchar_t back[CCHARW_MAX + 1];
        attr_t a = 0;
        short pair = 0;
        EXPECT_EQ(getcchar(&c, back, &a, &pair, nullptr), OK) << k.why;
        EXPECT_EQ(std::wstring(back), std::wstring(k.chars)) << k.why;
        EXPECT_EQ(a, A_BOLD) << k.why;
        EXPECT_EQ(pair, 3) << k.why;
    }
    cchar_t c;
    // The pair argument is the pair, whatever colour bits attrs has.
    EXPECT_EQ(setcchar(&c, L"x", A_BOLD | COLOR_PAIR(9), 2, nullptr), OK);
    EXPECT_EQ(c.attr, A_BOLD | COLOR_PAIR(2));
    int opts = 0;
    EXPECT_EQ(setcchar(&c, L"x", 0, -1, nullptr), ERR);
    EXPECT_EQ(setcchar(&c, L"x", 0, 256, nullptr), ERR);
    EXPECT_EQ(setcchar(&c, L"x", 0, 0, &opts), ERR);
    EXPECT_EQ(setcchar(nullptr, L"x", 0, 0, nullptr), ERR);
    EXPECT_EQ(setcchar(&c, nullptr, 0, 0, nullptr), ERR);
    wchar_t back[CCHARW_MAX];
    EXPECT_EQ(getcchar(&c, back, nullptr, nullptr, nullptr), ERR);
    EXPECT_EQ(getcchar(nullptr, back, nullptr, nullptr, nullptr), ERR);
}

// wadd_wch: the cell each character takes, and where the cursor goes.
TEST_F(Wide, WaddWchCells) {
    const struct {
        const wchar_t *chars;
        std::string cells;
        int curx;
        const char *why;
    } cases[] = {
        {L"\u00E9", "\x82", 1, "a glyph"},
        {L"\u263A", "\x01", 1, "the glyph of 0x01, not a control character"},
        {L"\u2302", "\x7F", 1, "the glyph of 0x7F"},
        {L"\x01", "^A", 2, "an ASCII control character, as waddch shows it"},
        {L"e\u0301", "\x82", 1, "a letter and a combining mark: é"},
        {L"x\u0301", "x", 1, "a mark the code page cannot put on x"},
        {L"\u0101", "a", 1, "a fallback"},
        {L"\u256D", "\xDA", 1, "a rounded corner as the light one"},
        {L"\u20AC", std::string(1, R), 1, "no fallback"},
        {L"\U0001F600", std::string(1, R), 1, "beyond the first plane"},
        {L"\t", "        ", 8, "a tab"},
    };
    for (const auto &k : cases) {
        werase(stdscr);
        cchar_t c = wide(k.chars);
        EXPECT_EQ(wadd_wch(stdscr, &c), OK) << k.why;
        EXPECT_EQ(codes(stdscr, 0, 0, static_cast<int>(k.cells.size())), k.cells) << k.why;
        EXPECT_EQ(stdscr->curx, k.curx) << k.why;
    }
    // A newline clears the rest of the line and goes to the next, as waddch's does.
    mvaddstr(3, 0, "abcdef");
    cchar_t nl = wide(L"\n");
    EXPECT_EQ(mvwadd_wch(stdscr, 3, 2, &nl), OK);
    EXPECT_EQ(codes(stdscr, 3, 0, 6), "ab    ");
    EXPECT_EQ(stdscr->cury, 4);
    EXPECT_EQ(stdscr->curx, 0);
}

// A wide character's rendition is a chtype's: the cell and winch are the same.
TEST_F(Wide, RenditionsAsChtypes) {
    start_color();
    init_pair(2, COLOR_YELLOW, COLOR_BLUE);
    const attr_t renditions[] = {A_NORMAL, A_BOLD, A_REVERSE | COLOR_PAIR(2),
                                 A_BOLD | A_BLINK | COLOR_PAIR(2)};
    for (attr_t r : renditions) {
        cchar_t c = wide(L"\u00E9", r & ~A_COLOR, static_cast<short>(PAIR_NUMBER(r)));
        EXPECT_EQ(mvadd_wch(1, 0, &c), OK);
        EXPECT_EQ(mvaddch(1, 1, 0x82 | r), OK);
        EXPECT_EQ(stdscr->line[1][0], stdscr->line[1][1]) << std::hex << r;
        EXPECT_EQ(mvinch(1, 0), 0x82 | r);
        cchar_t back;
        EXPECT_EQ(mvin_wch(1, 0, &back), OK);
        EXPECT_EQ(back.chars[0], L'\u00E9');
        EXPECT_EQ(back.chars[1], 0);
        EXPECT_EQ(back.attr, r);
    }
    // In the window's attributes when the character has none.
    wattrset(stdscr, A_BOLD);
    cchar_t plain = wide(L"\u00E9");
    EXPECT_EQ(mvadd_wch(2, 0, &plain), OK);
    EXPECT_EQ(mvinch(2, 0), 0x82 | A_BOLD);
}

TEST_F(Wide, AMarkAloneGoesOnTheCellBeforeTheCursor) {
    mvaddstr(0, 0, "ae");
    cchar_t acute = wide(L"\u0301");
    EXPECT_EQ(add_wch(&acute), OK);
    EXPECT_EQ(codes(stdscr, 0, 0, 3), "a\x82 ");
    EXPECT_EQ(stdscr->curx, 2);
    EXPECT_EQ(add_wch(&acute), OK); // é takes no second accent
    EXPECT_EQ(codes(stdscr, 0, 0, 2), "a\x82");
    EXPECT_EQ(mvadd_wch(0, 0, &acute), OK); // nothing before the cursor
    EXPECT_EQ(codes(stdscr, 0, 0, 2), "a\x82");
}

TEST_F(Wide, WaddwstrAndAMixedLineReadBack) {
    const wchar_t *line = L"\u00C7a co\u00FBte 5 \u20AC, \u263A \u2014 \u201Cok\u201D";
    EXPECT_EQ(mvaddwstr(2, 0, line), OK);
    EXPECT_EQ(codes(stdscr, 2, 0, 22), std::string("\x80"
                                                   "a co\x96te 5 ") +
                                           R + ", \x01 - \"ok\"");
    wchar_t back[81];
    EXPECT_EQ(mvinnwstr(2, 0, back, 22), 22);
    EXPECT_EQ(std::wstring(back),
              L"\u00C7a co\u00FBte 5 \u25A0, \u263A - \"ok\""); // what the cells show
    EXPECT_EQ(mvwinwstr(stdscr, 2, 75, back), 5);               // to the end of the line
    EXPECT_EQ(std::wstring(back), L"     ");
    // Marks within the string, the limit n, and the forms.
    EXPECT_EQ(mvwaddnwstr(stdscr, 3, 0, L"e\u0301te\u0301", 3), OK);
    EXPECT_EQ(codes(stdscr, 3, 0, 3), "\x82t ");
    EXPECT_EQ(addnwstr(L"e\u0301", -1), OK);
    EXPECT_EQ(codes(stdscr, 3, 0, 3), "\x82t\x82");
    EXPECT_EQ(mvaddnwstr(4, 0, L"\u00E9\u00E8", 1), OK);
    EXPECT_EQ(addwstr(L"\xD800\x110000"), OK); // no characters: one ■ each
    EXPECT_EQ(waddwstr(stdscr, L"!"), OK);
    EXPECT_EQ(codes(stdscr, 4, 0, 4), std::string("\x82") + R + R + "!");
    EXPECT_EQ(waddwstr(stdscr, nullptr), ERR);
    EXPECT_EQ(mvaddwstr(25, 0, L"x"), ERR);
    EXPECT_EQ(inwstr(back), 76); // from the cursor, (4, 4)
    EXPECT_EQ(innwstr(back, 2), 2);
    EXPECT_EQ(mvinwstr(0, 0, back), 80);
    // At the bottom-right of a window that may not scroll: ERR, as waddch.
    WINDOW *w = newwin(1, 3, 10, 10);
    EXPECT_EQ(waddwstr(w, L"\u00E9\u00E9\u00E9\u00E9"), ERR);
    EXPECT_EQ(codes(w, 0, 0, 3), "\x82\x82\x82");
    delwin(w);
}

TEST_F(Wide, WaddWchnstrStoresCellsWhole) {
    cchar_t cells[5] = {wide(L"\u00E9", A_BOLD), wide(L"\x01"), wide(L"\u2500"), wide(L"q"),
                        wide(L"")};
    move(5, 77);
    EXPECT_EQ(add_wchstr(cells), OK); // to the end of the line only
    EXPECT_EQ(codes(stdscr, 5, 77, 80), "\x82\x01\xC4");
    EXPECT_EQ(mvinch(5, 77), 0x82 | A_BOLD);
    EXPECT_EQ(codes(stdscr, 6, 0, 1), " ");
    EXPECT_EQ(mvwadd_wchnstr(stdscr, 7, 0, cells, 2), OK);
    EXPECT_EQ(codes(stdscr, 7, 0, 3), "\x82\x01 ");
    EXPECT_EQ(stdscr->curx, 0); // the cursor stays
    EXPECT_EQ(mvadd_wchnstr(8, 0, cells + 2, -1), OK);
    EXPECT_EQ(codes(stdscr, 8, 0, 3), "\xC4q ");
    EXPECT_EQ(mvadd_wchstr(9, 0, cells + 3), OK);
    EXPECT_EQ(wadd_wchstr(stdscr, nullptr), ERR);
    // Read back: the cells and a cchar_t of no character after them.
    cchar_t back[6];
    EXPECT_EQ(mvwin_wchnstr(stdscr, 7, 0, back, 3), OK);
    EXPECT_EQ(back[0].chars[0], L'\u00E9');
    EXPECT_EQ(back[0].attr, A_BOLD);
    EXPECT_EQ(back[1].chars[0], L'\u263A'); // code 0x01 reads back as its glyph
    EXPECT_EQ(back[2].chars[0], L' ');
    EXPECT_EQ(back[3].chars[0], 0);
    EXPECT_EQ(mvin_wchstr(5, 78, back), OK);
    EXPECT_EQ(back[1].chars[0], L'\u2500');
    EXPECT_EQ(back[2].chars[0], 0);
}

TEST_F(Wide, Inserting) {
    mvaddstr(1, 0, "abcdef");
    cchar_t e = wide(L"e\u0301", A_REVERSE);
    EXPECT_EQ(mvins_wch(1, 1, &e), OK);
    EXPECT_EQ(codes(stdscr, 1, 0, 7), "a\x82"
                                      "bcdef");
    EXPECT_EQ(mvinch(1, 1), 0x82 | A_REVERSE);
    EXPECT_EQ(stdscr->curx, 1);
    EXPECT_EQ(mvins_wstr(1, 0, L"\u00C7a\u0300 "), OK); // Ç, à, a space; in order
    EXPECT_EQ(codes(stdscr, 1, 0, 10), "\x80\x85 a\x82"
                                       "bcdef");
    EXPECT_EQ(stdscr->curx, 0);
    EXPECT_EQ(mvins_nwstr(1, 0, L"xyz", 2), OK);
    EXPECT_EQ(codes(stdscr, 1, 0, 4), "xy\x80\x85");
    // What passes the end of the line is lost.
    mvaddstr(2, 76, "1234");
    EXPECT_EQ(mvwins_wstr(stdscr, 2, 78, L"\u2591\u2592\u2593"), OK);
    EXPECT_EQ(codes(stdscr, 2, 76, 80), "12\xB0\xB1");
    cchar_t mark = wide(L"\u0301");
    EXPECT_EQ(ins_wch(&mark), ERR); // a mark alone has no cell to put in
    EXPECT_EQ(wins_nwstr(stdscr, nullptr, 1), ERR);
    EXPECT_EQ(mvwins_nwstr(stdscr, 30, 0, L"x", 1), ERR);
    EXPECT_EQ(wins_wstr(stdscr, L"q"), OK);
    EXPECT_EQ(ins_nwstr(L"rs", -1), OK);
    EXPECT_EQ(codes(stdscr, 2, 78, 80), "rs");
    EXPECT_EQ(mvwins_wch(stdscr, 0, 0, &e), OK);
    EXPECT_EQ(ins_wstr(L"t"), OK);
    EXPECT_EQ(codes(stdscr, 0, 0, 2), "t\x82");
}

// wget_wch: characters, the characters of codes, key codes, and the push-back.
TEST_F(Wide, WgetWch) {
    keypad(stdscr, TRUE);
    cbreak();
    noecho();
    const struct {
        uint16_t word;
        int result;
        wint_t got;
    } cases[] = {
        {pc_key_word('a'), OK, L'a'},
        {0x0082, OK, L'\u00E9'},
        {0x00DB, OK, L'\u2588'},
        {0x1E01, OK, 1}, // Ctrl-A: the control character
        {0x011B, OK, 27},
        {0x3B00, KEY_CODE_YES, KEY_F(1)},
        {0x4800, KEY_CODE_YES, KEY_UP},
        {0x0E08, KEY_CODE_YES, KEY_BACKSPACE},
    };
    for (const auto &k : cases) {
        emu_push_key(k.word);
        wint_t got = 0;
        EXPECT_EQ(get_wch(&got), k.result) << std::hex << k.word;
        EXPECT_EQ(got, k.got) << std::hex << k.word;
    }
    // unget_wch: the character whole for wget_wch, its cell's code for wgetch.
    wint_t got = 0;
    EXPECT_EQ(unget_wch(L'\u0101'), OK);
    EXPECT_EQ(wget_wch(stdscr, &got), OK);
    EXPECT_EQ(got, L'\u0101');
    EXPECT_EQ(unget_wch(L'\u0101'), OK);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(unget_wch(L'\u0301'), ERR); // a mark alone
    EXPECT_EQ(ungetch(0x82), OK);         // a code pushed back: its glyph
    EXPECT_EQ(mvget_wch(3, 3, &got), OK);
    EXPECT_EQ(got, L'\u00E9');
    EXPECT_EQ(ungetch(KEY_LEFT), OK);
    EXPECT_EQ(mvwget_wch(stdscr, 3, 3, &got), KEY_CODE_YES);
    EXPECT_EQ(got, KEY_LEFT);
    for (int i = 0; i < 10; i++) EXPECT_EQ(unget_wch(L'x'), OK);
    EXPECT_EQ(unget_wch(L'x'), ERR); // the stack holds 10
    flushinp();
    nodelay(stdscr, TRUE);
    EXPECT_EQ(get_wch(&got), ERR);
    EXPECT_EQ(get_wch(nullptr), ERR);
}

// A character typed as Unicode comes whole, also one the code page lacks; the echo shows its
// cell.
TEST_F(Wide, TypedCharactersComeWhole) {
    keypad(stdscr, TRUE);
    cbreak();
    const uint32_t typed[] = {0x0101, 0x20AC, 0x1F600, 0x263A, 0x00E9, 'z'};
    for (uint32_t cp : typed) emu_push_char(cp);
    for (uint32_t cp : typed) {
        wint_t got = 0;
        EXPECT_EQ(get_wch(&got), OK);
        EXPECT_EQ(got, static_cast<wint_t>(cp)) << std::hex << cp;
    }
    EXPECT_EQ(codes(stdscr, 0, 0, 7), std::string("a") + R + R + "\x01\x82z ");
    // And in a line typed in line mode, and through wgetn_wstr.
    nocbreak();
    emu_push_char(0x0142);
    emu_push_char(0x2014);
    emu_push_key(0x1C0D);
    wint_t got = 0;
    EXPECT_EQ(get_wch(&got), OK);
    EXPECT_EQ(got, 0x0142u);
    EXPECT_EQ(get_wch(&got), OK);
    EXPECT_EQ(got, 0x2014u);
    EXPECT_EQ(get_wch(&got), OK);
    EXPECT_EQ(got, static_cast<wint_t>('\n'));
    wint_t line[8];
    emu_push_char(0x0107);
    emu_push_char(0x00E9);
    emu_push_key(0x1C0D);
    EXPECT_EQ(getn_wstr(line, 7), OK);
    EXPECT_EQ(std::wstring(line, line + 2), L"\u0107\u00E9");
}

TEST_F(Wide, WgetnWstr) {
    keypad(stdscr, TRUE);
    wint_t buf[8];
    for (uint16_t k : {pc_key_word('c'), pc_key_word('a'), uint16_t{0x0082}, uint16_t{0x0E08},
                       uint16_t{0x0082}, uint16_t{0x00FB}, uint16_t{0x1C0D}})
        emu_push_key(k);
    EXPECT_EQ(mvgetn_wstr(2, 0, buf, 7), OK);
    EXPECT_EQ(std::wstring(buf, buf + 4), L"ca\u00E9\u221A");
    EXPECT_EQ(buf[4], 0u);
    EXPECT_EQ(codes(stdscr, 2, 0, 5), "ca\x82\xFB ");
    // n characters at most: the bell for the rest.
    for (uint16_t k : {pc_key_word('x'), pc_key_word('y'), pc_key_word('z'), uint16_t{0x1C0D}})
        emu_push_key(k);
    std::fill(buf, buf + 8, 0x2A);
    EXPECT_EQ(getn_wstr(buf, 2), OK);
    EXPECT_EQ(buf[0], L'x');
    EXPECT_EQ(buf[1], L'y');
    EXPECT_EQ(buf[2], 0u);
    EXPECT_EQ(buf[3], 0x2Au); // nothing beyond buf[n]
    // A read that runs out of time: ERR, and what was typed.
    emu_push_key(0x0082);
    wtimeout(stdscr, 100);
    EXPECT_EQ(wgetn_wstr(stdscr, buf, 7), ERR);
    EXPECT_EQ(buf[0], L'\u00E9');
    EXPECT_EQ(buf[1], 0u);
    EXPECT_EQ(wget_wstr(stdscr, nullptr), ERR);
    EXPECT_EQ(mvwgetn_wstr(stdscr, 30, 0, buf, 3), ERR);
    wtimeout(stdscr, -1);
    emu_push_key(0x1C0D);
    EXPECT_EQ(get_wstr(buf), OK);
    emu_push_key(0x1C0D);
    EXPECT_EQ(mvget_wstr(0, 0, buf), OK);
    emu_push_key(0x1C0D);
    EXPECT_EQ(mvwget_wstr(stdscr, 0, 0, buf), OK);
    EXPECT_EQ(buf[0], 0u);
}

TEST_F(Wide, BackgroundsFramesAndLines) {
    cchar_t dot = wide(L"\u00B7", A_BOLD);
    wbkgrndset(stdscr, &dot);
    werase(stdscr);
    EXPECT_EQ(mvinch(0, 0), 0xFA | A_BOLD);
    cchar_t back;
    EXPECT_EQ(getbkgrnd(&back), OK);
    EXPECT_EQ(back.chars[0], L'\u00B7');
    EXPECT_EQ(back.attr, A_BOLD);
    cchar_t blank = wide(L" ");
    EXPECT_EQ(bkgrnd(&blank), OK); // the cells of the old background take the new one
    EXPECT_EQ(mvinch(0, 0), static_cast<chtype>(' '));
    bkgrndset(&dot);
    EXPECT_EQ(wgetbkgrnd(stdscr, &back), OK);
    EXPECT_EQ(back.chars[0], L'\u00B7');
    EXPECT_EQ(wbkgrnd(stdscr, &blank), OK);
    EXPECT_EQ(wbkgrnd(stdscr, nullptr), ERR);
    EXPECT_EQ(wgetbkgrnd(nullptr, &back), ERR);

    WINDOW *w = newwin(4, 6, 10, 10);
    EXPECT_EQ(box_set(w, nullptr, nullptr), OK); // the default lines
    EXPECT_EQ(codes(w, 0, 0, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(codes(w, 1, 0, 1), "\xB3");
    EXPECT_EQ(wborder_set(w, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE,
                          WACS_D_ULCORNER, WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER),
              OK);
    EXPECT_EQ(codes(w, 0, 0, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(codes(w, 3, 0, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
    cchar_t bold_line = wide(L"\u2501", A_BOLD); // heavy: shown as the light line
    EXPECT_EQ(mvwhline_set(w, 1, 1, &bold_line, 3), OK);
    EXPECT_EQ(codes(w, 1, 0, 6), "\xBA\xC4\xC4\xC4 \xBA");
    EXPECT_EQ(mvwinch(w, 1, 1), 0xC4 | A_BOLD);
    EXPECT_EQ(mvwvline_set(w, 0, 5, WACS_VLINE, 10), OK); // to the window's edge
    EXPECT_EQ(codes(w, 3, 5, 6), "\xB3");
    EXPECT_EQ(mvwhline_set(w, 2, 1, nullptr, 2), OK);
    EXPECT_EQ(codes(w, 2, 1, 3), "\xC4\xC4");
    EXPECT_EQ(whline_set(w, WACS_T_HLINE, 1), OK);
    EXPECT_EQ(wvline_set(w, WACS_BLOCK, 1), OK);
    EXPECT_EQ(codes(w, 2, 1, 2), "\xDB");
    delwin(w);
    EXPECT_EQ(border_set(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              OK);
    EXPECT_EQ(codes(stdscr, 0, 0, 2), "\xDA\xC4");
    EXPECT_EQ(mvhline_set(5, 5, WACS_D_HLINE, 2), OK);
    EXPECT_EQ(mvvline_set(5, 5, WACS_S9, 1), OK);
    EXPECT_EQ(hline_set(WACS_HLINE, 1), OK);
    EXPECT_EQ(vline_set(WACS_HLINE, 1), OK);
    EXPECT_EQ(codes(stdscr, 5, 5, 7), "\xC4\xCD");
}

// Each WACS_ character is the Unicode character of the ACS_ one of its name.
TEST_F(Wide, WacsAreTheAcsGlyphs) {
    const struct {
        const cchar_t *wacs;
        chtype acs;
    } pairs[] = {
        {WACS_ULCORNER, ACS_ULCORNER},
        {WACS_LLCORNER, ACS_LLCORNER},
        {WACS_URCORNER, ACS_URCORNER},
        {WACS_LRCORNER, ACS_LRCORNER},
        {WACS_RTEE, ACS_RTEE},
        {WACS_LTEE, ACS_LTEE},
        {WACS_BTEE, ACS_BTEE},
        {WACS_TTEE, ACS_TTEE},
        {WACS_HLINE, ACS_HLINE},
        {WACS_VLINE, ACS_VLINE},
        {WACS_PLUS, ACS_PLUS},
        {WACS_S1, ACS_S1},
        {WACS_S3, ACS_S3},
        {WACS_S7, ACS_S7},
        {WACS_S9, ACS_S9},
        {WACS_DIAMOND, ACS_DIAMOND},
        {WACS_CKBOARD, ACS_CKBOARD},
        {WACS_DEGREE, ACS_DEGREE},
        {WACS_PLMINUS, ACS_PLMINUS},
        {WACS_BULLET, ACS_BULLET},
        {WACS_LARROW, ACS_LARROW},
        {WACS_RARROW, ACS_RARROW},
        {WACS_DARROW, ACS_DARROW},
        {WACS_UARROW, ACS_UARROW},
        {WACS_BOARD, ACS_BOARD},
        {WACS_LANTERN, ACS_LANTERN},
        {WACS_BLOCK, ACS_BLOCK},
        {WACS_LEQUAL, ACS_LEQUAL},
        {WACS_GEQUAL, ACS_GEQUAL},
        {WACS_PI, ACS_PI},
        {WACS_STERLING, ACS_STERLING},
        {WACS_D_ULCORNER, 0xC9},
        {WACS_D_LLCORNER, 0xC8},
        {WACS_D_URCORNER, 0xBB},
        {WACS_D_LRCORNER, 0xBC},
        {WACS_D_RTEE, 0xB9},
        {WACS_D_LTEE, 0xCC},
        {WACS_D_BTEE, 0xCA},
        {WACS_D_TTEE, 0xCB},
        {WACS_D_HLINE, 0xCD},
        {WACS_D_VLINE, 0xBA},
        {WACS_D_PLUS, 0xCE},
        {WACS_T_ULCORNER, ACS_ULCORNER},
        {WACS_T_LLCORNER, ACS_LLCORNER},
        {WACS_T_URCORNER, ACS_URCORNER},
        {WACS_T_LRCORNER, ACS_LRCORNER},
        {WACS_T_RTEE, ACS_RTEE},
        {WACS_T_LTEE, ACS_LTEE},
        {WACS_T_BTEE, ACS_BTEE},
        {WACS_T_TTEE, ACS_TTEE},
        {WACS_T_HLINE, ACS_HLINE},
        {WACS_T_VLINE, ACS_VLINE},
        {WACS_T_PLUS, ACS_PLUS},
    };
    for (const auto &p : pairs) {
        EXPECT_EQ(mvadd_wch(0, 0, p.wacs), OK);
        EXPECT_EQ(mvinch(0, 0), p.acs) << std::hex << static_cast<long>(p.wacs->chars[0]);
        EXPECT_EQ(p.wacs->attr, A_NORMAL);
    }
}

TEST_F(Wide, WunctrlKeyNameAndTheEditingKeys) {
    cchar_t c = wide(L"\x01");
    EXPECT_EQ(std::wstring(wunctrl(&c)), L"^A");
    c = wide(L"\x7F");
    EXPECT_EQ(std::wstring(wunctrl(&c)), L"^?");
    c = wide(L"e\u0301");
    EXPECT_EQ(std::wstring(wunctrl(&c)), L"e\u0301");
    EXPECT_EQ(wunctrl(nullptr), nullptr);
    EXPECT_STREQ(key_name(L'\x03'), "^C");
    EXPECT_STREQ(key_name(L'z'), "z");
    EXPECT_STREQ(key_name(L'\u00E9'), "\x82"); // the C locale: the code page's byte
    EXPECT_STREQ(key_name(L'\u0301'), "");
    restart("C.UTF-8");
    EXPECT_STREQ(key_name(L'\u00E9'), "\xC3\xA9"); // a UTF-8 locale: UTF-8
    EXPECT_STREQ(key_name(L'\u20AC'), "\xE2\x82\xAC");
    wchar_t ch = 0;
    EXPECT_EQ(erasewchar(&ch), OK);
    EXPECT_EQ(ch, erasechar());
    EXPECT_EQ(killwchar(&ch), OK);
    EXPECT_EQ(ch, killchar());
    EXPECT_EQ(erasewchar(nullptr), ERR);
    EXPECT_EQ(killwchar(nullptr), ERR);
}

TEST_F(Wide, EchoWchar) {
    cchar_t c = wide(L"\u00E9");
    EXPECT_EQ(mvaddstr(0, 0, "x"), OK);
    EXPECT_EQ(echo_wchar(&c), OK);
    EXPECT_EQ(emu_cell(0, 1) & 0xFF, 0x82); // on the screen at once
    EXPECT_EQ(wecho_wchar(stdscr, nullptr), ERR);
}

// The string functions take the locale's text: UTF-8 in a UTF-8 locale, code page 437 bytes
// in the C locale (the default, as no setlocale was called).
TEST_F(Wide, StringsFollowTheLocale) {
    EXPECT_EQ(mvaddstr(0, 0, "caf\xC3\xA9"), OK);
    EXPECT_EQ(codes(stdscr, 0, 0, 5), "caf\xC3\xA9");
    restart("C.UTF-8");
    EXPECT_EQ(mvaddstr(0, 0,
                       "caf\xC3\xA9 \xE2\x82"
                       "!"),
              OK);
    EXPECT_EQ(codes(stdscr, 0, 0, 8), std::string("caf\x82 ") + R + R + "!");
    EXPECT_EQ(mvaddnstr(1, 0, "\xC3\xA9\xC3\xA9", 3), OK);
    EXPECT_EQ(codes(stdscr, 1, 0, 2), std::string("\x82") + R);
    EXPECT_EQ(mvprintw(2, 0, "%s%s|%d\xE2\x94\x80", "\xC3", "\xBC", 7), OK);
    EXPECT_EQ(codes(stdscr, 2, 0, 5), "\x81|7\xC4 ");
    EXPECT_EQ(mvprintw(3, 0, "%s", "\xC3"), OK); // cut off at the end: ■
    EXPECT_EQ(codes(stdscr, 3, 0, 2), std::string(1, R) + " ");
    char text[16];
    EXPECT_EQ(mvinnstr(0, 0, text, 6), 6); // é is two bytes
    EXPECT_STREQ(text, "caf\xC3\xA9 ");
    EXPECT_EQ(mvinnstr(0, 0, text, 4), 3); // é does not fit whole
    EXPECT_STREQ(text, "caf");
    emu_push_key(0x0082);
    emu_push_key(0x1C0D);
    EXPECT_EQ(mvgetnstr(5, 0, text, 15), OK);
    EXPECT_STREQ(text, "\xC3\xA9");
    mvaddstr(6, 0, "xyz");
    EXPECT_EQ(mvinsstr(6, 0,
                       "\xC3\xA9\xE2\x82\xAC"
                       "e\xCC\x81\xC3"),
              OK); // in order
    EXPECT_EQ(codes(stdscr, 6, 0, 8), std::string("\x82") + R + "\x82" + R + "xyz ");
    EXPECT_EQ(mvinsnstr(6, 0, "\xC3\xA9!", 1), OK); // n counts bytes: é cut off
    EXPECT_EQ(codes(stdscr, 6, 0, 2), std::string(1, R) + "\x82");
    restart("C");
    EXPECT_EQ(mvaddstr(0, 0, "\xC3\xA9"), OK);
    EXPECT_EQ(codes(stdscr, 0, 0, 2), "\xC3\xA9");
    EXPECT_EQ(mvinsstr(1, 0, "\xC3\xA9"), OK);
    EXPECT_EQ(codes(stdscr, 1, 0, 2), "\xC3\xA9");
}

} // namespace
