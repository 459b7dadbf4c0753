// update.cpp - the second stage of a refresh: vscreen onto the screen.
//
// vscreen holds what the screen is to show, curscr what it shows as far as
// the library knows.  Outside vscreen's pending ranges (first_changed[y] ..
// last_changed[y], -1 when nothing is pending) the two are equal cell for
// cell, but for one likeness: the plain blank 0x0020 of a window never written
// looks like the normal blank 0x0720 (a space on black) that a clear leaves,
// and where vscreen wants the one and the screen shows the other, curscr
// records what the screen shows (0x0720) and nothing is written.  doupdate
// walks the pending ranges from the top, writes each cell the screen does not
// show already and records it in curscr; a clear request
// (do_clear) replaces that with a full redraw: one call blanks the screen to
// 0x0720, then every cell unlike that is written.  So an erase (werase writes
// 0x0720) before or after the first refresh costs no cell write at all.
//
// The screen is vscreen->maxy x vscreen->maxx, the size initscr made the
// images; LINES and COLS are not read here, so a program that changes them
// cannot make the update reach outside the images.
//
// curscr's own change ranges mark the screen lines that the display may not
// show as curscr records them (redrawwin; and after resizeterm, until the first
// full redraw, all of them): the update writes every cell of such a line in vscreen's
// pending range, equal or not, and clears the mark.  A full redraw clears the
// mark of each row it draws.  initscr marks none: the screen a program starts
// on is what curscr's blanks stand for, so that a program that turns the first
// clear off draws over it.
//
// The cells to write that lie next to one another go to the port as one run
// (io_putcells), which has the effect of a cursor move and a cell write for
// each and leaves the cursor on its last cell; every other move goes through
// cursor_goto.  The port writes a cell at the cursor without moving it, so
// cursor_row/cursor_col cache where the hardware cursor stands and a move is
// made only when it stands elsewhere.  Where the build optimizes for size (the
// MS-DOS build, whose port makes a BIOS call for each cell of a run anyway),
// every cell goes through cursor_goto and cell_output.

#include "cursesp.h"

#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)update.cpp 1.0 2026-12-20";

namespace tarnquill {

WINDOW *update_win = nullptr;
void (*line_mover)() = nullptr;

void cursor_goto(int16_t row, int16_t col) {
    if (cursor_row == row && cursor_col == col) return;
    io_gotoxy(row, col);
    cursor_row = row;
    cursor_col = col;
}

void cell_output(CELL cell) {
    if (cursor_row >= vscreen->maxy || cursor_col >= vscreen->maxx) return;
    io_putcell(cell & 0xFF, cell >> 8);
}

void screen_clear() {
    io_scroll(0, 0, static_cast<int16_t>(vscreen->maxy - 1),
              static_cast<int16_t>(vscreen->maxx - 1), 0, 0x07);
    // The cursor is homed whatever the cache says.
    cursor_row = -1;
    cursor_goto(0, 0);
}

void screen_redraw(WINDOW *win) {
    int16_t lines = vscreen->maxy, cols = vscreen->maxx;
    if (win != curscr)
        for (int y = 0; y < lines; y++)
            memcpy(curscr->line[y], win->line[y], static_cast<size_t>(cols) * sizeof(CELL));
    screen_clear();
    win->do_clear = 0;
    for (int16_t y = 0; y < lines; y++) {
        CELL *row = curscr->line[y];
#ifdef __OPTIMIZE_SIZE__
        for (int16_t x = 0; x < cols; x++) {
            // What the clear left is there; a plain blank looks the same.
            if (row[x] == plain_blank) row[x] = cleared_blank;
            if (row[x] == cleared_blank) continue;
            cursor_goto(y, x);
            cell_output(row[x]);
        }
#else
        // (The cells unlike what the clear left, a run at a time.)
        for (int16_t x = 0; x < cols;) {
            if (row[x] == plain_blank) row[x] = cleared_blank;
            if (row[x] == cleared_blank) {
                x++;
                continue;
            }
            int16_t from = x;
            while (x < cols && row[x] != cleared_blank && row[x] != plain_blank) x++;
            io_putcells(y, from, row + from, static_cast<uint16_t>(x - from));
            cursor_row = y;
            cursor_col = static_cast<int16_t>(x - 1);
        }
#endif
        curscr->first_changed[y] = -1; // the row is known now
        if (refresh_break && input_pending()) return;
    }
}

int line_transform(int16_t y) {
    int16_t &first = update_win->first_changed[y];
    int16_t &last = update_win->last_changed[y];
    const CELL *want = update_win->line[y];
    CELL *shown = curscr->line[y];
    bool unknown = curscr->first_changed[y] != -1;
    curscr->first_changed[y] = -1;
    // Cells the screen already shows are passed over (a plain blank where the clear's blank is
    // shows already); the rest are written.
    auto shows = [unknown, want, shown](int at) {
        return !unknown &&
               (shown[at] == want[at] || (shown[at] == cleared_blank && want[at] == plain_blank));
    };
#ifdef __OPTIMIZE_SIZE__
    // Where the build optimizes for size, as the MS-DOS build does: each cell through
    // cursor_goto and cell_output (on MS-DOS a run is a BIOS call for each cell anyway).
    for (int x = first, end = last; x <= end; x++) {
        if (shows(x)) continue;
        cursor_goto(y, static_cast<int16_t>(x));
        cell_output(want[x]);
        shown[x] = want[x];
    }
#else
    // The cells to write that lie next to one another go as one run (io_putcells: as the
    // cursor moves and cell writes for each, the cursor left on the last).
    int at = -1;
    for (int x = first, end = last; x <= end;) {
        // (Four cells at a time where the screen shows them exactly, as it mostly does between
        // the cells of a frame that changed here and there.)
        if (!unknown)
            for (uint64_t a, b; x + 3 <= end; x += 4) {
                memcpy(&a, want + x, sizeof a);
                memcpy(&b, shown + x, sizeof b);
                if (a != b) break;
            }
        while (x <= end && shows(x)) x++;
        if (x > end) break;
        int from = x;
        for (; x <= end && !shows(x); x++) shown[x] = want[x];
        io_putcells(y, static_cast<int16_t>(from), want + from, static_cast<uint16_t>(x - from));
        at = x - 1;
    }
    if (at >= 0) {
        cursor_row = y;
        cursor_col = static_cast<int16_t>(at);
    }
#endif
    first = -1;
    last = -1;
    return refresh_break && input_pending() ? 1 : 0;
}

namespace {

// Whether vscreen's line y shows what curscr holds on line s: the whole line, cell for cell (a
// plain blank where curscr has the clear's blank being alike), on a line of curscr the screen
// is known to show.
bool holds(int16_t y, int16_t s) {
    if (curscr->first_changed[s] != -1) return false;
    const CELL *want = vscreen->line[y], *shown = curscr->line[s];
    for (int16_t x = 0; x < vscreen->maxx; x++)
        if (want[x] != shown[x] && !(want[x] == plain_blank && shown[x] == cleared_blank))
            return false;
    return true;
}

} // namespace

// Lines that moved, before any is written: a line pending over half the width or more that the
// screen shows n rows away (as after a window as wide as the screen scrolled, or a program
// that wrote its lines again one row further on), with the lines around it that moved alike,
// is moved on the screen by one scroll of the band, and curscr with it; the lines the band
// brings in, blanks now, are compared over their whole width and written with the rest.  A
// band moves at least as many lines as it brings in, and is carried on to the last line when
// the lines below it change anyway or stay right so.  The lines that move come only from lines the
// screen is known to show, so a line marked for redrawing never moves.  Looking for a line's old
// place passes once over curscr's lines; a line found nowhere sends the search further down, 1, 2,
// 4 and 8 lines (new lines on top of a band scrolled down are passed over so), and after four such
// lines it stops: a frame that changed everything in place (a repaint) costs four passes and no
// more.  The lines looked for are the pending ones, all within vscreen's line bounds.
void lines_moved() {
    int16_t lines = vscreen->maxy, cols = vscreen->maxx;
    int misses = 0;
    for (auto y = static_cast<int16_t>(changed_top(vscreen)),
              last = static_cast<int16_t>(changed_bottom(vscreen));
         y <= last && misses < 4;) {
        int16_t first = vscreen->first_changed[y];
        if (first == -1 || (vscreen->last_changed[y] - first) * 2 < cols || holds(y, y)) {
            y++;
            continue;
        }
        int16_t s = 0;
        while (s < lines && (s == y || !holds(y, s))) s++;
        if (s == lines) {
            y = static_cast<int16_t>(y + (1 << misses++));
            continue;
        }
        auto n = static_cast<int16_t>(s - y);
        // The run of lines that moved alike: on up from y past the lines passed over, and down.
        int16_t b = y, e = y;
        while (b > 0 && b - 1 + n >= 0 && vscreen->first_changed[b - 1] != -1 &&
               holds(static_cast<int16_t>(b - 1), static_cast<int16_t>(b - 1 + n)))
            b--;
        while (e + 1 < lines && e + 1 + n < lines &&
               holds(static_cast<int16_t>(e + 1), static_cast<int16_t>(e + 1 + n)))
            e++;
        // Worth a scroll when it moves at least as many lines as it brings in (alike lines far
        // apart, blank ones say, are not a band that moved).
        if (e - b + 1 < (n > 0 ? n : -n)) {
            y = static_cast<int16_t>(e + 1);
            continue;
        }
        int16_t top = n > 0 ? b : static_cast<int16_t>(b + n);
        int16_t bottom = n > 0 ? static_cast<int16_t>(e + n) : e;
        // Carried on to the last line when each line below changes anyway, or stays right
        // moved with the band (the normal blank where a blank comes in): a band that reaches
        // the bottom takes one sequence less on a terminal.
        auto carried = [n, lines, cols](int16_t k) {
            if (curscr->first_changed[k] != -1) return false;
            if (vscreen->first_changed[k] != -1 && !holds(k, k)) return true;
            auto from = static_cast<int16_t>(k + n);
            if (from < lines) return holds(k, from);
            for (int16_t x = 0; x < cols; x++)
                if (vscreen->line[k][x] != cleared_blank && vscreen->line[k][x] != plain_blank)
                    return false;
            return true;
        };
        int16_t below = static_cast<int16_t>(bottom + 1);
        while (below < lines && carried(below)) below++;
        if (below == lines) bottom = static_cast<int16_t>(lines - 1);
        // The lines brought in are blanks in the attribute the first of them ends in, when that
        // is a blank (a window that scrolled brings in its own blanks), else the normal one.
        int16_t in = n > 0 ? static_cast<int16_t>(bottom - n + 1) : top;
        int16_t in_end = n > 0 ? bottom : static_cast<int16_t>(top - n - 1);
        CELL blank = vscreen->line[in][cols - 1];
        if ((blank & 0xFF) != ' ') blank = cleared_blank;
        io_scroll(top, 0, bottom, static_cast<int16_t>(cols - 1), n,
                  static_cast<uint16_t>(blank >> 8));
        lines_move(curscr, top, bottom, n);
        for (int16_t k = top; k <= bottom; k++) {
            curscr->first_changed[k] = -1; // known, not marked
            if (k >= b && k <= e) {
                vscreen->first_changed[k] = vscreen->last_changed[k] = -1; // in place now
                continue;
            }
            // Brought in (blanks the screen shows now), or moved with the band without being
            // what vscreen has there: compared whole.
            if (k >= in && k <= in_end)
                for (int16_t x = 0; x < cols; x++) curscr->line[k][x] = blank;
            range_whole(vscreen, k);
        }
        y = static_cast<int16_t>(e + 1);
    }
}

// Brings vscreen's pending lines to the screen, from the top, until input pending stops it
// (lines_changed set again: some are left).  Where the line bounds are kept, the pending lines
// lie in lines_top .. lines_bottom (the search for moved lines widens them with the lines of a
// band it marks, and looks at those alone itself), and no other line is looked at; lines_changed
// is cleared once they are known, and set again with the lines below when some are left.
[[gnu::noinline]] void update_lines() {
    if constexpr (!line_bounds_kept) {
        // (lines_changed cleared by update_screen.)
        if (line_mover) line_mover();
        for (int16_t y = 0; y < vscreen->maxy; y++)
            if (vscreen->first_changed[y] != -1 && line_transform(y)) {
                vscreen->lines_changed = 1;
                return;
            }
    } else {
        WINDOW *v = vscreen;
        if (line_mover) line_mover();
        int16_t top = v->lines_top, bottom = v->lines_bottom;
        v->lines_changed = 0;
        for (int16_t y = top; y <= bottom; y++)
            if (v->first_changed[y] != -1 && line_transform(y)) {
                v->lines_changed = 1;
                v->lines_top = static_cast<int16_t>(y + 1);
                return;
            }
    }
}

// The update's work when something is pending: a full redraw when one is
// requested, else the pending lines.
[[gnu::noinline]] void update_screen() {
    update_win = vscreen;
    if (curscr->do_clear) {
        screen_redraw(curscr);
    } else if (vscreen->do_clear) {
        screen_redraw(vscreen);
    } else {
        // Without lines_changed no line is pending; it is set again while some are left.
        if constexpr (!line_bounds_kept) vscreen->lines_changed = 0;
        update_lines();
    }
}

} // namespace tarnquill

using namespace tarnquill;

extern "C" int doupdate(void) {
    return update_now();
}
