// The X/Open profile's less common names on the emulated screen: what a window's options are
// (the is_ family and its kin), windows kept in files (putwin, getwin, scr_dump,
// scr_restore), the size from the environment (use_env), the virtual screen's cursor, tab
// stops, the calls a PC screen has nothing for, and attributes it cannot show.

#include "xopen_screen.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using xotest::Profile;
using xotest::screen_row;
using xotest::win_row;

class More : public Profile {};

// Each option as its function set it, and off again.
TEST_F(More, TheIsFunctionsSayWhatTheOptionsAre) {
    WINDOW *w = newwin(5, 20, 2, 2);
    ASSERT_NE(w, nullptr);
    const struct {
        const char *name;
        std::function<void(bool)> set;
        std::function<bool()> is;
    } options[] = {
        {"clearok", [&](bool b) { clearok(w, b); }, [&] { return is_cleared(w); }},
        {"idcok", [&](bool b) { idcok(w, b); }, [&] { return is_idcok(w); }},
        {"idlok", [&](bool b) { idlok(w, b); }, [&] { return is_idlok(w); }},
        {"immedok", [&](bool b) { immedok(w, b); }, [&] { return is_immedok(w); }},
        {"keypad", [&](bool b) { keypad(w, b); }, [&] { return is_keypad(w); }},
        {"leaveok", [&](bool b) { leaveok(w, b); }, [&] { return is_leaveok(w); }},
        {"nodelay", [&](bool b) { nodelay(w, b); }, [&] { return is_nodelay(w); }},
        {"notimeout", [&](bool b) { notimeout(w, b); }, [&] { return is_notimeout(w); }},
        {"scrollok", [&](bool b) { scrollok(w, b); }, [&] { return is_scrollok(w); }},
        {"syncok", [&](bool b) { syncok(w, b); }, [&] { return is_syncok(w); }},
    };
    for (const auto &o : options) {
        o.set(true);
        EXPECT_TRUE(o.is()) << o.name;
        o.set(false);
        EXPECT_FALSE(o.is()) << o.name;
    }
    WINDOW *sub = derwin(w, 2, 5, 1, 1), *pad = newpad(30, 100);
    EXPECT_TRUE(is_subwin(sub));
    EXPECT_FALSE(is_subwin(w));
    EXPECT_EQ(wgetparent(sub), w);
    EXPECT_EQ(wgetparent(w), nullptr);
    EXPECT_TRUE(is_pad(pad));
    EXPECT_FALSE(is_pad(w));
    int top = -1, bottom = -1;
    ASSERT_EQ(wsetscrreg(w, 1, 3), OK);
    EXPECT_EQ(wgetscrreg(w, &top, &bottom), OK);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 3);
    EXPECT_EQ(wgetscrreg(nullptr, &top, &bottom), ERR);
    wattrset(w, A_BOLD | COLOR_PAIR(3));
    EXPECT_EQ(getattrs(w), static_cast<int>(A_BOLD | COLOR_PAIR(3)));
    // A window that is none gives false and null, never a crash.
    EXPECT_FALSE(is_keypad(nullptr));
    EXPECT_FALSE(is_pad(nullptr));
    EXPECT_EQ(wgetparent(nullptr), nullptr);
    EXPECT_EQ(getattrs(nullptr), ERR);
    delwin(pad);
    delwin(sub);
    delwin(w);
}

// A window written to a file and read back: its size, place, cursor, attributes, background,
// options and every cell with its rendition; a pad comes back as a pad.
TEST_F(More, AWindowWrittenByPutwinIsReadBackByGetwin) {
    start_color();
    init_pair(2, COLOR_YELLOW, COLOR_BLUE);
    WINDOW *w = newwin(4, 70, 3, 5);
    ASSERT_NE(w, nullptr);
    wbkgd(w, '.' | COLOR_PAIR(2));
    mvwaddstr(w, 1, 1, "plain");
    mvwaddch(w, 2, 65, 'B' | A_BOLD | A_UNDERLINE);
    mvwaddch(w, 3, 69, ACS_HLINE | A_REVERSE);
    wattrset(w, A_BLINK);
    keypad(w, TRUE);
    scrollok(w, TRUE);
    wsetscrreg(w, 1, 2);
    wmove(w, 2, 7);
    FILE *f = tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(putwin(w, f), OK);
    rewind(f);
    WINDOW *back = getwin(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(getmaxy(back), 4);
    EXPECT_EQ(getmaxx(back), 70);
    EXPECT_EQ(getbegy(back), 3);
    EXPECT_EQ(getbegx(back), 5);
    EXPECT_EQ(getcury(back), 2);
    EXPECT_EQ(getcurx(back), 7);
    EXPECT_EQ(getattrs(back), static_cast<int>(A_BLINK));
    EXPECT_EQ(getbkgd(back), '.' | COLOR_PAIR(2));
    EXPECT_TRUE(is_keypad(back));
    EXPECT_TRUE(is_scrollok(back));
    int top, bottom;
    wgetscrreg(back, &top, &bottom);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 2);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 70; x++)
            ASSERT_EQ(mvwinch(back, y, x), mvwinch(w, y, x)) << y << "," << x;
    EXPECT_EQ(mvwinch(back, 2, 65), 'B' | A_BOLD | A_UNDERLINE | COLOR_PAIR(2));
    EXPECT_EQ(win_row(back, 1).substr(0, 7), ".plain.");
    // Written in the window's rendition afterwards, as the original would.
    wmove(back, 0, 0);
    waddch(back, 'x');
    EXPECT_EQ(mvwinch(back, 0, 0), 'x' | A_BLINK | COLOR_PAIR(2));
    delwin(back);
    // A pad.
    WINDOW *pad = newpad(50, 120);
    mvwaddstr(pad, 49, 110, "the end");
    rewind(f);
    ASSERT_EQ(putwin(pad, f), OK);
    rewind(f);
    WINDOW *pad_back = getwin(f);
    ASSERT_NE(pad_back, nullptr);
    EXPECT_TRUE(is_pad(pad_back));
    EXPECT_EQ(win_row(pad_back, 49).substr(110, 7), "the end");
    delwin(pad_back);
    delwin(pad);
    fclose(f);
    delwin(w);
}

// What getwin refuses: no file, another file, one cut short, one whose size no window has.
TEST_F(More, GetwinRefusesWhatPutwinDidNotWrite) {
    EXPECT_EQ(getwin(nullptr), nullptr);
    EXPECT_EQ(putwin(nullptr, stdout), ERR);
    WINDOW *w = newwin(3, 8, 0, 0);
    FILE *f = tmpfile();
    ASSERT_EQ(putwin(w, f), OK);
    long size = ftell(f);
    std::string whole(static_cast<size_t>(size), '\0');
    rewind(f);
    ASSERT_EQ(fread(whole.data(), 1, whole.size(), f), whole.size());
    const auto read_back = [&](const std::string &bytes) {
        FILE *g = tmpfile();
        fwrite(bytes.data(), 1, bytes.size(), g);
        rewind(g);
        WINDOW *r = getwin(g);
        fclose(g);
        if (r) delwin(r);
        return r != nullptr;
    };
    EXPECT_TRUE(read_back(whole));
    EXPECT_FALSE(read_back(""));
    EXPECT_FALSE(read_back("not a window at all, a text file\n"));
    EXPECT_FALSE(read_back(whole.substr(0, whole.size() - 1))); // the last cell cut off
    std::string no_lines = whole;
    no_lines[8] = no_lines[9] = no_lines[10] = no_lines[11] = 0; // 0 lines
    EXPECT_FALSE(read_back(no_lines));
    std::string cursor_out = whole;
    cursor_out[8 + 4 * 4] = 9; // cursor row 9 of 3
    EXPECT_FALSE(read_back(cursor_out));
    fclose(f);
    delwin(w);
}

// scr_dump writes what the screen shows; scr_restore makes the next doupdate show it again.
TEST_F(More, AScreenDumpedIsRestoredByTheNextUpdate) {
    char name[] = "/tmp/tq-scr-dump-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    mvaddstr(3, 4, "dumped screen");
    refresh();
    ASSERT_EQ(scr_dump(name), OK);
    erase();
    mvaddstr(10, 10, "something else");
    refresh();
    EXPECT_EQ(screen_row(3).substr(4, 13), std::string(13, ' '));
    ASSERT_EQ(scr_restore(name), OK);
    EXPECT_EQ(screen_row(3).substr(4, 13), std::string(13, ' ')) << "not before doupdate";
    doupdate();
    EXPECT_EQ(screen_row(3).substr(4, 13), "dumped screen");
    EXPECT_EQ(screen_row(10).substr(10, 14), std::string(14, ' '));
    EXPECT_EQ(scr_restore("/nonexistent/dir/file"), ERR);
    EXPECT_EQ(scr_init(name), ERR);
    EXPECT_EQ(scr_set(name), ERR);
    unlink(name);
}

// The environment's LINES and COLUMNS make the screen smaller (use_env TRUE, the default), never
// larger than the display; use_env(FALSE) takes the display's size whatever they say.
TEST(MoreStart, TheEnvironmentsSizeWithUseEnv) {
    const struct {
        const char *lines, *columns;
        bool use;
        int rows, cols;
    } cases[] = {
        {"10", "40", true, 10, 40}, {"10", "40", false, 25, 80}, {"99", "200", true, 25, 80},
        {"x", "-3", true, 25, 80},  {"", "50", true, 25, 50},    {"24", nullptr, true, 24, 80},
    };
    for (const auto &c : cases) {
        emu_reset(25, 80);
        LINES = COLS = 0;
        setenv("LINES", c.lines, 1);
        if (c.columns)
            setenv("COLUMNS", c.columns, 1);
        else
            unsetenv("COLUMNS");
        use_env(c.use);
        SCREEN *s = newterm(nullptr, stdout, stdin);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(LINES, c.rows) << c.lines << " " << (c.columns ? c.columns : "-") << c.use;
        EXPECT_EQ(COLS, c.cols) << c.lines << " " << (c.columns ? c.columns : "-") << c.use;
        EXPECT_EQ(getmaxy(stdscr), c.rows);
        delscreen(s);
    }
    use_env(TRUE);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    LINES = COLS = 0;
}

// getsyx and setsyx: the cursor the next update leaves on the display.
TEST_F(More, TheVirtualScreensCursor) {
    move(5, 6);
    wnoutrefresh(stdscr);
    int y = 0, x = 0;
    getsyx(y, x);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(x, 6);
    setsyx(12, 30);
    doupdate();
    EXPECT_EQ(emu_cursor_row(), 12);
    EXPECT_EQ(emu_cursor_col(), 30);
    setsyx(-1, -1);
    getsyx(y, x);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(x, -1);
}

TEST_F(More, TabStopsAreTabsizeApart) {
    mvaddstr(0, 0, "a\tb");
    EXPECT_EQ(win_row(stdscr, 0).substr(0, 10), "a       b ");
    TABSIZE = 4;
    mvaddstr(1, 0, "a\tb\tc");
    EXPECT_EQ(getcurx(stdscr), 9);
    refresh();
    EXPECT_EQ(screen_row(1).substr(0, 9), "a   b   c");
    TABSIZE = 8;
}

// What a PC screen has nothing for accepts the call and says so.
TEST_F(More, WhatThePcScreenHasNotGivesErrOrTheNeutralResult) {
    const struct {
        const char *name;
        std::function<long()> call;
        long result;
    } cases[] = {
        {"ripoffline", [] { return ripoffline(1, [](WINDOW *, int) { return OK; }); }, ERR},
        {"slk_init", [] { return slk_init(0); }, ERR},
        {"slk_set", [] { return slk_set(1, "Help", 0); }, ERR},
        {"slk_wset", [] { return slk_wset(1, L"Help", 0); }, ERR},
        {"slk_label", [] { return slk_label(1) == nullptr ? 0L : 1L; }, 0},
        {"slk_refresh", [] { return slk_refresh(); }, ERR},
        {"slk_noutrefresh", [] { return slk_noutrefresh(); }, ERR},
        {"slk_clear", [] { return slk_clear(); }, ERR},
        {"slk_restore", [] { return slk_restore(); }, ERR},
        {"slk_touch", [] { return slk_touch(); }, ERR},
        {"slk_attron", [] { return slk_attron(A_BOLD); }, ERR},
        {"slk_attroff", [] { return slk_attroff(A_BOLD); }, ERR},
        {"slk_attrset", [] { return slk_attrset(A_BOLD); }, ERR},
        {"slk_attr_on", [] { return slk_attr_on(A_BOLD, nullptr); }, ERR},
        {"slk_attr_off", [] { return slk_attr_off(A_BOLD, nullptr); }, ERR},
        {"slk_attr_set", [] { return slk_attr_set(A_BOLD, 1, nullptr); }, ERR},
        {"slk_color", [] { return slk_color(1); }, ERR},
        {"vidattr", [] { return vidattr(A_BOLD); }, ERR},
        {"vid_attr", [] { return vid_attr(A_BOLD, 0, nullptr); }, ERR},
        {"vidputs", [] { return vidputs(A_BOLD, putchar); }, ERR},
        {"vid_puts", [] { return vid_puts(A_BOLD, 0, nullptr, putchar); }, ERR},
        {"putp", [] { return putp("\x1b[H"); }, ERR},
        {"tigetflag", [] { return tigetflag("am"); }, -1},
        {"tigetnum", [] { return tigetnum("cols"); }, -2},
        {"tigetstr", [] { return tigetstr("cup") == reinterpret_cast<char *>(-1) ? 0L : 1L; }, 0},
        {"define_key", [] { return define_key("\x1b[99~", KEY_F(20)); }, ERR},
        {"keyok", [] { return keyok(KEY_F(1), FALSE); }, ERR},
        {"use_extended_names", [] { return use_extended_names(TRUE); }, FALSE},
    };
    emu_log_clear();
    for (const auto &c : cases) EXPECT_EQ(c.call(), c.result) << c.name;
    EXPECT_EQ(emu_log_size(), 0u) << "the display was not touched";
    filter();
    nofilter();
    EXPECT_STREQ(curses_version(), "Tarnquill 1.0 (X/Open curses)");
    // keyok changed nothing: F1 is still KEY_F(1).
    cbreak();
    keypad(stdscr, TRUE);
    emu_push_key(0x3B00);
    EXPECT_EQ(getch(), KEY_F(1));
}

// The attributes a PC cannot show are kept (winch gives them back) and change nothing shown;
// term_attrs is termattrs.
TEST_F(More, AttributesThePcCannotShowAreKeptAndNotShown) {
    for (attr_t a : {WA_HORIZONTAL, WA_LEFT, WA_LOW, WA_RIGHT, WA_TOP, WA_VERTICAL, A_ITALIC}) {
        mvaddch(0, 0, 'p');
        mvaddch(0, 1, 'p' | a);
        EXPECT_EQ(stdscr->line[0][1], stdscr->line[0][0]) << std::hex << a;
        EXPECT_EQ(mvinch(0, 1), 'p' | a) << std::hex << a;
    }
    EXPECT_EQ(term_attrs(), termattrs());
    EXPECT_EQ(termattrs() & (A_ITALIC | WA_TOP), 0u);
    EXPECT_EQ(ACS_NEQUAL, static_cast<chtype>('!'));
    EXPECT_EQ(ACS_BSSB, ACS_ULCORNER);
    EXPECT_EQ(ACS_SSSS, ACS_PLUS);
}

// pecho_wchar writes into a pad and shows it again where it was shown last.
TEST_F(More, PechoWcharShowsThePadAgain) {
    WINDOW *pad = newpad(10, 100);
    cchar_t e;
    setcchar(&e, L"\u00e9", A_NORMAL, 0, nullptr);
    EXPECT_EQ(pecho_wchar(pad, &e), OK); // never shown: written, not shown
    EXPECT_EQ(pecho_wchar(stdscr, &e), ERR) << "not a pad";
    prefresh(pad, 0, 0, 5, 5, 8, 30);
    setcchar(&e, L"x", A_NORMAL, 0, nullptr);
    EXPECT_EQ(pecho_wchar(pad, &e), OK);
    EXPECT_EQ(emu_cell(5, 6) & 0xFF, static_cast<unsigned>('x'));
    EXPECT_EQ(emu_cell(5, 5) & 0xFF, 0x82u); // é
    EXPECT_EQ(wecho_wchar(pad, &e), OK);     // a pad: as pecho_wchar
    EXPECT_EQ(emu_cell(5, 7) & 0xFF, static_cast<unsigned>('x'));
    delwin(pad);
}

// has_mouse once mousemask found the display's mouse (not on a display without one);
// resize_term and is_term_resized.
TEST_F(More, HasMouseAndTheSizeCalls) {
    EXPECT_FALSE(has_mouse());
    emu_set_mouse(0);
    EXPECT_EQ(mousemask(BUTTON1_PRESSED, nullptr), 0u);
    EXPECT_FALSE(has_mouse());
    emu_set_mouse(1);
    EXPECT_NE(mousemask(BUTTON1_PRESSED, nullptr), 0u);
    EXPECT_TRUE(has_mouse());
    mousemask(0, nullptr);
    EXPECT_TRUE(has_mouse()) << "the mouse is there, reporting or not";
    EXPECT_FALSE(is_term_resized(25, 80));
    EXPECT_TRUE(is_term_resized(30, 80));
    EXPECT_EQ(resize_term(30, 100), OK);
    EXPECT_EQ(LINES, 30);
    EXPECT_EQ(COLS, 100);
    EXPECT_FALSE(is_term_resized(30, 100));
}

} // namespace
