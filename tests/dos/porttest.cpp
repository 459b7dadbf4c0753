// porttest.cpp - PORTTEST.COM: the DOS console port and the run-time on a
// real BIOS and DOS (DOSBox), checked against the machine itself: the text
// page read at B800:0000, the cursor read with int 10h function 03h, keys
// stored with int 16h function 05h.  Writes PORT.TXT (see dostest.h).

#include "cursesio.h"
#include "dostest.h"
#include "rt.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

[[gnu::used]] static const char ident[] = "@(#)porttest.cpp 1.0 2026-12-20";

using namespace dostest;

namespace {

// A cell that tells its place: the character from the column, the
// attribute from the row.
uint16_t pattern(int row, int col) {
    return static_cast<uint16_t>((0x10 + row % 7) << 8 | ('A' + col % 26));
}

void fill_pattern(int top, int bottom) {
    for (int r = top; r <= bottom; r++)
        for (int c = 0; c < 80; c++) page_set_cell(r, c, pattern(r, c));
}

// The page, rows top..bottom, equals the pattern except where the
// expectation function says otherwise.
template <typename Expect> bool page_is(int top, int bottom, Expect expect) {
    for (int r = top; r <= bottom; r++)
        for (int c = 0; c < 80; c++)
            if (page_cell(r, c) != expect(r, c)) {
                log_text("# first difference at row ");
                log_number(r);
                log_text(" column ");
                log_number(c);
                log_text(": ");
                log_hex(page_cell(r, c));
                log_text(" where ");
                log_hex(expect(r, c));
                log_text(" was expected\r\n");
                return false;
            }
    return true;
}

void putcell_cases() {
    fill_pattern(2, 6);
    // Control codes are glyphs: nothing moves, nothing else changes.
    const uint8_t codes[] = {7, 8, 10, 13, 0, 9, 27, 255, 'A'};
    bool cursor_stays = true, one_cell = true;
    for (unsigned i = 0; i < sizeof codes; i++) {
        int col = 10 + static_cast<int>(i);
        io_gotoxy(4, static_cast<int16_t>(col));
        io_putcell(codes[i], 0x1E);
        Cursor c = cursor();
        cursor_stays = cursor_stays && c.row == 4 && c.col == col;
        one_cell = one_cell && page_is(2, 6, [&](int r, int x) {
                       return r == 4 && x >= 10 && x <= col
                                  ? static_cast<uint16_t>(0x1E00 | codes[x - 10])
                                  : pattern(r, x);
                   });
    }
    check(cursor_stays, "io_putcell leaves the cursor where it stands");
    check(one_cell, "io_putcell writes one cell, control codes as glyphs");

    // Two writes without a move land on the same cell.
    fill_pattern(2, 6);
    io_gotoxy(3, 0);
    io_putcell('x', 0x07);
    io_putcell('y', 0x70);
    check(page_is(2, 6, [](int r, int x) { return r == 3 && x == 0 ? 0x7079 : pattern(r, x); }),
          "two io_putcell calls without a move write the same cell");
    // Only the low 8 bits of the character and the attribute count.
    io_putcell(0x1241, 0x3417);
    check_equal(page_cell(3, 0), 0x1741, "io_putcell uses the low bytes of its arguments");

    // A run: the cells as they are, control codes as glyphs, the cursor on the last one.
    fill_pattern(2, 6);
    const uint16_t run[] = {0x1E07, 0x1E08, 0x4F0A, 0x1E0D, 0x7000, 0x1EFF};
    io_putcells(5, 70, run, 6);
    check(page_is(2, 6,
                  [&](int r, int x) {
                      return r == 5 && x >= 70 && x < 76 ? run[x - 70] : pattern(r, x);
                  }),
          "io_putcells writes its cells along the row, control codes as glyphs");
    Cursor after = cursor();
    check(after.row == 5 && after.col == 75, "io_putcells leaves the cursor on its last cell");

    io_gotoxy(24, 79);
    Cursor c = cursor();
    check(c.row == 24 && c.col == 79, "io_gotoxy places the cursor exactly (24, 79)");
    io_gotoxy(0x107, 0x20C); // the low 8 bits: (7, 12)
    c = cursor();
    check(c.row == 7 && c.col == 12, "io_gotoxy passes the low 8 bits of row and column");
}

// Teletype output writes the character in the cell's present attribute and
// advances the cursor, wrapping at the end of the line; a carriage return
// and a line feed move it.
void teletype_cases() {
    fill_pattern(19, 21);
    io_gotoxy(19, 78);
    io_teletype('t', 0x0F);
    io_teletype('u', 0x0F);
    Cursor c = cursor();
    check(c.row == 20 && c.col == 0, "io_teletype advances and wraps to the next line");
    io_teletype('v', 0x0F);
    io_teletype('\r', 0x0F);
    io_teletype('\n', 0x0F);
    c = cursor();
    check(c.row == 21 && c.col == 0, "io_teletype: carriage return and line feed move");
    check(page_is(19, 21,
                  [](int r, int x) -> uint16_t {
                      uint16_t p = pattern(r, x);
                      if (r == 19 && x == 78) return (p & 0xFF00) | 't';
                      if (r == 19 && x == 79) return (p & 0xFF00) | 'u';
                      if (r == 20 && x == 0) return (p & 0xFF00) | 'v';
                      return p;
                  }),
          "io_teletype keeps the cells' attributes");
}

// io_scroll over rows 10..13, columns 20..29 of a patterned page.
struct ScrollCase {
    int16_t lines;
    int shift; // rows the contents move up (negative: down); 0 blanks all
    const char *what;
};

void scroll_cases() {
    const ScrollCase cases[] = {
        {0, 0, "io_scroll with 0 blanks the rectangle"},
        {1, 1, "io_scroll with 1 moves the rectangle up a line"},
        {2, 2, "io_scroll with 2 moves the rectangle up two lines"},
        {-1, -1, "io_scroll with -1 moves the rectangle down a line"},
        {255, -1, "io_scroll with 255 acts as -1"},
        {-3, -3, "io_scroll with -3 moves the rectangle down three lines"},
        {0x0101, 1, "io_scroll takes the low byte of the count"},
    };
    const int top = 10, left = 20, bottom = 13, right = 29;
    for (const ScrollCase &k : cases) {
        fill_pattern(8, 15);
        io_scroll(top, left, bottom, right, k.lines, 0x5E);
        check(page_is(8, 15,
                      [&](int r, int x) -> uint16_t {
                          if (r < top || r > bottom || x < left || x > right) return pattern(r, x);
                          int from = r + k.shift;
                          if (k.shift == 0 || from < top || from > bottom) return 0x5E20;
                          return pattern(from, x);
                      }),
              k.what);
    }
}

void shape_cases() {
    const uint16_t shapes[] = {0x0607, 0x000D, 0x0D0E, 0x0007, 0x1F1E, 0x2000};
    Cursor before = cursor();
    for (uint16_t s : shapes) {
        io_setcursorshape(s >> 8, s & 0xFF);
        check_equal(io_getcursorshape(), s, "the cursor shape reads back as it was set");
    }
    io_setcursorshape(before.shape >> 8, before.shape & 0xFF);
    check_equal(cursor().shape, before.shape, "a shape read and written back restores it");
}

void break_cases() {
    uint16_t was = io_getbreak();
    check(was == 0 || was == 1, "io_getbreak answers 0 or 1");
    const struct {
        uint16_t flag, state;
    } cases[] = {{1, 1}, {256, 0}, {2, 1}, {0, 0}, {0x00FF, 1}, {0xFF00, 0}};
    for (const auto &k : cases) {
        io_setbreak(k.flag);
        log_text("# io_setbreak(");
        log_hex(k.flag);
        log_text(")\r\n");
        check_equal(io_getbreak(), k.state, "the break state round trip");
    }
    io_setbreak(was);
    check_equal(io_getbreak(), was, "the break state put back");
}

void key_cases() {
    drop_keys();
    check_equal(io_keywaiting(), 0, "io_keywaiting with no key: 0");
    check_equal(io_consolestatus(), 0, "io_consolestatus with no key: 0");
    // BIOS reads: a character code alone, or the scan code * 256.  The
    // grey cursor keys of an enhanced keyboard (character code E0h) come
    // from function 00h as the plain keys; E0h typed as a character (Alt
    // and 224 on the keypad, scan code 0) stays a character.
    const struct {
        uint16_t word, key;
    } bios[] = {{0x1E61, 'a'},    {0x1C0D, 13},     {0x011B, 27},
                {0x0E08, 8},      {0x3B00, 0x3B00}, {0x4800, 0x4800},
                {0x0300, 0x0300}, {0x4BE0, 0x4B00}, {0x00E0, 0xE0}};
    bool stored = true;
    for (const auto &k : bios) stored = store_key(k.word) && stored;
    check(stored, "int 16h function 05h stores nine keys");
    check_equal(io_keywaiting(), 1, "io_keywaiting sees the waiting key");
    check_equal(io_keywaiting(), 1, "io_keywaiting does not take the key");
    check(io_consolestatus() != 0, "io_consolestatus sees the same key");
    for (const auto &k : bios) {
        log_text("# key word ");
        log_hex(k.word);
        log_text("\r\n");
        check_equal(io_getkey(), k.key, "io_getkey");
    }
    check_equal(io_keywaiting(), 0, "no key waits after they are read");

    // DOS reads: a key without a character code comes as 0, then its scan
    // code; a grey cursor key (E0h) as the plain one.
    const uint16_t words[] = {0x2D78, 0x3B00, 0x1C0D, 0x4800, 0x4BE0};
    for (uint16_t w : words) store_key(w);
    check_equal(io_consolestatus(), 0xFF, "io_consolestatus: FFh while a key waits");
    const uint16_t reads[] = {'x', 0, 0x3B, 13, 0, 0x48, 0, 0x4B};
    for (uint16_t r : reads) check_equal(io_consoleread(), r, "io_consoleread");
    check_equal(io_consolestatus(), 0, "io_consolestatus: 0 after the keys are read");
    check_equal(io_keywaiting(), 0, "the DOS reads took the keys from the BIOS buffer");

    // The buffer holds 15 keys; the 16th does not fit.
    bool all = true;
    for (int i = 0; i < 15; i++) all = store_key(0x1E61) && all;
    check(all, "15 keys fit in the BIOS buffer");
    check(!store_key(0x1E61), "a 16th key does not fit");
    int taken = 0;
    while (io_keywaiting() && taken < 20) {
        io_getkey();
        taken++;
    }
    check_equal(taken, 15, "the 15 stored keys read back");
}

volatile int sigint_count, sigint_number;
void on_sigint(int sig) {
    sigint_count = sigint_count + 1;
    sigint_number = sig;
}

uint32_t vector23() {
    uint16_t ax = 0x3523, bx, es;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpopw %%es"
                 : "+a"(ax), "=b"(bx), "=r"(es));
    return static_cast<uint32_t>(es) << 16 | bx;
}

void signal_cases() {
    uint32_t original = vector23();
    check(signal(SIGINT, on_sigint) == SIG_DFL, "signal(SIGINT) gives SIG_DFL at first");
    check(vector23() != original, "signal(SIGINT, handler) takes int 23h");
    asm volatile("int $0x23" ::: "memory");
    check_equal(sigint_count, 1, "int 23h runs the SIGINT handler once");
    check_equal(sigint_number, SIGINT, "the handler gets SIGINT");
    asm volatile("int $0x23" ::: "memory");
    check_equal(sigint_count, 2, "the handler stays installed after a delivery");
    check(signal(SIGINT, SIG_IGN) == on_sigint, "signal gives back the handler it replaces");
    asm volatile("int $0x23" ::: "memory");
    check_equal(sigint_count, 2, "SIG_IGN: int 23h returns and nothing runs");
    check(signal(SIGINT, SIG_DFL) == SIG_IGN, "signal(SIGINT, SIG_DFL) gives back SIG_IGN");
    check_equal(static_cast<long>(vector23()), static_cast<long>(original),
                "SIG_DFL puts DOS's int 23h back");
    check(signal(15, on_sigint) == SIG_ERR, "other signals give SIG_ERR");
}

void heap_cases() {
    check(malloc(0xF000) == nullptr, "a request larger than the heap gives null");
    check(malloc(0x10000UL) == nullptr, "a request beyond 64 KiB gives null");
    check(calloc(0x8000, 4) == nullptr, "calloc whose product overflows gives null");
    // Take the heap in 1000-byte blocks until it is full.
    static char *blocks[80];
    int n = 0;
    while (n < 80 && (blocks[n] = static_cast<char *>(malloc(1000))) != nullptr) n++;
    check(n > 10 && n < 80, "1000-byte blocks until the heap is full");
    bool aligned = true, inside = true;
    for (int i = 0; i < n; i++) {
        aligned = aligned && (reinterpret_cast<uintptr_t>(blocks[i]) & 3) == 0;
        inside = inside && reinterpret_cast<uintptr_t>(blocks[i]) >= rt_heap_base() &&
                 reinterpret_cast<uintptr_t>(blocks[i]) + 1000 <= rt_heap_limit();
        memset(blocks[i], i, 1000);
    }
    check(aligned, "blocks are 4-byte aligned");
    check(inside, "blocks lie between the heap's base and its limit");
    bool kept = true;
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 1000; k++) kept = kept && blocks[i][k] == static_cast<char>(i);
    check(kept, "blocks do not overlap");
    check(rt_heap_limit() + RT_STACK_RESERVE <= rt_stack_top(), "the stack keeps its reserve");
    // Freed blocks in the middle merge into one that a larger request fits.
    for (int i = 2; i < 7; i++) free(blocks[i]);
    char *big = static_cast<char *>(malloc(4500));
    check(big == blocks[2], "freed neighbours merge for a larger block");
    free(big);
    for (int i = 0; i < n; i++)
        if (i < 2 || i >= 7) free(blocks[i]);
    char *all = static_cast<char *>(malloc(static_cast<size_t>(n) * 1000));
    check(all != nullptr, "after everything is freed the whole heap is one block");
    free(all);
    unsigned char *z = static_cast<unsigned char *>(calloc(300, 2));
    bool zero = z != nullptr;
    for (int i = 0; zero && i < 600; i++) zero = z[i] == 0;
    check(zero, "calloc gives zeroed memory");
    free(z);
    free(nullptr);
}

void string_cases() {
    char buf[16];
    strcpy(buf, "abcdefgh");
    memmove(buf + 2, buf, 5);
    check(memcmp(buf, "ababcdeh", 9) == 0, "memmove with the source first");
    strcpy(buf, "abcdefgh");
    memmove(buf, buf + 3, 5);
    check(memcmp(buf, "defghfgh", 9) == 0, "memmove with the destination first");
    memset(buf, 'z', 4);
    check(memcmp(buf, "zzzzhfgh", 8) == 0, "memset");
    check(memcmp("abc", "abd", 3) < 0 && memcmp("abd", "abc", 3) > 0 &&
              memcmp("ab\xff", "ab\x01", 3) > 0,
          "memcmp compares unsigned bytes");
    memset(buf, 'q', sizeof buf);
    strncpy(buf, "hi", 5);
    check(memcmp(buf, "hi\0\0\0qq", 7) == 0, "strncpy pads with NULs to the count");
    strncpy(buf, "longer", 3);
    check(memcmp(buf, "lon\0\0qq", 7) == 0, "strncpy stops at the count");
    check_equal(static_cast<long>(strlen("")), 0, "strlen of the empty string");
    check_equal(static_cast<long>(strlen("Tarnquill")), 9, "strlen");
    check(strcmp("abc", "abc") == 0 && strcmp("ab", "abc") < 0, "strcmp");
}

void clock_cases() {
    uint32_t t0 = rt_ticks();
    rt_delay(300);
    uint32_t t1 = rt_ticks();
    check(t1 - t0 >= 5, "a delay of 300 ms lasts at least 5 BIOS ticks");
    time_t s0 = time(nullptr);
    rt_delay(1100);
    time_t s1;
    time(&s1);
    check(s1 - s0 >= 1, "the seconds clock moves on over 1.1 s");
    check(s1 - s0 <= 30, "the seconds clock counts seconds");
}

// The BIOS data area: the byte at 0040:off, and the tick count's 32 bits
// at 0040:006C written with interrupts off (the timer must not tick in
// between).
uint8_t bda_byte(uint16_t off) {
    uint16_t v;
    asm volatile("movw $0x40, %w0\n\t"
                 "movw %w0, %%fs\n\t"
                 "movzbw %%fs:(%1), %w0"
                 : "=&r"(v)
                 : "r"(static_cast<uint32_t>(off))
                 : "memory");
    return static_cast<uint8_t>(v);
}

void set_ticks(uint32_t ticks) {
    uint16_t seg = 0x40;
    asm volatile("movw %w0, %%fs\n\t"
                 "movl %1, %%fs:0x6C"
                 :
                 : "r"(seg), "r"(ticks)
                 : "memory");
}

// Rows, the millisecond clock, timed waits for a key, the delay.
void wait_cases() {
    check_equal(io_rows(), bda_byte(0x84) + 1, "io_rows: the BIOS data area's rows");
    check_equal(io_rows(), 25, "io_rows in mode 3");

    uint32_t c0 = io_clock(), t0 = rt_ticks();
    rt_delay(330); // 6 ticks
    uint32_t c1 = io_clock(), t1 = rt_ticks();
    log_text("# 330 ms: ");
    log_number(static_cast<long>(c1 - c0));
    log_text(" ms by io_clock\r\n");
    check(c1 - c0 + 60 >= 330 && c1 - c0 <= 330 + 60, "io_clock counts 330 ms to a tick");
    check(t1 - t0 >= 5 && t1 - t0 <= 7, "rt_delay(330) lasts 6 ticks, give or take one");

    drop_keys();
    check_equal(io_waitkey(0), 0, "io_waitkey(0) with no key: 0");
    t0 = rt_ticks();
    check_equal(io_waitkey(330), 0, "io_waitkey(330) with no key: 0");
    t1 = rt_ticks();
    check(t1 - t0 >= 5 && t1 - t0 <= 8, "io_waitkey(330) waits 6 ticks, give or take one");
    store_key(0x1E61);
    t0 = rt_ticks();
    check_equal(io_waitkey(0), 1, "io_waitkey(0) with a key: 1");
    check_equal(io_waitkey(5000), 1, "io_waitkey(5000) with a key: 1");
    check(rt_ticks() - t0 <= 1, "io_waitkey returns at once when a key waits");
    check_equal(io_keywaiting(), 1, "io_waitkey leaves the key waiting");
    t0 = rt_ticks();
    io_delay(330);
    t1 = rt_ticks();
    check(t1 - t0 >= 5, "io_delay(330) lasts at least 5 ticks");
    check_equal(io_getkey(), 'a', "io_delay leaves a waiting key");

    // The tick count set by hand, with the timer held off: 19663 ticks are
    // exactly 1,080,000 ms; at midnight the count goes from 1,573,039 back
    // to 0, and three ticks across it last 165 ms.  The count is put back
    // afterwards.
    asm volatile("cli");
    uint32_t saved = rt_ticks();
    set_ticks(100);
    c0 = io_clock();
    set_ticks(100 + 19663);
    c1 = io_clock();
    set_ticks(0x1800AF);
    uint32_t c2 = io_clock();
    set_ticks(2);
    uint32_t c3 = io_clock();
    set_ticks(saved);
    asm volatile("sti");
    check_equal(static_cast<long>(c1 - c0), 1080000L, "io_clock: 19663 ticks are 1,080,000 ms");
    log_text("# over midnight: ");
    log_number(static_cast<long>(c3 - c2));
    log_text(" ms\r\n");
    check(c3 - c2 >= 164 && c3 - c2 <= 165, "io_clock goes on across midnight");
}

} // namespace

int main() {
    log_open("PORT.TXT");
    fresh_machine();
    check_equal(io_columns(), 80, "io_columns in mode 3");
    putcell_cases();
    teletype_cases();
    scroll_cases();
    shape_cases();
    break_cases();
    key_cases();
    signal_cases();
    heap_cases();
    string_cases();
    clock_cases();
    wait_cases();
    log_text("# stack depth ");
    log_number(rt_stack_depth());
    log_text(" bytes\r\n");
    fresh_machine();
    return log_close();
}
