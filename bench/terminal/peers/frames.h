// frames.h - the four workloads of the side-by-side benchmark, as screens: one deterministic
// generator that the three programs (Tarnquill, termbox, libtickit) and the harness share, so
// that every library is asked for exactly the same screens and the harness knows the screen
// each must end on.
//
// A screen is 25 x 80 cells, each a code page 437 character and a PC attribute byte of the
// eight plain colours only (no intensity, no blink), so that all three libraries can show it
// exactly.  Each workload has a first screen (drawn before the measured loop) and a number of
// frames; frame i changes the model and says what it changed:
//
//   letters  a 13 x 48 frame of box-drawing lines in the middle of the screen; each frame
//            writes one letter at a pseudo-random place inside it ('a' and 'b' in turn, so
//            that every frame changes its cell); 5000 frames
//   repaint  the whole screen rewritten with text, shifted one column each frame so that
//            every cell changes; 200 frames
//   log      25 lines of 40 characters; each frame scrolls the whole screen up one line and
//            writes a new line on the bottom row; 500 frames
//   idle     the letters screen; the frames change nothing; 1000 frames
#ifndef TARNQUILL_BENCH_PEERS_FRAMES_H
#define TARNQUILL_BENCH_PEERS_FRAMES_H

#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace peers {

constexpr int rows = 25, cols = 80;

enum class Workload { letters, repaint, log, idle };
constexpr Workload all_workloads[] = {Workload::letters, Workload::repaint, Workload::log,
                                      Workload::idle};

inline const char *name(Workload w) {
    switch (w) {
    case Workload::letters: return "letters";
    case Workload::repaint: return "repaint";
    case Workload::log: return "log";
    case Workload::idle: return "idle";
    }
    return "?";
}

inline bool from_name(const char *s, Workload &w) {
    for (Workload x : all_workloads)
        if (strcmp(s, name(x)) == 0) {
            w = x;
            return true;
        }
    return false;
}

inline int frames(Workload w) {
    switch (w) {
    case Workload::letters: return 5000;
    case Workload::repaint: return 200;
    case Workload::log: return 500;
    case Workload::idle: return 1000;
    }
    return 0;
}

struct Cell {
    uint8_t ch, attr; // code page 437 code; PC attribute byte
};

struct Screen {
    Cell at[rows][cols];
};

// What a frame changed: the screen moved up `scrolled` lines (the lines brought in blank in
// attribute 0x07), then the cells of rows top..bottom, columns left..right were written.
// Nothing changed when top > bottom and scrolled is 0.
struct Change {
    int scrolled;
    int top, left, bottom, right;
};

// The letters frame: rows 6-18, columns 16-63.
constexpr int box_top = 6, box_left = 16, box_rows = 13, box_cols = 48;
constexpr uint8_t box_attr = 0x04, inside_attr = 0x13, plain_attr = 0x07;

inline uint32_t next_random(uint32_t &state) {
    state = state * 1103515245u + 12345u;
    return state >> 16 & 0x7FFF;
}

inline void repaint_row(int frame, int y, char *out) {
    static const char text[] = "The quick brown fox jumps over the lazy dog; 0123456789. ";
    const int n = sizeof text - 1;
    for (int x = 0; x < cols; x++) out[x] = text[(y * 7 + x + frame) % n];
}

// Log line number n: 40 characters.
inline void log_line(int n, char *out) {
    char b[48];
    snprintf(b, sizeof b, "%05d the quick brown fox jumps over %03d", n % 100000, n % 997);
    memcpy(out, b, 40);
}

inline void fill(Screen &s, uint8_t ch, uint8_t attr) {
    for (auto &row : s.at)
        for (auto &c : row) c = {ch, attr};
}

inline void put_text(Screen &s, int y, int x, const char *text, int n, uint8_t attr) {
    for (int i = 0; i < n; i++) s.at[y][x + i] = {static_cast<uint8_t>(text[i]), attr};
}

// The state a workload's frames carry from one to the next.
struct Run {
    Workload w;
    Screen screen;
    uint32_t seed = 1;
};

// The first screen.
inline void begin(Run &run, Workload w) {
    run.w = w;
    run.seed = 1;
    Screen &s = run.screen;
    fill(s, ' ', plain_attr);
    switch (w) {
    case Workload::letters:
    case Workload::idle: {
        const int t = box_top, l = box_left, b = box_top + box_rows - 1,
                  r = box_left + box_cols - 1;
        for (int y = t; y <= b; y++)
            for (int x = l; x <= r; x++) {
                uint8_t ch = ' ', a = inside_attr;
                bool edge_y = y == t || y == b, edge_x = x == l || x == r;
                if (edge_y || edge_x) a = box_attr;
                if (edge_y && edge_x)
                    ch = y == t ? (x == l ? 0xDA : 0xBF) : (x == l ? 0xC0 : 0xD9);
                else if (edge_y)
                    ch = 0xC4;
                else if (edge_x)
                    ch = 0xB3;
                s.at[y][x] = {ch, a};
            }
        if (w == Workload::idle)
            put_text(s, box_top + 6, box_left + 17, "nothing changes", 15, inside_attr);
        break;
    }
    case Workload::repaint: {
        char row[cols];
        for (int y = 0; y < rows; y++) {
            repaint_row(0, y, row);
            put_text(s, y, 0, row, cols, plain_attr);
        }
        break;
    }
    case Workload::log: {
        char line[40];
        for (int y = 0; y < rows; y++) {
            log_line(y, line);
            put_text(s, y, 0, line, 40, plain_attr);
        }
        break;
    }
    }
}

// Frame i (0-based): changes run.screen and says what changed.
inline Change frame(Run &run, int i) {
    Screen &s = run.screen;
    switch (run.w) {
    case Workload::letters: {
        int x = static_cast<int>(next_random(run.seed) % (box_cols - 2)) + 1;
        int y = static_cast<int>(next_random(run.seed) % (box_rows - 2)) + 1;
        Cell &c = s.at[box_top + y][box_left + x];
        c = {static_cast<uint8_t>(c.ch == 'a' ? 'b' : 'a'), inside_attr};
        return {0, box_top + y, box_left + x, box_top + y, box_left + x};
    }
    case Workload::repaint: {
        char row[cols];
        for (int y = 0; y < rows; y++) {
            repaint_row(i + 1, y, row);
            put_text(s, y, 0, row, cols, plain_attr);
        }
        return {0, 0, 0, rows - 1, cols - 1};
    }
    case Workload::log: {
        memmove(&s.at[0], &s.at[1], sizeof s.at[0] * (rows - 1));
        for (auto &c : s.at[rows - 1]) c = {' ', plain_attr};
        char line[40];
        log_line(rows + i, line);
        put_text(s, rows - 1, 0, line, 40, plain_attr);
        return {1, rows - 1, 0, rows - 1, 39};
    }
    case Workload::idle: return {0, 1, 0, 0, -1};
    }
    return {0, 1, 0, 0, -1};
}

// The screen the workload ends on.
inline void final_screen(Workload w, Screen &out) {
    static Run run;
    begin(run, w);
    for (int i = 0, n = frames(w); i < n; i++) frame(run, i);
    out = run.screen;
}

// PC colour numbers have blue in bit 0, ANSI ones red.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace peers

#endif
