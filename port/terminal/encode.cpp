// encode.cpp - the terminal port's byte encoder: the bytes that change what the terminal shows
// (cursor moves, renditions, erases, line moves), each chosen as the cheapest of its cases.
//
// Everything here appends to the frame being built (display.out) and keeps the shadow
// (display.shown, its row hashes), the terminal's cursor (display.trow, display.tcol,
// display.pending) and pen (display.pen) true to what those bytes do.  Each choice is made on
// lengths first; only the winner's bytes are built.
//
// Sequences sent (ESC = 0x1B, CSI = ESC [; n, r, c decimal, 1-based; an
// empty parameter means 1):
//   CR                      0x0D         cursor to column 1
//   LF                      0x0A         cursor down one row (OPOST is off)
//   BS                      0x08         cursor left one column
//   RI                      ESC M        cursor up one row
//   CUU CUD CUF CUB         CSI n A/B/C/D  relative cursor moves
//   CHA                     CSI n G      cursor to column n
//   CUP                     CSI r;c H    cursor to row r, column c
//   EL                      CSI K        erase to end of line (current paper)
//   ECH                     CSI n X      erase n cells from the cursor
//   ED                      CSI 2 J      erase the whole screen
//   DL IL                   CSI n M/L    delete / insert lines at the cursor
//                                        row: how screen lines are moved
//   SGR                     CSI ... m    0 reset; 1/22 bold; 5/25 blink;
//                                        7/27 reverse; colours (colour.cpp)
//   DECTCEM                 CSI ?25 l/h  hide / show the cursor
//   DECSCUSR                CSI 2 SP q   block cursor; CSI 0 SP q default
//   synchronized output     CSI ?2026 h/l  around frames larger than 1 KiB
//   BEL                     0x07         the bell (teletype code 7), at the
//                                        start of the next frame
// Nothing else leaves the port: a cell's character is always sent as its code
// page 437 glyph in UTF-8 (or an ASCII stand-in), never as the code itself.
// The bytes that give the terminal back are in life.cpp; the keys the port
// decodes are listed in keydecode.cpp.

#include "output.h"

#include <stdlib.h>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)encode.cpp 1.1 2026-12-20";

namespace term {

// ---------------------------------------------------------------------------
// The frame buffer

namespace {

// Frames of an 80 x 25 screen fit here; a larger one grows the buffer on the heap.
char first_buffer[32768];

} // namespace

void out_make_room(size_t n) {
    if (!display.out) {
        display.out = first_buffer;
        display.out_cap = sizeof first_buffer;
        if (display.out_len + n <= display.out_cap) return;
    }
    size_t want =
        display.out_cap * 2 > display.out_len + n ? display.out_cap * 2 : display.out_len + n;
    char *grown = static_cast<char *>(malloc(want));
    if (grown) {
        memcpy(grown, display.out, display.out_len);
        if (display.out != first_buffer) free(display.out);
        display.out = grown;
        display.out_cap = want;
        return;
    }
    // No memory for a larger frame: what it holds goes out now and the frame carries on; the
    // terminal gets every byte, in more than one write().  The piece is larger than 1 KiB, so
    // the frame is synchronized from its start.
    if (!display.out_split) {
        memcpy(display.out, "\x1b[?2026h", out_lead);
        write_all(display.out, display.out_len);
        display.out_split = true;
        if (!display.used_sync) {
            display.used_sync = true;
            prepare_farewell();
        }
    } else {
        write_all(out_bytes(), out_size());
    }
    display.out_len = out_lead;
}

namespace {

// ---------------------------------------------------------------------------
// Numbers

int digits(unsigned n) {
    return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

char *put_digits(char *p, unsigned n) {
    if (n >= 100) *p++ = static_cast<char>('0' + n / 100);
    if (n >= 10) *p++ = static_cast<char>('0' + n / 10 % 10);
    *p++ = static_cast<char>('0' + n % 10);
    return p;
}

// The length of CSI n X with n left out when it is 1 (the default of every sequence used).
int csi_len(unsigned n) {
    return 3 + (n == 1 ? 0 : digits(n));
}

} // namespace

// CSI n X, with n left out when it is 1.  n is at most 256 here.
void csi_n(unsigned n, char final) {
    char *p = out_room(8), *b = p;
    *p++ = '\x1b';
    *p++ = '[';
    if (n != 1) p = put_digits(p, n);
    *p++ = final;
    display.out_len += static_cast<size_t>(p - b);
}

// ---------------------------------------------------------------------------
// SGR: only what changes, or a reset when that is shorter.

namespace {

// The parameters that change from pen `from` to pen `to`, as pieces: the colours' from the
// tables made for the mode (colour.cpp), the flags' set or cleared.
struct Sgr {
    const char *piece[5];
    uint8_t len[5];
    int n = 0, bytes = 0; // pieces, and their bytes with the separators
    void add(const char *p, unsigned l) {
        bytes += static_cast<int>(l) + (n ? 1 : 0);
        piece[n] = p;
        len[n++] = static_cast<uint8_t>(l);
    }
};

void sgr_change(Sgr &g, unsigned from, unsigned to) {
    if (pen_fg(from) != pen_fg(to)) {
        const Param &c = display.fg_param[pen_fg(to)];
        g.add(c.text, c.len);
    }
    if (pen_bg(from) != pen_bg(to)) {
        const Param &c = display.bg_param[pen_bg(to)];
        g.add(c.text, c.len);
    }
    unsigned flips = (from ^ to) & (pen_bold | pen_blink | pen_reverse);
    if (!flips) return;
    if (flips & pen_bold) g.add(to & pen_bold ? "1" : "22", to & pen_bold ? 1 : 2);
    if (flips & pen_blink) g.add(to & pen_blink ? "5" : "25", to & pen_blink ? 1 : 2);
    if (flips & pen_reverse) g.add(to & pen_reverse ? "7" : "27", to & pen_reverse ? 1 : 2);
}

} // namespace

namespace {

// Any pen: a reset and the full rendition, or only what changes, whichever is shorter.
[[gnu::noinline]] void set_pen_shortest(unsigned to) {
    // The lengths are added up from the pieces, and only the winner's bytes are copied.
    Sgr reset, change;
    reset.add("0", 1);
    sgr_change(reset, pen_plain, to);
    Sgr *g = &reset;
    if (display.pen != pen_unknown) {
        sgr_change(change, static_cast<unsigned>(display.pen), to);
        if (change.bytes <= reset.bytes) g = &change;
    }
    int skip = g == &reset && reset.n == 1 ? 1 : 0; // CSI m is SGR 0
    char *o = out_room(static_cast<size_t>(g->bytes) + 3), *b = o;
    *o++ = '\x1b';
    *o++ = '[';
    for (int i = skip; i < g->n; i++) {
        if (i > skip) *o++ = ';';
        memcpy(o, g->piece[i], g->len[i]);
        o += g->len[i];
    }
    *o++ = 'm';
    display.out_len += static_cast<size_t>(o - b);
    display.pen = static_cast<int>(to);
}

} // namespace

void set_pen_slow(unsigned to) {
    unsigned from = static_cast<unsigned>(display.pen);
    constexpr unsigned flags = pen_bold | pen_blink | pen_reverse;
    if (display.pen == pen_unknown || pen_fg(from) == fg_default || pen_bg(from) == bg_default ||
        pen_fg(to) == fg_default || pen_bg(to) == bg_default || (from & ~to & flags)) {
        set_pen_shortest(to);
        return;
    }
    // Between two pens of the PC's colours that clear no flag (a frame of colours, cell after
    // cell): what changes is never longer than a reset and the rendition.  Each colour's
    // parameters are copied as 16 bytes, of which its length counts.  (Sixteen colours that
    // change no flag never come here: set_pen stores their sequence whole.)
    char *o = out_room(64), *b = o;
    *o++ = '\x1b';
    *o++ = '[';
    auto piece = [&o, b](const Param &p) {
        if (o != b + 2) *o++ = ';';
        memcpy(o, p.text, sizeof p.text);
        o += p.len;
    };
    if (pen_fg(from) != pen_fg(to)) piece(display.fg_param[pen_fg(to)]);
    if (pen_bg(from) != pen_bg(to)) piece(display.bg_param[pen_bg(to)]);
    unsigned set = to & ~from & flags;
    auto flag = [&o, b, set](unsigned bit, char c) {
        if (!(set & bit)) return;
        if (o != b + 2) *o++ = ';';
        *o++ = c;
    };
    flag(pen_bold, '1');
    flag(pen_blink, '5');
    flag(pen_reverse, '7');
    *o++ = 'm';
    display.out_len += static_cast<size_t>(o - b);
    display.pen = static_cast<int>(to);
}

void ring_bell() {
    put_char('\a');
    display.bell = false;
}

// A pen that paints `paper` on a blank while changing as little as it can.  The reverse paper
// (monochrome, and black on light grey in the terminal's own colours) is reverse video of the
// default colours: it has no background colour of its own.
unsigned pen_for_paper(unsigned paper) {
    unsigned p = display.pen == pen_unknown ? pen_plain : static_cast<unsigned>(display.pen);
    if (display.colours == Colours::mono || paper == paper_reverse) {
        if (display.colours != Colours::mono) p = pen_plain | (p & (pen_bold | pen_blink));
        p &= ~pen_reverse;
        if (paper == paper_reverse) p |= pen_reverse;
        return p;
    }
    return make_pen(pen_fg(p), paper) | (p & (pen_bold | pen_blink));
}

namespace {

// ---------------------------------------------------------------------------
// Cursor motion: the cheapest way from where the terminal's cursor is to
// (r, c), case by case.  Each case is priced first; the bytes of the winner
// are written.

enum class Way { none, cr, lf, cud, ri, cuu, cuf, bs, cub, cha, reprint, cr_reprint };

struct Step {
    Way way;
    int len;
};

// Reprinting the cells from column `from` up to `to` - 1 of row r, which the
// terminal already shows, is a move too, when they are few and the pen draws
// them as they are: their length in bytes, or -1.
int reprint_len(int r, int from, int to) {
    if (display.pen == pen_unknown || to - from > 4) return -1;
    unsigned pen = static_cast<unsigned>(display.pen), paper = paper_of_pen(pen);
    int n = 0;
    for (int c = from; c < to; c++) {
        uint32_t k = shown_row(r)[c];
        if (k == key_unknown) return -1;
        if (is_blank_key(k)) {
            if (key_paper(k) != paper) return -1;
            n++;
        } else {
            if (key_pen(k) != pen) return -1;
            n += display.glyph_len[key_glyph(k)];
        }
        if (n > 16) return -1;
    }
    return n;
}

// (Up to four cells, as reprint_len allows: room for four glyphs of four bytes, made once.)
void put_reprint(int r, int from, int to) {
    const uint32_t *shown = shown_row(r);
    char *o = out_room(16), *b = o;
    for (int c = from; c < to; c++) {
        uint32_t k = shown[c];
        if (is_blank_key(k)) {
            *o++ = ' ';
        } else {
            unsigned g = key_glyph(k);
            memcpy(o, display.glyph[g], 4);
            o += display.glyph_len[g];
        }
    }
    display.out_len += static_cast<size_t>(o - b);
}

// Vertical part, from row `from` to row `to` and column `col`.
Step vertical(int from, int to, int col) {
    int d = to - from;
    if (d > 0) {
        // LF keeps the column only without output post-processing (which adds a CR, so that
        // LF is right where the move ends in the first column); it cannot scroll here since
        // the target row is on the screen.
        int cud = csi_len(static_cast<unsigned>(d));
        if ((display.lf_moves_down || col == 0) && d <= cud) return {Way::lf, d};
        return {Way::cud, cud};
    }
    if (d == -1) return {Way::ri, 2}; // the cursor is below the top row, nothing scrolls
    if (d < 0) return {Way::cuu, csi_len(static_cast<unsigned>(-d))};
    return {Way::none, 0};
}

// Horizontal part on row r, from column `from` to column `to`.
Step horizontal(int r, int from, int to) {
    int d = to - from;
    if (d == 0) return {Way::none, 0};
    if (to == 0) return {Way::cr, 1};
    Step best;
    if (d > 0) {
        best = {Way::cuf, csi_len(static_cast<unsigned>(d))};
        int re = reprint_len(r, from, to);
        if (re >= 0 && re < best.len) best = {Way::reprint, re};
    } else if (-d <= 2) {
        best = {Way::bs, -d};
    } else {
        best = {Way::cub, csi_len(static_cast<unsigned>(-d))};
    }
    int cha = csi_len(static_cast<unsigned>(to + 1));
    if (cha < best.len) best = {Way::cha, cha};
    // CR, then forward from the first column.
    int cr = reprint_len(r, 0, to);
    if (cr >= 0 && 1 + cr < best.len) best = {Way::cr_reprint, 1 + cr};
    return best;
}

void put_step(Step s, int r, int from, int to) {
    int d = to - from;
    switch (s.way) {
    case Way::none: break;
    case Way::cr: put_char('\r'); break;
    case Way::lf:
        for (int i = 0; i < d; i++) put_char('\n');
        break;
    case Way::cud: csi_n(static_cast<unsigned>(d), 'B'); break;
    case Way::ri: put("\x1bM", 2); break;
    case Way::cuu: csi_n(static_cast<unsigned>(-d), 'A'); break;
    case Way::cuf: csi_n(static_cast<unsigned>(d), 'C'); break;
    case Way::bs:
        for (int i = 0; i < -d; i++) put_char('\b');
        break;
    case Way::cub: csi_n(static_cast<unsigned>(-d), 'D'); break;
    case Way::cha: csi_n(static_cast<unsigned>(to + 1), 'G'); break;
    case Way::reprint: put_reprint(r, from, to); break;
    case Way::cr_reprint:
        put_char('\r');
        put_reprint(r, 0, to);
        break;
    }
}

// CUP, with the parameters that are 1 left out.
int cup_len(int r, int c) {
    return 3 + (r > 0 ? digits(static_cast<unsigned>(r + 1)) : 0) +
           (c > 0 ? 1 + digits(static_cast<unsigned>(c + 1)) : 0);
}

void put_cup(int r, int c) {
    char *p = out_room(12), *b = p;
    *p++ = '\x1b';
    *p++ = '[';
    if (r > 0) p = put_digits(p, static_cast<unsigned>(r + 1));
    if (c > 0) {
        *p++ = ';';
        p = put_digits(p, static_cast<unsigned>(c + 1));
    }
    *p++ = 'H';
    display.out_len += static_cast<size_t>(p - b);
}

} // namespace

void move_slow(int r, int c, bool glyph_next) {
    if (display.trow == r && display.tcol == c && !display.pending) return;
    if (display.trow == r && !display.pending && c > display.tcol) {
        // Further on in the row, as between the cells a frame writes: reprinting the cells
        // between, or CUF.  Nothing else can be shorter here: CHA names a column no smaller
        // than CUF's count, CUP adds a row, and CR has the whole row to reprint.  (Each cell
        // takes a byte at least, and CUF four bytes past one column: a reprint of four or more
        // is never shorter.)
        int d = c - display.tcol;
        int re = d <= 3 ? reprint_len(r, display.tcol, c) : -1;
        if (re >= 0 && re < csi_len(static_cast<unsigned>(d)))
            put_reprint(r, display.tcol, c);
        else
            csi_n(static_cast<unsigned>(d), 'C');
        display.tcol = c;
        return;
    }
    if (display.pending && glyph_next && c == 0 && r == display.trow + 1 && r < display.rows) {
        // The terminal wraps before this glyph.
        display.pending = false;
        display.trow = r;
        display.tcol = 0;
        return;
    }
    bool relative = false;
    Step v{Way::none, 0}, h{Way::none, 0};
    int from_col = display.tcol;
    if (display.trow >= 0) {
        // Where a wrap is pending, only CR and absolute moves are sure.
        int lead = display.pending ? 1 : 0;
        if (display.pending) from_col = 0;
        v = vertical(display.trow, r, c);
        h = horizontal(r, from_col, c);
        relative = lead + v.len + h.len < cup_len(r, c);
    }
    if (relative) {
        if (display.pending) put_char('\r');
        put_step(v, r, display.trow, r);
        put_step(h, r, from_col, c);
    } else {
        put_cup(r, c);
    }
    display.trow = r;
    display.tcol = c;
    display.pending = false;
}

// ---------------------------------------------------------------------------
// Erases and line moves

// Blanks from the cursor at (r, c) on: to the end of the line (EL) or n
// cells (ECH), in the paper of key k.
void erase_cells(int r, int c, int n, uint32_t k, bool to_end) {
    move_to(r, c, false);
    set_pen(pen_for_paper(key_paper(k)));
    if (to_end) {
        put("\x1b[K", 3);
        n = display.cols - c;
    } else {
        csi_n(static_cast<unsigned>(n), 'X');
    }
    for (int i = 0; i < n; i++) shown_row(r)[c + i] = k;
    display.shown_hash_ok[r] = false;
}

void erase_screen(unsigned paper) {
    set_pen(pen_for_paper(paper));
    put("\x1b[2J", 4);
    uint32_t k = key_blank | paper;
    for (int r = 0; r < display.rows; r++) {
        for (int c = 0; c < display.cols; c++) shown_row(r)[c] = k;
        display.shown_hash_ok[r] = false;
        mark(r, 0, display.cols - 1);
    }
    display.pending = false; // ED leaves the cursor where it is
}

namespace {

// Shown row `from` (with its hash) becomes shown row `to`.
void move_shown_row(int to, int from) {
    memcpy(shown_row(to), shown_row(from),
           static_cast<size_t>(display.cols) * sizeof shown_row(to)[0]);
    display.shown_hash[to] = display.shown_hash[from];
    display.shown_hash_ok[to] = display.shown_hash_ok[from];
    display.shown_row_known[to] = display.shown_row_known[from];
}

void blank_shown_row(int r, unsigned paper) {
    for (int c = 0; c < display.cols; c++) shown_row(r)[c] = key_blank | paper;
    display.shown_hash_ok[r] = false;
}

} // namespace

unsigned move_lines(int top, int bottom, int by) {
    Shift s{top, bottom, by, 0, 0, -1};
    int k = s.by > 0 ? s.by : -s.by;
    int last = display.rows - 1;
    unsigned paper = shift_paper(s.by > 0 ? s.bottom : s.top);
    set_pen(pen_for_paper(paper));
    // Lines are deleted at one row and inserted at another, so that nothing
    // outside the band moves and no scrolling margins are needed.
    auto at_row = [](int row) {
        move_to(row, display.trow == row && !display.pending ? display.tcol : 0, false);
    };
    if (s.by > 0) {
        at_row(s.top);
        csi_n(static_cast<unsigned>(k), 'M');
        display.trow = display.tcol = -1; // terminals differ on the column after DL and IL
        if (s.bottom < last) {
            at_row(s.bottom - k + 1);
            csi_n(static_cast<unsigned>(k), 'L');
            display.trow = display.tcol = -1;
        }
        for (int r = s.top; r + k <= s.bottom; r++) move_shown_row(r, r + k);
        for (int r = s.bottom - k + 1; r <= s.bottom; r++) blank_shown_row(r, paper);
    } else {
        if (s.bottom < last) {
            at_row(s.bottom - k + 1);
            csi_n(static_cast<unsigned>(k), 'M');
            display.trow = display.tcol = -1;
        }
        at_row(s.top);
        csi_n(static_cast<unsigned>(k), 'L');
        display.trow = display.tcol = -1;
        for (int r = s.bottom; r - k >= s.top; r--) move_shown_row(r, r - k);
        for (int r = s.top; r < s.top + k; r++) blank_shown_row(r, paper);
    }
    display.pending = false;
    return paper;
}

void apply_shift(const Shift &s) {
    move_lines(s.top, s.bottom, s.by);
    for (int r = s.top; r <= s.bottom; r++) mark(r, 0, display.cols - 1);
    // The rows found equal to what they moved to need nothing more.
    for (int r = s.same_top; r <= s.same_bottom; r++) row_clean(r);
}

// ---------------------------------------------------------------------------
// The cursor at the end of a frame

namespace {

bool shape_block(uint16_t shape) {
    unsigned start = shape >> 8 & 0x1F, end = shape & 0x1F;
    return end >= start + 2; // taller than the PC's underline cursor
}

} // namespace

void place_cursor() {
    bool want_visible = pc::shape_visible(display.page.shape);
    if (want_visible) {
        bool want_block = shape_block(display.page.shape);
        if (want_block != display.block) {
            put(want_block ? "\x1b[2 q" : "\x1b[0 q");
            display.block = want_block;
            prepare_farewell(); // a signal must put the default shape back
        }
        int r = display.page.row < display.rows ? display.page.row : display.rows - 1;
        int c = display.page.col < display.cols ? display.page.col : display.cols - 1;
        // A pending wrap shows the cursor in the last column.
        if (!(display.pending && display.trow == r && display.tcol == c)) move_to(r, c, false);
    }
    if (want_visible != display.visible) {
        put(want_visible ? "\x1b[?25h" : "\x1b[?25l");
        display.visible = want_visible;
    }
    display.cursor_moved = false;
}

// ---------------------------------------------------------------------------
// The frame

bool frame_out() {
    size_t n = out_size();
    if (n == 0 && !display.out_split) return false;
    // Terminals that know synchronized output show a large frame at once.
    if (display.out_split || n > 1024) {
        put("\x1b[?2026l", 8);
        if (!display.used_sync) {
            display.used_sync = true;
            prepare_farewell(); // a frame cut short by a signal must end it
        }
    }
    if (!display.out_split && n > 1024) {
        memcpy(display.out, "\x1b[?2026h", out_lead);
        write_all(display.out, display.out_len);
    } else {
        write_all(out_bytes(), out_size());
    }
    out_clear();
    return true;
}

} // namespace term
