// workloads.h - the three screen workloads the terminal port is measured on,
// written against the library only, so that the same calls run on any port.
//
//   letters  a 13 x 48 window in the middle of a 25 x 80 screen, 5000
//            single-cell updates at pseudo-random places of its inside, one
//            refresh each: the letter toggles between 'a' and 'b', so that
//            every pass changes its cell (as the library's own letters
//            benchmark does)
//   demo letters  the demonstration's schedule instead: 'a' in light grey on
//            blue, from pass 2001 on 'b' in cyan on brown; most passes land
//            on a letter already there and only move the visible cursor
//   repaint  the whole 80 x 25 screen rewritten with ASCII text in one
//            attribute, shifted one column each time so that every cell
//            changes, one refresh each
//   log      a full-screen window with scrolling on, one new line of 40
//            characters and a newline per refresh
#ifndef TARNQUILL_BENCH_WORKLOADS_H
#define TARNQUILL_BENCH_WORKLOADS_H

#include "curses.h"

#include <cstdint>
#include <cstdio>

namespace workload {

inline uint32_t next_random(uint32_t &state) {
    state = state * 1103515245u + 12345u;
    return state >> 16 & 0x7FFF;
}

// The library on a 25 x 80 screen, its first update done.
inline void start() {
    LINES = 25;
    COLS = 80;
    initscr();
    doupdate();
}

inline void stop() {
    endwin();
}

struct Letters {
    bool demo = false; // the demonstration's schedule
    WINDOW *win = nullptr;
    uint32_t seed = 1;
    int pass = 0;
    void begin() {
        win = newwin(13, 48, 6, 16);
        wattrset(win, 0x0F00);
        werase(win);
        wattrset(win, 0x2400);
        box(win, '-', '+');
        wrefresh(win);
        wattrset(win, 0x0F00);
    }
    // One pass: a letter and a refresh.
    void step() {
        int16_t x = static_cast<int16_t>(next_random(seed) % 46 + 1);
        int16_t y = static_cast<int16_t>(next_random(seed) % 11 + 1);
        if (!demo) {
            mvwaddch(win, y, x, (win->line[y][x] & 0xFF) == 'a' ? 'b' : 'a');
            wrefresh(win);
            return;
        }
        mvwaddch(win, y, x, pass > 2000 ? 'b' : 'a');
        wrefresh(win);
        if (pass == 2000) wattron(win, 0x3300);
        if (++pass == 5000) {
            // Another scene would follow; start the letters again.
            pass = 0;
            wattrset(win, 0x0F00);
        }
    }
    void end() { delwin(win); }
};

struct DemoLetters : Letters {
    DemoLetters() { demo = true; }
};

struct Repaint {
    int shift = 0;
    void begin() { wattrset(stdscr, 0x0700); }
    void step() {
        static const char text[] = "The quick brown fox jumps over the lazy dog; 0123456789. ";
        const int n = sizeof text - 1;
        for (int16_t y = 0; y < 25; y++)
            for (int16_t x = 0; x < 80; x++) {
                // mvwaddch in the last cell would scroll nothing (scrolling is
                // off) but the cursor stays there: fine.
                char ch = text[(y * 7 + x + shift) % n];
                mvwaddch(stdscr, y, x, static_cast<uint8_t>(ch));
            }
        shift++;
        wrefresh(stdscr);
    }
    void end() {}
};

struct Log {
    int line = 0;
    void begin() {
        scrollok(stdscr, 1);
        wattrset(stdscr, 0x0700);
        wmove(stdscr, 0, 0);
    }
    static int text(int line, char *out) {
        return snprintf(out, 64, "%05d the quick brown fox jumps over %03d\n", line, line % 997);
    }
    void step() {
        char buf[64];
        text(line++, buf);
        waddstr(stdscr, buf);
        wrefresh(stdscr);
    }
    void end() { scrollok(stdscr, 0); }
};

} // namespace workload

#endif
