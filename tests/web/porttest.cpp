// porttest.cpp - the web port against the model of the PC screen, in a browser.
//
// The random call sequences of the terminal port's test (random_calls.h) are
// made on the web port and on the model of the PC screen alike (compiled in,
// its operations named model_io_*: tests/support/reference_pc.cpp).  After
// every flush the page must show what the model holds: tarnquillScreen() cell for cell,
// tarnquillCursor(), and, every tenth flush and at the end of a run, every pixel of the canvas
// (check.js says how a cell must look).  The page's address gives the size
// and the runs: porttest.html?rows=R&cols=C&seed=S&runs=N&steps=K.
#include "cursesio.h"
#include "emulated.h"
#include "random_calls.h"

#include <emscripten.h>

namespace {

EM_JS(int, page_param, (const char *name, int fallback), {
    const v = parseInt(new URLSearchParams(location.search).get(UTF8ToString(name)), 10);
    return isNaN(v) ? fallback : v;
});
// The number of differences between the page and the model.
EM_JS(int, check_page, (int pixels), { return tqCheck(pixels); });
EM_JS(void, report, (int runs, int faults), { tqDone(runs, faults); });

struct Pair : randomcalls::PortAndModel {
    int rows_, cols_;
    int rows() const { return rows_; }
    int cols() const { return cols_; }
};

// One run from a fresh screen; returns the differences found.
int run(Pair &p, unsigned seed, int steps) {
    emu_reset(p.rows(), p.cols());
    emu_set_logging(0);
    // The port's page back to what a fresh emulated screen shows.
    io_scroll(0, 0, static_cast<int16_t>(p.rows() - 1), static_cast<int16_t>(p.cols() - 1), 0, 7);
    io_gotoxy(0, 0);
    io_setcursorshape(6, 7);
    io_flush();
    int faults = check_page(1);
    randomcalls::Random rnd(seed);
    for (int i = 0, flushes = 0; i < steps && faults == 0; i++) {
        randomcalls::step(p, rnd, true);
        if (rnd.chance(40)) {
            io_flush();
            faults += check_page(++flushes % 10 == 0);
        }
    }
    io_flush();
    return faults + check_page(1);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int model_cell(int row, int col) {
    return emu_cell(row, col);
}

EMSCRIPTEN_KEEPALIVE int model_cursor(void) {
    return emu_cursor_row() << 8 | emu_cursor_col();
}

EMSCRIPTEN_KEEPALIVE int model_cursor_visible(void) {
    return emu_cursor_visible();
}

} // extern "C"

int main(void) {
    Pair p{{}, io_rows(), io_columns()};
    unsigned seed = static_cast<unsigned>(page_param("seed", 1));
    int runs = page_param("runs", 3), steps = page_param("steps", 1500), faults = 0;
    for (int k = 0; k < runs && faults == 0; k++) faults += run(p, seed + k, steps);
    report(runs, faults);
    return 0;
}
