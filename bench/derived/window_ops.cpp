// Operations on pads, derived windows and cells, one at a time, for
// window_ops.sh to count their instructions (callgrind): the operation named
// on the command line runs count times, each call inside op_run, on the
// emulated screen (25 x 80) with the call log off.
//
// Usage: window_ops NAME COUNT

#include "curses.h"
#include "emulated.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

WINDOW *win, *big, *pad, *src, *dst, *family, *synced;
int k;

struct Op {
    const char *name;
    void (*run)();
};

// What is measured.  Every operation that writes changes something, so that
// the refreshes have work.
const Op ops[] = {
    {"waddch",
     [] {
         int i = k++;
         mvwaddch(win, 5, static_cast<int16_t>(i % 40), static_cast<int16_t>('a' + (i & 7)));
     }},
    {"waddch_synced",
     [] {
         int i = k++;
         mvwaddch(synced, 1, static_cast<int16_t>(i % 4), static_cast<int16_t>('a' + (i & 7)));
     }},
    {"wrefresh_at_rest", [] { wrefresh(win); }},
    {"prefresh_at_rest", [] { prefresh(pad, 10, 0, 0, 0, 19, 79); }},
    {"prefresh_one_cell",
     [] {
         int i = k++;
         mvwaddch(pad, 12, static_cast<int16_t>(i % 80), static_cast<int16_t>('a' + (i & 7)));
         prefresh(pad, 10, 0, 0, 0, 19, 79);
     }},
    {"prefresh_scrolled",
     [] { prefresh(pad, static_cast<int16_t>(10 + (k++ & 1)), 0, 0, 0, 19, 79); }},
    {"subwin_delwin", [] { delwin(subwin(win, 5, 10, 8, 18)); }},
    {"derwin_delwin", [] { delwin(derwin(win, 5, 10, 2, 2)); }},
    {"dupwin_delwin", [] { delwin(dupwin(big)); }},
    {"wresize", [] { wresize(win, (k++ & 1) ? 14 : 13, 48); }},
    {"copywin_10x40", [] { copywin(src, dst, 0, 0, 0, 0, 9, 39, k++ & 1); }},
    {"overwrite_25x80", [] { overwrite(big, dst); }},
    {"wchgat_40",
     [] {
         wmove(win, 3, 0);
         wchgat(win, 40, (k++ & 1) ? A_BOLD : 0, 0, nullptr);
     }},
    {"winsnstr_10",
     [] {
         wmove(win, 4, 0);
         winsnstr(win, "0123456789", -1);
     }},
    {"winchnstr_80",
     [] {
         static CELL cells[81];
         wmove(big, 1, 0);
         winchnstr(big, cells, -1);
     }},
    {"winnstr_80",
     [] {
         static char text[81];
         wmove(big, 1, 0);
         winnstr(big, text, -1);
     }},
    {"wsyncup", [] { wsyncup(family); }},
};

void setup() {
    emu_reset(25, 80);
    emu_set_logging(0);
    initscr();
    doupdate();
    win = newwin(13, 48, 6, 16);
    big = newwin(25, 80, 0, 0);
    for (int16_t y = 0; y < 25; y++)
        mvwaddstr(big, y, 0,
                  "The quick brown fox jumps over the lazy dog; the cat watches it all..");
    pad = newpad(200, 80);
    for (int16_t y = 0; y < 200; y++)
        mvwprintw(pad, y, 0, "line %3d of the pad, which is longer than the screen", y);
    src = newwin(10, 40, 0, 0);
    for (int16_t y = 0; y < 10; y++)
        mvwaddstr(src, y, 0, "text and spaces   text and spaces   text");
    dst = newwin(25, 80, 0, 0);
    family = newwin(10, 20, 2, 2);
    WINDOW *mid = derwin(family, 6, 10, 2, 2);
    synced = derwin(mid, 3, 6, 1, 1);
    syncok(synced, 1);
    wrefresh(win);
    prefresh(pad, 10, 0, 0, 0, 19, 79);
}

} // namespace

// Each call of the operation, for callgrind's --toggle-collect.
extern "C" [[gnu::noinline]] void op_run(void (*run)()) {
    run();
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: window_ops NAME COUNT\n");
        return 2;
    }
    for (const Op &op : ops)
        if (!strcmp(op.name, argv[1])) {
            setup();
            for (long i = atol(argv[2]); i > 0; i--) op_run(op.run);
            endwin();
            return 0;
        }
    fprintf(stderr, "window_ops: no operation %s\n", argv[1]);
    return 2;
}
