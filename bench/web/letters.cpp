// letters.cpp - the demonstration's letters scene in a page, timed: the
// frame cost of the web port (bench/web/measure.py loads letters.html).
// The scene runs its 5000 passes `rounds` times (letters.html?rounds=N), each
// pass a letter and a refresh, no key typed; the page is given the frames it
// asks for meanwhile, as in the demonstration itself.
#include "curses.h"
#include "cursesio.h"
#include "demo.h"
#include "platform.h"

#include <emscripten.h>

namespace {

EM_JS(int, page_param, (const char *name, int fallback), {
    const v = parseInt(new URLSearchParams(location.search).get(UTF8ToString(name)), 10);
    return isNaN(v) ? fallback : v;
});
EM_JS(void, report, (int steps, int ms), { globalThis.tqResult = {steps : steps, ms : ms}; });

} // namespace

int main(void) {
    int rounds = page_param("rounds", 4);
    plat_start();
    initscr();
    WINDOW *w = newwin(win_lines, win_cols, static_cast<int16_t>((LINES - win_lines) / 2),
                       static_cast<int16_t>((COLS - win_cols) / 2));
    demo_opening(w);
    uint32_t t0 = io_clock();
    for (int i = 0; i < rounds; i++) demo_letters(w);
    uint32_t ms = io_clock() - t0;
    report(rounds * 5000, static_cast<int>(ms));
    delwin(w);
    endwin();
    return 0;
}
