// widetest.cpp - WIDETEST.COM: the X/Open profile's wide characters on MS-DOS, where
// wchar_t holds a Unicode code point and a byte of text is a code page 437 character:
// cchar_t written and read back, a wide string, a frame of WACS_ characters, a key read as
// its Unicode character and one pushed back; the cells checked on the text page itself.
// Writes WIDE.TXT (see dostest.h).

#define TARNQUILL_XOPEN
#include <curses.h>

#include "dostest.h"

[[gnu::used]] static const char ident[] = "@(#)widetest.cpp 1.0 2026-12-20";

using namespace dostest;

int main() {
    log_open("WIDE.TXT");
    fresh_machine();
    initscr();
    cchar_t c;
    check(setcchar(&c, L"e\u0301", A_REVERSE, 0, nullptr) == OK, "setcchar of e and a mark");
    check(mvadd_wch(1, 0, &c) == OK, "mvadd_wch");
    check(mvaddwstr(2, 0, L"\u00C7a co\u00FBte 5 \u20AC, \u263A \u2014 \u201Cok\u201D") == OK,
          "mvaddwstr");
    check(mvaddstr(3, 0, "\x82t\x82") == OK, "mvaddstr: code page 437 bytes, no locale");
    WINDOW *w = newwin(3, 4, 5, 10);
    check(wborder_set(w, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE, WACS_D_ULCORNER,
                      WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER) == OK,
          "wborder_set of the double lines");
    refresh();
    wrefresh(w);
    check_equal(page_cell(1, 0), 0x7082, "é in reverse, from e and its mark");
    const char *shown = "\x80"
                        "a co\x96te 5 \xFE, \x01 - \"ok\"";
    bool same = true;
    for (int i = 0; shown[i]; i++)
        same = same && (page_cell(2, i) & 0xFF) == static_cast<uint8_t>(shown[i]);
    check(same, "the wide string's cells: glyphs, fallbacks, the replacement glyph");
    check_equal(page_cell(3, 0) & 0xFF, 0x82, "a byte of text is its code page character");
    check_equal(page_cell(5, 10) & 0xFF, 0xC9, "the frame's corner");
    check_equal(page_cell(6, 13) & 0xFF, 0xBA, "the frame's side");
    wchar_t back[32];
    check_equal(mvinnwstr(2, 0, back, 22), 22, "mvinnwstr's count");
    check_equal(back[0], 0xC7, "read back: Ç");
    check_equal(back[11], 0x25A0, "read back: the replacement glyph ■");
    check_equal(back[14], 0x263A, "read back: ☺");
    cchar_t got;
    check(mvin_wch(1, 0, &got) == OK && got.chars[0] == 0xE9 && (got.attr & A_REVERSE),
          "mvin_wch: é in reverse");
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    store_key(0x0082); // é, as Alt and 130 on the keypad give it
    store_key(0x3B00); // F1
    wint_t key = 0;
    check_equal(get_wch(&key), OK, "get_wch of a character");
    check_equal(static_cast<long>(key), 0xE9, "é");
    check_equal(get_wch(&key), KEY_CODE_YES, "get_wch of a function key");
    check_equal(static_cast<long>(key), KEY_F(1), "F1");
    check(unget_wch(L'\u0101') == OK && get_wch(&key) == OK && key == 0x101,
          "unget_wch of a character the code page lacks, read back whole");
    delwin(w);
    endwin();
    return log_close();
}
