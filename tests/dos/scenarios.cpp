// scenarios.cpp - the library scenarios that both the host and MS-DOS play
// (see scenario.h).  Each exercises one area through the public interface
// and notes the results it gets, so that a difference in a result shows as
// well as a difference on the screen.  They use nothing but the library
// (and, to note its state, the library state of cursesp.h), so the same
// source builds freestanding for DOS.

#include "scenario.h"

#include <stddef.h>

#include "curses.h"
#include "cursesp.h"
#include "pckeys.h"

[[gnu::used]] static const char ident[] = "@(#)scenarios.cpp 1.0 2026-12-20";

namespace scenario {
namespace {

using namespace tarnquill;

// Every attribute code the demonstration and a user would combine.
constexpr uint16_t fg(int c) {
    return A_FG(c);
}
constexpr uint16_t bg(int c) {
    return A_BG(c);
}

void windows() {
    note(initscr());
    note(LINES);
    note(COLS);
    // stdscr first: a full-screen window, refreshed after the others, would
    // cover them all.
    mvaddstr(0, 0, "stdscr text");
    wnoutrefresh(stdscr);
    doupdate();
    WINDOW *a = newwin(6, 30, 2, 4);
    WINDOW *b = newwin(8, 20, 5, 20);
    WINDOW *c = newwin(0, 0, 20, 60); // to the screen's edges: 5 x 20
    note(c ? c->maxy : -1);
    note(c ? c->maxx : -1);
    wattrset(a, fg(PC_LIGHTGREY) | bg(PC_BLUE));
    werase(a);
    mvwaddstr(a, 1, 2, "window a, behind");
    wattrset(b, fg(PC_BROWN) | bg(PC_RED) | A_BOLD);
    werase(b);
    mvwaddstr(b, 2, 1, "window b, in front");
    wattrset(c, fg(PC_CYAN) | bg(PC_BLACK));
    werase(c);
    mvwaddstr(c, 4, 0, "the corner cell: Z");
    wmove(c, 4, 19);
    note(waddch(c, 'Z')); // the screen's last cell; no scrolling
    wrefresh(a);
    wrefresh(b);
    wrefresh(c);
    // a refreshed again unchanged copies nothing over b
    wrefresh(a);
    // a touched where b covers it: only that cell comes back on top
    mvwaddch(a, 3, 18, '#');
    wrefresh(a);
    note(delwin(b));
    // Deleting a window leaves the screen as it is; stdscr written again
    // with what it holds changes nothing.
    mvwaddstr(stdscr, 0, 0, "stdscr text");
    wnoutrefresh(stdscr);
    doupdate();
    // A window reaching beyond the screen is shown clipped.
    WINDOW *d = newwin(5, 20, 22, 70);
    note(d != nullptr);
    wattrset(d, fg(PC_BLACK) | bg(PC_GREEN));
    werase(d);
    mvwaddstr(d, 1, 2, "clipped at the edge");
    wrefresh(d);
    delwin(a);
    delwin(c);
    delwin(d);
}

void subwindows() {
    initscr();
    WINDOW *w = newwin(13, 48, 6, 16);
    wattrset(w, fg(PC_LIGHTGREY) | bg(PC_BLUE));
    werase(w);
    wrefresh(w);
    WINDOW *s1 = subwin(w, 4, 16, 9, 21);
    WINDOW *s2 = subwin(w, 4, 16, 10, 24);
    WINDOW *bad = subwin(w, 4, 16, 17, 60); // beyond the parent
    note(bad == nullptr);
    WINDOW *s3 = subwin(w, 0, 0, 15, 40); // to the parent's edges
    note(s3 ? s3->maxy : -1);
    note(s3 ? s3->maxx : -1);
    wattron(s1, fg(PC_RED));
    werase(s1);
    mvwaddstr(s1, 0, 3, "Sub-window 1");
    wrefresh(s1);
    wattron(s2, bg(PC_MAGENTA) | fg(PC_CYAN));
    werase(s2);
    mvwaddstr(s2, 0, 3, "Sub-window 2");
    wrefresh(s2);
    // Written through the parent, under s2: shared cells.
    mvwaddstr(w, 5, 9, "parent");
    note(static_cast<int32_t>(s2->line[1][1]));
    // Written through s3 but only the parent refreshed: s3's change stays
    // pending in s3, so the parent's refresh does not show it.
    mvwaddstr(s3, 1, 1, "only in s3");
    wrefresh(w);
    delwin(s1);
    delwin(s2);
    // The parent keeps the sub-windows' colours.
    wmove(w, 12, 47);
    wrefresh(w);
    delwin(s3);
    delwin(w);
}

void colours() {
    initscr();
    // Every foreground on every background, then the three modes.
    for (int b = 0; b < 8; b++)
        for (int f = 0; f < 8; f++) {
            attrset(static_cast<uint16_t>(fg(f) | bg(b)));
            mvaddch(static_cast<int16_t>(b), static_cast<int16_t>(f * 3), 'A' + f);
        }
    const uint16_t modes[] = {A_NORMAL, A_BOLD, A_BLINK, A_REVERSE};
    for (int m = 0; m < 4; m++) {
        attrset(static_cast<uint16_t>(modes[m] | fg(PC_GREEN) | bg(PC_BLUE)));
        mvaddstr(static_cast<int16_t>(10 + m), 0, "mode");
        note(stdscr->attrs);
    }
    attrset(fg(PC_RED));
    attron(bg(PC_CYAN));
    note(stdscr->attrs);
    mvaddstr(15, 0, "attron");
    attroff(bg(PC_CYAN));
    note(stdscr->attrs);
    mvaddstr(16, 0, "attroff");
    standout();
    note(stdscr->attrs);
    mvaddstr(17, 0, "standout");
    standend();
    note(stdscr->attrs);
    mvaddstr(18, 0, "standend");
    refresh();
}

void boxes() {
    initscr();
    WINDOW *w[5];
    const int16_t vh[5][2] = {{0xB3, 0xC4}, {0xBA, 0xCD}, {0xB3, 0xCD}, {0xBA, 0xC4}, {'|', '-'}};
    for (int i = 0; i < 5; i++) {
        w[i] = newwin(5, 14, 2, static_cast<int16_t>(1 + i * 15));
        wattrset(w[i], static_cast<uint16_t>(fg(i + 1) | bg(PC_BLACK) | A_BOLD));
        note(box(w[i], vh[i][0], vh[i][1]));
        wrefresh(w[i]);
    }
    WINDOW *x = newwin(10, 40, 10, 20);
    wattrset(x, fg(PC_BROWN) | bg(PC_BLUE));
    werase(x);
    note(wboxrect(x, 1, 2, 8, 37, 0xB3, 0xC4));
    note(wboxrect(x, 3, 5, 3, 9, 0xB3, 0xC4)); // no height: refused
    x->border[4] = '*';                        // the library's own override bytes
    x->border[7] = '@';
    note(wboxrect(x, 3, 5, 6, 15, 0xBA, 0xCD));
    note(box(x, 0, 0));
    wrefresh(x);
    for (WINDOW *v : w) delwin(v);
    delwin(x);
}

void scrolling() {
    initscr();
    WINDOW *w = newwin(6, 20, 3, 10);
    wattrset(w, fg(PC_LIGHTGREY) | bg(PC_GREEN));
    werase(w);
    note(scrollok(w, 1));
    for (int i = 0; i < 10; i++) {
        waddstr(w, "line ");
        waddch(w, static_cast<int16_t>('0' + i));
        waddch(w, '\n');
        if (i % 3 == 0) wrefresh(w);
    }
    wrefresh(w);
    note(w->cury);
    // Without scrolling output stops at the bottom.
    WINDOW *v = newwin(4, 10, 12, 10);
    wattrset(v, fg(PC_BLACK) | bg(PC_CYAN));
    werase(v);
    note(waddstr(v, "0123456789abcdefghijklmnopqrstuvwxyz0123456789"));
    wrefresh(v);
    // scroll() itself, with a scrolling region in the middle.
    WINDOW *r = newwin(8, 30, 12, 40);
    wattrset(r, fg(PC_BROWN) | bg(PC_MAGENTA));
    werase(r);
    for (int i = 0; i < 8; i++) mvwaddch(r, static_cast<int16_t>(i), 0, 'a' + i);
    wrefresh(r);
    scrollok(r, 1);
    note(scroll(r));
    r->region_top = 2;
    r->region_bottom = 5;
    wmove(r, 3, 0);
    note(scroll(r));
    wmove(r, 7, 0);
    note(scroll(r)); // the cursor outside the region
    wrefresh(r);
    // stdscr scrolls the whole screen.
    scrollok(stdscr, 1);
    move(24, 0);
    addstr("bottom line\n");
    addstr("after the scroll");
    refresh();
    delwin(w);
    delwin(v);
    delwin(r);
}

void full_refresh() {
    initscr();
    mvaddstr(3, 3, "before the repaint");
    refresh();
    // A repaint from curscr clears and redraws what the screen shows; the
    // change made meanwhile reaches the screen at the next update.
    mvaddstr(5, 3, "pending");
    wnoutrefresh(stdscr);
    wrefresh(curscr);
    note(static_cast<int32_t>(vscreen->first_changed[5]));
    doupdate();
    // clearok on a window asks for a full redraw from vscreen.
    WINDOW *w = newwin(3, 20, 10, 10);
    wattrset(w, fg(PC_CYAN) | bg(PC_BLUE));
    werase(w);
    mvwaddstr(w, 1, 1, "clearok");
    note(clearok(w, 1));
    wrefresh(w);
    // leaveok: the cursor stays where the last window left it.
    WINDOW *l = newwin(2, 10, 20, 50);
    leaveok(l, 1);
    wattrset(l, fg(PC_RED) | bg(PC_LIGHTGREY));
    werase(l);
    wmove(l, 1, 5);
    wrefresh(l);
    note(curscr->cury);
    note(curscr->curx);
    delwin(w);
    delwin(l);
}

void incremental() {
    initscr();
    WINDOW *w = newwin(10, 60, 5, 10);
    wattrset(w, fg(PC_LIGHTGREY) | bg(PC_BLACK));
    for (int y = 0; y < 10; y++) mvwaddstr(w, static_cast<int16_t>(y), 0, "..........");
    wrefresh(w);
    // The same text again changes nothing; a few cells change.
    for (int y = 0; y < 10; y++) mvwaddstr(w, static_cast<int16_t>(y), 0, "..........");
    mvwaddch(w, 2, 3, 'x');
    mvwaddch(w, 7, 9, 'y');
    wattrset(w, fg(PC_GREEN) | bg(PC_BLACK));
    mvwaddch(w, 4, 4, '.'); // same character, other attribute: changed
    wrefresh(w);
    // mvwputcell stores the whole cell.
    mvwputcell(w, 9, 59, 0x4F21);
    mvwputcell(w, 9, 60, 0x4F22); // outside: ignored
    wmove(w, 0, 59);
    wrefresh(w);
    // The cells under the letters scene of the demonstration: many one-cell
    // refreshes in a row.
    uint32_t state = 1;
    for (int i = 0; i < 300; i++) {
        state = state * 1103515245u + 12345u;
        int v = static_cast<int>(state >> 16 & 0x7FFF);
        mvwaddch(w, static_cast<int16_t>(v % 10), static_cast<int16_t>(v / 10 % 60),
                 static_cast<int16_t>('a' + v % 26));
        wrefresh(w);
    }
    delwin(w);
}

void characters() {
    initscr();
    WINDOW *w = newwin(12, 40, 2, 2);
    wattrset(w, fg(PC_BROWN) | bg(PC_BLUE));
    werase(w);
    // Control codes as carets, tab stops, backspace, carriage return.
    waddstr(w, "tab\tstop\tend\n");
    waddstr(w, "ctl \x01\x02\x1b\x7f.\n");
    waddstr(w, "abc\bX\rR\n");
    w->tabsize = 4;
    waddstr(w, "\t4\t8\n");
    // Raw output shows every code as its glyph.
    for (int c = 0; c < 32; c++) waddchraw(w, static_cast<int16_t>(c));
    waddch(w, '\n');
    for (int c = 128; c < 160; c++) waddchraw(w, static_cast<int16_t>(c));
    // Only the low byte of a character counts.
    waddch(w, '\n');
    waddch(w, 0x1241);
    waddch(w, -190); // 0xFF42: 'B'
    // Wrapping at the right edge.
    mvwaddstr(w, 9, 30, "wraps onto the next line");
    note(w->cury);
    note(w->curx);
    note(mvwaddstr(w, 12, 0, "outside")); // no row 12: refused
    note(wmove(w, -1, 0));
    wrefresh(w);
    delwin(w);
}

void line_input() {
    initscr();
    WINDOW *w = newwin(6, 40, 4, 20);
    wattrset(w, fg(PC_LIGHTGREY) | bg(PC_BLUE));
    werase(w);
    mvwaddstr(w, 0, 0, "type: ");
    wrefresh(w);
    type("ab\bc\r");
    for (int i = 0; i < 5; i++) note(wgetch(w));
    // Enter without the newline translation returns to column 0.
    nonl();
    mvwaddstr(w, 2, 0, "nl off: ");
    type("xy\r");
    for (int i = 0; i < 3; i++) note(wgetch(w));
    nl();
    // Keys without a character code, stored in the line in their place.
    keypad(w, 1);
    wmove(w, 3, 0);
    key(0x3B00); // F1
    key(0x4800); // Up
    key(0x7300); // Ctrl-Left
    key(0x2D00); // Alt-X: no key code, dropped
    key(0x5300); // Del
    key(0x0300); // Ctrl-2: character code 0
    key(pc_key_word('q'));
    key(pc_key_word('\r'));
    for (int i = 0; i < 7; i++) note(wgetch(w));
    // With the keypad off the same keys are dropped.
    keypad(w, 0);
    key(0x3B00);
    key(pc_key_word('z'));
    key(pc_key_word('\r'));
    note(mvwgetch(w, 4, 10));
    note(wgetch(w));
    wrefresh(w);
    delwin(w);
}

void push_back_and_modes() {
    initscr();
    note(ungetch(65));
    note(ungetch(66));
    note(getch());
    note(getch());
    for (int i = 0; i < 11; i++) note(ungetch(static_cast<int16_t>(300 + i)));
    note(getch());
    type("lost\r");
    flushinp();
    // A no-delay read with nothing typed.
    nodelay(stdscr, 1);
    note(getch());
    nodelay(stdscr, 0);
    // cbreak: one key a read, echoed.
    cbreak();
    move(5, 5);
    type("cb");
    note(getch());
    note(getch());
    nocbreak();
    // raw: the BIOS read, no newline translation, no echo of keys >= 256.
    raw();
    keypad(stdscr, 1);
    move(7, 5);
    type("r\r");
    key(0x4B00); // Left
    note(getch());
    note(getch());
    note(getch());
    noraw();
    // noecho: typed keys stay off the screen.
    noecho();
    move(9, 5);
    type("quiet\r");
    for (int i = 0; i < 6; i++) note(getch());
    echo();
    refresh();
}

void cursor_shape() {
    initscr();
    mvaddstr(1, 1, "hidden cursor");
    hidecursor();
    refresh();
    note(io_getcursorshape());
    showcursor();
    note(io_getcursorshape());
    hidecursor();
    note(endwin()); // puts the shape back, the cursor on the last line
}

void endwin_and_restart() {
    initscr();
    WINDOW *w = newwin(5, 30, 8, 25);
    wattrset(w, fg(PC_BLACK) | bg(PC_LIGHTGREY));
    werase(w);
    box(w, 0xB3, 0xC4);
    mvwaddstr(w, 2, 2, "kept after endwin");
    wrefresh(w);
    delwin(w);
    endwin();
    // A second run of the library clears the screen at its first update.
    initscr();
    mvaddstr(12, 30, "second run");
    refresh();
    endwin();
    note(stdscr == nullptr);
}

void small_screen() {
    LINES = 20;
    COLS = 40;
    initscr();
    note(LINES);
    note(COLS);
    attrset(fg(PC_BROWN) | bg(PC_RED));
    erase();
    box(stdscr, 0xBA, 0xCD);
    mvaddstr(10, 5, "a 20 x 40 screen");
    refresh();
    scrollok(stdscr, 1);
    move(19, 1);
    addstr("last\n");
    refresh();
    endwin();
}

// More lines than the BIOS screen has: the rows beyond it are written
// where no one sees them, and the cursor may stand there.
void tall_screen() {
    LINES = 30;
    initscr();
    note(LINES);
    mvaddstr(2, 2, "row 2 of 30");
    mvaddstr(27, 2, "row 27, off the page");
    move(28, 5);
    refresh();
    note(curscr->cury);
    note(endwin());
}

// The modes set by their operations, and a line read with editing.
void line_editing() {
    initscr();
    note(cbreak());
    note(noecho());
    keypad(stdscr, 1);
    mvaddstr(1, 0, "cbreak, noecho:");
    type("k");
    key(0x3B00); // F1
    note(getch());
    note(getch());
    // A no-delay read with only a key without a code waiting: -1 at once.
    nodelay(stdscr, 1);
    key(0x2D00); // Alt-X
    note(getch());
    nodelay(stdscr, 0);
    note(echo());
    note(nocbreak());
    WINDOW *w = newwin(3, 12, 5, 10);
    wattrset(w, fg(PC_LIGHTGREY) | bg(PC_BLUE));
    werase(w);
    mvwaddstr(w, 0, 0, "name: ");
    wrefresh(w);
    static char buf[16];
    type("Tarnx\bquill\r"); // one too many for 8: the bell
    note(wgetnstr(w, buf, 8));
    for (int i = 0; i < 10; i++) note(buf[i]);
    wmove(w, 2, 0);
    type("junk");
    key(0x1615); // Ctrl-U
    type("ok\r");
    note(wgetstr(w, buf));
    for (int i = 0; i < 3; i++) note(buf[i]);
    note(cbreak_mode);
    note(echo_mode);
    wrefresh(w);
    delwin(w);
}

// Formatted output: the formatter's integers of every length, 64-bit ones
// included, which 16-bit code converts without 64-bit division.
void formatted() {
    initscr();
    scrollok(stdscr, 1);
    note(printw("%d %i %u %x %X %o|%5d|%-5d|%05d|%+d|% d|%.3d\n", -42, 7, 40000u, 0xBEEFu, 0xBEEFu,
                8u, 1, 2, -3, 4, 5, 6));
    note(printw("%hhd %hhu %hd %hu %ld %lu %#lx %#lo\n", 300, 300, 70000, 70000, -2147483647L - 1,
                4294967295UL, 0xDEADBEEFUL, 8UL));
    note(printw("%lld %llu\n", -9223372036854775807LL - 1, 18446744073709551615ULL));
    note(printw("%llx %#llX %llo\n", 0x123456789ABCDEF0ULL, 0xFEDCBA9876543210ULL,
                01777777777777777777777ULL));
    note(printw("%lld %lld %llu %jd %zu %td\n", 10000000000LL, -99999999999LL, 4294967296ULL,
                static_cast<intmax_t>(-1234567890123LL), static_cast<size_t>(65535),
                static_cast<ptrdiff_t>(-77)));
    note(printw("[%s|%.2s|%6s|%-6s|%c|%%|%p]\n", "str", "str", "r", "l", 'c',
                static_cast<void *>(nullptr)));
    note(printw("%*d|%-*d|%.*d|%s\n", 6, 1, 6, 2, 4, 3, "end"));
    note(mvprintw(20, 70, "%s", "wraps onto the next line"));
    WINDOW *w = newwin(2, 8, 12, 10);
    note(wprintw(w, "%s", "overflowing a small window"));
    note(w->curx);
    refresh();
    wrefresh(w);
    delwin(w);
}

// UTF-8 text: decoding on, the same cells on both, the bytes of a typed line the same.
void utf8_text() {
    initscr();
    note(use_utf8(1));
    note(mvaddstr(1, 0, "caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x98\xBA"));
    note(mvaddstr(2, 0,
                  "\xC4\x81\xC5\x81\xE2\x80\x9Cq\xE2\x80\x9D\xE2\x80\xA6 e\xCC\x81 \xE2\x82\xAC"));
    note(mvaddstr(3, 0, "bad: \x80|\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2\x82"));
    note(mvaddnstr(4, 0, "\xC3\xA9\xC3\xA9", 3));
    note(mvprintw(5, 0, "%s%s|%d\xE2\x94\x80", "\xC3", "\xBC", 42));
    static char buf[8];
    move(6, 0);
    key(0x0082); // é, as Alt and the keypad give it
    type("ab\b");
    key(0x0082);
    type("cd\r"); // the d does not fit: one byte left
    note(getnstr(buf, 6));
    for (int i = 0; i < 8; i++) note(static_cast<uint8_t>(buf[i]));
    note(use_utf8(0));
    refresh();
}

} // namespace

const Scenario all[] = {
    {"windows", windows},           {"subwindows", subwindows},
    {"colours", colours},           {"boxes", boxes},
    {"scrolling", scrolling},       {"full_refresh", full_refresh},
    {"incremental", incremental},   {"characters", characters},
    {"line_input", line_input},     {"push_back_and_modes", push_back_and_modes},
    {"cursor_shape", cursor_shape}, {"endwin_and_restart", endwin_and_restart},
    {"small_screen", small_screen}, {"tall_screen", tall_screen},
    {"line_editing", line_editing}, {"formatted", formatted},
    {"utf8_text", utf8_text},
};
const int count = sizeof all / sizeof all[0];

} // namespace scenario
