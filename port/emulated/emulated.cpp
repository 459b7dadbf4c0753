// emulated.cpp - a PC text screen in memory, behind the console port.
//
// The machine is the ports' PC (port/shared/pcmachine.h): its text page,
// which is the display (nothing beyond it is ever seen: a scroll is clipped
// to it, a resize blanks what falls off it), and its keyboard, which
// the BIOS and the DOS services both read.  This end adds what a test needs:
// the call log, the mouse (whether there is one and the
// reporting mode the program set: the events it does not ask for are
// dropped, as a port sends none), the last message, and the virtual clock
// with its schedule of keys, resizes and mouse events to come.  Every io_
// operation has the effect of its BIOS or DOS service on that machine, and
// is recorded in the call log.
//
// The clock moves only forward, and only in the waits and emu_advance;
// whenever it moves, every event scheduled up to its new time has
// happened, in the order of time and then of scheduling.
//
// The machine needs nothing of the C++ run-time library, so that C programs
// link it with the C compiler alone: its lists (log, schedule, last message)
// are arrays that grow by realloc and are never given
// back (they live as long as the program; a reset empties them and keeps
// the room).  realloc alone, and never malloc or free, keeps the machine's
// memory out of the count of a test that stands in for the program's
// allocator.

#include "emulated.h"

#include "../cp437.h"
#include "../cursesio.h"
#include "../pckeys.h"
#include "../shared/pcmachine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

[[gnu::used]] const char ident[] = "@(#)emulated.cpp 1.0 2026-12-20";

constexpr int max_side = 255;
constexpr uint32_t blank_cell = pc::written | pc::normal_blank;

// A key, a resize or a mouse event to come, at a moment of the clock.
struct Event {
    uint64_t when;
    enum { key, resize, mouse } kind;
    uint16_t word; // the key
    int rows, cols;
    io_mouse m;
};

// A list of plain values: items[first] .. items[count - 1] are its
// contents, oldest first (taking from the front only moves first on).
template <typename T> struct List {
    T *items;
    size_t first, count, room;

    bool empty() const { return first == count; }
    size_t size() const { return count - first; }
    T &front() { return items[first]; }
    T &operator[](size_t i) { return items[first + i]; }
    const T &operator[](size_t i) const { return items[first + i]; }
    void clear() { first = count = 0; }
    void pop_front() {
        if (++first == count) clear();
    }
    // Makes room for one more at the end, moving the contents to the start.
    void reserve_one() {
        if (first > 0) {
            std::memmove(items, items + first, size() * sizeof(T));
            count -= first;
            first = 0;
        }
        if (count < room) return;
        size_t more = room ? room * 2 : 64;
        void *grown = std::realloc(items, more * sizeof(T));
        if (!grown) {
            std::fputs("emulated screen: out of memory\n", stderr);
            std::abort();
        }
        items = static_cast<T *>(grown);
        room = more;
    }
    void push_back(const T &item) {
        reserve_one();
        items[count++] = item;
    }
    // Puts item before the i-th of the contents.
    void insert(size_t i, const T &item) {
        reserve_one(); // the contents now start at items[0]
        std::memmove(items + i + 1, items + i, (count - i) * sizeof(T));
        items[i] = item;
        count++;
    }
};

struct Machine {
    pc::Page page = {{}, 25, 80}; // the page is the display: 25 x 80 before the first reset
    pc::Keyboard keys;
    List<emu_call> log;
    unsigned long counts[EMU_OP_COUNT] = {};
    unsigned long cells_written = 0; // by io_putcell and io_putcells
    bool logging = true;
    emu_starve_fn starve = nullptr;
    void *starve_context = nullptr;
    uint64_t now = 0;    // the virtual clock, ms
    List<Event> pending; // by time, events of one moment in scheduling order
    List<char> message;  // the last io_message, NUL-terminated (empty: none)
    bool mouse_present = true;
    // io_option's values: alternate, default colours, ESC, signal keys, erase (none), the last
    // row repainted (none)
    uint16_t options[7] = {0, 0, 0, 25, 0, IO_OPTION_ASK, IO_OPTION_ASK};
    uint16_t mouse_mode = IO_MOUSE_OFF;
};

Machine the_machine;
bool page_filled = false;

// As DOS starts: Ctrl-Break checking off.
Machine &machine() {
    if (!page_filled) {
        pc::fill(the_machine.page, blank_cell);
        the_machine.keys.break_on = 0;
        page_filled = true;
    }
    return the_machine;
}

int32_t record(emu_op op, std::initializer_list<int32_t> args, int32_t result = 0) {
    Machine &m = machine();
    m.counts[op]++;
    if (m.logging) {
        emu_call call{op, static_cast<int>(args.size()), {}, result};
        int i = 0;
        for (int32_t a : args) call.arg[i++] = a;
        m.log.push_back(call);
    }
    return result;
}

bool on_page(int row, int col) {
    const Machine &m = machine();
    return row >= 0 && row < m.page.rows && col >= 0 && col < m.page.cols;
}

int clamp_side(int n) {
    return n < 1 ? 1 : n > max_side ? max_side : n;
}

// The display takes its new size; the cells outside the smaller of the two
// are blank (a display forgets what falls off it), and one resize word waits
// to be read.
void resize_page(int rows, int cols) {
    Machine &m = machine();
    pc::resize(m.page, clamp_side(rows), clamp_side(cols), blank_cell);
    pc::note_resize(m.keys);
}

// A mouse event happens now: its word and the event wait to be read, when
// the mode asks for such events (a port reports nothing else).
void mouse_event(io_mouse e) {
    Machine &m = machine();
    if (m.mouse_mode == IO_MOUSE_OFF) return;
    if (e.action == IO_MOUSE_MOTION && m.mouse_mode != IO_MOUSE_DRAG) return;
    e.time = static_cast<uint32_t>(m.now);
    pc::push_mouse(m.keys, e);
}

// The moment a reading of the 32-bit clock names (what io_clock and emu_clock give, wrapping
// every 2^32 ms): the one up to 2^31 - 1 ms ahead of now, or now for one that has passed (up
// to 2^31 ms behind), so that a program's "now + delay" is its delay also across the wrap.
uint64_t moment_of(uint32_t when) {
    uint64_t now = machine().now;
    int32_t ahead = static_cast<int32_t>(when - static_cast<uint32_t>(now));
    return ahead > 0 ? now + static_cast<uint64_t>(ahead) : now;
}

// Puts e in the schedule after every event of its moment or earlier.
void schedule(const Event &e) {
    List<Event> &pending = machine().pending;
    size_t i = pending.size();
    while (i > 0 && pending[i - 1].when > e.when) i--;
    pending.insert(i, e);
}

// Moves the clock to t (never back) and carries out what is due by then.
// Each event happens at its own moment (a mouse event carries it).
void advance_to(uint64_t t) {
    Machine &m = machine();
    if (t < m.now) t = m.now;
    while (!m.pending.empty() && m.pending.front().when <= t) {
        Event e = m.pending.front();
        if (e.when > m.now) m.now = e.when;
        m.pending.pop_front();
        if (e.kind == Event::resize)
            resize_page(e.rows, e.cols);
        else if (e.kind == Event::mouse)
            mouse_event(e.m);
        else
            pc::push(m.keys, e.word);
    }
    m.now = t;
}

// Moves the clock on to the next scheduled event; false when there is none.
bool next_event() {
    Machine &m = machine();
    if (m.pending.empty()) return false;
    advance_to(m.pending.front().when);
    return true;
}

// Blocks until a key is in the buffer, as the BIOS and DOS reads do: the
// clock moves on to the next key scheduled; a key that can never come ends
// the run instead of hanging it.
void wait_for_key() {
    Machine &m = machine();
    while (!pc::key_waiting(m.keys)) {
        if (next_event()) continue;
        if (m.starve && m.starve(m.starve_context)) continue;
        std::fputs("emulated keyboard: read with no key and none can come\n", stderr);
        static char screen[max_side * (max_side * 3 + 1) + 1];
        emu_dump(screen, sizeof screen);
        std::fputs(screen, stderr);
        std::abort();
    }
}

// Takes the next keystroke word, waiting for it.
uint16_t take_key() {
    wait_for_key();
    return pc::take_word(machine().keys);
}

size_t put_utf8(uint16_t cp, char *out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | cp >> 6);
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

} // namespace

extern "C" {

// --- The port operations ---------------------------------------------------

void io_putcell(uint16_t ch, uint16_t attr) {
    record(EMU_PUTCELL, {ch, attr});
    machine().cells_written++;
    pc::put_cell(machine().page, ch, attr);
}

void io_gotoxy(int16_t row, int16_t col) {
    record(EMU_GOTOXY, {row, col});
    pc::go_to(machine().page, row, col);
}

void io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    record(EMU_PUTCELLS, {row, col, n});
    machine().cells_written += n;
    pc::put_cells(machine().page, row, col, cells, n);
}

uint16_t io_columns(void) {
    return static_cast<uint16_t>(record(EMU_COLUMNS, {}, machine().page.cols));
}

void io_teletype(uint16_t ch, uint16_t colour) {
    record(EMU_TELETYPE, {ch, colour});
    Machine &m = machine();
    pc::teletype(m.page, ch, m.page.rows, m.page.cols);
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    record(EMU_SCROLL, {top, left, bottom, right, lines, attr});
    pc::scroll(machine().page, top, left, bottom, right, lines, attr);
}

uint16_t io_getcursorshape(void) {
    return static_cast<uint16_t>(record(EMU_GETCURSORSHAPE, {}, machine().page.shape));
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    record(EMU_SETCURSORSHAPE, {start, end});
    pc::set_shape(machine().page, start, end);
}

uint16_t io_getkey(void) {
    return static_cast<uint16_t>(record(EMU_GETKEY, {}, pc::bios_key(take_key())));
}

uint16_t io_keywaiting(void) {
    return static_cast<uint16_t>(record(EMU_KEYWAITING, {}, pc::key_waiting(machine().keys)));
}

uint16_t io_getbreak(void) {
    return static_cast<uint16_t>(record(EMU_GETBREAK, {}, machine().keys.break_on));
}

void io_setbreak(uint16_t flag) {
    record(EMU_SETBREAK, {flag});
    pc::set_break(machine().keys, flag);
}

uint16_t io_consolestatus(void) {
    return static_cast<uint16_t>(record(EMU_CONSOLESTATUS, {}, pc::console_status(machine().keys)));
}

uint16_t io_consoleread(void) {
    uint16_t result = pc::console_read(machine().keys, take_key);
    return static_cast<uint16_t>(record(EMU_CONSOLEREAD, {}, result));
}

void io_flush(void) {
    record(EMU_FLUSH, {});
}

void io_release(void) {
    record(EMU_RELEASE, {});
}

uint16_t io_rows(void) {
    return static_cast<uint16_t>(record(EMU_ROWS, {}, machine().page.rows));
}

// A wait in virtual time: scheduled events up to its end arrive in order
// and the first key ends it; then the starve handler has its say; only
// then does the clock move to the end.
uint16_t io_waitkey(uint16_t ms) {
    Machine &m = machine();
    uint64_t end = m.now + ms;
    bool key = pc::key_waiting(m.keys);
    while (!key && !m.pending.empty() && m.pending.front().when <= end) {
        next_event();
        key = pc::key_waiting(m.keys);
    }
    if (!key && ms > 0 && m.starve && m.starve(m.starve_context)) key = pc::key_waiting(m.keys);
    if (!key) advance_to(end);
    return static_cast<uint16_t>(record(EMU_WAITKEY, {ms}, key ? 1 : 0));
}

uint32_t io_clock(void) {
    return static_cast<uint32_t>(record(EMU_CLOCK, {}, static_cast<int32_t>(machine().now)));
}

void io_delay(uint16_t ms) {
    record(EMU_DELAY, {ms});
    advance_to(machine().now + ms);
}

void io_message(const char *text) {
    record(EMU_MESSAGE, {});
    List<char> &message = machine().message;
    message.clear();
    for (const char *c = text; *c; c++) message.push_back(*c);
    message.push_back('\0');
    std::fprintf(stderr, "%s\n", text);
}

uint16_t io_mousemode(uint16_t mode) {
    Machine &m = machine();
    bool reports = m.mouse_present || mode == IO_MOUSE_OFF;
    if (reports) m.mouse_mode = mode <= IO_MOUSE_DRAG ? mode : IO_MOUSE_DRAG;
    return static_cast<uint16_t>(record(EMU_MOUSEMODE, {mode}, reports ? 1 : 0));
}

void io_mouseevent(io_mouse *event) {
    record(EMU_MOUSEEVENT, {});
    *event = machine().keys.mouse_taken;
}

uint32_t io_keychar(void) {
    return static_cast<uint32_t>(
        record(EMU_KEYCHAR, {}, static_cast<int32_t>(machine().keys.char_taken)));
}

// Each option's value is kept (and logged) for the tests to read; the erase character is
// the keyboard's, which a test sets (emu_set_erase).
uint16_t io_option(uint16_t option, uint16_t value) {
    Machine &m = machine();
    if (option < 1 || option > 6)
        return static_cast<uint16_t>(record(EMU_OPTION, {option, value}, IO_OPTION_ASK));
    if (value != IO_OPTION_ASK && option != IO_OPTION_ERASE) m.options[option] = value;
    return static_cast<uint16_t>(record(EMU_OPTION, {option, value}, m.options[option]));
}

// --- Test and inspection interface ------------------------------------------

uint16_t emu_option(uint16_t option) {
    return option >= 1 && option <= 6 ? machine().options[option] : IO_OPTION_ASK;
}

void emu_reset(int rows, int cols) {
    Machine &m = machine();
    pc::fill(m.page, blank_cell);
    m.page.rows = clamp_side(rows);
    m.page.cols = clamp_side(cols);
    m.page.row = m.page.col = 0;
    m.page.shape = pc::underline_shape;
    m.keys = pc::Keyboard{};
    m.keys.break_on = 0;
    m.log.clear();
    for (auto &count : m.counts) count = 0;
    m.cells_written = 0;
    m.logging = true;
    m.starve = nullptr;
    m.starve_context = nullptr;
    m.now = 0;
    m.pending.clear();
    m.message.clear();
    m.mouse_present = true;
    m.mouse_mode = IO_MOUSE_OFF;
    m.options[IO_OPTION_ALTERNATE] = m.options[IO_OPTION_DEFAULT_COLOURS] = 0;
    m.options[IO_OPTION_ESCDELAY] = 25;
    m.options[IO_OPTION_SIGNAL_KEYS] = 0;
    m.options[IO_OPTION_ERASE] = IO_OPTION_ASK;
    m.options[IO_OPTION_REPAINT_ROW] = IO_OPTION_ASK;
}

void emu_set_erase(uint16_t erase) {
    machine().options[IO_OPTION_ERASE] = erase;
}

int emu_rows(void) {
    return machine().page.rows;
}
int emu_cols(void) {
    return machine().page.cols;
}

uint16_t emu_cell(int row, int col) {
    return on_page(row, col) ? static_cast<uint16_t>(machine().page.cell[row][col]) : 0;
}

void emu_set_cell(int row, int col, uint16_t cell) {
    if (on_page(row, col)) machine().page.cell[row][col] = pc::written | cell;
}

int emu_cursor_row(void) {
    return machine().page.row;
}
int emu_cursor_col(void) {
    return machine().page.col;
}
uint16_t emu_cursor_shape(void) {
    return machine().page.shape;
}

int emu_cursor_visible(void) {
    return pc::shape_visible(machine().page.shape);
}

uint16_t emu_break_state(void) {
    return machine().keys.break_on;
}
void emu_set_break_state(uint16_t on) {
    machine().keys.break_on = on ? 1 : 0;
}

void emu_push_key(uint16_t word) {
    pc::push(machine().keys, word);
}

void emu_push_text(const char *text) {
    for (; *text; text++) emu_push_key(pc_key_word(static_cast<uint8_t>(*text)));
}

void emu_push_char(uint32_t cp) {
    if (cp < 0x80)
        emu_push_key(pc_key_word(static_cast<uint8_t>(cp)));
    else
        pc::push_char(machine().keys, cp);
}

size_t emu_keys_waiting(void) {
    return static_cast<size_t>(machine().keys.count);
}

uint32_t emu_clock(void) {
    return static_cast<uint32_t>(machine().now);
}

void emu_advance(uint32_t ms) {
    advance_to(machine().now + ms);
}

void emu_push_key_at(uint32_t when, uint16_t word) {
    schedule(Event{moment_of(when), Event::key, word, 0, 0, {}});
    advance_to(machine().now); // at once if its time has come
}

void emu_resize(int rows, int cols) {
    resize_page(rows, cols);
}

void emu_resize_at(uint32_t when, int rows, int cols) {
    schedule(Event{moment_of(when), Event::resize, 0, rows, cols, {}});
    advance_to(machine().now);
}

namespace {
io_mouse mouse_of(int row, int col, int button, int action, int mods) {
    auto byte = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    io_mouse e{};
    e.row = byte(row);
    e.col = byte(col);
    e.button = byte(button);
    e.action = byte(action);
    e.mods = byte(mods);
    return e;
}
} // namespace

void emu_push_mouse(int row, int col, int button, int action, int mods) {
    mouse_event(mouse_of(row, col, button, action, mods));
}

void emu_push_mouse_at(uint32_t when, int row, int col, int button, int action, int mods) {
    schedule(
        Event{moment_of(when), Event::mouse, 0, 0, 0, mouse_of(row, col, button, action, mods)});
    advance_to(machine().now);
}

void emu_set_mouse(int present) {
    machine().mouse_present = present != 0;
}

uint16_t emu_mouse_mode(void) {
    return machine().mouse_mode;
}

size_t emu_mouse_waiting(void) {
    return static_cast<size_t>(machine().keys.mouse_count);
}

void emu_on_starve(emu_starve_fn fn, void *context) {
    machine().starve = fn;
    machine().starve_context = context;
}

size_t emu_log_size(void) {
    return machine().log.size();
}

const emu_call *emu_log_at(size_t index) {
    const Machine &m = machine();
    return index < m.log.size() ? &m.log[index] : nullptr;
}

void emu_log_clear(void) {
    Machine &m = machine();
    m.log.clear();
    for (auto &count : m.counts) count = 0;
    m.cells_written = 0;
}

unsigned long emu_count(enum emu_op op) {
    return op >= 0 && op < EMU_OP_COUNT ? machine().counts[op] : 0;
}

unsigned long emu_cells_written(void) {
    return machine().cells_written;
}

void emu_set_logging(int on) {
    machine().logging = on != 0;
}

const char *emu_op_name(enum emu_op op) {
    static const char *const names[EMU_OP_COUNT] = {
        "io_putcell",        "io_gotoxy",         "io_columns",     "io_teletype",   "io_scroll",
        "io_getcursorshape", "io_setcursorshape", "io_getkey",      "io_keywaiting", "io_getbreak",
        "io_setbreak",       "io_consolestatus",  "io_consoleread", "io_flush",      "io_release",
        "io_rows",           "io_waitkey",        "io_clock",       "io_delay",      "io_message",
        "io_mousemode",      "io_mouseevent",     "io_option",      "io_keychar",    "io_putcells"};
    return op >= 0 && op < EMU_OP_COUNT ? names[op] : "?";
}

const char *emu_message(void) {
    List<char> &message = machine().message;
    return message.empty() ? "" : &message.front();
}

size_t emu_dump_row(int row, char *buf, size_t size) {
    const Machine &m = machine();
    size_t need = 0, used = 0;
    for (int col = 0; col < m.page.cols; col++) {
        char glyph[3];
        uint8_t code = on_page(row, col) ? m.page.cell[row][col] & 0xFF : ' ';
        size_t n = put_utf8(cp437_glyph[code], glyph);
        if (size > 0 && used + n < size) {
            std::memcpy(buf + used, glyph, n);
            used += n;
        }
        need += n;
    }
    if (size > 0) buf[used] = '\0';
    return need;
}

size_t emu_dump(char *buf, size_t size) {
    size_t need = 0, used = 0;
    char line[max_side * 3 + 2];
    for (int row = 0; row < machine().page.rows; row++) {
        size_t n = emu_dump_row(row, line, sizeof line);
        line[n] = '\n';
        for (size_t i = 0; i <= n; i++)
            if (used + 1 < size) buf[used++] = line[i];
        need += n + 1;
    }
    if (size > 0) buf[used] = '\0';
    return need;
}

} // extern "C"
