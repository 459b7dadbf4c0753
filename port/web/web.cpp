// web.cpp - the console port for a web page: a PC text page in the program's
// memory, drawn on a canvas by the page (web.js), and the page's keyboard.
//
// The machine: one text page of rows x cols 16-bit cells (attribute byte
// high, character low), row after row, which the page reads straight from
// the program's memory to draw it; the hardware cursor and its shape word;
// the Ctrl-Break checking flag; the terminal port's key decoder, into which
// the page feeds each keyboard event as the sequence a terminal would send
// for it (so that both ports make the same keystroke words of the same key);
// the DOS console read's pending scan code.  The page chooses the size
// before the program starts (80 x 25 unless it says otherwise) and it never
// changes, so no IO_KEY_RESIZE is ever delivered.
//
// The page runs only while the program lets it: a browser has one thread
// for both.  So every wait yields to the page (the program is suspended by
// Asyncify and resumed by a timer or by the next keyboard event), and the
// operations a program calls while it is busy (io_flush, and the keyboard
// tests a polling loop makes) yield for a moment once a frame's time
// (1/60 s) has passed since the last yield.  A program that draws as fast as
// it can is thus shown at the display's rate, as on a PC whose adapter
// scans video memory 60 or 70 times a second, and keys typed meanwhile
// arrive.  Nothing is drawn by the port itself: after a change it asks the
// page for a frame, and the page draws the cells that differ from what it
// shows.
//
//   operation            here
//   io_putcell           stores the cell at the cursor; the cursor stays
//   io_gotoxy            moves the cursor (low 8 bits of each)
//   io_columns, io_rows  the page's size
//   io_teletype          as the BIOS in text mode: BS, LF, CR act, BEL
//                        beeps (a short tone, where the page may play
//                        sound), other codes keep the cell's attribute
//   io_scroll            the rectangle, clipped to the page, up or down
//   io_get/setcursorshape  the shape word; bit 5 of the start line, or a
//                        start below the end, hides the cursor
//   io_getkey, io_consoleread  wait (yielding) until a key comes
//   io_keywaiting, io_consolestatus, io_waitkey(0)  never wait
//   io_waitkey(ms)       yields until a key comes or ms pass
//   io_delay(ms)         yields for ms; ends early for a break
//   io_clock             the page's clock (performance.now), milliseconds
//   io_get/setbreak      the checking flag, 1 at first
//   io_flush             asks for a frame; yields when a frame is due
//   io_release           asks for a frame; the page stays as it is
//   io_message           a line on standard error (the page shows it under
//                        the screen)
//   io_mousemode         tells the page to report the mouse over the canvas
//                        (or to stop): it feeds each press, release, wheel
//                        turn and motion with a button held to the decoder
//                        as the terminal's SGR report, the cell under the
//                        pointer in it
//   io_mouseevent        the decoder's event of the last mouse word taken
//
// The break.  Ctrl-C and Ctrl-Break are never keys: the decoder counts them,
// and the next port operation that may deliver it raises SIGINT, after the
// port's state is consistent (a handler may call endwin).  The keyboard
// operations and the waits (io_delay among them) always deliver it, as the
// terminal port's do; while Ctrl-Break checking is on (the initial state),
// io_flush does too.  When SIGINT has its default action
// the port ends the program as the signal would, with status 130.

#include "../cursesio.h"
#include "../font8x16.h"
#include "../terminal/keydecode.h"

#include <emscripten.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

[[gnu::used]] const char ident[] = "@(#)web.cpp 1.0 2026-12-20";

constexpr int max_side = 255;
constexpr uint16_t blank_cell = 0x0720;
constexpr uint16_t default_shape = 0x0607;
constexpr double frame_ms = 1000.0 / 60;
constexpr int input_size = 256; // bytes of one keyboard event's sequence, at most

struct Page {
    bool taken = false;
    int rows = 25, cols = 80;
    uint16_t cells[max_side * max_side];
    int cur_row = 0, cur_col = 0;
    uint16_t shape = default_shape;
    uint16_t break_on = 1;
    keydecode::Decoder keys;
    int dos_scan = -1;     // scan code the next console read returns, or -1
    bool changed = true;   // something the page shows changed since the last frame asked
    double last_yield = 0; // when the page last ran
    uint8_t input[input_size];
};

Page page;

// --- What the page side (web.js) provides ----------------------------------

// The size the page chose: rows << 8 | cols.
EM_JS(int, page_size, (void), { return Module.tarnquillSize(); });
// The port has taken the page: keys typed while the program loaded may come.
EM_JS(void, page_taken, (void), { Module.tarnquillTaken(); });
// Draws what changed, at the browser's next frame.
EM_JS(void, page_frame, (void), { Module.tarnquillFrame(); });
// The PC's beep.
EM_JS(void, page_bell, (void), { Module.tarnquillBell(); });
// The mouse over the canvas is reported in mode (IO_MOUSE_*), or not at all.
EM_JS(void, page_mouse, (int mode), { Module.tarnquillMouse(mode); });
// Lets the page run for ms milliseconds (ms < 0: without a limit), or less
// when a keyboard event comes; ms = 0 just lets pending events in.
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.tarnquillWait(ms); });

double now() {
    return emscripten_get_now();
}

Page &screen() {
    if (!page.taken) {
        page.taken = true;
        int size = page_size();
        int rows = size >> 8 & 0xFF, cols = size & 0xFF;
        page.rows = rows < 1 ? 25 : rows;
        page.cols = cols < 1 ? 80 : cols;
        for (uint16_t &cell : page.cells) cell = blank_cell;
        keydecode::init(page.keys);
        page.last_yield = now();
        page_taken();
    }
    return page;
}

bool on_page(int row, int col) {
    return row >= 0 && row < page.rows && col >= 0 && col < page.cols;
}

uint16_t &cell_at(int row, int col) {
    return page.cells[row * page.cols + col];
}

void ask_frame() {
    if (page.changed) {
        page.changed = false;
        page_frame();
    }
}

// Lets the page run (see the opening comment).
void wait(int ms) {
    ask_frame();
    page_wait(ms);
    page.last_yield = now();
}

void yield_when_due() {
    if (now() - page.last_yield >= frame_ms) wait(0);
}

// Delivers the breaks typed so far, if this operation may (see the opening
// comment).  Returns whether there was one.
bool deliver_break(bool keyboard) {
    if (!keyboard && !page.break_on) return false;
    if (keydecode::take_breaks(page.keys) == 0) return false;
    ask_frame(); // the screen as it stands when the program breaks
    struct sigaction sa;
    if (sigaction(SIGINT, nullptr, &sa) != 0) return true;
    if (!(sa.sa_flags & SA_SIGINFO) && sa.sa_handler == SIG_IGN) return true;
    if (!(sa.sa_flags & SA_SIGINFO) && sa.sa_handler == SIG_DFL) exit(128 + SIGINT);
    raise(SIGINT);
    return true;
}

// Waits until a key is in the decoder's queue, as the BIOS and DOS reads do.
void wait_for_key() {
    Page &p = screen();
    deliver_break(true);
    while (!keydecode::key_waiting(p.keys)) {
        wait(-1);
        deliver_break(true);
    }
}

bool key_or_break_due(bool keyboard) {
    return keydecode::key_waiting(page.keys) ||
           (page.keys.breaks > 0 && (keyboard || page.break_on));
}

// Scrolls rows top..bottom, columns left..right up by n lines (down for
// n < 0); the lines brought in are blank.  n = 0, or a count at least the
// rectangle's height, blanks it whole.
void scroll_rect(int top, int left, int bottom, int right, int n, uint16_t blank) {
    if (bottom >= page.rows) bottom = page.rows - 1;
    if (right >= page.cols) right = page.cols - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    int by = n < 0 ? -n : n;
    if (by == 0 || by >= height) by = height;
    size_t width = static_cast<size_t>(right - left + 1) * sizeof(uint16_t);
    if (n >= 0) {
        for (int y = top; y + by <= bottom; y++)
            memcpy(&cell_at(y, left), &cell_at(y + by, left), width);
        for (int y = bottom - by + 1; y <= bottom; y++)
            for (int x = left; x <= right; x++) cell_at(y, x) = blank;
    } else {
        for (int y = bottom; y - by >= top; y--)
            memcpy(&cell_at(y, left), &cell_at(y - by, left), width);
        for (int y = top; y < top + by; y++)
            for (int x = left; x <= right; x++) cell_at(y, x) = blank;
    }
    page.changed = true;
}

} // namespace

extern "C" {

// --- The port operations ---------------------------------------------------

void io_putcell(uint16_t ch, uint16_t attr) {
    Page &p = screen();
    if (on_page(p.cur_row, p.cur_col)) {
        cell_at(p.cur_row, p.cur_col) = static_cast<uint16_t>((attr & 0xFF) << 8 | (ch & 0xFF));
        p.changed = true;
    }
}

void io_gotoxy(int16_t row, int16_t col) {
    Page &p = screen();
    p.cur_row = row & 0xFF;
    p.cur_col = col & 0xFF;
    p.changed = true;
}

uint16_t io_columns(void) {
    return static_cast<uint16_t>(screen().cols);
}

uint16_t io_rows(void) {
    return static_cast<uint16_t>(screen().rows);
}

void io_teletype(uint16_t ch, uint16_t) {
    Page &p = screen();
    uint8_t c = ch & 0xFF;
    p.changed = true;
    auto line_feed = [&p] {
        if (p.cur_row + 1 < p.rows) {
            p.cur_row++;
            return;
        }
        uint16_t attr =
            on_page(p.cur_row, p.cur_col) ? cell_at(p.cur_row, p.cur_col) & 0xFF00 : 0x0700;
        scroll_rect(0, 0, p.rows - 1, p.cols - 1, 1, static_cast<uint16_t>(attr | 0x20));
    };
    switch (c) {
    case 7: page_bell(); return;
    case 8:
        if (p.cur_col > 0) p.cur_col--;
        return;
    case 10: line_feed(); return;
    case 13: p.cur_col = 0; return;
    default:
        if (on_page(p.cur_row, p.cur_col)) {
            uint16_t &cell = cell_at(p.cur_row, p.cur_col);
            cell = static_cast<uint16_t>((cell & 0xFF00) | c);
        }
        if (++p.cur_col >= p.cols) {
            p.cur_col = 0;
            line_feed();
        }
    }
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    screen();
    scroll_rect(top & 0xFF, left & 0xFF, bottom & 0xFF, right & 0xFF,
                static_cast<int8_t>(lines & 0xFF),
                static_cast<uint16_t>((attr & 0xFF) << 8 | 0x20));
}

uint16_t io_getcursorshape(void) {
    return screen().shape;
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    Page &p = screen();
    p.shape = static_cast<uint16_t>((start & 0xFF) << 8 | (end & 0xFF));
    p.changed = true;
}

uint16_t io_getkey(void) {
    wait_for_key();
    uint16_t word = keydecode::take_key(page.keys);
    return (word & 0xFF) ? (word & 0xFF) : word;
}

uint16_t io_keywaiting(void) {
    Page &p = screen();
    yield_when_due();
    deliver_break(true);
    return keydecode::key_waiting(p.keys) ? 1 : 0;
}

uint16_t io_getbreak(void) {
    return screen().break_on;
}

void io_setbreak(uint16_t flag) {
    screen().break_on = (flag & 0xFF) ? 1 : 0;
}

uint16_t io_consolestatus(void) {
    Page &p = screen();
    yield_when_due();
    deliver_break(true);
    return (p.dos_scan >= 0 || keydecode::key_waiting(p.keys)) ? 0xFF : 0;
}

// DOS hands out a key without a character code in two reads: 0, then the
// scan code.
uint16_t io_consoleread(void) {
    Page &p = screen();
    if (p.dos_scan >= 0) {
        uint16_t scan = static_cast<uint16_t>(p.dos_scan);
        p.dos_scan = -1;
        return scan;
    }
    wait_for_key();
    uint16_t word = keydecode::take_key(p.keys);
    if ((word & 0xFF) == 0) p.dos_scan = word >> 8;
    return word & 0xFF;
}

void io_flush(void) {
    screen();
    ask_frame();
    yield_when_due();
    deliver_break(false);
}

void io_release(void) {
    screen();
    ask_frame();
}

uint16_t io_waitkey(uint16_t ms) {
    Page &p = screen();
    if (ms == 0) return io_keywaiting();
    double end = now() + ms;
    deliver_break(true);
    while (!keydecode::key_waiting(p.keys)) {
        double left = end - now();
        if (left <= 0) return 0;
        wait(static_cast<int>(left + 0.999));
        deliver_break(true);
    }
    return 1;
}

uint32_t io_clock(void) {
    return static_cast<uint32_t>(static_cast<uint64_t>(now()));
}

void io_delay(uint16_t ms) {
    screen();
    double end = now() + ms;
    if (deliver_break(true)) return;
    for (double left = ms; left > 0; left = end - now()) {
        wait(static_cast<int>(left + 0.999));
        if (deliver_break(true)) return;
    }
}

void io_message(const char *text) {
    io_release();
    fprintf(stderr, "%s\n", text);
}

uint16_t io_mousemode(uint16_t mode) {
    Page &p = screen();
    if (mode > IO_MOUSE_DRAG) mode = IO_MOUSE_DRAG;
    keydecode::set_mouse(p.keys, mode != IO_MOUSE_OFF);
    page_mouse(mode);
    return 1;
}

void io_mouseevent(io_mouse *event) {
    *event = screen().keys.mouse_taken;
}

// --- What the page calls ------------------------------------------------------

EMSCRIPTEN_KEEPALIVE uint16_t *web_cells(void) {
    return screen().cells;
}

EMSCRIPTEN_KEEPALIVE int web_rows(void) {
    return screen().rows;
}

EMSCRIPTEN_KEEPALIVE int web_cols(void) {
    return screen().cols;
}

EMSCRIPTEN_KEEPALIVE int web_cursor(void) {
    return screen().cur_row << 8 | screen().cur_col;
}

EMSCRIPTEN_KEEPALIVE int web_cursor_shape(void) {
    return screen().shape;
}

EMSCRIPTEN_KEEPALIVE const uint8_t *web_font(void) {
    return font8x16;
}

EMSCRIPTEN_KEEPALIVE uint8_t *web_input_buffer(void) {
    return screen().input;
}

// The page's keyboard: n bytes in the input buffer, a terminal's sequence
// for one event.  Returns whether a key or a break came of them, for the
// page to end a wait.
EMSCRIPTEN_KEEPALIVE int web_input(int n) {
    Page &p = screen();
    if (n < 0) n = 0;
    if (n > input_size) n = input_size;
    keydecode::feed(p.keys, p.input, static_cast<size_t>(n), static_cast<int64_t>(now()));
    return key_or_break_due(true) ? 1 : 0;
}

} // extern "C"
