// encode.cpp - the terminal port's byte encoder: the bytes that change what the terminal shows
// (cursor moves, renditions, erases, line moves), each chosen as the cheapest of its cases.
//
// Everything here appends to the frame being built and keeps the shadow (S.shown), the
// terminal's cursor (S.trow, S.tcol, S.pending) and pen (S.pen) true to what those bytes do.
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

[[gnu::used]] static const char ident[] = "@(#)encode.cpp 1.0 2026-12-20";

namespace term {

// ---------------------------------------------------------------------------
// Building bytes
//
// The frame is built in one buffer and written with one write(). The buffer starts as a
// fixed block and moves to the heap (malloc, then realloc) when a frame outgrows it. If
// memory runs out, what is built so far is written out and the frame goes on in the same
// block: the frame then takes several writes, inside synchronized output so that the
// terminals that know it still show it at once, and nothing is lost or left half done.
// Room for the synchronized-output opening is kept in front of every frame.

namespace {

constexpr char sync_on[] = "\x1b[?2026h", sync_off[] = "\x1b[?2026l";
constexpr size_t front = sizeof sync_on - 1;
constexpr size_t sync_threshold = 1024; // frames larger than this are synchronized

char fixed_block[4096];

struct Frame {
    char *data = fixed_block;
    size_t cap = sizeof fixed_block;
    size_t len = 0;       // bytes of the frame, after the room in front
    bool spilled = false; // part of this frame was written out already
} frame;

// Synchronized output once used: a signal must end it in the farewell.
void note_sync() {
    if (S.used_sync) return;
    S.used_sync = true;
    prepare_farewell();
}

// Makes room for n more bytes; false when memory ran out.
bool grow(size_t n) {
    size_t need = front + frame.len + n + (sizeof sync_off - 1);
    if (need <= frame.cap) return true;
    size_t cap = frame.cap * 2 > need ? frame.cap * 2 : need;
    char *p;
    if (frame.data == fixed_block) {
        p = static_cast<char *>(malloc(cap));
        if (p) memcpy(p, frame.data, front + frame.len);
    } else {
        p = static_cast<char *>(realloc(frame.data, cap));
    }
    if (!p) return false;
    frame.data = p;
    frame.cap = cap;
    return true;
}

// No memory to grow: writes out what is built so far (opening synchronized output the first
// time) and empties the buffer for the rest of the frame.
void spill() {
    const char *from = frame.data + front;
    size_t n = frame.len;
    if (!frame.spilled) {
        memcpy(frame.data, sync_on, front);
        from = frame.data;
        n += front;
        note_sync();
    }
    write_all(from, n);
    frame.len = 0;
    frame.spilled = true;
}

} // namespace

void put(const char *s, size_t n) {
    while (n > 0) {
        if (!grow(n) && front + frame.len + n + (sizeof sync_off - 1) > frame.cap) spill();
        size_t room = frame.cap - front - frame.len - (sizeof sync_off - 1);
        size_t k = n < room ? n : room;
        memcpy(frame.data + front + frame.len, s, k);
        frame.len += k;
        s += k;
        n -= k;
    }
}
void put(const char *s) {
    put(s, strlen(s));
}
void put_char(char c) {
    put(&c, 1);
}
void put(const Bytes &b) {
    put(b.b, static_cast<size_t>(b.n));
}

// CSI n X, with n left out when it is 1 (the default of every sequence used).
void csi_n(unsigned n, char final) {
    Bytes b;
    b.csi(n, final);
    put(b);
}

namespace {

int num_len(unsigned n) {
    return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

int csi_n_len(unsigned n) {
    return 3 + (n == 1 ? 0 : num_len(n));
}

// ---------------------------------------------------------------------------
// SGR: only what changes, or a reset when that is shorter.

// The parameters that take the terminal from pen `from` to pen `to`, after `s`.
void sgr_change(Bytes &s, unsigned from, unsigned to) {
    auto sep = [&s] {
        if (s.n) s.add(';');
    };
    if (pen_fg(from) != pen_fg(to)) {
        sep();
        colour_params(s, true, pen_fg(to));
    }
    if (pen_bg(from) != pen_bg(to)) {
        sep();
        colour_params(s, false, pen_bg(to));
    }
    if ((from ^ to) & pen_bold) {
        sep();
        s.add(to & pen_bold ? "1" : "22");
    }
    if ((from ^ to) & pen_blink) {
        sep();
        s.add(to & pen_blink ? "5" : "25");
    }
    if ((from ^ to) & pen_reverse) {
        sep();
        s.add(to & pen_reverse ? "7" : "27");
    }
}

} // namespace

void set_pen(unsigned to) {
    if (S.pen == static_cast<int>(to)) return;
    Bytes reset;
    reset.add('0');
    sgr_change(reset, pen_plain, to);
    const Bytes *p = &reset;
    Bytes change;
    if (S.pen != pen_unknown) {
        sgr_change(change, static_cast<unsigned>(S.pen), to);
        if (change.n <= reset.n) p = &change;
    }
    put("\x1b[");
    if (!(p->n == 1 && p->b[0] == '0')) put(*p); // CSI m is SGR 0
    put_char('m');
    S.pen = static_cast<int>(to);
}

void ring_bell() {
    put_char('\a');
    S.bell = false;
}

// A pen that paints `paper` on a blank while changing as little as it can.
unsigned pen_for_paper(unsigned paper) {
    unsigned p = S.pen == pen_unknown ? pen_plain : static_cast<unsigned>(S.pen);
    if (S.colours == Colours::mono) {
        p &= ~pen_reverse;
        if (paper == paper_reverse) p |= pen_reverse;
        return p;
    }
    return make_pen(pen_fg(p), paper) | (p & (pen_bold | pen_blink));
}

// Erasing (EL, ECH, ED, DL, IL) fills with the current background, and some
// terminals ignore reverse video there: it is used for plain papers only.
bool erasable(unsigned paper) {
    return paper != paper_reverse;
}

namespace {

// ---------------------------------------------------------------------------
// Cursor motion: the cheapest way from where the terminal's cursor is to
// (r, c), case by case.

using Move = Bytes;

// CUP, with the parameters that are 1 left out.
Move cup(int r, int c) {
    Move m;
    m.add("\x1b[");
    if (r > 0) m.num(static_cast<unsigned>(r + 1));
    if (c > 0) {
        m.add(';');
        m.num(static_cast<unsigned>(c + 1));
    }
    m.add('H');
    return m;
}

// Vertical part, from row `from` to row `to`, the column kept.
void vertical(Move &m, int from, int to) {
    int d = to - from;
    if (d > 0) {
        // LF keeps the column only without output post-processing; it cannot
        // scroll here since the target row is on the screen.
        if (S.lf_moves_down && d <= csi_n_len(static_cast<unsigned>(d)))
            for (int i = 0; i < d; i++) m.add('\n');
        else
            m.csi(static_cast<unsigned>(d), 'B');
    } else if (d == -1) {
        m.add("\x1bM"); // RI: the cursor is below the top row, nothing scrolls
    } else if (d < 0) {
        m.csi(static_cast<unsigned>(-d), 'A');
    }
}

// Reprinting the cells from column `from` up to `to` - 1 of row r, which the
// terminal already shows, is a move too, when they are few and the pen draws
// them as they are.
bool reprint(Move &m, int r, int from, int to) {
    if (S.pen == pen_unknown || to - from > 4) return false;
    unsigned pen = static_cast<unsigned>(S.pen);
    Move t;
    for (int c = from; c < to; c++) {
        uint32_t k = S.shown[r][c];
        if (k == key_unknown) return false;
        if (is_blank_key(k)) {
            if (key_paper(k) != paper_of_pen(pen)) return false;
            t.add(' ');
        } else {
            if (key_pen(k) != pen) return false;
            t.add(S.glyph[key_glyph(k)]);
        }
        if (t.n > 16) return false;
    }
    m.add(t);
    return true;
}

// Horizontal part on row r, from column `from` to column `to`.
Move horizontal(int r, int from, int to) {
    Move best;
    int d = to - from;
    if (d == 0) return best;
    if (to == 0) {
        best.add('\r');
        return best;
    }
    if (d > 0) {
        best.csi(static_cast<unsigned>(d), 'C');
        Move re;
        if (reprint(re, r, from, to) && re.n < best.n) best = re;
    } else {
        if (-d <= 2) {
            for (int i = 0; i < -d; i++) best.add('\b');
        } else {
            best.csi(static_cast<unsigned>(-d), 'D');
        }
    }
    Move cha;
    cha.csi(static_cast<unsigned>(to + 1), 'G');
    if (cha.n < best.n) best = cha;
    // CR, then forward from the first column.
    Move cr;
    cr.add('\r');
    if (reprint(cr, r, 0, to)) {
        if (cr.n < best.n) best = cr;
    }
    return best;
}

} // namespace

// Moves the terminal's cursor to (r, c).  `glyph_next` says that a glyph is
// written there next, which lets a pending wrap carry the cursor to the start
// of the next row for nothing.
void move_to(int r, int c, bool glyph_next) {
    if (S.trow == r && S.tcol == c && !S.pending) return;
    if (S.pending && glyph_next && c == 0 && r == S.trow + 1 && r < S.rows) {
        // The terminal wraps before this glyph.
        S.pending = false;
        S.trow = r;
        S.tcol = 0;
        return;
    }
    Move best = cup(r, c);
    if (S.trow >= 0) {
        int from_col = S.tcol;
        Move lead;
        if (S.pending) {
            // Where a wrap is pending, only CR and absolute moves are sure.
            lead.add('\r');
            from_col = 0;
        }
        Move m = lead;
        vertical(m, S.trow, r);
        Move h = horizontal(r, from_col, c);
        if (m.n + h.n < best.n) {
            m.add(h);
            best = m;
        }
    }
    put(best);
    S.trow = r;
    S.tcol = c;
    S.pending = false;
}

// ---------------------------------------------------------------------------
// Cells, erases and line moves

// Writes the glyph of key k at (r, c).
void write_cell(int r, int c, uint32_t k) {
    move_to(r, c, true);
    if (is_blank_key(k)) {
        set_pen(pen_for_paper(key_paper(k)));
        put_char(' ');
    } else {
        set_pen(key_pen(k));
        put(S.glyph[key_glyph(k)], S.glyph_len[key_glyph(k)]);
    }
    S.shown[r][c] = k;
    if (c < S.cols - 1)
        S.tcol = c + 1;
    else if (S.full_cols)
        S.pending = true; // the cursor stays in the last column
    else
        S.trow = S.tcol = -1; // a terminal wider than the port drives
}

// Blanks from the cursor at (r, c) on: to the end of the line (EL) or n
// cells (ECH), in the paper of key k.
void erase_cells(int r, int c, int n, uint32_t k, bool to_end) {
    move_to(r, c, false);
    set_pen(pen_for_paper(key_paper(k)));
    if (to_end) {
        put("\x1b[K");
        n = S.cols - c;
    } else {
        csi_n(static_cast<unsigned>(n), 'X');
    }
    for (int i = 0; i < n; i++) S.shown[r][c + i] = k;
}

void erase_screen(unsigned paper) {
    set_pen(pen_for_paper(paper));
    put("\x1b[2J");
    uint32_t k = key_blank | paper;
    for (int r = 0; r < S.rows; r++) {
        for (int c = 0; c < S.cols; c++) S.shown[r][c] = k;
        mark(r, 0, S.cols - 1);
    }
    S.pending = false; // ED leaves the cursor where it is
}

void apply_shift(const Shift &s) {
    int k = s.by > 0 ? s.by : -s.by;
    int last = S.rows - 1;
    unsigned paper = shift_paper(s.by > 0 ? s.bottom : s.top);
    set_pen(pen_for_paper(paper));
    // Lines are deleted at one row and inserted at another, so that nothing
    // outside the band moves and no scrolling margins are needed.
    auto at_row = [](int row) { move_to(row, S.trow == row && !S.pending ? S.tcol : 0, false); };
    if (s.by > 0) {
        at_row(s.top);
        csi_n(static_cast<unsigned>(k), 'M');
        S.trow = S.tcol = -1; // terminals differ on the column after DL and IL
        if (s.bottom < last) {
            at_row(s.bottom - k + 1);
            csi_n(static_cast<unsigned>(k), 'L');
            S.trow = S.tcol = -1;
        }
        for (int r = s.top; r + k <= s.bottom; r++)
            memcpy(S.shown[r], S.shown[r + k], sizeof S.shown[r]);
        for (int r = s.bottom - k + 1; r <= s.bottom; r++)
            for (int c = 0; c < S.cols; c++) S.shown[r][c] = key_blank | paper;
    } else {
        if (s.bottom < last) {
            at_row(s.bottom - k + 1);
            csi_n(static_cast<unsigned>(k), 'M');
            S.trow = S.tcol = -1;
        }
        at_row(s.top);
        csi_n(static_cast<unsigned>(k), 'L');
        S.trow = S.tcol = -1;
        for (int r = s.bottom; r - k >= s.top; r--)
            memcpy(S.shown[r], S.shown[r - k], sizeof S.shown[r]);
        for (int r = s.top; r < s.top + k; r++)
            for (int c = 0; c < S.cols; c++) S.shown[r][c] = key_blank | paper;
    }
    S.pending = false;
    for (int r = s.top; r <= s.bottom; r++) mark(r, 0, S.cols - 1);
}

// ---------------------------------------------------------------------------
// The cursor at the end of a frame

namespace {

bool shape_visible(uint16_t shape) {
    // The PC hides the cursor when bit 5 of the start line is set or the
    // start line lies below the end line.
    unsigned start = shape >> 8, end = shape & 0xFF;
    return (start & 0x20) == 0 && (start & 0x1F) <= (end & 0x1F);
}

bool shape_block(uint16_t shape) {
    unsigned start = shape >> 8 & 0x1F, end = shape & 0x1F;
    return end >= start + 2; // taller than the PC's underline cursor
}

} // namespace

void place_cursor() {
    bool want_visible = shape_visible(S.shape);
    if (want_visible) {
        bool want_block = shape_block(S.shape);
        if (want_block != S.block) {
            put(want_block ? "\x1b[2 q" : "\x1b[0 q");
            S.block = want_block;
            prepare_farewell(); // a signal must put the default shape back
        }
        int r = S.cur_row < S.rows ? S.cur_row : S.rows - 1;
        int c = S.cur_col < S.cols ? S.cur_col : S.cols - 1;
        // A pending wrap shows the cursor in the last column.
        if (!(S.pending && S.trow == r && S.tcol == c)) move_to(r, c, false);
    }
    if (want_visible != S.visible) {
        put(want_visible ? "\x1b[?25h" : "\x1b[?25l");
        S.visible = want_visible;
    }
    S.cursor_moved = false;
}

// ---------------------------------------------------------------------------
// The frame

void frame_out() {
    if (frame.len == 0 && !frame.spilled) return;
    const char *from = frame.data + front;
    size_t n = frame.len;
    if (frame.spilled || n > sync_threshold) {
        // Terminals that know synchronized output show a large frame at once.
        if (!frame.spilled) {
            memcpy(frame.data, sync_on, front);
            from = frame.data;
            n += front;
            note_sync();
        }
        memcpy(frame.data + front + frame.len, sync_off, sizeof sync_off - 1); // room kept
        n += sizeof sync_off - 1;
    }
    write_all(from, n);
    frame.len = 0;
    frame.spilled = false;
}

void frame_discard() {
    frame.len = 0;
    frame.spilled = false;
}

} // namespace term
