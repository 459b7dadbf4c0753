// pcmachine.h - the PC that every port but MS-DOS's keeps under the seam: one text page, the
// keyboard's queue, the DOS console read and the Ctrl-Break state, with the BIOS's and DOS's
// rules for them.  A port is this machine and a thin end for its device (the emulated
// screen's log and test interface, the terminal's encoder, the web page's canvas, the Windows
// console's API): the end's io_ operations call the functions here for what the PC does, and
// do for their device only what it needs besides (show the page, feed the keyboard, wait).
// The MS-DOS port has the real machine and calls the BIOS instead.
//
// The page (Page)
//   cell[r][c]   256 x 256 cells, so that every position (the low 8 bits of a row and a
//                column) names one: a CELL (attribute byte high, character low) with bit 16
//                (written) set once a call stored it.  A cell never written is the device's
//                own: what the screen showed before the program (the terminal, the console)
//                or, for a page that is the display itself, the blank that fill() left.
//   row, col     the cursor, 0-255 each; shape, the cursor shape word (start line high byte,
//                end line low byte), the PC's underline 0x0607 at first.
//   rows, cols   the page's extent, to which a scrolled rectangle is clipped, as the VGA
//                BIOS clips it to its page.  A device that is a PC screen (the emulated one,
//                the web page's canvas) makes it the display's size, and shows nothing beyond
//                it (a cell written there is never seen: no scroll brings it in, and a resize
//                blanks what falls outside the size before and after); a device that shows
//                part of a larger screen (a terminal, a console window: the library's screen
//                may be larger than they are, and they may grow) makes it the whole 256 x 256,
//                so that what lies beyond the display is kept, scrolled with the rest and shown
//                when it grows.
// The display shows the top-left of the page; the device says how much (io_rows,
// io_columns), and the teletype works within it, as the BIOS's within the mode's size.
//
// The keyboard (Keyboard)
//   words        BIOS keystroke words not yet taken, oldest first (1024 at most; a word that
//                finds the queue full is dropped and counted, as a PC drops keys when its
//                buffer is full)
//   mice         the events of the IO_KEY_MOUSE words in the queue, in the same order: every
//                such word has its event (one pushed as a plain word, that of no button, 0),
//                so there are never more events than words, and the events' ring, as long as
//                the queue, is never full while the queue has room.  A port that reads no more
//                input than the queue has room for the words of therefore loses no mouse event
//                in a burst, as it loses no key.  mouse_taken, the event of the last such word
//                taken
//   chars        beside each word, the Unicode character it was typed as when the device gave
//                one beyond ASCII (the word is then its cell's code page 437 code, scan code
//                0), else 0; char_taken, that of the word taken last (io_keychar)
//   resize_owed  a resize came while the queue was full: its IO_KEY_RESIZE word is queued at
//                the next take.  One resize word waits at most.
//   dos_scan     the scan code the DOS console read hands out next, after it handed out 0 for
//                a key without a character code; -1 for none
//   break_on     the Ctrl-Break checking state, 0 or 1; breaks, the Ctrl-C and Ctrl-Break
//                noted and not yet delivered (counted atomically: a Windows console notes them
//                on a thread of its own)
// A break is due at every keyboard operation, and at every other operation while checking
// is on, as DOS with BREAK ON looks for Ctrl-C in all its services.  The port delivers it as
// SIGINT, at a point where its own state is consistent.
#pragma once

#include "../cursesio.h"

#include <stdint.h>

namespace pc {

// ---------------------------------------------------------------------------
// The text page

constexpr int side = 256;
constexpr uint32_t written = 1u << 16;
constexpr uint16_t normal_blank = 0x0720;    // a space in light grey on black
constexpr uint16_t underline_shape = 0x0607; // the cursor at power-on
constexpr uint8_t normal_attr = 0x07;

struct Page {
    uint32_t cell[side][side];
    int rows = side, cols = side;
    int row = 0, col = 0;
    uint16_t shape = underline_shape;
};

// Cells top..bottom, left..right (inclusive) that a call may have changed; empty when
// top > bottom.
struct Rect {
    int top, left, bottom, right;
    bool empty() const { return top > bottom; }
};
constexpr Rect no_rect = {1, 0, 0, -1};
Rect join(const Rect &a, const Rect &b);

// io_putcell: the character and attribute (their low bytes) at the cursor, which stays.
// Returns whether the cell changed.
inline bool put_cell(Page &p, uint16_t ch, uint16_t attr) {
    uint32_t cell = written | (attr & 0xFFu) << 8 | (ch & 0xFFu);
    uint32_t &at = p.cell[p.row][p.col];
    if (at == cell) return false;
    at = cell;
    return true;
}

// io_gotoxy.
inline void go_to(Page &p, int16_t row, int16_t col) {
    p.row = row & 0xFF;
    p.col = col & 0xFF;
}

// Columns first .. last of a row that a call changed; none when first > last.
struct Span {
    int first, last;
};

// io_putcells: n cells (character low, attribute high) from (row, col) on along the row, as
// go_to and put_cell for each, the cursor on the last (a run stays within the page's 256
// columns: those past the last are not stored).  Returns the columns that changed.
inline Span put_cells(Page &p, int16_t row, int16_t col, const uint16_t *cells, int n) {
    Span s = {1, 0};
    if (n <= 0) return s;
    int r = row & 0xFF, c = col & 0xFF;
    if (n > side - c) n = side - c;
    uint32_t *at = p.cell[r] + c;
    for (int i = 0; i < n; i++) {
        uint32_t cell = written | cells[i];
        if (at[i] == cell) continue;
        at[i] = cell;
        if (s.first > s.last) s.first = c + i;
        s.last = c + i;
    }
    p.row = r;
    p.col = c + n - 1;
    return s;
}

// io_setcursorshape: the start line in the high byte.
inline void set_shape(Page &p, uint16_t start, uint16_t end) {
    p.shape = static_cast<uint16_t>((start & 0xFF) << 8 | (end & 0xFF));
}

// The PC's rule: the cursor is hidden when bit 5 of the start line is set or the start line
// lies below the end line.
inline bool shape_visible(uint16_t shape) {
    int start = shape >> 8, end = shape & 0xFF;
    return (start & 0x20) == 0 && (start & 0x1F) <= (end & 0x1F);
}

// Every cell of the page's storage becomes `cell` (written or not, as its bit 16 says).
void fill(Page &p, uint32_t cell);
// A display that becomes rows x cols, for a device whose page is its display: the page takes
// that extent, and the cells outside the part the old and the new size share become `cell`
// (a display forgets what falls off it).
void resize(Page &p, int rows, int cols, uint32_t cell);

// io_scroll: rows top..bottom, columns left..right (the low bytes; corners inclusive), clipped
// to the page, move up by the count (its low byte, signed: 0 to 127 up, -1 to -128 down by
// its magnitude); the lines brought in are spaces in attr.  0, or a count of the rectangle's
// height or more, blanks it whole.  Returns the rectangle as clipped (empty when nothing of it
// is on the page).
Rect scroll(Page &p, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
            uint16_t attr);

// io_teletype on a display of rows x cols, as the BIOS in text mode: code 7 rings the bell
// and moves nothing; backspace, line feed and carriage return move the cursor; any other
// code is written into the cell at the cursor in that cell's present attribute, and the
// cursor advances, wrapping at the last column; a line feed on the last row scrolls the
// display up, bringing in spaces in the attribute at the cursor.  The attribute of a cell
// never written is the device's (unwritten_attr, for a cell on the display), else 07h.
struct Teletype {
    Rect changed; // cells written or scrolled
    bool bell;
};
using AttrOf = uint8_t (*)(int row, int col);
Teletype teletype(Page &p, uint16_t ch, int rows, int cols, AttrOf unwritten_attr = nullptr);

// ---------------------------------------------------------------------------
// The keyboard

constexpr int key_queue_size = 1024;
constexpr int mouse_queue_size = key_queue_size; // an event for each word at most

// The counts first, the queues after them: a keyboard made afresh in place sets the counts
// and leaves the queues (read only where a word was queued) untouched, and a start then
// touches one page of memory for it, not the queues' 18 KiB.
struct Keyboard {
    uint32_t char_taken = 0; // the character of the word taken last (io_keychar)
    int head = 0, count = 0;
    int mouse_head = 0, mouse_count = 0;
    io_mouse mouse_taken = {};
    unsigned dropped = 0; // words lost because the queue was full
    bool resize_owed = false;
    int dos_scan = -1;
    uint16_t break_on = 1; // on, as the ports start; the emulated PC starts as DOS, off
    unsigned breaks = 0;
    uint16_t words[key_queue_size];
    uint32_t chars[key_queue_size]; // beside each word: the character it was typed as, or 0
    io_mouse mice[mouse_queue_size];
};

inline bool key_waiting(const Keyboard &k) {
    return k.count > 0;
}
inline int room(const Keyboard &k) {
    return key_queue_size - k.count;
}
// The newest word queued; only while key_waiting.
inline uint16_t last_word(const Keyboard &k) {
    return k.words[(k.head + k.count - 1) % key_queue_size];
}
// The event of the newest IO_KEY_MOUSE word queued; only while mouse_count > 0.
inline io_mouse &last_mouse(Keyboard &k) {
    return k.mice[(k.mouse_head + k.mouse_count - 1) % mouse_queue_size];
}

// Queues a keystroke word; false (and counted in dropped) when the queue is full.  An
// IO_KEY_MOUSE word pushed so comes with the event of no button (all fields 0), so that it
// never takes the event of a later one.
bool push(Keyboard &k, uint16_t word);
// Queues a word with the character it was typed as beside it (0: none).
bool push(Keyboard &k, uint16_t word, uint32_t ch);
// The word of a character typed as Unicode beyond ASCII: its cell's code (cp437_nearest),
// scan code 0; 0 for a character that takes no cell, which is no key.
uint16_t char_word(uint32_t cp);
// Queues that word and the character beside it; false when nothing was queued.
bool push_char(Keyboard &k, uint32_t cp);
// Queues a mouse event and its IO_KEY_MOUSE word, or neither when the queue is full.
bool push_mouse(Keyboard &k, const io_mouse &event);
// The display changed size: one IO_KEY_RESIZE word is queued after the words already there,
// unless one waits unread; when the queue is full, as soon as a word is taken.
void note_resize(Keyboard &k);
// Takes the oldest word, only while key_waiting, as the BIOS's compatible read (int 16h
// function 00h) reports it: the grey keys of an enhanced keyboard, stored with the character
// code E0h, come with character code 0 like their keypad twins (a character E0h typed as such,
// scan code 0, stays what it is).  Taking an IO_KEY_MOUSE word makes its event mouse_taken;
// taking any word makes its character (0 for most) char_taken.
uint16_t take_word(Keyboard &k);

// What io_getkey returns for a word: the character code alone when there is one, else the
// scan code times 256.
inline uint16_t bios_key(uint16_t word) {
    return (word & 0xFF) ? (word & 0xFF) : word;
}

// The DOS console read (int 21h function 07h): a key without a character code comes in two
// reads, 0 and then its scan code.  wait_word() waits for a word and takes it.
template <class WaitWord> uint16_t console_read(Keyboard &k, WaitWord wait_word) {
    if (k.dos_scan >= 0) {
        uint16_t scan = static_cast<uint16_t>(k.dos_scan);
        k.dos_scan = -1;
        return scan;
    }
    uint16_t word = wait_word();
    if (word & 0xFF) return word & 0xFF;
    k.dos_scan = word >> 8;
    return 0;
}
// The DOS console status (int 21h function 0Bh): 1 when a character waits, the scan code
// still owed included.  (DOS itself says FFh; callers test for nonzero.)
inline uint16_t console_status(const Keyboard &k) {
    return k.dos_scan >= 0 || key_waiting(k) ? 1 : 0;
}

// io_setbreak: any nonzero low byte turns checking on.
inline void set_break(Keyboard &k, uint16_t flag) {
    k.break_on = (flag & 0xFF) ? 1 : 0;
}
// A Ctrl-C or Ctrl-Break typed; safe on any thread.
inline void note_break(Keyboard &k) {
    __atomic_add_fetch(&k.breaks, 1u, __ATOMIC_SEQ_CST);
}
// Whether a break waits that an operation (a keyboard operation, or not) is to deliver.
inline bool break_due(const Keyboard &k, bool keyboard) {
    return (keyboard || k.break_on) && __atomic_load_n(&k.breaks, __ATOMIC_SEQ_CST) != 0;
}
// Takes the breaks such an operation delivers: all of them, or none.
inline unsigned take_breaks(Keyboard &k, bool keyboard) {
    if (!keyboard && !k.break_on) return 0;
    return __atomic_exchange_n(&k.breaks, 0u, __ATOMIC_SEQ_CST);
}

} // namespace pc
