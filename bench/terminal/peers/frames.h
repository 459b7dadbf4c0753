// frames.h - the workloads of the side-by-side benchmark, as screens: one deterministic
// generator that the programs (Tarnquill, termbox, libtickit, and a baseline that draws
// nothing) and the harness share, so that every library is asked for exactly the same screens
// and the harness knows the screen each must end on.
//
// A screen is rows x cols cells (at most 255 x 255), each a code page 437 character and a PC
// attribute byte of the eight plain colours only (no intensity, no blink), so that all three
// libraries can show it exactly.  Each workload has a first screen (drawn before the measured
// loop) and a number of frames; frame i changes the model and says what it changed:
//
//   letters  a 13 x 48 frame of box-drawing lines in the middle of the screen; each frame
//            writes one letter at a pseudo-random place inside it ('a' and 'b' in turn, so
//            that every frame changes its cell); 5000 frames
//   repaint  the whole screen rewritten with text, shifted one column each frame so that
//            every cell changes; 200 frames
//   log      lines of 40 characters; each frame scrolls the whole screen up one line and
//            writes a new line on the bottom row; 500 frames
//   idle     the letters screen; the frames change nothing; 1000 frames
//   vlog     a log of varied text: lines of words drawn at random, of 60% to all of the
//            screen's width, so that two lines one above the other share few cells; each
//            frame scrolls the screen up one line and writes a new line; 500 frames
//   colour   the whole screen rewritten with text in which every cell has its own attribute
//            (no two neighbours alike), the pattern moving one step each frame so that every
//            cell changes; 200 frames
//   scatter  a table of figures ("top"): each frame changes about a tenth of the cells, at
//            random places, each to another character in its own attribute; 500 frames
//   cell     the repaint screen; each frame changes one cell at a random place; 1000 frames
//            (for the largest screen: what a frame costs when almost nothing changed)
//   startup  no frame: taking the terminal and giving it back (initscr to endwin)
#ifndef TARNQUILL_BENCH_PEERS_FRAMES_H
#define TARNQUILL_BENCH_PEERS_FRAMES_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace peers {

constexpr int max_side = 255;

enum class Workload { letters, repaint, log, idle, vlog, colour, scatter, cell, startup };
constexpr Workload all_workloads[] = {Workload::letters, Workload::repaint, Workload::log,
                                      Workload::idle,    Workload::vlog,    Workload::colour,
                                      Workload::scatter, Workload::cell,    Workload::startup};

inline const char *name(Workload w) {
    switch (w) {
    case Workload::letters: return "letters";
    case Workload::repaint: return "repaint";
    case Workload::log: return "log";
    case Workload::idle: return "idle";
    case Workload::vlog: return "vlog";
    case Workload::colour: return "colour";
    case Workload::scatter: return "scatter";
    case Workload::cell: return "cell";
    case Workload::startup: return "startup";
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
    case Workload::vlog: return 500;
    case Workload::colour: return 200;
    case Workload::scatter: return 500;
    case Workload::cell: return 1000;
    case Workload::startup: return 0;
    }
    return 0;
}

struct Cell {
    uint8_t ch, attr; // code page 437 code; PC attribute byte
};

struct Screen {
    int rows = 25, cols = 80;
    Cell at[max_side][max_side];
};

struct Pos {
    int16_t y, x;
};

// What a frame changed: the screen moved up `scrolled` lines (the lines brought in blank in
// attribute 0x07), then the cells of rows top..bottom, columns left..right were written, and
// then the `ncells` single cells at `cells` (scatter).  Nothing changed when top > bottom,
// scrolled is 0 and ncells is 0.
struct Change {
    int scrolled;
    int top, left, bottom, right;
    int ncells = 0;
    const Pos *cells = nullptr;
};

// The letters frame: 13 x 48 in the middle of the screen (rows 6-18, columns 16-63 at 25 x 80).
constexpr int box_rows = 13, box_cols = 48;
constexpr uint8_t box_attr = 0x04, inside_attr = 0x13, plain_attr = 0x07, head_attr = 0x70;
inline int box_top(const Screen &s) {
    return (s.rows - box_rows) / 2;
}
inline int box_left(const Screen &s) {
    return (s.cols - box_cols) / 2;
}

inline uint32_t next_random(uint32_t &state) {
    state = state * 1103515245u + 12345u;
    return state >> 16 & 0x7FFF;
}

inline void repaint_row(int frame, int y, int cols, char *out) {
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

// A line of varied text for the vlog: words drawn at random, 60% to all of cols long; its
// length.
inline int varied_line(uint32_t &seed, int cols, char *out) {
    static const char *const words[] = {
        "error",   "request", "from",  "user",     "session", "opened",  "closed", "timeout",
        "disk",    "quota",   "of",    "the",      "server",  "replied", "in",     "ms",
        "cache",   "miss",    "hit",   "retrying", "after",   "backend", "GET",    "POST",
        "/api/v2", "status",  "200",   "404",      "503",     "bytes",   "sent",   "to",
        "worker",  "started", "job",   "queue",    "depth",   "lock",    "held",   "by",
        "pid",     "kernel:", "eth0:", "link",     "up",      "down",    "mount",  "tmp"};
    constexpr int nwords = sizeof words / sizeof words[0];
    int want = cols * 6 / 10 + static_cast<int>(next_random(seed) % (cols * 4 / 10 + 1));
    if (want > cols) want = cols;
    int n = 0;
    // Each line starts with a number of its own width, so that lines do not line up.
    n += snprintf(out, static_cast<size_t>(cols) + 1, "%u", next_random(seed) * 37u);
    while (n < want) {
        const char *w = words[next_random(seed) % nwords];
        out[n++] = ' ';
        for (const char *p = w; *p && n < want; p++) out[n++] = *p;
    }
    return n < cols ? n : cols;
}

inline void fill(Screen &s, uint8_t ch, uint8_t attr) {
    for (int y = 0; y < s.rows; y++)
        for (int x = 0; x < s.cols; x++) s.at[y][x] = {ch, attr};
}

inline void put_text(Screen &s, int y, int x, const char *text, int n, uint8_t attr) {
    for (int i = 0; i < n; i++) s.at[y][x + i] = {static_cast<uint8_t>(text[i]), attr};
}

// The colour workload's cell (y, x) in frame f: a character and one of the 56 pairs of
// distinct plain colours, three pairs on from its left neighbour's.
inline Cell colour_cell(int f, int y, int x) {
    static const char text[] = "Colour every cell differently, 0123456789! ";
    const int n = sizeof text - 1;
    int pair = (y * 5 + x * 3 + f) % 56;
    int fg = pair / 7, bg = pair % 7;
    if (bg >= fg) bg++;
    return {static_cast<uint8_t>(text[(y + x + f) % n]), static_cast<uint8_t>(bg << 4 | fg)};
}

// The state a workload's frames carry from one to the next.
struct Run {
    Workload w;
    Screen screen;
    uint32_t seed = 1;
    Pos cells[max_side * max_side / 10 + 1];
};

inline int scatter_count(const Screen &s) {
    return s.rows * s.cols / 10;
}

// The first screen, of rows x cols.
inline void begin(Run &run, Workload w, int rows, int cols) {
    run.w = w;
    run.seed = 1;
    Screen &s = run.screen;
    s.rows = rows;
    s.cols = cols;
    fill(s, ' ', plain_attr);
    switch (w) {
    case Workload::letters:
    case Workload::idle: {
        const int t = box_top(s), l = box_left(s), b = t + box_rows - 1, r = l + box_cols - 1;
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
        if (w == Workload::idle) put_text(s, t + 6, l + 17, "nothing changes", 15, inside_attr);
        break;
    }
    case Workload::repaint:
    case Workload::cell: {
        char row[max_side];
        for (int y = 0; y < rows; y++) {
            repaint_row(0, y, cols, row);
            put_text(s, y, 0, row, cols, plain_attr);
        }
        break;
    }
    case Workload::log: {
        char line[40];
        for (int y = 0; y < rows; y++) {
            log_line(y, line);
            put_text(s, y, 0, line, 40 < cols ? 40 : cols, plain_attr);
        }
        break;
    }
    case Workload::vlog: {
        char line[max_side + 16];
        for (int y = 0; y < rows; y++) {
            int n = varied_line(run.seed, cols, line);
            put_text(s, y, 0, line, n, plain_attr);
        }
        break;
    }
    case Workload::colour:
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < cols; x++) s.at[y][x] = colour_cell(0, y, x);
        break;
    case Workload::scatter: {
        // A heading in reverse, then rows of figures in columns of 8.
        char head[max_side];
        for (int x = 0; x < cols; x++) head[x] = "  PID USER"[x % 10];
        put_text(s, 0, 0, head, cols, head_attr);
        for (int y = 1; y < rows; y++)
            for (int x = 0; x < cols; x++)
                if (x % 8 != 7)
                    s.at[y][x] = {static_cast<uint8_t>('0' + (y * 3 + x) % 10), plain_attr};
        break;
    }
    case Workload::startup: break;
    }
}

// Frame i (0-based): changes run.screen and says what changed.
inline Change frame(Run &run, int i) {
    Screen &s = run.screen;
    const int rows = s.rows, cols = s.cols;
    switch (run.w) {
    case Workload::letters: {
        int x = static_cast<int>(next_random(run.seed) % (box_cols - 2)) + 1;
        int y = static_cast<int>(next_random(run.seed) % (box_rows - 2)) + 1;
        int t = box_top(s), l = box_left(s);
        Cell &c = s.at[t + y][l + x];
        c = {static_cast<uint8_t>(c.ch == 'a' ? 'b' : 'a'), inside_attr};
        return {0, t + y, l + x, t + y, l + x};
    }
    case Workload::repaint: {
        char row[max_side];
        for (int y = 0; y < rows; y++) {
            repaint_row(i + 1, y, cols, row);
            put_text(s, y, 0, row, cols, plain_attr);
        }
        return {0, 0, 0, rows - 1, cols - 1};
    }
    case Workload::log:
    case Workload::vlog: {
        for (int y = 0; y + 1 < rows; y++)
            memcpy(s.at[y], s.at[y + 1], sizeof(Cell) * static_cast<size_t>(cols));
        for (int x = 0; x < cols; x++) s.at[rows - 1][x] = {' ', plain_attr};
        char line[max_side + 16];
        int n;
        if (run.w == Workload::log) {
            log_line(rows + i, line);
            n = 40 < cols ? 40 : cols;
        } else {
            n = varied_line(run.seed, cols, line);
        }
        put_text(s, rows - 1, 0, line, n, plain_attr);
        return {1, rows - 1, 0, rows - 1, n - 1};
    }
    case Workload::idle: return {0, 1, 0, 0, -1};
    case Workload::colour:
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < cols; x++) s.at[y][x] = colour_cell(i + 1, y, x);
        return {0, 0, 0, rows - 1, cols - 1};
    case Workload::scatter: {
        int n = scatter_count(s);
        for (int k = 0; k < n; k++) {
            int y = 1 + static_cast<int>(next_random(run.seed) % (rows - 1));
            int x = static_cast<int>(next_random(run.seed) % cols);
            Cell &c = s.at[y][x];
            c.ch = static_cast<uint8_t>(c.ch == '9' ? '0' : c.ch == ' ' ? '1' : c.ch + 1);
            run.cells[k] = {static_cast<int16_t>(y), static_cast<int16_t>(x)};
        }
        Change c{0, 1, 0, 0, -1};
        c.ncells = n;
        c.cells = run.cells;
        return c;
    }
    case Workload::cell: {
        int y = static_cast<int>(next_random(run.seed) % rows);
        int x = static_cast<int>(next_random(run.seed) % cols);
        Cell &c = s.at[y][x];
        c.ch = static_cast<uint8_t>(c.ch == '#' ? '*' : '#');
        return {0, y, x, y, x};
    }
    case Workload::startup: break;
    }
    return {0, 1, 0, 0, -1};
}

// The screen the workload ends on.
inline void final_screen(Workload w, int rows, int cols, Screen &out) {
    static Run run;
    begin(run, w, rows, cols);
    for (int i = 0, n = frames(w); i < n; i++) frame(run, i);
    out = run.screen;
}

// "ROWSxCOLS" (e.g. 25x80), each 1-255.
inline bool size_from_text(const char *s, int &rows, int &cols) {
    char *end;
    long r = strtol(s, &end, 10);
    if (*end != 'x') return false;
    long c = strtol(end + 1, &end, 10);
    if (*end || r < 1 || c < 1 || r > max_side || c > max_side) return false;
    rows = static_cast<int>(r);
    cols = static_cast<int>(c);
    return true;
}

// PC colour numbers have blue in bit 0, ANSI ones red.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace peers

#endif
