// web.cpp - the console port for a web page: a PC text page in the program's
// memory, drawn on a canvas by the page (web.js), and the page's keyboard.
//
// The machine is the ports' PC (port/shared/pcmachine.h): its text page,
// which is the display, and which the page reads straight from the program's
// memory to draw it (256 cells of 32 bits a row, a cell's low 16 bits the
// attribute byte and the character); its keyboard is the terminal's key
// decoder (port/shared/keydecode.h), into which the page feeds each keyboard
// event as the sequence a terminal would send for it (so that both ports make
// the same keystroke words of the same key).  What the queue has no room
// for waits in the page and goes in as the program takes keys (every
// keyboard operation asks for it), so that no key or mouse event is lost
// however long the program takes none.  The page chooses the size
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
//   io_putcells          stores the run of cells; the cursor on its last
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
//   io_keychar           the decoder's character of the last word taken
//   io_option            none (0xFFFF): the page is the program's, its keys come whole,
//                        Backspace as the PC's 8; Ctrl-C stays the break (no signal keys)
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
#include "../shared/keydecode.h"
#include "../shared/pcmachine.h"

#include <emscripten.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

[[gnu::used]] const char ident[] = "@(#)web.cpp 1.0 2026-12-20";

constexpr double frame_ms = 1000.0 / 60;
constexpr int input_size = 256; // bytes of one keyboard event's sequence, at most

struct Page {
    bool taken = false;
    pc::Page screen;
    keydecode::Decoder keys;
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
// Feeds the page's input that waits for room in the key queue, as far as there is room now.
EM_JS(void, page_pump, (void), { Module.tarnquillPump(); });

double now() {
    return emscripten_get_now();
}

Page &screen() {
    if (!page.taken) {
        page.taken = true;
        int size = page_size();
        int rows = size >> 8 & 0xFF, cols = size & 0xFF;
        pc::fill(page.screen, pc::written | pc::normal_blank);
        page.screen.rows = rows < 1 ? 25 : rows;
        page.screen.cols = cols < 1 ? 80 : cols;
        keydecode::init(page.keys);
        page.last_yield = now();
        page_taken();
    }
    return page;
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
    if (pc::take_breaks(page.keys, keyboard) == 0) return false;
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
    page_pump();
    deliver_break(true);
    while (!pc::key_waiting(p.keys)) {
        wait(-1);
        deliver_break(true);
    }
}

// Waits for a key and takes it: a BIOS keystroke word.
uint16_t wait_word() {
    wait_for_key();
    return pc::take_word(page.keys);
}

bool key_or_break_due(bool keyboard) {
    return pc::key_waiting(page.keys) || pc::break_due(page.keys, keyboard);
}

} // namespace

extern "C" {

// --- The port operations ---------------------------------------------------

void io_putcell(uint16_t ch, uint16_t attr) {
    if (pc::put_cell(screen().screen, ch, attr)) page.changed = true;
}

void io_gotoxy(int16_t row, int16_t col) {
    pc::go_to(screen().screen, row, col);
    page.changed = true;
}

void io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    if (n == 0) return;
    pc::put_cells(screen().screen, row, col, cells, n);
    page.changed = true; // (the cursor moved)
}

uint16_t io_columns(void) {
    return static_cast<uint16_t>(screen().screen.cols);
}

uint16_t io_rows(void) {
    return static_cast<uint16_t>(screen().screen.rows);
}

void io_teletype(uint16_t ch, uint16_t) {
    pc::Page &p = screen().screen;
    if (pc::teletype(p, ch, p.rows, p.cols).bell) page_bell();
    page.changed = true;
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    if (!pc::scroll(screen().screen, top, left, bottom, right, lines, attr).empty())
        page.changed = true;
}

uint16_t io_getcursorshape(void) {
    return screen().screen.shape;
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    pc::set_shape(screen().screen, start, end);
    page.changed = true;
}

uint16_t io_getkey(void) {
    return pc::bios_key(wait_word());
}

uint16_t io_keywaiting(void) {
    Page &p = screen();
    page_pump();
    yield_when_due();
    deliver_break(true);
    return pc::key_waiting(p.keys) ? 1 : 0;
}

uint16_t io_getbreak(void) {
    return screen().keys.break_on;
}

void io_setbreak(uint16_t flag) {
    pc::set_break(screen().keys, flag);
}

uint16_t io_consolestatus(void) {
    Page &p = screen();
    page_pump();
    yield_when_due();
    deliver_break(true);
    return pc::console_status(p.keys);
}

uint16_t io_consoleread(void) {
    return pc::console_read(screen().keys, wait_word);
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
    page_pump();
    deliver_break(true);
    while (!pc::key_waiting(p.keys)) {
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

uint32_t io_keychar(void) {
    return screen().keys.char_taken;
}

// The page is the program's, its colours are the PC's, and its keys come whole.
uint16_t io_option(uint16_t, uint16_t) {
    return IO_OPTION_ASK;
}

// --- What the page calls ------------------------------------------------------

// The page's cells: pc::side cells of 32 bits a row, a cell's low 16 bits the attribute byte
// (high) and the character (low).
EMSCRIPTEN_KEEPALIVE uint32_t *web_cells(void) {
    return &screen().screen.cell[0][0];
}

EMSCRIPTEN_KEEPALIVE int web_rows(void) {
    return screen().screen.rows;
}

EMSCRIPTEN_KEEPALIVE int web_cols(void) {
    return screen().screen.cols;
}

EMSCRIPTEN_KEEPALIVE int web_cursor(void) {
    return screen().screen.row << 8 | screen().screen.col;
}

EMSCRIPTEN_KEEPALIVE int web_cursor_shape(void) {
    return screen().screen.shape;
}

EMSCRIPTEN_KEEPALIVE const uint8_t *web_font(void) {
    return font8x16;
}

EMSCRIPTEN_KEEPALIVE uint8_t *web_input_buffer(void) {
    return screen().input;
}

// How many bytes the decoder may take now: n bytes make at most n + feed_extra keys, and the
// queue is to have room for all of them.
EMSCRIPTEN_KEEPALIVE int web_room(void) {
    int room = pc::room(screen().keys) - keydecode::feed_extra;
    return room > 0 ? room : 0;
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
