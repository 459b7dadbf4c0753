// random_calls.h - random sequences of console port calls, the kind a
// library and its programs make, for tests that compare a port with the
// model of the PC screen (the terminal port in libvterm, the web port in a
// browser).
//
// Calls is the pair under test: it makes each call on the port and on the
// model alike (put_at, scroll, teletype, shape, gotoxy) and knows the size
// (rows, cols); PortAndModel below makes the calls, for the model of
// tests/support/model.cmake, whose operations are named model_io_*.  The
// model's emu_cell says what the screen holds, for the bands that are
// scrolled by rewriting them.
#ifndef TARNQUILL_TEST_RANDOM_CALLS_H
#define TARNQUILL_TEST_RANDOM_CALLS_H

#include "cursesio.h"
#include "emulated.h"
#include "model.h"

#include <stdint.h>

#include <random>
#include <vector>

namespace randomcalls {

// Each call made on the port under test and on the model alike.
struct PortAndModel {
    static void gotoxy(int r, int c) {
        io_gotoxy(static_cast<int16_t>(r), static_cast<int16_t>(c));
        model_io_gotoxy(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
    static void putcell(int ch, int attr) {
        io_putcell(static_cast<uint16_t>(ch), static_cast<uint16_t>(attr));
        model_io_putcell(static_cast<uint16_t>(ch), static_cast<uint16_t>(attr));
    }
    static void put_at(int r, int c, int ch, int attr) {
        gotoxy(r, c);
        putcell(ch, attr);
    }
    static void putcells(int r, int c, const std::vector<uint16_t> &cells) {
        auto n = static_cast<uint16_t>(cells.size());
        io_putcells(static_cast<int16_t>(r), static_cast<int16_t>(c), cells.data(), n);
        model_io_putcells(static_cast<int16_t>(r), static_cast<int16_t>(c), cells.data(), n);
    }
    static void scroll(int t, int l, int b, int r, int n, int attr) {
        auto s = [](int v) { return static_cast<int16_t>(v); };
        io_scroll(s(t), s(l), s(b), s(r), s(n), static_cast<uint16_t>(attr));
        model_io_scroll(s(t), s(l), s(b), s(r), s(n), static_cast<uint16_t>(attr));
    }
    static void teletype(int ch) {
        io_teletype(static_cast<uint16_t>(ch), 0);
        model_io_teletype(static_cast<uint16_t>(ch), 0);
    }
    static void shape(int start, int end) {
        io_setcursorshape(static_cast<uint16_t>(start), static_cast<uint16_t>(end));
        model_io_setcursorshape(static_cast<uint16_t>(start), static_cast<uint16_t>(end));
    }
};

class Random {
  public:
    explicit Random(unsigned seed) : gen_(seed) {}
    int below(int n) { return static_cast<int>(gen_() % static_cast<unsigned>(n)); }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::mt19937 gen_;
};

// One random step of calls: single cells, runs as the library writes them
// (a move and a cell each), rectangles scrolled or blanked by the port,
// bands that the library scrolls by rewriting them, teletype output, cursor
// moves and shapes.
template <class Calls> void step(Calls &p, Random &rnd, bool teletype) {
    int R = p.rows(), C = p.cols();
    auto attr = [&] {
        static const int few[] = {0x07, 0x17, 0x1F, 0x4E, 0x70, 0x2E, 0xF1};
        return rnd.chance(50) ? few[rnd.below(7)] : rnd.below(256);
    };
    auto code = [&] {
        return rnd.chance(30) ? ' ' : rnd.chance(50) ? rnd.range('a', 'z') : rnd.below(256);
    };
    switch (rnd.below(10)) {
    case 0:
    case 1: { // one cell, sometimes beyond the terminal
        int r = rnd.chance(5) ? rnd.range(0, 255) : rnd.below(R);
        int c = rnd.chance(5) ? rnd.range(0, 255) : rnd.below(C);
        p.put_at(r, c, code(), attr());
        break;
    }
    case 2:
    case 3: { // a run along a row: a move and a cell each, or one run of cells
        int r = rnd.below(R), c = rnd.below(C), n = rnd.range(1, C);
        int a = attr();
        std::vector<uint16_t> cells;
        for (int i = 0; i < n && c + i < C; i++)
            cells.push_back(static_cast<uint16_t>((rnd.chance(10) ? attr() : a) << 8 | code()));
        if (rnd.chance(50)) {
            p.putcells(r, c, cells);
            break;
        }
        for (size_t i = 0; i < cells.size(); i++)
            p.put_at(r, c + static_cast<int>(i), cells[i] & 0xFF, cells[i] >> 8);
        break;
    }
    case 4: { // a rectangle scrolled or blanked by the port
        int t = rnd.below(R), b = rnd.range(t, R - 1), l = rnd.below(C), r = rnd.range(l, C - 1);
        if (rnd.chance(30)) {
            l = 0;
            r = C - 1;
        }
        int n = rnd.chance(20) ? 0 : rnd.range(-(b - t + 2), b - t + 2);
        p.scroll(t, l, b, r, n, attr());
        break;
    }
    case 5: { // a band the library scrolls by writing its rows again
        int t = rnd.below(R), b = rnd.range(t, R - 1), h = b - t + 1;
        int k = rnd.range(1, h > 3 ? 3 : h);
        bool up = rnd.chance(60);
        int l = rnd.chance(70) ? 0 : rnd.below(C),
            rr = rnd.chance(70) ? C - 1 : rnd.range(l, C - 1);
        int blank = ' ' | attr() << 8;
        std::vector<uint16_t> rows(static_cast<size_t>(h * C));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < C; x++) {
                int from = up ? t + y + k : t + y - k;
                rows[static_cast<size_t>(y * C + x)] =
                    static_cast<uint16_t>(from >= t && from <= b ? emu_cell(from, x) : blank);
            }
        for (int y = 0; y < h; y++)
            for (int x = l; x <= rr; x++) {
                uint16_t cell = rows[static_cast<size_t>(y * C + x)];
                if (emu_cell(t + y, x) != cell) p.put_at(t + y, x, cell & 0xFF, cell >> 8);
            }
        break;
    }
    case 6:
        if (teletype) {
            for (int i = rnd.range(1, 30); i > 0; i--)
                p.teletype(rnd.chance(15) ? "\a\b\n\r"[rnd.below(4)] : code());
            break;
        }
        [[fallthrough]];
    case 7: { // the cursor
        if (rnd.chance(20)) {
            static const int shapes[][2] = {{31, 30}, {6, 7}, {0, 7}, {0x20, 7}, {13, 14}, {4, 7}};
            const int *s = shapes[rnd.below(6)];
            p.shape(s[0], s[1]);
        } else {
            p.gotoxy(rnd.chance(5) ? rnd.range(0, 255) : rnd.below(R),
                     rnd.chance(5) ? rnd.range(0, 255) : rnd.below(C));
        }
        break;
    }
    default: // a flush comes below
        break;
    }
}

} // namespace randomcalls

#endif
