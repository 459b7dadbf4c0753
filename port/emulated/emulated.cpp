// emulated.cpp - a PC text screen in memory, behind the console port.
//
// The machine: one text page of rows x cols 16-bit cells (attribute byte
// high, character low), the hardware cursor and its shape word, one
// keyboard buffer of BIOS keystroke words shared by the BIOS and the DOS
// services, the DOS console read's pending scan code, the Ctrl-Break
// checking flag, the mouse (whether there is one, its reporting mode, the
// events whose IO_KEY_MOUSE words wait in the keyboard buffer and the event
// of the last such word taken), and the virtual clock with its schedule of
// keys, resizes and mouse events to come.  Every io_ operation has the effect of its BIOS or DOS
// service on that machine, and is recorded in the call log.
//
// The clock moves only forward, and only in the waits and emu_advance;
// whenever it moves, every event scheduled up to its new time has
// happened, in the order of time and then of scheduling.
//
// The machine needs nothing of the C++ run-time library, so that C programs
// link it with the C compiler alone: its lists (keys, log, schedule, mouse
// events, last message) are arrays that grow by realloc and are never given
// back (they live as long as the program; a reset empties them and keeps
// the room).  realloc alone, and never malloc or free, keeps the machine's
// memory out of the count of a test that stands in for the program's
// allocator.

#include "emulated.h"

#include "../cp437.h"
#include "../cursesio.h"
#include "../pckeys.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

[[gnu::used]] const char ident[] = "@(#)emulated.cpp 1.0 2026-12-20";

constexpr int max_side = 255;
constexpr uint16_t blank_cell = 0x0720;
constexpr uint16_t default_shape = 0x0607;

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
    int rows = 25, cols = 80;
    uint16_t page[max_side][max_side];
    int cur_row = 0, cur_col = 0;
    uint16_t shape = default_shape;
    uint16_t break_on = 0;
    List<uint16_t> keys;
    int dos_scan = -1; // scan code the next console read returns, or -1
    List<emu_call> log;
    unsigned long counts[EMU_OP_COUNT] = {};
    bool logging = true;
    emu_starve_fn starve = nullptr;
    void *starve_context = nullptr;
    uint64_t now = 0;                       // the virtual clock, ms
    List<Event> pending; // by time, events of one moment in scheduling order
    List<char> message;  // the last io_message, NUL-terminated (empty: none)
    bool mouse_present = true;
    uint16_t mouse_mode = IO_MOUSE_OFF;
    List<io_mouse> mice; // the events of the IO_KEY_MOUSE words in keys, in order
    io_mouse mouse_now{};      // the event of the last IO_KEY_MOUSE word taken
};

Machine the_machine;
bool page_filled = false;

Machine &machine() {
    if (!page_filled) {
        for (auto &row : the_machine.page)
            for (auto &cell : row) cell = blank_cell;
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
    return row >= 0 && row < m.rows && col >= 0 && col < m.cols;
}

int clamp_side(int n) {
    return n < 1 ? 1 : n > max_side ? max_side : n;
}

// The display takes its new size; the cells outside the smaller of the two
// pages are blank, and one resize word waits to be read.
void resize_page(int rows, int cols) {
    Machine &m = machine();
    rows = clamp_side(rows);
    cols = clamp_side(cols);
    int keep_rows = rows < m.rows ? rows : m.rows, keep_cols = cols < m.cols ? cols : m.cols;
    for (int y = 0; y < max_side; y++)
        for (int x = 0; x < max_side; x++)
            if (y >= keep_rows || x >= keep_cols) m.page[y][x] = blank_cell;
    m.rows = rows;
    m.cols = cols;
    for (size_t i = 0; i < m.keys.size(); i++)
        if (m.keys[i] == IO_KEY_RESIZE) return;
    m.keys.push_back(IO_KEY_RESIZE);
}

// A mouse event happens now: its word and the event wait to be read, when
// the mode asks for such events (a port reports nothing else).
void mouse_event(io_mouse e) {
    Machine &m = machine();
    if (m.mouse_mode == IO_MOUSE_OFF) return;
    if (e.action == IO_MOUSE_MOTION && m.mouse_mode != IO_MOUSE_DRAG) return;
    e.time = static_cast<uint32_t>(m.now);
    m.keys.push_back(IO_KEY_MOUSE);
    m.mice.push_back(e);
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
            m.keys.push_back(e.word);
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
    while (m.keys.empty()) {
        if (next_event()) continue;
        if (m.starve && m.starve(m.starve_context)) continue;
        std::fputs("emulated keyboard: read with no key and none can come\n", stderr);
        static char screen[max_side * (max_side * 3 + 1) + 1];
        emu_dump(screen, sizeof screen);
        std::fputs(screen, stderr);
        std::abort();
    }
}

// Takes the next keystroke as the BIOS's compatible read (int 16h function
// 00h) reports it: the grey keys of an enhanced keyboard, stored with the
// character code E0h, come with character code 0 like their keypad twins.
// A character E0h typed as such (scan code 0) stays what it is.
uint16_t take_key() {
    Machine &m = machine();
    wait_for_key();
    uint16_t word = m.keys.front();
    m.keys.pop_front();
    if (word == IO_KEY_MOUSE) {
        m.mouse_now = m.mice.front();
        m.mice.pop_front();
    }
    if ((word & 0xFF) == 0xE0 && (word >> 8) != 0) word &= 0xFF00;
    return word;
}

// Scrolls rows top..bottom, columns left..right of the page up by n lines
// (down for n < 0); the lines brought in are blank.  n = 0, or a count at
// least the rectangle's height, blanks it whole.
void scroll_rect(int top, int left, int bottom, int right, int n, uint16_t blank) {
    Machine &m = machine();
    if (bottom >= m.rows) bottom = m.rows - 1;
    if (right >= m.cols) right = m.cols - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    int by = n < 0 ? -n : n;
    if (by == 0 || by >= height) by = height;
    size_t width = static_cast<size_t>(right - left + 1) * sizeof(uint16_t);
    if (n >= 0) {
        for (int y = top; y + by <= bottom; y++)
            std::memcpy(&m.page[y][left], &m.page[y + by][left], width);
        for (int y = bottom - by + 1; y <= bottom; y++)
            for (int x = left; x <= right; x++) m.page[y][x] = blank;
    } else {
        for (int y = bottom; y - by >= top; y--)
            std::memcpy(&m.page[y][left], &m.page[y - by][left], width);
        for (int y = top; y < top + by; y++)
            for (int x = left; x <= right; x++) m.page[y][x] = blank;
    }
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
    Machine &m = machine();
    if (on_page(m.cur_row, m.cur_col))
        m.page[m.cur_row][m.cur_col] = static_cast<uint16_t>((attr & 0xFF) << 8 | (ch & 0xFF));
}

void io_gotoxy(int16_t row, int16_t col) {
    record(EMU_GOTOXY, {row, col});
    machine().cur_row = row & 0xFF;
    machine().cur_col = col & 0xFF;
}

uint16_t io_columns(void) {
    return static_cast<uint16_t>(record(EMU_COLUMNS, {}, machine().cols));
}

// Teletype output as the BIOS does it in text mode: bell, backspace, line
// feed and carriage return act; every other code is written in the cell's
// present attribute; the cursor advances, wraps and scrolls the page.
void io_teletype(uint16_t ch, uint16_t colour) {
    record(EMU_TELETYPE, {ch, colour});
    Machine &m = machine();
    uint8_t c = ch & 0xFF;
    auto line_feed = [&m] {
        if (m.cur_row + 1 < m.rows) {
            m.cur_row++;
            return;
        }
        uint16_t attr =
            on_page(m.cur_row, m.cur_col) ? m.page[m.cur_row][m.cur_col] & 0xFF00 : 0x0700;
        scroll_rect(0, 0, m.rows - 1, m.cols - 1, 1, static_cast<uint16_t>(attr | 0x20));
    };
    switch (c) {
    case 7: return;
    case 8:
        if (m.cur_col > 0) m.cur_col--;
        return;
    case 10: line_feed(); return;
    case 13: m.cur_col = 0; return;
    default:
        if (on_page(m.cur_row, m.cur_col)) {
            uint16_t &cell = m.page[m.cur_row][m.cur_col];
            cell = static_cast<uint16_t>((cell & 0xFF00) | c);
        }
        if (++m.cur_col >= m.cols) {
            m.cur_col = 0;
            line_feed();
        }
    }
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    record(EMU_SCROLL, {top, left, bottom, right, lines, attr});
    int n = static_cast<int8_t>(lines & 0xFF);
    scroll_rect(top & 0xFF, left & 0xFF, bottom & 0xFF, right & 0xFF, n,
                static_cast<uint16_t>((attr & 0xFF) << 8 | 0x20));
}

uint16_t io_getcursorshape(void) {
    return static_cast<uint16_t>(record(EMU_GETCURSORSHAPE, {}, machine().shape));
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    record(EMU_SETCURSORSHAPE, {start, end});
    machine().shape = static_cast<uint16_t>((start & 0xFF) << 8 | (end & 0xFF));
}

uint16_t io_getkey(void) {
    uint16_t word = take_key();
    uint16_t key = (word & 0xFF) ? (word & 0xFF) : word;
    return static_cast<uint16_t>(record(EMU_GETKEY, {}, key));
}

uint16_t io_keywaiting(void) {
    return static_cast<uint16_t>(record(EMU_KEYWAITING, {}, machine().keys.empty() ? 0 : 1));
}

uint16_t io_getbreak(void) {
    return static_cast<uint16_t>(record(EMU_GETBREAK, {}, machine().break_on));
}

void io_setbreak(uint16_t flag) {
    record(EMU_SETBREAK, {flag});
    machine().break_on = (flag & 0xFF) ? 1 : 0;
}

uint16_t io_consolestatus(void) {
    const Machine &m = machine();
    bool waiting = m.dos_scan >= 0 || !m.keys.empty();
    return static_cast<uint16_t>(record(EMU_CONSOLESTATUS, {}, waiting ? 0xFF : 0));
}

// DOS hands out a key without a character code in two reads: 0, then the
// scan code.
uint16_t io_consoleread(void) {
    Machine &m = machine();
    uint16_t result;
    if (m.dos_scan >= 0) {
        result = static_cast<uint16_t>(m.dos_scan);
        m.dos_scan = -1;
    } else {
        uint16_t word = take_key();
        result = word & 0xFF;
        if (result == 0) m.dos_scan = word >> 8;
    }
    return static_cast<uint16_t>(record(EMU_CONSOLEREAD, {}, result));
}

void io_flush(void) {
    record(EMU_FLUSH, {});
}

void io_release(void) {
    record(EMU_RELEASE, {});
}

uint16_t io_rows(void) {
    return static_cast<uint16_t>(record(EMU_ROWS, {}, machine().rows));
}

// A wait in virtual time: scheduled events up to its end arrive in order
// and the first key ends it; then the starve handler has its say; only
// then does the clock move to the end.
uint16_t io_waitkey(uint16_t ms) {
    Machine &m = machine();
    uint64_t end = m.now + ms;
    bool key = !m.keys.empty();
    while (!key && !m.pending.empty() && m.pending.front().when <= end) {
        next_event();
        key = !m.keys.empty();
    }
    if (!key && ms > 0 && m.starve && m.starve(m.starve_context)) key = !m.keys.empty();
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
    *event = machine().mouse_now;
}

// --- Test and inspection interface ------------------------------------------

void emu_reset(int rows, int cols) {
    Machine &m = machine();
    m.rows = clamp_side(rows);
    m.cols = clamp_side(cols);
    for (auto &row : m.page)
        for (auto &cell : row) cell = blank_cell;
    m.cur_row = m.cur_col = 0;
    m.shape = default_shape;
    m.break_on = 0;
    m.keys.clear();
    m.dos_scan = -1;
    m.log.clear();
    for (auto &count : m.counts) count = 0;
    m.logging = true;
    m.starve = nullptr;
    m.starve_context = nullptr;
    m.now = 0;
    m.pending.clear();
    m.message.clear();
    m.mouse_present = true;
    m.mouse_mode = IO_MOUSE_OFF;
    m.mice.clear();
    m.mouse_now = io_mouse{};
}

int emu_rows(void) {
    return machine().rows;
}
int emu_cols(void) {
    return machine().cols;
}

uint16_t emu_cell(int row, int col) {
    return on_page(row, col) ? machine().page[row][col] : 0;
}

void emu_set_cell(int row, int col, uint16_t cell) {
    if (on_page(row, col)) machine().page[row][col] = cell;
}

int emu_cursor_row(void) {
    return machine().cur_row;
}
int emu_cursor_col(void) {
    return machine().cur_col;
}
uint16_t emu_cursor_shape(void) {
    return machine().shape;
}

int emu_cursor_visible(void) {
    int start = machine().shape >> 8, end = machine().shape & 0xFF;
    return (start & 0x20) == 0 && (start & 0x1F) <= (end & 0x1F);
}

uint16_t emu_break_state(void) {
    return machine().break_on;
}
void emu_set_break_state(uint16_t on) {
    machine().break_on = on ? 1 : 0;
}

void emu_push_key(uint16_t word) {
    machine().keys.push_back(word);
}

void emu_push_text(const char *text) {
    for (; *text; text++) emu_push_key(pc_key_word(static_cast<uint8_t>(*text)));
}

size_t emu_keys_waiting(void) {
    return machine().keys.size();
}

uint32_t emu_clock(void) {
    return static_cast<uint32_t>(machine().now);
}

void emu_advance(uint32_t ms) {
    advance_to(machine().now + ms);
}

void emu_push_key_at(uint32_t when, uint16_t word) {
    schedule(Event{when, Event::key, word, 0, 0, {}});
    advance_to(machine().now); // at once if its time has come
}

void emu_resize(int rows, int cols) {
    resize_page(rows, cols);
}

void emu_resize_at(uint32_t when, int rows, int cols) {
    schedule(Event{when, Event::resize, 0, rows, cols, {}});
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
    schedule(Event{when, Event::mouse, 0, 0, 0, mouse_of(row, col, button, action, mods)});
    advance_to(machine().now);
}

void emu_set_mouse(int present) {
    machine().mouse_present = present != 0;
}

uint16_t emu_mouse_mode(void) {
    return machine().mouse_mode;
}

size_t emu_mouse_waiting(void) {
    return machine().mice.size();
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
}

unsigned long emu_count(enum emu_op op) {
    return op >= 0 && op < EMU_OP_COUNT ? machine().counts[op] : 0;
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
        "io_mousemode",      "io_mouseevent"};
    return op >= 0 && op < EMU_OP_COUNT ? names[op] : "?";
}

const char *emu_message(void) {
    List<char> &message = machine().message;
    return message.empty() ? "" : &message.front();
}

size_t emu_dump_row(int row, char *buf, size_t size) {
    const Machine &m = machine();
    size_t need = 0, used = 0;
    for (int col = 0; col < m.cols; col++) {
        char glyph[3];
        uint8_t code = on_page(row, col) ? m.page[row][col] & 0xFF : ' ';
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
    for (int row = 0; row < machine().rows; row++) {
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
