// output.h - what the output side's files share: the PC page, the shadow of the terminal, the
// pen and the frame being built.
//
//   screen.cpp   the page and the shadow, and the difference between them (a frame)
//   encode.cpp   the bytes of that difference: cursor moves, SGR, erases, line moves
//   colour.cpp   the colour modes and character sets: what a cell looks like, as a key
//   life.cpp     the terminal's life cycle: termios, signals, exit paths, size, writing
//
// Data model (one record, display)
//   page          the PC's text page as the library's calls leave it (port/shared/pcmachine.h):
//                 256 x 256 cells, each a CELL with bit 16 (pc::written) set once something
//                 wrote it, the cursor and its shape. Cells never written are unknown and never
//                 painted, so the port does not touch what the terminal showed before the
//                 library first cleared the screen.
//   shown         what the terminal shows at row r, column c (shown_row(r)[c]), for the rows x
//                 cols it really has (at most 255 x 255), as a key (below), or unknown.
//   key           what a cell looks like: a blank (codes 0x00 and 0x20) is its paper only; any
//                 other cell is its glyph and its pen (the rendition SGR sets). Cells that look
//                 alike compare equal, so a blank in another foreground colour costs nothing.
//                 A cell's key follows from its code and its attribute byte by three tables
//                 of 256 entries (page_key).
//   dirty_cols[r] the bits of the columns of page row r that may differ from shown; at every
//                 other column page and shown agree (or the page cell is unknown). Kept for the
//                 rows the terminal has: rows beyond it are painted when it grows, after a
//                 resize forgets all. dirty_bits has bit r set while row r has columns marked,
//                 so that a frame visits the rows that changed and no other, and in each the
//                 columns that changed and no other; frame_due says that a row was marked since
//                 the last frame (else there is nothing to paint). A call that changes a cell
//                 sets two bits and the flag, whatever the screen's size. written_bits: the rows
//                 in which some cell was ever written, the only ones a terminal that forgot
//                 everything (a take, a resize) has to be painted again.
//   row hashes    of shown rows, kept until a row changes (shown_hash_ok), from which the
//                 hash of a page row follows by its dirty range alone: moved lines are found
//                 without hashing the screen each frame. page_row_known[r]: every cell of page
//                 row r (within the terminal's columns) has been written.
//   cursor        where the terminal's cursor stands: a row and column, or unknown; "pending"
//                 when a glyph was just written into the last column and the terminal will wrap
//                 before the next one.
//   pen           the SGR rendition the terminal has now, or unknown.
//   out           the frame being built: a buffer that grows as a frame needs; when it cannot
//                 grow, what it holds is written out and the frame goes on (nothing is lost; the
//                 frame then takes more than one write()).
// The terminal shows the top-left rows x cols of the page: output is clipped to the terminal's
// real size, whatever LINES and COLS say.
#pragma once

#include "../shared/pcmachine.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace term {

// ---------------------------------------------------------------------------
// Renditions and keys

enum class Colours { sixteen, truecolor, mono };

// A pen: foreground 0-15 (PC colour numbers) or 16 for the terminal's default, background 0-7
// or 8 for the default, and three flags.
constexpr unsigned fg_default = 16, bg_default = 8;
constexpr unsigned pen_fg(unsigned p) {
    return p & 0x1F;
}
constexpr unsigned pen_bg(unsigned p) {
    return p >> 5 & 0xF;
}
constexpr unsigned pen_bold = 1u << 9, pen_blink = 1u << 10, pen_reverse = 1u << 11;
constexpr unsigned make_pen(unsigned fg, unsigned bg) {
    return fg | bg << 5;
}
constexpr unsigned pen_plain = make_pen(fg_default, bg_default); // what SGR 0 gives
constexpr int pen_unknown = -1;

// Papers: what a blank shows: background 0-7, 8 the default, 9 reverse video of the default
// colours (monochrome, and the reverse of the default rendition in the display's own colours).
constexpr unsigned paper_default = 8, paper_reverse = 9;

constexpr uint32_t key_blank = 1u << 31;
constexpr uint32_t key_unknown = 0xFFFFFFFFu;
constexpr bool is_blank_key(uint32_t k) {
    return (k & key_blank) && k != key_unknown;
}
constexpr unsigned key_paper(uint32_t k) {
    return k & 0xF;
}
constexpr unsigned key_glyph(uint32_t k) {
    return k & 0xFF;
}
constexpr unsigned key_pen(uint32_t k) {
    return k >> 8 & 0xFFF;
}

// ---------------------------------------------------------------------------
// State

constexpr int side = pc::side;  // page side: positions are 8-bit
constexpr int max_screen = 255; // the most rows or columns the port drives
constexpr uint32_t cell_known = pc::written;

// Room kept before a frame for the start of synchronized output.
constexpr size_t out_lead = 8;

// The SGR parameters of one colour ("31", "38;2;170;0;0"), without separators.
struct Param {
    char text[16];
    uint8_t len;
};

// The one record is the static `display`, whose storage starts zeroed: the arrays of rows and
// of cells have no initializers, so that the start-up code writes only the fields whose first
// value is not zero and touches no page of the arrays. The page's rows come first (those of a
// small terminal in its first pages), then the fields a frame always uses and the state of
// each row (a small terminal's rows in one page, beside the page's cursor), the shadow last:
// a 25 x 80 terminal touches a few pages of the record, not some at each of its far-apart
// ends.
struct Output {
    // The PC side, as the library set it: a page as large as the port can address, since the
    // library's screen may be larger than the terminal.
    pc::Page page;

    // The terminal side.
    int rows = 25, cols = 80;                // what the port drives (clipped to 255)
    bool full_rows = true, full_cols = true; // the terminal is no larger than that
    int trow = -1, tcol = -1;                // terminal cursor; -1 unknown
    bool pending = false;                    // wrap pending at the last column
    int pen = pen_unknown;
    bool visible = true;         // cursor shown (assumed at take)
    bool block = false;          // DECSCUSR block sent
    bool clear_first = false;    // erase the screen before the next frame
    bool cursor_moved = true;    // the cursor or its shape changed since the frame
    bool lf_moves_down = true;   // LF keeps the column (no output post-processing)
    bool size_by_signal = false; // SIGWINCH tells of resizes; else ask every frame
    bool broken = false;         // writing failed for good: discard output
    bool used_sync = false;
    bool bell = false;            // the bell rang (teletype code 7) since the last frame
    bool alternate = false;       // io_option: the program's screen is the alternate one
    bool default_colours = false; // io_option: grey on black in the terminal's own colours
    bool frame_due = false;       // a row was marked since the last frame

    // Tables for the current colour mode and character set, 256 entries each, from which a
    // cell's key follows (page_key): made when the port is built, for every character set and
    // colour mode, and chosen at the first take and again only when the mode or the character
    // set changes (colour.cpp); only the terminal's own colours have theirs filled then.
    Colours colours = Colours::sixteen;
    bool utf8 = true;
    const uint16_t *glyph_of;  // code -> glyph id, or glyph_blank for a code that shows a blank
    const uint32_t *pen_key;   // attribute byte -> its pen, as the key holds it (pen << 8)
    const uint32_t *paper_key; // attribute byte -> the key of a blank in it
    const char (*glyph)[4];    // glyph id -> bytes (glyph_len of them; the rest NUL)
    const uint8_t *glyph_len;
    const Param *fg_param, *bg_param; // SGR parameters of each colour (17, 9), and the default
    bool short_params = true;         // every colour's parameters are two characters

    // The frame being built: bytes out_lead .. out_len of out (out_cap in all).
    char *out = nullptr;
    size_t out_len = out_lead, out_cap = 0;
    bool out_split = false; // part of this frame has been written already

    // Each row's state (zero at first, as the storage starts).
    uint64_t dirty_bits[side / 64], written_bits[side / 64];
    uint64_t shown_hash[max_screen];
    bool shown_hash_ok[max_screen];
    bool shown_row_known[max_screen]; // with the hash: no cell of the row unknown
    bool page_row_known[max_screen];
    uint64_t dirty_cols[side][side / 64]; // row r's columns to look at

    // The shadow's rows, cols keys each and one after the other, so that a small terminal
    // touches only the memory it shows (a resize forgets the shadow: the layout may change).
    uint32_t shown[max_screen * max_screen];
};

extern Output display;

// Row r of the shadow.
inline uint32_t *shown_row(int r) {
    return display.shown + r * display.cols;
}

// A short byte string built on the stack: the farewell bytes, the parameters of an SGR.
struct Bytes {
    char b[96]; // the longest: the farewell, 59 bytes with the mouse modes off
    int n = 0;
    void add(char c) {
        if (n < static_cast<int>(sizeof b)) b[n++] = c;
    }
    void add(const char *s) {
        while (*s) add(*s++);
    }
    void num(unsigned v) {
        char t[12];
        int i = 12;
        do {
            t[--i] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (i < 12) add(t[i++]);
    }
};

// A band of full-width rows that moves: rows top..bottom move up by `by` (down when < 0).
// Page rows same_top..same_bottom are known to equal what the terminal shows after the move.
struct Shift {
    int top, bottom, by;
    int gain;
    int same_top, same_bottom;
};

// ---------------------------------------------------------------------------
// The frame buffer (encode.cpp)

// Makes room for n more bytes: grows the buffer, or writes out what it holds.
void out_make_room(size_t n);

inline char *out_room(size_t n) {
    if (display.out_len + n > display.out_cap) out_make_room(n);
    return display.out + display.out_len;
}
inline void put(const char *s, size_t n) {
    memcpy(out_room(n), s, n);
    display.out_len += n;
}
inline void put(const char *s) {
    put(s, strlen(s));
}
inline void put_char(char c) {
    *out_room(1) = c;
    display.out_len++;
}
inline size_t out_size() {
    return display.out_len - out_lead;
}
inline const char *out_bytes() {
    return display.out + out_lead;
}
// Drops the frame built so far (the terminal is given back without it).
inline void out_clear() {
    display.out_len = out_lead;
    display.out_split = false;
}
inline void frame_discard() {
    out_clear();
}

// ---------------------------------------------------------------------------
// screen.cpp

constexpr uint16_t glyph_blank = 0x100;

// The key of a cell (a CELL with the written bit), or key_unknown for a cell never written.
inline uint32_t key_of_cell(uint32_t w) {
    if (!(w & cell_known)) return key_unknown;
    unsigned g = display.glyph_of[w & 0xFF], attr = w >> 8 & 0xFF;
    return g == glyph_blank ? display.paper_key[attr] : g | display.pen_key[attr];
}

inline uint32_t page_key(int r, int c) {
    return key_of_cell(display.page.cell[r][c]);
}

inline bool row_dirty(int r) {
    return display.dirty_bits[r >> 6] >> (r & 63) & 1;
}

// Row r has nothing left to paint.
inline void row_clean(int r) {
    display.dirty_bits[r >> 6] &= ~(uint64_t{1} << (r & 63));
    uint64_t *w = display.dirty_cols[r];
    w[0] = w[1] = w[2] = w[3] = 0;
}

// The bits of columns lo..hi (0-255) of row r.
inline void mark_cols(int r, int lo, int hi) {
    uint64_t *w = display.dirty_cols[r];
    if (lo == hi) {
        w[lo >> 6] |= uint64_t{1} << (lo & 63);
        return;
    }
    for (int i = lo >> 6; i <= hi >> 6; i++) {
        uint64_t m = ~uint64_t{0};
        if (i == lo >> 6) m &= ~uint64_t{0} << (lo & 63);
        if (i == hi >> 6) m &= ~uint64_t{0} >> (63 - (hi & 63));
        w[i] |= m;
    }
}

// The first column of row r from c on whose bit is set, up to hi; -1 when there is none.
inline int next_dirty_col(int r, int c, int hi) {
    const uint64_t *w = display.dirty_cols[r];
    while (c <= hi) {
        uint64_t b = w[c >> 6] >> (c & 63);
        if (b) {
            c += __builtin_ctzll(b);
            return c <= hi ? c : -1;
        }
        c = (c | 63) + 1;
    }
    return -1;
}

// The first column of row r from c on whose bit is clear, up to hi; hi + 1 when there is none.
inline int next_clean_col(int r, int c, int hi) {
    const uint64_t *w = display.dirty_cols[r];
    while (c <= hi) {
        uint64_t b = ~w[c >> 6] >> (c & 63);
        if (b) {
            c += __builtin_ctzll(b);
            return c <= hi ? c : hi + 1;
        }
        c = (c | 63) + 1;
    }
    return hi + 1;
}

// f(lo, hi) for each run of columns lo..hi of row r (within the terminal's) whose bits are
// set, in order: the cells of a run are then visited as a range.
template <class F> inline void for_dirty_runs(int r, F f) {
    int last = display.cols - 1;
    for (int c = next_dirty_col(r, 0, last); c >= 0;) {
        int e = next_clean_col(r, c, last);
        f(c, e - 1);
        if (e > last) break;
        c = next_dirty_col(r, e, last);
    }
}

// f(c) for each column c of row r (within the terminal's) whose bit is set, in order.
template <class F> inline void for_dirty_cols(int r, F f) {
    for_dirty_runs(r, [&f](int lo, int hi) {
        for (int c = lo; c <= hi; c++) f(c);
    });
}

// The first and the last column of row r (within the terminal's) whose bits are set; false
// when there is none.
inline bool dirty_span(int r, int &lo, int &hi) {
    int last = display.cols - 1;
    lo = next_dirty_col(r, 0, last);
    if (lo < 0) return false;
    const uint64_t *w = display.dirty_cols[r];
    for (int i = last >> 6; i >= 0; i--) {
        uint64_t b = w[i];
        if (i == last >> 6) b &= ~uint64_t{0} >> (63 - (last & 63));
        if (b) {
            hi = i * 64 + 63 - __builtin_clzll(b);
            return true;
        }
    }
    return false; // (not reached: lo was found)
}

// Columns lo..hi of page row r are to be painted.
inline void mark(int r, int lo, int hi) {
    uint64_t bit = uint64_t{1} << (r & 63);
    display.written_bits[r >> 6] |= bit;
    if (r >= display.rows) return; // painted when the terminal grows
    mark_cols(r, lo, hi);
    display.dirty_bits[r >> 6] |= bit;
    display.frame_due = true;
}

// Row `to` gets what row `from` had left to paint (its lines moved there); `from` keeps it.
inline void carry_dirty(int to, int from) {
    for (int i = 0; i < side / 64; i++) display.dirty_cols[to][i] = display.dirty_cols[from][i];
    uint64_t bit = uint64_t{1} << (to & 63);
    if (row_dirty(from))
        display.dirty_bits[to >> 6] |= bit;
    else
        display.dirty_bits[to >> 6] &= ~bit;
}

// The next dirty row from row r on (below display.rows), or -1.
inline int next_dirty_row(int r) {
    while (r < display.rows) {
        uint64_t w = display.dirty_bits[r >> 6] >> (r & 63);
        if (w) {
            r += __builtin_ctzll(w);
            return r < display.rows ? r : -1;
        }
        r = (r | 63) + 1;
    }
    return -1;
}

// Everything on the terminal unknown: every row to be painted again.
void forget_screen();
// The terminal may not show what it was sent in rectangle r (row r): painted again at the next
// frame (forget_screen and an erase first, for the whole terminal).
void forget_rect(const pc::Rect &r);
void forget_row(int r);
// The paper that the lines a shift brings in get.
unsigned shift_paper(int edge_row);
// Builds the frame that takes the terminal from what it shows to the page, into display.out.
void render();

// ---------------------------------------------------------------------------
// encode.cpp

void csi_n(unsigned n, char final);
void set_pen_slow(unsigned to);
// Between two pens of the PC's sixteen colours with the same flags (a frame of colours, cell
// after cell) every colour is two characters, and the change from the terminal's pen to `to`
// one of three sequences of known length, stored whole by put_short_pen; every other change is
// set_pen_slow's.
inline bool pen_change_short(unsigned to) {
    auto from = static_cast<unsigned>(display.pen); // (unknown: every bit set)
    constexpr unsigned defaults = make_pen(fg_default, bg_default);
    constexpr unsigned flags = pen_bold | pen_blink | pen_reverse;
    return display.short_params && !((from | to) & defaults) && !((from ^ to) & flags);
}
// Writes that short change at o, which has room for 8 bytes, and returns the end of it.
inline char *put_short_pen(char *o, unsigned to) {
    auto from = static_cast<unsigned>(display.pen);
    bool fg = pen_fg(from) != pen_fg(to), bg = pen_bg(from) != pen_bg(to);
    const char *bg_text = display.bg_param[pen_bg(to)].text;
    o[0] = '\x1b';
    o[1] = '[';
    memcpy(o + 2, fg ? display.fg_param[pen_fg(to)].text : bg_text, 2);
    o[4] = fg && bg ? ';' : 'm';
    memcpy(o + 5, bg_text, 2);
    o[7] = 'm';
    display.pen = static_cast<int>(to);
    return o + (fg && bg ? 8 : 5);
}
// The SGR from the terminal's pen to `to`.
inline void set_pen(unsigned to) {
    if (display.pen == static_cast<int>(to)) return;
    if (!pen_change_short(to)) {
        set_pen_slow(to);
        return;
    }
    char *o = out_room(8);
    display.out_len += static_cast<size_t>(put_short_pen(o, to) - o);
}
unsigned pen_for_paper(unsigned paper);
// Erasing (EL, ECH, ED, DL, IL) fills with the current background, and some terminals ignore
// reverse video there: it is used for plain papers only.
inline bool erasable(unsigned paper) {
    return paper != paper_reverse;
}
void move_slow(int r, int c, bool glyph_next);
// Moves the terminal's cursor to (r, c). `glyph_next` says that a glyph is written there next,
// which lets a pending wrap carry the cursor to the start of the next row for nothing.
inline void move_to(int r, int c, bool glyph_next) {
    if (display.trow != r || display.tcol != c || display.pending) move_slow(r, c, glyph_next);
}
// Writes the glyph of key k at (r, c).
inline void write_cell(int r, int c, uint32_t k) {
    move_to(r, c, true);
    unsigned g = key_glyph(k), n = display.glyph_len[g];
    if (is_blank_key(k)) {
        set_pen(pen_for_paper(key_paper(k)));
        g = ' ', n = 1;
    } else {
        set_pen(key_pen(k));
    }
    memcpy(out_room(4), display.glyph[g], 4);
    display.out_len += n;
    shown_row(r)[c] = k;
    display.shown_hash_ok[r] = false;
    if (c < display.cols - 1)
        display.tcol = c + 1;
    else if (display.full_cols)
        display.pending = true; // the cursor stays in the last column
    else
        display.trow = display.tcol = -1; // a terminal wider than the port drives
}
void erase_cells(int r, int c, int n, uint32_t k, bool to_end);
void erase_screen(unsigned paper);
// Moves the terminal's rows top..bottom up by `by` (down when < 0) with DL and IL, and the
// shadow with them; the rows brought in show blanks of the paper returned.
unsigned move_lines(int top, int bottom, int by);
// move_lines, with the band marked to be painted but for the rows the shift found right.
void apply_shift(const Shift &s);
void place_cursor();
// The bell: BEL, once however often it rang since the last frame.
void ring_bell();
// Writes the frame in display.out, in one write(); whether there was anything to write.
bool frame_out();

// ---------------------------------------------------------------------------
// colour.cpp

constexpr unsigned paper_of_pen(unsigned p) {
    return p & pen_reverse ? paper_reverse : pen_bg(p);
}
// Chooses the key and glyph tables for display.colours, display.utf8 and
// display.default_colours.
void build_tables();
bool locale_is_utf8();
Colours colours_from_environment();

// ---------------------------------------------------------------------------
// life.cpp

// Writes n bytes to the output, whatever it takes; a terminal that has gone ends the program.
void write_all(const char *p, size_t n);
// The bytes that give the terminal back from a signal handler, prepared again after anything
// they depend on changed (size, cursor shape, synchronized output).
void prepare_farewell();

} // namespace term
