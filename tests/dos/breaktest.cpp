// breaktest.cpp - BREAKS.COM: Ctrl-C and Ctrl-Break on DOSBox, whose DOS never makes them a
// break itself, with keys stored in the BIOS buffer as the keyboard leaves them (Ctrl-C the
// word 2E03h, Ctrl-Break the word 0, Ctrl-2 the word 0300h).
//
//   BREAKS        the check log BREAK.TXT (see dostest.h): the port's DOS console services
//                 (io_consolestatus, io_consoleread) run the break exit for them, once each,
//                 and the BIOS reads (raw mode) hand them out as keys; Ctrl-Break only while
//                 int 1Bh is the BIOS's own; a handler that returns lets the read go on,
//                 with SIG_IGN nothing runs; the library's line, cbreak and raw reads
//   BREAKS DFL    no SIGINT handler: the typed-ahead break ends the program at the library's
//                 first read, with status 0, as DOS's own break exit does
//   BREAKS RETF   the program's own int 23h handler returns with RETF and the carry set:
//                 the program ends, with status 0
// After the read that must end it, the last two write AFTER.TXT and return 1.

#include "cursesio.h"
#include "dostest.h"

#include <curses.h>
#include <signal.h>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)breaktest.cpp 1.0 2026-12-20";

using namespace dostest;

namespace {

constexpr uint16_t ctrl_c = 0x2E03, ctrl_break = 0x0000;

volatile int breaks;
void count_break(int) {
    breaks = breaks + 1;
}

// Counts the break and types z, for a read that is waiting when the break comes.
void count_and_type(int) {
    breaks = breaks + 1;
    store_key(0x2C7A);
}

void store(const uint16_t *words, int n) {
    drop_keys();
    for (int i = 0; i < n; i++) store_key(words[i]);
}

uint32_t get_vector(uint8_t n) {
    uint16_t ax = static_cast<uint16_t>(0x3500 | n), bx, es;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpopw %%es"
                 : "+a"(ax), "=b"(bx), "=r"(es));
    return static_cast<uint32_t>(es) << 16 | bx;
}

void set_vector(uint8_t n, uint32_t v) {
    uint16_t ax = static_cast<uint16_t>(0x2500 | n);
    asm volatile("pushw %%ds\n\tmovw %%cx, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "a"(ax), "c"(static_cast<uint16_t>(v >> 16)), "d"(static_cast<uint16_t>(v))
                 : "memory");
}

extern "C" void iret_stub();
extern "C" void retf_clear_stub();
extern "C" void retf_set_stub();
asm(R"(
    .text
iret_stub:
    iretw
retf_clear_stub:
    clc
    lretw
retf_set_stub:
    stc
    lretw
)");

uint32_t here(void (*f)()) {
    uint16_t cs;
    asm("movw %%cs, %0" : "=r"(cs));
    return static_cast<uint32_t>(cs) << 16 | static_cast<uint16_t>(reinterpret_cast<uintptr_t>(f));
}

void port_cases() {
    signal(SIGINT, count_break);
    check((get_vector(0x1B) >> 16) == 0xF000, "DOSBox: int 1Bh is the BIOS's own");

    const struct {
        uint16_t keys[3];
        int n;
        bool status_first;     // io_consolestatus before the read
        uint16_t status, read; // what they give
        int breaks;
        const char *what;
    } reads[] = {
        {{ctrl_c, 0x1E61}, 2, true, 0xFF, 'a', 1, "Ctrl-C, a: the status runs the break, a waits"},
        {{ctrl_c}, 1, true, 0, 0, 1, "Ctrl-C alone: the status runs the break, nothing waits"},
        {{ctrl_c, 0x3062}, 2, false, 0, 'b', 1, "Ctrl-C, b: the read runs the break, gives b"},
        {{0x0003, 0x2E63}, 2, false, 0, 'c', 1, "character 3 from the keypad is Ctrl-C too"},
        {{ctrl_break, 0x2064}, 2, true, 0xFF, 'd', 1, "Ctrl-Break, d: the status runs the break"},
        {{ctrl_break, 0x1265}, 2, false, 0, 'e', 1, "Ctrl-Break, e: the read runs the break"},
        {{ctrl_c, ctrl_c, 0x2166}, 3, false, 0, 'f', 2, "two Ctrl-C: two breaks"},
    };
    for (const auto &r : reads) {
        breaks = 0;
        store(r.keys, r.n);
        if (r.status_first) check_equal(io_consolestatus(), r.status, r.what);
        if (r.read) check_equal(io_consoleread(), r.read, r.what);
        check_equal(breaks, r.breaks, r.what);
    }

    // Keys without a character code are no break: Ctrl-2 (0, then 3) and F1; the status
    // sees the scan code still to come.
    breaks = 0;
    const uint16_t halves[] = {0x0300, 0x3B00};
    store(halves, 2);
    check_equal(io_consoleread(), 0, "Ctrl-2: 0");
    check_equal(io_consolestatus(), 0xFF, "the scan code still to come is a key waiting");
    check_equal(io_consoleread(), 3, "then 3");
    check_equal(io_consoleread(), 0, "F1: 0");
    check_equal(io_consoleread(), 0x3B, "then 3Bh");
    check_equal(breaks, 0, "Ctrl-2 and F1 are no break");
    // A flush as flushinp makes it leaves no half behind.
    store(halves + 1, 1);
    while (io_consolestatus()) io_consoleread();
    const uint16_t g = 0x2267;
    store(&g, 1);
    check_equal(io_consoleread(), 'g', "after a flush, the next read is the next key");

    // The BIOS reads (the library's raw mode) hand them out as keys.
    const uint16_t both[] = {ctrl_c, ctrl_break};
    store(both, 2);
    check_equal(io_keywaiting(), 1, "BIOS: Ctrl-C waits as a key");
    check_equal(io_getkey(), 3, "BIOS: Ctrl-C is 3");
    check_equal(io_getkey(), 0, "BIOS: Ctrl-Break is the word 0");
    check_equal(breaks, 0, "the BIOS reads run no break");

    // With int 1Bh taken (as DOS takes it to make Ctrl-Break a break), the word 0 is left
    // to DOS: DOSBox's status drops it and nothing runs.
    uint32_t bios_1b = get_vector(0x1B);
    set_vector(0x1B, here(iret_stub));
    const uint16_t left[] = {ctrl_break};
    store(left, 1);
    check_equal(io_consolestatus(), 0, "int 1Bh taken: the word 0 is DOS's to drop");
    check_equal(breaks, 0, "int 1Bh taken: no break from the port");
    // Ctrl-Break while the read waits in DOS (here: one the port leaves to DOS): DOSBox's
    // read gives a lone 0, with no scan code after it.
    signal(SIGINT, count_and_type);
    store(left, 1);
    check_equal(io_consoleread(), 'z', "a lone 0 from DOS's read: the break, then the key");
    check_equal(breaks, 1, "a lone 0 from DOS's read is Ctrl-Break");
    signal(SIGINT, count_break);
    set_vector(0x1B, bios_1b);

    // SIG_IGN: the key is taken, nothing runs.
    breaks = 0;
    signal(SIGINT, SIG_IGN);
    store(both, 1);
    check_equal(io_consolestatus(), 0, "SIG_IGN: Ctrl-C is taken");
    check_equal(breaks, 0, "SIG_IGN: nothing runs");

    // A handler of the program's own that returns with RETF and the carry clear: the read
    // goes on, with the stack as it was.
    signal(SIGINT, SIG_DFL);
    uint32_t dos_23 = get_vector(0x23);
    set_vector(0x23, here(retf_clear_stub));
    const uint16_t retf[] = {ctrl_c, ctrl_c, 0x2368};
    store(retf, 3);
    volatile uint16_t canary = 0x5AA5;
    uint16_t sp0, sp1;
    asm volatile("movw %%sp, %0" : "=r"(sp0));
    uint16_t h = io_consoleread();
    asm volatile("movw %%sp, %0" : "=r"(sp1));
    check_equal(h, 'h', "RETF, carry clear: the read goes on");
    check(sp0 == sp1 && canary == 0x5AA5, "RETF, carry clear: the stack as it was");
    set_vector(0x23, dos_23);
}

void library_cases() {
    signal(SIGINT, count_break);
    initscr();
    // A line read: the breaks run the handler, which returns; the line is what was typed.
    breaks = 0;
    const uint16_t line[] = {0x1E61, 0x3062, ctrl_c, 0x2E63, ctrl_break, 0x1C0D};
    store(line, 6);
    char buf[16] = "";
    check_equal(getnstr(buf, 10), OK, "getnstr");
    check(strcmp(buf, "abc") == 0, "getnstr: the line without the breaks");
    check_equal(breaks, 2, "getnstr: a break each for Ctrl-C and Ctrl-Break");
    // cbreak
    cbreak();
    noecho();
    breaks = 0;
    const uint16_t keys[] = {ctrl_c, 0x2D78};
    store(keys, 2);
    check_equal(getch(), 'x', "cbreak: getch after a Ctrl-C");
    check_equal(breaks, 1, "cbreak: the break ran");
    // raw: Ctrl-C is a key.
    raw();
    breaks = 0;
    store(keys, 2);
    check_equal(getch(), 3, "raw: Ctrl-C is the key 3");
    check_equal(getch(), 'x', "raw: then x");
    check_equal(breaks, 0, "raw: no break");
    endwin();
    signal(SIGINT, SIG_DFL);
}

// The program must end at the read; it says so when it does not.
int ended_by_break(bool own_handler) {
    uint32_t dos_23 = get_vector(0x23);
    if (own_handler) set_vector(0x23, here(retf_set_stub));
    initscr();
    getch();
    endwin();
    set_vector(0x23, dos_23);
    int16_t f = file_create("AFTER.TXT");
    file_write(f, "went on\r\n", 9);
    file_close(f);
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1) return ended_by_break(strcmp(argv[1], "RETF") == 0);
    log_open("BREAK.TXT");
    fresh_machine();
    port_cases();
    library_cases();
    fresh_machine();
    return log_close();
}
