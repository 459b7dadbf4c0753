// pcmachine.cpp - the rules of the PC's text page and keyboard that take more than a line:
// the scroll rectangle, the teletype, and the key queue with its mouse events and resize
// word (see pcmachine.h for the data model).  Nothing here touches a device.

#include "pcmachine.h"

#include "../cp437.h"

#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)pcmachine.cpp 1.0 2026-12-20";

namespace pc {

Rect join(const Rect &a, const Rect &b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {a.top < b.top ? a.top : b.top, a.left < b.left ? a.left : b.left,
            a.bottom > b.bottom ? a.bottom : b.bottom, a.right > b.right ? a.right : b.right};
}

void fill(Page &p, uint32_t cell) {
    for (auto &row : p.cell)
        for (uint32_t &c : row) c = cell;
}

void resize(Page &p, int rows, int cols, uint32_t cell) {
    int keep_rows = rows < p.rows ? rows : p.rows, keep_cols = cols < p.cols ? cols : p.cols;
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            if (y >= keep_rows || x >= keep_cols) p.cell[y][x] = cell;
    p.rows = rows;
    p.cols = cols;
}

namespace {

// Rows top..bottom, columns left..right move up by n lines (down for n < 0); the lines
// brought in are `blank`.  n = 0, or a count of the height or more, blanks the rectangle.
void move_rect(Page &p, int top, int left, int bottom, int right, int n, uint32_t blank) {
    int height = bottom - top + 1;
    int by = n < 0 ? -n : n;
    if (by == 0 || by >= height) by = height;
    size_t width = static_cast<size_t>(right - left + 1) * sizeof(uint32_t);
    if (n >= 0) {
        for (int y = top; y + by <= bottom; y++)
            memcpy(&p.cell[y][left], &p.cell[y + by][left], width);
        for (int y = bottom - by + 1; y <= bottom; y++)
            for (int x = left; x <= right; x++) p.cell[y][x] = blank;
    } else {
        for (int y = bottom; y - by >= top; y--)
            memcpy(&p.cell[y][left], &p.cell[y - by][left], width);
        for (int y = top; y < top + by; y++)
            for (int x = left; x <= right; x++) p.cell[y][x] = blank;
    }
}

uint32_t blank_in(uint8_t attr) {
    return written | static_cast<uint32_t>(attr) << 8 | 0x20;
}

} // namespace

Rect scroll(Page &p, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
            uint16_t attr) {
    Rect r = {top & 0xFF, left & 0xFF, bottom & 0xFF, right & 0xFF};
    if (r.bottom >= p.rows) r.bottom = p.rows - 1;
    if (r.right >= p.cols) r.right = p.cols - 1;
    if (r.top > r.bottom || r.left > r.right) return no_rect;
    move_rect(p, r.top, r.left, r.bottom, r.right, static_cast<int8_t>(lines & 0xFF),
              blank_in(attr & 0xFF));
    return r;
}

Teletype teletype(Page &p, uint16_t ch, int rows, int cols, AttrOf unwritten_attr) {
    uint8_t c = ch & 0xFF;
    Teletype t = {no_rect, false};
    // The attribute the cell at the cursor shows.
    auto attr_here = [&]() -> uint8_t {
        if (p.row >= rows || p.col >= cols) return normal_attr;
        uint32_t cell = p.cell[p.row][p.col];
        if (cell & written) return static_cast<uint8_t>(cell >> 8);
        return unwritten_attr ? unwritten_attr(p.row, p.col) : normal_attr;
    };
    auto line_feed = [&] {
        if (p.row + 1 < rows) {
            p.row++;
            return;
        }
        move_rect(p, 0, 0, rows - 1, cols - 1, 1, blank_in(attr_here()));
        t.changed = join(t.changed, Rect{0, 0, rows - 1, cols - 1});
    };
    switch (c) {
    case 7: t.bell = true; break;
    case 8:
        if (p.col > 0) p.col--;
        break;
    case 10: line_feed(); break;
    case 13: p.col = 0; break;
    default:
        if (p.row < rows && p.col < cols) {
            p.cell[p.row][p.col] = written | static_cast<uint32_t>(attr_here()) << 8 | c;
            t.changed = Rect{p.row, p.col, p.row, p.col};
        }
        if (++p.col >= cols) {
            p.col = 0;
            line_feed();
        }
    }
    return t;
}

// ---------------------------------------------------------------------------
// The keyboard

static_assert(mouse_queue_size >= key_queue_size, "an event for every word the queue holds");

bool push(Keyboard &k, uint16_t word) {
    if (word == IO_KEY_MOUSE) return push_mouse(k, io_mouse{});
    if (k.count == key_queue_size) {
        k.dropped++;
        return false;
    }
    k.words[(k.head + k.count) % key_queue_size] = word;
    k.chars[(k.head + k.count) % key_queue_size] = 0;
    k.count++;
    return true;
}

bool push(Keyboard &k, uint16_t word, uint32_t ch) {
    if (!push(k, word)) return false;
    k.chars[(k.head + k.count - 1) % key_queue_size] = ch;
    return true;
}

// (No character beyond ASCII has the cell 0x00: that blank is nobody's glyph.)
uint16_t char_word(uint32_t cp) {
    int code = cp437_nearest(cp);
    return code == CP437_NO_CELL ? 0 : static_cast<uint16_t>(code);
}

bool push_char(Keyboard &k, uint32_t cp) {
    uint16_t word = char_word(cp);
    return word && push(k, word, cp);
}

// The events' ring holds one for each IO_KEY_MOUSE word queued, so it has room whenever the
// queue has.
bool push_mouse(Keyboard &k, const io_mouse &event) {
    if (k.count == key_queue_size) {
        k.dropped++;
        return false;
    }
    k.mice[(k.mouse_head + k.mouse_count) % mouse_queue_size] = event;
    k.mouse_count++;
    k.words[(k.head + k.count) % key_queue_size] = IO_KEY_MOUSE;
    k.chars[(k.head + k.count) % key_queue_size] = 0;
    k.count++;
    return true;
}

void note_resize(Keyboard &k) {
    for (int i = 0; i < k.count; i++)
        if (k.words[(k.head + i) % key_queue_size] == IO_KEY_RESIZE) {
            k.resize_owed = false;
            return;
        }
    k.resize_owed = k.count == key_queue_size;
    if (!k.resize_owed) push(k, IO_KEY_RESIZE);
}

uint16_t take_word(Keyboard &k) {
    uint16_t word = k.words[k.head];
    k.char_taken = k.chars[k.head];
    k.head = (k.head + 1) % key_queue_size;
    k.count--;
    if (word == IO_KEY_MOUSE && k.mouse_count > 0) {
        k.mouse_taken = k.mice[k.mouse_head];
        k.mouse_head = (k.mouse_head + 1) % mouse_queue_size;
        k.mouse_count--;
    }
    if (k.resize_owed) note_resize(k);
    if ((word & 0xFF) == 0xE0 && (word >> 8) != 0) word &= 0xFF00;
    return word;
}

} // namespace pc
