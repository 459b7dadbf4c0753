// keytest.cpp - the page's keyboard as a program sees it, in a browser.
//
// Every key the program reads is handed to the test as its word (tqKeys in
// the page); what it reads with and what it does is chosen by the page's
// address:
//   keytest.html?read=bios     io_getkey, each result as it comes
//   keytest.html?read=dos      io_consoleread (a key without a character
//                              code comes as 0, then its scan code)
//   &handler=1                 a SIGINT handler that hands -1 to the test
//                              (without one, a break ends the program)
//   keytest.html?read=screen&checking=C  Ctrl-Break checking C; refreshes
//                              only (io_flush, as a program that draws
//                              without pause) for a second, then the breaks
//                              seen by then; then a delay (io_delay), then
//                              the breaks seen by then (a handler is
//                              installed)
//   keytest.html?read=wait     io_waitkey(250) with no key: how long it took
//                              (-2, then the milliseconds), then io_waitkey
//                              without a limit to speak of until a key (-3),
//                              then the keys as with bios
//   keytest.html?read=mouse    io_mousemode(IO_MOUSE_DRAG) (its result
//                              first), then as bios, each IO_KEY_MOUSE word
//                              followed by its event: row * 256 + column,
//                              button * 256 + action, modifiers
//   keytest.html?read=torture&seed=S  as mouse, but it takes no key (only
//                              delays, the page running) until the page sets
//                              tqGo, and then reads each key through
//                              io_getkey or through io_consoleread's two
//                              halves (the scan code times 256 handed), as
//                              a random generator from S says, with tests
//                              for a key between
#include "cursesio.h"

#include <emscripten.h>

#include <signal.h>

namespace {

EM_JS(int, page_param, (const char *name, int fallback), {
    const v = parseInt(new URLSearchParams(location.search).get(UTF8ToString(name)), 10);
    return isNaN(v) ? fallback : v;
});
EM_JS(int, page_read_mode, (void), {
    return [ "bios", "dos", "wait", "screen", "mouse", "torture" ].indexOf(
        new URLSearchParams(location.search).get("read"));
});
// The test has typed everything it will (torture).
EM_JS(int, page_go, (void), { return globalThis.tqGo ? 1 : 0; });
EM_JS(void, hand, (int word), { (globalThis.tqKeys = globalThis.tqKeys || []).push(word); });
// The test's signal that the program reads keys now.
EM_JS(void, reading, (void), { globalThis.tqReading = true; });

volatile sig_atomic_t breaks = 0;

extern "C" void on_break(int) {
    breaks = breaks + 1;
}

void hand_breaks() {
    for (; breaks > 0; breaks = breaks - 1) hand(-1);
}

} // namespace

int main(void) {
    int mode = page_read_mode();
    if (page_param("handler", 0) || mode == 3) signal(SIGINT, on_break);
    if (mode == 3) {
        io_setbreak(static_cast<uint16_t>(page_param("checking", 1)));
        reading();
        for (uint32_t t0 = io_clock(); io_clock() - t0 < 1000;) io_flush();
        hand(breaks);
        io_delay(50);
        hand(breaks);
        return 0;
    }
    if (mode == 2) {
        uint32_t t0 = io_clock();
        uint16_t got = io_waitkey(250);
        hand(-2);
        hand(got ? -1 : static_cast<int>(io_clock() - t0));
        reading();
        got = io_waitkey(60000);
        hand(got ? -3 : -4);
        mode = 0;
    }
    uint32_t random = static_cast<uint32_t>(page_param("seed", 1));
    if (mode == 5) {
        hand(io_mousemode(IO_MOUSE_DRAG));
        reading();
        while (!page_go()) io_delay(20); // the page runs: its events wait for the program
    }
    if (mode == 4) hand(io_mousemode(IO_MOUSE_DRAG));
    reading();
    for (;;) {
        uint16_t word;
        random = random * 1103515245u + 12345u;
        if (mode == 5 && (random >> 16) % 4 == 0) io_keywaiting();
        if (mode == 5 && (random >> 18) % 4 == 0) io_consolestatus();
        if (mode == 1 || (mode == 5 && (random >> 20) % 2)) {
            word = io_consoleread();
            if (mode == 5 && word == 0) word = static_cast<uint16_t>(io_consoleread() << 8);
        } else {
            word = io_getkey();
        }
        hand_breaks();
        hand(word);
        if ((mode != 4 && mode != 5) || word != IO_KEY_MOUSE) continue;
        io_mouse e;
        io_mouseevent(&e);
        hand(e.row << 8 | e.col);
        hand(e.button << 8 | e.action);
        hand(e.mods);
    }
}
