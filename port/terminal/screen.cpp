// screen.cpp - the terminal port's model: the PC text page as the library's calls leave it, the
// shadow of what the terminal shows, and the frame that takes one to the other.
//
// The library calls the port as it would call the PC BIOS: write this cell at
// the cursor, place the cursor, scroll this rectangle.  The port plays those
// calls onto a model of the PC's text page and turns them into terminal output
// only at a flush, by comparing the model with a shadow of what the terminal
// shows.  Whatever order the calls came in, a frame costs what the difference
// costs, in one write().
//
// Data model: the page, the shadow, the dirty ranges and the row hashes of output.h.  What this
// file keeps true: outside a row's dirty range the page and the shadow agree (or the page cell
// is unknown); every call that changes a page cell widens its row's range.  The library writes
// only cells that differ from what it last wrote, so the port keeps no list of its own: the
// dirty ranges are the whole of what a frame looks at, and a frame with none costs nothing.
//
// A frame (render) decides, over the dirty rows (and no other row):
//   erase the whole screen (ED) after a resize;
//   else find bands of lines (DL/IL) that the terminal shows a few rows away (by row hashes: a
//   shown row's is kept until the row changes, a page row's follows from it and the row's
//   dirty range), and price the best move against erasing the whole screen (when most of it
//   is to become one blank): the one that saves more bytes is done, and after a move the
//   search goes on;
//   then paint each dirty row, cell by cell, with runs of blanks erased (EL/ECH);
//   and place the cursor.
// A full-width band the library scrolls (io_scroll) is moved on the terminal at once, by the
// same DL/IL, so that a frame of a scrolling log finds its rows already in place.
// The bytes of each step come from encode.cpp.

#include "output.h"
#include "termport.h"

#include "../cursesio.h"

#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)screen.cpp 1.0 2026-12-20";

namespace term {

Output display;

// Only the rows x cols the terminal has are set: nothing reads the shadow beyond them, and
// a terminal that grows forgets everything again (so the rest of the shadow's memory is never
// touched on a small terminal).
void forget_screen() {
    static_assert(key_unknown == 0xFFFFFFFFu, "the shadow is forgotten byte by byte");
    memset(display.shown, 0xFF,
           sizeof display.shown[0] * static_cast<size_t>(display.rows) *
               static_cast<size_t>(display.cols));
    // (Rows beyond the terminal are forgotten when it grows to them.)
    for (int r = 0; r < display.rows; r++) {
        display.shown_hash_ok[r] = false;
        display.page_row_known[r] = false; // the columns may have changed
    }
    // The rows some cell was written in are painted again; the others hold nothing to paint.
    // Rows beyond the terminal are never looked at (a terminal that grows forgets again).
    for (int r = 0; r < display.rows; r++) {
        if (display.written_bits[r >> 6] >> (r & 63) & 1) {
            display.dirty_bits[r >> 6] |= uint64_t{1} << (r & 63);
            for (uint64_t &w : display.dirty_cols[r]) w = ~uint64_t{0};
            display.frame_due = true;
        } else {
            row_clean(r);
        }
    }
    display.trow = display.tcol = -1;
    display.pending = false;
    display.pen = pen_unknown;
    display.cursor_moved = true;
}

// What the terminal shows in r is unknown: its cells are painted again at the next frame, and a
// rectangle of the whole terminal is erased first, as after a resize.  Whatever wrote there may
// have moved the cursor and changed the rendition: those are unknown too.
void forget_rect(const pc::Rect &r) {
    if (r.top == 0 && r.left == 0 && r.bottom >= display.rows - 1 && r.right >= display.cols - 1) {
        forget_screen();
        display.clear_first = true;
        return;
    }
    display.trow = display.tcol = -1;
    display.pending = false;
    display.pen = pen_unknown;
    display.cursor_moved = true;
    for (int y = r.top; y <= r.bottom && y < display.rows; y++) {
        for (int x = r.left; x <= r.right && x < display.cols; x++) shown_row(y)[x] = key_unknown;
        display.shown_hash_ok[y] = false;
        if (r.left < display.cols)
            mark(y, r.left, r.right < display.cols ? r.right : display.cols - 1);
    }
}

void forget_row(int r) {
    forget_rect(pc::Rect{r, 0, r, display.cols - 1});
}

namespace {

// ---------------------------------------------------------------------------
// Painting

void paint_row(int r) {
    int hi = display.cols - 1;
    uint32_t *shown = shown_row(r);
    // The columns that changed, in order (and the cells after one of them, where the glyphs of
    // a run or a blank run go on).
    for (int c = next_dirty_col(r, 0, hi); c >= 0; c = next_dirty_col(r, c + 1, hi)) {
        uint32_t k = page_key(r, c);
        if (k == key_unknown || k == shown[c]) continue;
        if (is_blank_key(k) && erasable(key_paper(k))) {
            // A run of like blanks: erase it when that is shorter than
            // writing spaces.
            int e = c, changed = 0;
            while (e < display.cols && page_key(r, e) == k) {
                if (shown[e] != k) changed++;
                e++;
            }
            bool to_end = e == display.cols && display.full_cols;
            if ((to_end && changed >= 4) || changed >= 9) {
                erase_cells(r, c, e - c, k, to_end);
                c = e - 1;
                continue;
            }
        }
        write_cell(r, c, k);
        // The glyphs that follow go straight into the frame, each after the SGR of its pen
        // when that changes, up to the column before the last (where the wrap is kept track
        // of); so does a single cell between two of them that is already right and costs one
        // byte to write again in the current pen (the cheapest move over it).  The bytes are
        // those the cell by cell way above would write: the cursor stands where each glyph
        // goes, so that it needs no move but that one byte.
        int end = hi < display.cols - 2 ? hi : display.cols - 2;
        if (c >= end || is_blank_key(k)) continue;
        // Neither of the next two columns marked: both agree with the page, so the run below
        // would stop at its first step; a frame of scattered changes comes here most often.
        const uint64_t *marked = display.dirty_cols[r];
        auto is_marked = [marked](int x) { return marked[x >> 6] >> (x & 63) & 1; };
        if (!is_marked(c + 1) && (c + 2 > end || !is_marked(c + 2))) continue;
        // Room for each step of the run: a short SGR (8 bytes), the glyph (4) and a cell passed
        // over (1), so that the run's bytes go straight into the frame.
        constexpr size_t step_room = 16;
        char *o = out_room(step_room * static_cast<size_t>(end - c)), *from = o;
        while (c < end) {
            uint32_t n = page_key(r, c + 1), next = n;
            int step = 1;
            if (n == shown[c + 1]) {
                // n is shown already: one byte to pass it, when a glyph to write follows.
                if (c + 2 > end || n == key_unknown) break;
                next = page_key(r, c + 2);
                if (next == shown[c + 2]) break;
                auto pen = static_cast<unsigned>(display.pen);
                if (is_blank_key(n) ? key_paper(n) != paper_of_pen(pen)
                                    : key_pen(n) != pen || display.glyph_len[key_glyph(n)] != 1)
                    break;
                step = 2;
            }
            if (next == key_unknown || is_blank_key(next)) break;
            if (step == 2) *o++ = is_blank_key(n) ? ' ' : display.glyph[key_glyph(n)][0];
            unsigned pen = key_pen(next);
            if (static_cast<int>(pen) != display.pen) {
                if (pen_change_short(pen)) {
                    o = put_short_pen(o, pen);
                } else {
                    display.out_len += static_cast<size_t>(o - from);
                    set_pen_slow(pen);
                    o = from = out_room(step_room * static_cast<size_t>(end - c));
                }
            }
            unsigned g = key_glyph(next);
            memcpy(o, display.glyph[g], 4);
            o += display.glyph_len[g];
            c += step;
            shown[c] = next;
        }
        display.out_len += static_cast<size_t>(o - from);
        display.tcol = c + 1;
    }
    row_clean(r);
}

// ---------------------------------------------------------------------------
// Row hashes: a row's keys weighted by powers of an odd constant, so that the hash of a page
// row is its shown row's, corrected over the dirty range alone.

constexpr uint64_t hash_base = 0x9E3779B97F4A7C15ull;

struct Powers {
    uint64_t at[side];
    constexpr Powers() : at() {
        uint64_t p = 1;
        for (int c = 0; c < side; c++) {
            at[c] = p;
            p *= hash_base;
        }
    }
};
constexpr Powers power;

void hash_shown_row(int r) {
    uint64_t h = 0;
    bool known = true;
    for (int c = 0; c < display.cols; c++) {
        uint32_t k = shown_row(r)[c];
        known &= k != key_unknown;
        h += k * power.at[c];
    }
    display.shown_hash[r] = h;
    display.shown_row_known[r] = known;
    display.shown_hash_ok[r] = true;
}

uint64_t shown_hash(int r) {
    if (!display.shown_hash_ok[r]) hash_shown_row(r);
    return display.shown_hash[r];
}

bool shown_usable(int r) {
    if (!display.shown_hash_ok[r]) hash_shown_row(r);
    return display.shown_row_known[r];
}

// Whether every cell of page row r that the terminal has was written; once so, always.
bool page_row_known(int r) {
    if (display.page_row_known[r]) return true;
    for (int c = 0; c < display.cols; c++)
        if (!(display.page.cell[r][c] & cell_known)) return false;
    return display.page_row_known[r] = true;
}

bool all_known() {
    for (int r = 0; r < display.rows; r++)
        if (!page_row_known(r)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Whole-screen decisions: erase it all, or move lines instead of rewriting
// them.

// After a resize the screen holds whatever the terminal made of it, also beyond the 255 rows
// and columns the port drives: ED, whatever else the frame does, in the paper most of the
// blanks to be written have (the terminal's own blank on a terminal larger than the port
// drives, or when the library has not written every cell).
void erase_forced() {
    display.clear_first = false;
    unsigned count[10] = {};
    for (int r = next_dirty_row(0); r >= 0; r = next_dirty_row(r + 1))
        for_dirty_cols(r, [r, &count](int c) {
            uint32_t k = page_key(r, c);
            if (is_blank_key(k) && k != shown_row(r)[c]) count[key_paper(k)]++;
        });
    unsigned paper = paper_default, most = 0;
    for (unsigned p = 0; p < 9; p++)
        if (count[p] > most) {
            most = count[p];
            paper = p;
        }
    bool known = all_known();
    erase_screen(known && display.full_rows && display.full_cols ? paper : paper_default);
}

// What erasing the whole screen (ED) would save, in cells, and in which paper: the blanks of
// that paper it writes for the dirty ranges, less the cells it would undo (those shown right
// now that are not that blank, in the dirty ranges and outside them, where the page is what
// is shown), less a row's worth for the sequence and the moves.  0 when it would not pay, or
// when the library has not written every cell (nothing it did not write is erased).
struct Erase {
    int gain;
    unsigned paper;
};

// What the pass over the dirty ranges (the only cells that can differ) gathers for the erase:
// the blanks to be written, by paper, and the cells already right, those blank by paper.
struct EraseCounts {
    unsigned count[10], same_blank[10], same;
};
EraseCounts counts;

inline void count_for_erase(uint32_t k, uint32_t shown) {
    if (k == shown) {
        counts.same++;
        if (is_blank_key(k)) counts.same_blank[key_paper(k)]++;
    } else if (is_blank_key(k)) {
        counts.count[key_paper(k)]++;
    }
}

void count_dirty_cells() {
    counts = {};
    for (int r = next_dirty_row(0); r >= 0; r = next_dirty_row(r + 1)) {
        const uint32_t *shown = shown_row(r);
        for_dirty_cols(r, [r, shown](int c) { count_for_erase(page_key(r, c), shown[c]); });
    }
}

// The erase priced from the counts of the dirty cells.
Erase erase_gain() {
    unsigned paper = paper_default, most = 0;
    for (unsigned p = 0; p < 9; p++)
        if (counts.count[p] > most) {
            most = counts.count[p];
            paper = p;
        }
    unsigned cols = static_cast<unsigned>(display.cols);
    if (most <= cols || !all_known()) return {0, paper};
    uint32_t k = key_blank | paper;
    unsigned undone = counts.same - counts.same_blank[paper];
    for (int r = 0; r < display.rows; r++) {
        // Every cell unlike the blank, less those of the dirty runs (counted above).
        const uint32_t *shown = shown_row(r);
        for (int c = 0; c < display.cols; c++) undone += shown[c] != k;
        for_dirty_cols(r, [shown, k, &undone](int c) { undone -= shown[c] != k; });
        if (undone + cols >= most) return {0, paper};
    }
    return {static_cast<int>(most - undone - cols), paper};
}

// Whether page row pr (every cell written) shows as shown row sr.  Outside pr's dirty range
// the page row is what shown row pr holds, so those parts compare as two shown rows; only the
// dirty range is looked up cell by cell.
bool page_row_is_shown_row(int pr, int sr) {
    int lo, hi;
    if (!dirty_span(pr, lo, hi)) lo = display.cols, hi = display.cols - 1;
    const uint32_t *p = shown_row(pr), *s = shown_row(sr);
    if (lo > 0 && memcmp(p, s, static_cast<size_t>(lo) * sizeof *p) != 0) return false;
    for (int c = lo; c <= hi; c++)
        if (page_key(pr, c) != s[c]) return false;
    int rest = display.cols - 1 - hi;
    return rest <= 0 || memcmp(p + hi + 1, s + hi + 1, static_cast<size_t>(rest) * sizeof *p) == 0;
}

// Cells of page row r that differ from shown row `against` (or from all blanks of key blank
// when against < 0).
int row_cost(int r, int against, uint32_t blank) {
    int n = 0;
    for (int c = 0; c < display.cols; c++) {
        uint32_t k = page_key(r, c);
        if (k == key_unknown) continue;
        if (k != (against >= 0 ? shown_row(against)[c] : blank)) n++;
    }
    return n;
}

} // namespace

// The paper the lines brought in by a shift get: the current background, set
// to what the page wants at the band's new edge when that is a blank.
unsigned shift_paper(int edge_row) {
    uint32_t k = page_key(edge_row, display.cols - 1);
    if (is_blank_key(k) && erasable(key_paper(k))) return key_paper(k);
    unsigned p = display.pen == pen_unknown ? paper_default
                                            : paper_of_pen(static_cast<unsigned>(display.pen));
    return erasable(p) ? p : paper_default;
}

namespace {

// What the rows know for a search of moved lines: each page row's hash (valid when usable:
// every cell written) and the cells it would rewrite where it is; each shown row's hash and
// whether it is usable (no cell unknown).
struct Rows {
    uint64_t ph[max_screen], sh[max_screen];
    bool pu[max_screen], su[max_screen];
    int cost[max_screen];
};

// Hash and cost of page row r from its shown row and its dirty range.
void page_row(Rows &rows, int r) {
    rows.pu[r] = page_row_known(r);
    uint64_t h = shown_hash(r);
    int n = 0;
    const uint32_t *shown = shown_row(r);
    for_dirty_cols(r, [r, shown, &h, &n](int c) {
        uint32_t k = page_key(r, c), s = shown[c];
        count_for_erase(k, s); // the same pass counts for the erase
        if (k == s) return;
        h += (k - static_cast<uint64_t>(s)) * power.at[c];
        if (k != key_unknown) n++;
    });
    rows.ph[r] = h;
    rows.cost[r] = n;
}

// What moving rows top..bottom up by `by` rows (down when by < 0) saves: the
// cells that would be rewritten before, less those rewritten after, less
// what the sequences and moves cost.  Page rows same_top..same_bottom are
// known to need nothing after the move.
int shift_gain(int top, int bottom, int by, const Rows &rows, int same_top, int same_bottom) {
    uint32_t blank = key_blank | shift_paper(by > 0 ? bottom : top);
    int gain = 0;
    for (int r = top; r <= bottom; r++) {
        gain += rows.cost[r];
        if (r >= same_top && r <= same_bottom) continue;
        int from = r + by;
        bool kept = by > 0 ? from <= bottom : from >= top;
        gain -= kept ? row_cost(r, from, 0) : row_cost(r, -1, blank);
    }
    return gain - (bottom == display.rows - 1 ? 8 : 16);
}

// The best band for a shift of `by` rows, if any gains.
Shift best_band(int by, const Rows &rows) {
    Shift best{0, 0, by, 0, 0, -1};
    int R = display.rows;
    int r = 0;
    while (r < R) {
        // A run of page rows r.. that the terminal shows `by` rows away.
        auto matches = [&](int row) {
            int from = row + by;
            return from >= 0 && from < R && rows.pu[row] && rows.su[from] &&
                   rows.ph[row] == rows.sh[from] && page_row_is_shown_row(row, from);
        };
        if (!matches(r)) {
            r++;
            continue;
        }
        int a = r;
        while (r < R && matches(r)) r++;
        int e = r - 1;
        // The band the run needs, and the same band carried on to the screen's bottom, which
        // takes one sequence less; that only when a few rows lie between, since each costs a
        // pass over its cells to price, and the sequence saved is a few bytes.
        int top = by > 0 ? a : a + by, bottom = by > 0 ? e + by : e;
        for (int b = bottom; b <= R - 1; b = b == bottom && R - 1 - bottom <= 3 ? R - 1 : R) {
            int gain = shift_gain(top, b, by, rows, a, e);
            if (gain > best.gain) best = {top, b, by, gain, a, e};
            if (b == R - 1) break;
        }
    }
    return best;
}

// The best band to move, from page rows that the terminal shows a few rows away (as after the
// library scrolled a window and rewrote its rows), or a shift with no gain.  Only full-width
// bands can move.
Shift best_shift() {
    Shift best{0, 0, 0, 0, 0, -1};
    if (!display.full_cols) return best;
    int R = display.rows;
    static Rows rows;
    counts = {}; // page_row counts the dirty cells for the erase as it goes
    for (int r = 0; r < R; r++) {
        rows.sh[r] = shown_hash(r);
        rows.su[r] = shown_usable(r);
        if (row_dirty(r)) {
            page_row(rows, r);
        } else {
            // Clean: the page row is what the terminal shows there.
            rows.pu[r] = page_row_known(r);
            rows.ph[r] = rows.sh[r];
            rows.cost[r] = 0;
        }
    }
    // Votes for shifts (by s - r, offset by R), from rows that need rewriting and whose
    // content stands elsewhere.
    static int votes[2 * max_screen];
    memset(votes, 0, sizeof votes[0] * static_cast<size_t>(2 * R));
    bool any = false;
    for (int r = 0; r < R; r++) {
        if (!rows.pu[r] || rows.cost[r] == 0) continue;
        uint64_t h = rows.ph[r];
        for (int s = 0; s < R; s++)
            if (rows.sh[s] == h && rows.su[s] && s != r) {
                votes[s - r + R]++;
                any = true;
            }
    }
    if (!any) return best;
    for (int tries = 0; tries < 3; tries++) {
        int v = 0, at = 0;
        for (int i = 0; i < 2 * R; i++)
            if (votes[i] > v) {
                v = votes[i];
                at = i;
            }
        if (v == 0) break;
        votes[at] = 0;
        Shift s = best_band(at - R, rows);
        if (s.gain > best.gain) best = s;
    }
    return best;
}

int count_dirty_rows() {
    int n = 0;
    for (int r = next_dirty_row(0); r >= 0; r = next_dirty_row(r + 1)) n++;
    return n;
}

// A few dirty rows, spread from the first to the last: what the whole-screen decisions look at
// first, so that a frame in which nothing moved and little becomes blank (a repaint, a frame of
// colours, scattered changes) costs them a pass over a few rows, not over every changed cell.
struct Samples {
    int row[4];
    int n = 0;
};

Samples sample_rows(int dirty_rows) {
    Samples s;
    int want = dirty_rows < 4 ? dirty_rows : 4;
    for (int r = next_dirty_row(0), i = 0; r >= 0 && s.n < want; r = next_dirty_row(r + 1), i++)
        if (i * (want - 1) >= s.n * (dirty_rows - 1)) s.row[s.n++] = r;
    return s;
}

// Whether page row r (every cell written) is what the terminal shows on some other row: three
// cells first, the whole row only where they agree.
bool shown_elsewhere(int r) {
    if (!page_row_known(r)) return false;
    int mid = display.cols / 2, last = display.cols - 1;
    uint32_t k0 = page_key(r, 0), k1 = page_key(r, mid), k2 = page_key(r, last);
    for (int s = 0; s < display.rows; s++) {
        const uint32_t *sh = shown_row(s);
        if (s != r && sh[0] == k0 && sh[mid] == k1 && sh[last] == k2 && page_row_is_shown_row(r, s))
            return true;
    }
    return false;
}

// Whether the sampled rows have enough of one blank to write that erasing the screen might
// pay: more than a row's worth, counted over all the dirty rows at the samples' rate.
bool erase_likely(const Samples &s, int dirty_rows) {
    unsigned count[10] = {}, most = 0;
    for (int i = 0; i < s.n; i++) {
        int r = s.row[i];
        for_dirty_cols(r, [r, &count, &most](int c) {
            uint32_t k = page_key(r, c);
            if (is_blank_key(k) && k != shown_row(r)[c] && ++count[key_paper(k)] > most)
                most = count[key_paper(k)];
        });
    }
    return s.n > 0 &&
           most * static_cast<unsigned>(dirty_rows) > static_cast<unsigned>(display.cols * s.n) / 2;
}

// The whole-screen decisions, before any row is painted: lines that moved are found first,
// and each time the erase of the whole screen is priced against the best move (a scroll of a
// band, and the cells then left to write): whichever saves more is done, the erase ending the
// search, a move leading to another round (a frame may have scrolled two windows).  Each is
// looked for only when a few sampled rows make it likely: a row shown on another row for a
// move, many blanks to write for the erase.
void settle_screen(int dirty_rows) {
    for (int round = 0; round < 4; round++) {
        Samples samples = sample_rows(dirty_rows);
        bool may_move = false;
        if (dirty_rows >= 3 && display.full_cols)
            for (int i = 0; i < samples.n && !may_move; i++)
                may_move = shown_elsewhere(samples.row[i]);
        Shift shift{0, 0, 0, 0, 0, -1};
        if (may_move) shift = best_shift();
        Erase erase{0, paper_default};
        if (dirty_rows * 2 >= display.rows && erase_likely(samples, dirty_rows)) {
            if (!may_move) count_dirty_cells(); // else the search for moves counted them
            erase = erase_gain();
        }
        if (erase.gain > 0 && erase.gain >= shift.gain) {
            erase_screen(erase.paper);
            return;
        }
        if (shift.gain <= 0) return;
        apply_shift(shift);
        dirty_rows = count_dirty_rows();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// A frame

void render() {
    if (!display.frame_due && !display.cursor_moved && !display.clear_first && !display.bell)
        return;
    int dirty_rows = count_dirty_rows();
    if (display.bell) ring_bell();
    if (display.clear_first)
        erase_forced();
    else if (dirty_rows >= 3)
        settle_screen(dirty_rows);
    for (int r = next_dirty_row(0); r >= 0; r = next_dirty_row(r + 1)) paint_row(r);
    display.frame_due = false;
    place_cursor();
}

} // namespace term

// ---------------------------------------------------------------------------
// The port operations on the page

using namespace term;

namespace term {
namespace {

// A scroll of whole terminal lines: the terminal's lines move with the page's at once (DL and
// IL into the frame being built), and each row keeps what it had left to paint, moved with it;
// the rows brought in are to be painted only where the blanks the terminal brought in differ
// from the page's.  Not while the screen is to be erased anyway, nor for a band that reaches
// beyond the terminal's rows or does not span its columns (those are painted), nor for a
// count that blanks the band.  Whether it was done.
bool scroll_lines(const pc::Rect &r, int n) {
    int height = r.bottom - r.top + 1, k = n < 0 ? -n : n;
    if (r.empty() || n == 0 || k >= height || display.clear_first || !display.full_cols ||
        r.left != 0 || r.right < display.cols - 1 || r.bottom >= display.rows)
        return false;
    unsigned paper = move_lines(r.top, r.bottom, n);
    // What each row had left to paint moves with it.
    auto carry = [](int to, int from) {
        display.page_row_known[to] = display.page_row_known[from];
        carry_dirty(to, from);
    };
    int first_new, last_new;
    if (n > 0) {
        for (int y = r.top; y + k <= r.bottom; y++) carry(y, y + k);
        first_new = r.bottom - k + 1, last_new = r.bottom;
    } else {
        for (int y = r.bottom; y - k >= r.top; y--) carry(y, y - k);
        first_new = r.top, last_new = r.top + k - 1;
    }
    uint32_t blank = key_blank | paper;
    for (int y = first_new; y <= last_new; y++) {
        row_clean(y);
        display.page_row_known[y] = true; // the scroll wrote every cell of it
        if (page_key(y, 0) != blank) mark(y, 0, display.cols - 1);
    }
    display.cursor_moved = true; // DL and IL leave the cursor where terminals differ
    return true;
}

} // namespace
} // namespace term

extern "C" {

// The calls the library makes for the cells it writes only change the page: the terminal is
// taken, and a resize or a continue acted on, by the flush that brings the page to it.
void io_putcell(uint16_t ch, uint16_t attr) {
    int r = display.page.row, c = display.page.col;
    if (pc::put_cell(display.page, ch, attr)) mark(r, c, c);
}

void io_gotoxy(int16_t row, int16_t col) {
    pc::go_to(display.page, row, col);
    display.cursor_moved = true;
}

namespace {
[[gnu::noinline]] void put_run(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    pc::Span s = pc::put_cells(display.page, row, col, cells, n);
    if (s.first <= s.last) mark(display.page.row, s.first, s.last);
}
} // namespace

// A run: the cells stored, and the columns that changed marked once.  A single cell (of a
// frame changed here and there) is stored here; a longer run apart, so that the single cell
// does not pay for the registers the run's loop needs.
void io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    if (n == 0) return;
    display.cursor_moved = true;
    if (n == 1) {
        pc::go_to(display.page, row, col);
        io_putcell(cells[0] & 0xFF, cells[0] >> 8);
        return;
    }
    put_run(row, col, cells, n);
}

// The cells a call changed are to be painted.
static void mark_rect(const pc::Rect &r) {
    for (int y = r.top; y <= r.bottom; y++) mark(y, r.left, r.right);
}

// Teletype output as the BIOS gives it in text mode, on a display the size of the terminal; of
// all a cell can hold, only the bell reaches the terminal as a control byte: BEL, with the next
// frame (bells rung between two frames ring once).
void io_teletype(uint16_t ch, uint16_t colour) {
    (void)colour; // the colour applies in graphics modes only
    term::take();
    pc::Teletype t = pc::teletype(display.page, ch, display.rows, display.cols);
    if (t.bell) {
        display.bell = true; // the cursor stays
        return;
    }
    display.cursor_moved = true;
    mark_rect(t.changed);
}

// A blank (a count of 0) is the library's clear, the one blank it asks for, after which it
// paints its screen whole: the display is to show that whatever it shows now, also when
// something outside wrote on it (a repaint). So what the terminal shows there is forgotten and
// painted again, and a blank of the whole terminal erases it first, as after a resize.
void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    term::take();
    pc::Rect r = pc::scroll(display.page, top, left, bottom, right, lines, attr);
    if ((lines & 0xFF) == 0 && !r.empty()) {
        mark_rect(r);
        forget_rect(r);
        return;
    }
    if (!scroll_lines(r, static_cast<int8_t>(lines & 0xFF))) mark_rect(r);
}

uint16_t io_getcursorshape(void) {
    term::take();
    return display.page.shape;
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    term::take();
    pc::set_shape(display.page, start, end);
    display.cursor_moved = true;
}

} // extern "C"
