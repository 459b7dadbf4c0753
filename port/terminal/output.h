// output.h - what the output side's files share: the PC page, the shadow of the terminal, the
// pen and the frame being built.
//
//   screen.cpp   the page and the shadow, and the difference between them (a frame)
//   encode.cpp   the bytes of that difference: cursor moves, SGR, erases, line moves
//   colour.cpp   the colour modes and character sets: what a cell looks like, as a key
//   life.cpp     the terminal's life cycle: termios, signals, exit paths, size, writing
//
// Data model (one record, S)
//   page[r][c]    the PC text page, 256 x 256 cells (positions reach the port as their low
//                 8 bits), each a CELL (attribute byte high, character low) with bit 16 set
//                 once something wrote it. Cells never written are unknown and never painted,
//                 so the port does not touch what the terminal showed before the library first
//                 cleared the screen.
//   shown[r][c]   what the terminal shows at row r, column c, for the rows x cols it really has
//                 (at most 255 x 255), as a key (below), or unknown.
//   key           what a cell looks like: a blank (codes 0x00 and 0x20) is its paper only; any
//                 other cell is its glyph and its pen (the rendition SGR sets). Cells that look
//                 alike compare equal, so a blank in another foreground colour costs nothing.
//   dirty[r]      columns lo..hi of page row r may differ from shown; outside them page and
//                 shown agree (or the page cell is unknown).
//   cursor        where the terminal's cursor stands: a row and column, or unknown; "pending"
//                 when a glyph was just written into the last column and the terminal will wrap
//                 before the next one.
//   pen           the SGR rendition the terminal has now, or unknown.
// The terminal shows the top-left rows x cols of the page: output is clipped to the terminal's
// real size, whatever LINES and COLS say.
#pragma once

#include <stddef.h>
#include <stdint.h>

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
// colours (monochrome only).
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

constexpr int side = 256;       // page side: positions are 8-bit
constexpr int max_screen = 255; // the most rows or columns the port drives
constexpr uint32_t cell_known = 1u << 16;
constexpr uint16_t default_shape = 0x0607; // the PC's underline cursor

struct Dirty {
    int16_t lo, hi; // lo > hi: clean
};

struct Output {
    // The PC side, as the library set it.
    uint32_t page[side][side];
    int cur_row = 0, cur_col = 0;
    uint16_t shape = default_shape;

    // The terminal side.
    uint32_t shown[max_screen][max_screen];
    Dirty dirty[side];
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
    bool bell = false; // the bell rang (teletype code 7) since the last frame

    // Tables for the current colour mode and character set.
    Colours colours = Colours::sixteen;
    bool utf8 = true;
    uint32_t key_of[65536];
    char glyph[256][4]; // glyph id -> bytes, NUL-terminated
    uint8_t glyph_len[256];
};

extern Output S;

// A short byte string built on the stack: a cursor move, the parameters of an SGR.
struct Bytes {
    char b[64];
    int n = 0;
    void add(char c) {
        if (n < static_cast<int>(sizeof b)) b[n++] = c;
    }
    void add(const char *s) {
        while (*s) add(*s++);
    }
    void add(const Bytes &o) {
        for (int i = 0; i < o.n; i++) add(o.b[i]);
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
    // CSI v final, with v left out when it is 1 (the default of every sequence used).
    void csi(unsigned v, char final) {
        add("\x1b[");
        if (v != 1) num(v);
        add(final);
    }
};

// A band of full-width rows that moves: rows top..bottom move up by `by` (down when < 0).
struct Shift {
    int top, bottom, by;
    int gain;
};

// ---------------------------------------------------------------------------
// screen.cpp

uint32_t page_key(int r, int c);
void mark(int r, int lo, int hi);
// Everything on the terminal unknown: every row to be painted again.
void forget_screen();
// The paper that the lines a shift brings in get.
unsigned shift_paper(int edge_row);
// Builds the frame that takes the terminal from what it shows to the page (encode.cpp's frame).
void render();

// ---------------------------------------------------------------------------
// encode.cpp

void put(const char *s);
void put(const char *s, size_t n);
void put_char(char c);
void put(const Bytes &b);
void csi_n(unsigned n, char final);
void set_pen(unsigned to);
unsigned pen_for_paper(unsigned paper);
bool erasable(unsigned paper);
void move_to(int r, int c, bool glyph_next);
void write_cell(int r, int c, uint32_t k);
void erase_cells(int r, int c, int n, uint32_t k, bool to_end);
void erase_screen(unsigned paper);
void apply_shift(const Shift &s);
void place_cursor();
// The bell: BEL, once however often it rang since the last frame.
void ring_bell();
// Writes the frame built so far out, in one write() (more only when memory ran out).
void frame_out();
// Drops the frame built so far (the terminal is given back without it).
void frame_discard();

// ---------------------------------------------------------------------------
// colour.cpp

unsigned paper_of_pen(unsigned p);
// The SGR parameters for foreground (fg) or background colour c in the current mode.
void colour_params(Bytes &s, bool fg, unsigned c);
// Fills S.key_of and the glyph tables for S.colours and S.utf8.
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
