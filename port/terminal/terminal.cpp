// terminal.cpp - the terminal port's output side and the terminal's life cycle.
//
// The library calls the port as it would call the PC BIOS: write this cell at
// the cursor, place the cursor, scroll this rectangle.  The port plays those
// calls onto a model of the PC's text page and turns them into terminal output
// only at a flush, by comparing the model with a shadow of what the terminal
// shows.  Whatever order the calls came in, a frame costs what the difference
// costs, in one write().
//
// Data model
//   page[r][c]    the PC text page, 256 x 256 cells (positions reach the port
//                 as their low 8 bits), each a CELL (attribute byte high,
//                 character low) with bit 16 set once something wrote it.
//                 Cells never written are unknown and never painted, so the
//                 port does not touch what the terminal showed before the
//                 library first cleared the screen.
//   shown[r][c]   what the terminal shows at row r, column c, for the rows x
//                 cols it really has (at most 255 x 255), as a key (below), or
//                 unknown.
//   key           what a cell looks like: a blank (codes 0x00 and 0x20) is
//                 its paper only; any other cell is its glyph and its pen (the
//                 rendition SGR sets).  Cells that look alike compare equal,
//                 so a blank in another foreground colour costs nothing.
//   dirty[r]      columns lo..hi of page row r may differ from shown; outside
//                 them page and shown agree (or the page cell is unknown).
//   cursor        where the terminal's cursor stands: a row and column, or
//                 unknown; "pending" when a glyph was just written into the
//                 last column and the terminal will wrap before the next one.
//   pen           the SGR rendition the terminal has now, or unknown.
// The terminal shows the top-left rows x cols of the page: output is clipped
// to the terminal's real size, whatever LINES and COLS say.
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
//                                        7/27 reverse; 30-37 90-97 39
//                                        foreground, 40-47 49 background;
//                                        38;2;r;g;b 48;2;r;g;b truecolor
//   DECTCEM                 CSI ?25 l/h  hide / show the cursor
//   DECSCUSR                CSI 2 SP q   block cursor; CSI 0 SP q default
//   DECAWM                  CSI ?7 h     auto-wrap on (given back; the port
//                                        keeps it on and tracks the wrap)
//   synchronized output     CSI ?2026 h/l  around frames larger than 1 KiB
// Nothing else leaves the port: a cell's character is always sent as its code
// page 437 glyph in UTF-8 (or an ASCII stand-in), never as the code itself.
// The keys the port decodes are listed in keydecode.cpp.

#include "termport.h"

#include "../cp437.h"
#include "../cursesio.h"
#include "cp437ascii.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

[[gnu::used]] static const char ident[] = "@(#)terminal.cpp 1.0 2026-12-20";

namespace {

// ---------------------------------------------------------------------------
// Renditions and keys

enum class Colours { sixteen, truecolor, mono };

// A pen: foreground 0-15 (PC colour numbers) or 16 for the terminal's
// default, background 0-7 or 8 for the default, and three flags.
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

// Papers: what a blank shows: background 0-7, 8 the default, 9 reverse video
// of the default colours (monochrome only).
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

// PC colour numbers have blue in bit 0, ANSI ones red.
constexpr unsigned ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t vga_rgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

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

    // Tables for the current colour mode and character set.
    Colours colours = Colours::sixteen;
    bool utf8 = true;
    uint32_t key_of[65536];
    char glyph[256][4]; // glyph id -> bytes, NUL-terminated
    uint8_t glyph_len[256];

    std::string out; // the frame being built
};

Output S;

// Descriptors and the life cycle.  What a signal handler reads is set before
// `taken` is raised.
int in_fd = STDIN_FILENO, out_fd = STDOUT_FILENO;
int tty_fd = -1; // the terminal whose termios the port changed, or -1
bool out_is_tty = false;
struct termios saved_tio;
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t winch = 0;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t continued = 0;
bool ever_taken = false;
bool atexit_done = false;
bool exiting = false;    // in the exit handler: exit() may not be called again
bool in_fd_open = false; // the keyboard's descriptor is open (asked at take)

// The bytes that give the terminal back from a signal handler or at exit:
// rendition reset, auto-wrap on, cursor visible and in its default shape,
// cursor at the start of the last line.  Prepared in the normal flow.
char farewell[2][96];
std::atomic<int> farewell_index{0};
std::atomic<int> farewell_len[2];

// ---------------------------------------------------------------------------
// Building bytes

void put(const char *s) {
    S.out.append(s);
}
void put(const char *s, size_t n) {
    S.out.append(s, n);
}
void put_char(char c) {
    S.out.push_back(c);
}

void put_num(unsigned n) {
    char b[12];
    int i = 12;
    do {
        b[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    put(b + i, static_cast<size_t>(12 - i));
}

int num_len(unsigned n) {
    return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

// CSI n X, with n left out when it is 1 (the default of every sequence used).
void csi_n(unsigned n, char final) {
    put("\x1b[");
    if (n != 1) put_num(n);
    put_char(final);
}
int csi_n_len(unsigned n) {
    return 3 + (n == 1 ? 0 : num_len(n));
}

// ---------------------------------------------------------------------------
// Tables for the mode

unsigned pen_of_attr(unsigned a, Colours mode) {
    if (mode == Colours::mono) {
        // A monochrome adapter: a non-black background as reverse video,
        // intensity as bold, blink as blink.
        unsigned p = pen_plain;
        if (a & 0x08) p |= pen_bold;
        if (a & 0x80) p |= pen_blink;
        if (a & 0x70) p |= pen_reverse;
        return p;
    }
    unsigned p = make_pen(a & 0x0F, a >> 4 & 7);
    if (a & 0x80) p |= pen_blink;
    return p;
}

unsigned paper_of_pen(unsigned p) {
    if (p & pen_reverse) return paper_reverse;
    return pen_bg(p);
}

void build_tables() {
    for (int code = 0; code < 256; code++) {
        char *g = S.glyph[code];
        unsigned cp;
        if (S.utf8)
            cp = cp437_glyph[code];
        else
            cp = static_cast<unsigned char>(cp437_ascii[code]);
        if (cp < 0x80) {
            g[0] = static_cast<char>(cp);
            S.glyph_len[code] = 1;
        } else if (cp < 0x800) {
            g[0] = static_cast<char>(0xC0 | cp >> 6);
            g[1] = static_cast<char>(0x80 | (cp & 0x3F));
            S.glyph_len[code] = 2;
        } else {
            g[0] = static_cast<char>(0xE0 | cp >> 12);
            g[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            g[2] = static_cast<char>(0x80 | (cp & 0x3F));
            S.glyph_len[code] = 3;
        }
        g[S.glyph_len[code]] = '\0';
    }
    for (unsigned cell = 0; cell < 65536; cell++) {
        unsigned code = cell & 0xFF, attr = cell >> 8;
        unsigned pen = pen_of_attr(attr, S.colours);
        bool blank = S.glyph_len[code] == 1 && S.glyph[code][0] == ' ';
        // In the ASCII stand-in many codes look alike: the key names the glyph
        // shown.  Glyph ids are codes whose glyph is that glyph.
        unsigned id = code;
        if (!S.utf8) id = static_cast<unsigned char>(cp437_ascii[code]);
        S.key_of[cell] = blank ? key_blank | paper_of_pen(pen) : id | pen << 8;
    }
}

bool locale_is_utf8() {
    // The locale the environment asks for, read without leaving it set: the
    // program's own locale is its business.
    const char *now = setlocale(LC_CTYPE, nullptr);
    std::string keep = now ? now : "C";
    bool utf8 = false;
    if (setlocale(LC_CTYPE, "")) {
        const char *set = nl_langinfo(CODESET);
        utf8 = set && (strcmp(set, "UTF-8") == 0 || strcmp(set, "utf8") == 0);
    } else {
        // A locale that is named but not installed: trust its name.
        const char *names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
        for (const char *n : names) {
            const char *v = getenv(n);
            if (!v || !*v) continue;
            utf8 = strcasestr(v, "utf-8") || strcasestr(v, "utf8");
            break;
        }
    }
    setlocale(LC_CTYPE, keep.c_str());
    return utf8;
}

Colours colours_from_environment() {
    const char *no = getenv("NO_COLOR");
    if (no && *no) return Colours::mono;
    const char *ct = getenv("COLORTERM");
    if (ct && (strcmp(ct, "truecolor") == 0 || strcmp(ct, "24bit") == 0)) return Colours::truecolor;
    return Colours::sixteen;
}

// ---------------------------------------------------------------------------
// Size

void prepare_farewell();

int env_int(const char *name) {
    const char *v = getenv(name);
    if (!v || !*v) return 0;
    char *end;
    long n = strtol(v, &end, 10);
    return *end || n <= 0 ? 0 : n > 10000 ? 10000 : static_cast<int>(n);
}

// The terminal's size: asked of the output terminal; for output that is not a
// terminal, COLUMNS and LINES from the environment, else 80 x 25.
void terminal_size(int &rows, int &cols) {
    struct winsize ws {};
    rows = cols = 0;
    if (ioctl(out_fd, TIOCGWINSZ, &ws) == 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    if (rows <= 0) rows = env_int("LINES");
    if (cols <= 0) cols = env_int("COLUMNS");
    if (rows <= 0) rows = 25;
    if (cols <= 0) cols = 80;
}

void forget_screen() {
    for (int r = 0; r < max_screen; r++)
        for (int c = 0; c < max_screen; c++) S.shown[r][c] = key_unknown;
    for (auto &d : S.dirty) d = {0, side - 1};
    S.trow = S.tcol = -1;
    S.pending = false;
    S.pen = pen_unknown;
    S.cursor_moved = true;
}

// Reads the size; a change makes everything on the screen unknown and asks
// for it to be cleared and painted again, since terminals rewrap or scroll
// their contents when they resize.
void check_size() {
    int rows, cols;
    terminal_size(rows, cols);
    bool full_rows = rows <= max_screen, full_cols = cols <= max_screen;
    if (!full_rows) rows = max_screen;
    if (!full_cols) cols = max_screen;
    if (rows == S.rows && cols == S.cols && full_rows == S.full_rows && full_cols == S.full_cols)
        return;
    S.rows = rows;
    S.cols = cols;
    S.full_rows = full_rows;
    S.full_cols = full_cols;
    forget_screen();
    S.clear_first = true;
    prepare_farewell();
}

// ---------------------------------------------------------------------------
// Writing

void write_all(const char *p, size_t n) {
    while (n > 0 && !S.broken) {
        ssize_t w = write(out_fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd pf{out_fd, POLLOUT, 0};
            poll(&pf, 1, -1);
            continue;
        }
        // The terminal has gone (EIO after a hang-up) or the output cannot
        // take more: nothing later can reach it either.
        S.broken = true;
        if (out_is_tty && errno == EIO && !exiting) term::lost();
    }
}

// ---------------------------------------------------------------------------
// SGR: only what changes, or a reset when that is shorter.

void colour_params(std::string &s, bool fg, unsigned c) {
    if (fg && c == fg_default) {
        s += "39";
        return;
    }
    if (!fg && c == bg_default) {
        s += "49";
        return;
    }
    auto num = [&s](unsigned n) { s += std::to_string(n); };
    if (S.colours == Colours::truecolor) {
        s += fg ? "38;2;" : "48;2;";
        num(vga_rgb[c][0]);
        s += ';';
        num(vga_rgb[c][1]);
        s += ';';
        num(vga_rgb[c][2]);
        return;
    }
    if (fg)
        num(c < 8 ? 30 + ansi_of_pc[c] : 90 + ansi_of_pc[c - 8]);
    else
        num(40 + ansi_of_pc[c]);
}

void flag_param(std::string &s, bool on, const char *set, const char *clear) {
    s += on ? set : clear;
}

// The parameters that take the terminal from pen `from` to pen `to`.
std::string sgr_change(unsigned from, unsigned to) {
    std::string s;
    auto sep = [&s] {
        if (!s.empty()) s += ';';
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
        flag_param(s, to & pen_bold, "1", "22");
    }
    if ((from ^ to) & pen_blink) {
        sep();
        flag_param(s, to & pen_blink, "5", "25");
    }
    if ((from ^ to) & pen_reverse) {
        sep();
        flag_param(s, to & pen_reverse, "7", "27");
    }
    return s;
}

void set_pen(unsigned to) {
    if (S.pen == static_cast<int>(to)) return;
    std::string reset = "0";
    std::string rest = sgr_change(pen_plain, to);
    if (!rest.empty()) reset += ";" + rest;
    std::string p = reset;
    if (S.pen != pen_unknown) {
        std::string change = sgr_change(static_cast<unsigned>(S.pen), to);
        if (change.size() <= reset.size()) p = change;
    }
    if (p == "0") p.clear(); // CSI m is SGR 0
    put("\x1b[");
    put(p.data(), p.size());
    put_char('m');
    S.pen = static_cast<int>(to);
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

// ---------------------------------------------------------------------------
// Cursor motion: the cheapest way from where the terminal's cursor is to
// (r, c), case by case.

struct Move {
    char b[40];
    int n = 0;
    void add(const char *s) {
        while (*s) b[n++] = *s++;
    }
    void add(char c) { b[n++] = c; }
    void num(unsigned v) {
        char t[12];
        int i = 12;
        do {
            t[--i] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (i < 12) b[n++] = t[i++];
    }
    void csi(unsigned v, char final) {
        add("\x1b[");
        if (v != 1) num(v);
        add(final);
    }
};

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
    for (int i = 0; i < t.n; i++) m.add(t.b[i]);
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
            for (int i = 0; i < h.n; i++) m.add(h.b[i]);
            best = m;
        }
    }
    put(best.b, static_cast<size_t>(best.n));
    S.trow = r;
    S.tcol = c;
    S.pending = false;
}

// ---------------------------------------------------------------------------
// Painting

uint32_t page_key(int r, int c) {
    uint32_t w = S.page[r][c];
    return (w & cell_known) ? S.key_of[w & 0xFFFF] : key_unknown;
}

void mark(int r, int lo, int hi) {
    Dirty &d = S.dirty[r];
    if (d.lo > d.hi) {
        d.lo = static_cast<int16_t>(lo);
        d.hi = static_cast<int16_t>(hi);
        return;
    }
    if (lo < d.lo) d.lo = static_cast<int16_t>(lo);
    if (hi > d.hi) d.hi = static_cast<int16_t>(hi);
}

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

void paint_row(int r) {
    Dirty &d = S.dirty[r];
    int hi = d.hi < S.cols - 1 ? d.hi : S.cols - 1;
    for (int c = d.lo; c <= hi; c++) {
        uint32_t k = page_key(r, c);
        if (k == key_unknown || k == S.shown[r][c]) continue;
        if (is_blank_key(k) && erasable(key_paper(k))) {
            // A run of like blanks: erase it when that is shorter than
            // writing spaces.
            int e = c, changed = 0;
            while (e < S.cols && page_key(r, e) == k) {
                if (S.shown[r][e] != k) changed++;
                e++;
            }
            bool to_end = e == S.cols && S.full_cols;
            if ((to_end && changed >= 4) || changed >= 9) {
                erase_cells(r, c, e - c, k, to_end);
                c = e - 1;
                continue;
            }
        }
        write_cell(r, c, k);
    }
    d = {1, 0};
}

// ---------------------------------------------------------------------------
// Whole-screen decisions: erase it all, or move lines instead of rewriting
// them.

bool all_known() {
    for (int r = 0; r < S.rows; r++)
        for (int c = 0; c < S.cols; c++)
            if (!(S.page[r][c] & cell_known)) return false;
    return true;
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

// ED when most of the screen is to become one blank, and always after a
// resize (the screen then holds whatever the terminal made of it).  Returns
// whether it erased.
bool maybe_erase_screen(int dirty_rows) {
    bool forced = S.clear_first;
    S.clear_first = false;
    if (!S.full_rows || !S.full_cols) forced = false;
    if (!forced && dirty_rows * 2 < S.rows) return false;
    // Nothing the library did not write is erased unless it must be.
    bool known = all_known();
    if (!forced && !known) return false;
    unsigned count[10] = {};
    for (int r = 0; r < S.rows; r++)
        for (int c = 0; c < S.cols; c++) {
            uint32_t k = page_key(r, c);
            if (is_blank_key(k) && k != S.shown[r][c]) count[key_paper(k)]++;
        }
    unsigned paper = paper_default, most = 0;
    for (unsigned p = 0; p < 9; p++)
        if (count[p] > most) {
            most = count[p];
            paper = p;
        }
    if (forced) {
        erase_screen(known ? paper : paper_default);
        return true;
    }
    // Cells shown right now that the erase would undo.
    uint32_t k = key_blank | paper;
    unsigned undone = 0;
    for (int r = 0; r < S.rows; r++)
        for (int c = 0; c < S.cols; c++) {
            uint32_t want = page_key(r, c);
            if (want == S.shown[r][c] && want != k) undone++;
        }
    if (most <= undone + static_cast<unsigned>(S.cols)) return false;
    erase_screen(paper);
    return true;
}

// Row hashes, for finding rows of the page that the terminal already shows
// on another row.
uint64_t page_row_hash(int r, bool &usable) {
    uint64_t h = 1469598103934665603ull;
    usable = true;
    for (int c = 0; c < S.cols; c++) {
        uint32_t k = page_key(r, c);
        if (k == key_unknown) usable = false;
        h = (h ^ k) * 1099511628211ull;
    }
    return h;
}

uint64_t shown_row_hash(int r, bool &usable) {
    uint64_t h = 1469598103934665603ull;
    usable = true;
    for (int c = 0; c < S.cols; c++) {
        uint32_t k = S.shown[r][c];
        if (k == key_unknown) usable = false;
        h = (h ^ k) * 1099511628211ull;
    }
    return h;
}

bool page_row_is_shown_row(int pr, int sr) {
    for (int c = 0; c < S.cols; c++)
        if (page_key(pr, c) != S.shown[sr][c]) return false;
    return true;
}

// Cells of page row r that differ from `shown_row` (a shown row, or all
// blanks of key blank when shown_row < 0).
int row_cost(int r, int shown_row, uint32_t blank) {
    int n = 0;
    for (int c = 0; c < S.cols; c++) {
        uint32_t k = page_key(r, c);
        if (k == key_unknown) continue;
        if (k != (shown_row >= 0 ? S.shown[shown_row][c] : blank)) n++;
    }
    return n;
}

struct Shift {
    int top, bottom, by; // rows top..bottom move up by `by` (down when < 0)
    int gain;
};

// The paper the lines brought in by a shift get: the current background, set
// to what the page wants at the band's new edge when that is a blank.
unsigned shift_paper(int edge_row) {
    uint32_t k = page_key(edge_row, S.cols - 1);
    if (is_blank_key(k) && erasable(key_paper(k))) return key_paper(k);
    unsigned p = S.pen == pen_unknown ? paper_default : paper_of_pen(static_cast<unsigned>(S.pen));
    return erasable(p) ? p : paper_default;
}

// What moving rows top..bottom up by `by` rows (down when by < 0) saves: the
// cells that would be rewritten before, less those rewritten after, less
// what the sequences and moves cost.
int shift_gain(int top, int bottom, int by, const int *cost) {
    uint32_t blank = key_blank | shift_paper(by > 0 ? bottom : top);
    int gain = 0;
    for (int r = top; r <= bottom; r++) {
        int from = r + by;
        bool kept = by > 0 ? from <= bottom : from >= top;
        gain += cost[r] - (kept ? row_cost(r, from, 0) : row_cost(r, -1, blank));
    }
    return gain - (bottom == S.rows - 1 ? 8 : 16);
}

// The best band for a shift of `by` rows, if any gains.
Shift best_band(int by, const uint64_t *ph, const bool *pu, const uint64_t *sh, const bool *su,
                const int *cost) {
    Shift best{0, 0, by, 0};
    int R = S.rows;
    int r = 0;
    while (r < R) {
        // A run of page rows r.. that the terminal shows `by` rows away.
        auto matches = [&](int row) {
            int from = row + by;
            return from >= 0 && from < R && pu[row] && su[from] && ph[row] == sh[from] &&
                   page_row_is_shown_row(row, from);
        };
        if (!matches(r)) {
            r++;
            continue;
        }
        int a = r;
        while (r < R && matches(r)) r++;
        int e = r - 1;
        // The band the run needs, and the same band carried on to the
        // screen's bottom, which takes one sequence less.
        int top = by > 0 ? a : a + by, bottom = by > 0 ? e + by : e;
        for (int b : {bottom, R - 1}) {
            int gain = shift_gain(top, b, by, cost);
            if (gain > best.gain) best = {top, b, by, gain};
        }
    }
    return best;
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

// Finds page rows that the terminal shows a few rows away, as after the
// library scrolled a window, and moves the terminal's lines instead of
// rewriting them.  Only full-width bands can move.
void find_shifts() {
    if (!S.full_cols) return;
    int R = S.rows;
    static uint64_t ph[max_screen], sh[max_screen];
    static bool pu[max_screen], su[max_screen];
    static int cost[max_screen];
    for (int round = 0; round < 4; round++) {
        for (int r = 0; r < R; r++) {
            ph[r] = page_row_hash(r, pu[r]);
            sh[r] = shown_row_hash(r, su[r]);
            cost[r] = row_cost(r, r, 0);
        }
        // Votes for shifts, from rows that need rewriting and whose content
        // stands elsewhere.
        static int votes[2 * max_screen];
        memset(votes, 0, sizeof votes);
        bool any = false;
        for (int r = 0; r < R; r++) {
            if (!pu[r] || cost[r] == 0) continue;
            for (int s = 0; s < R; s++)
                if (s != r && su[s] && sh[s] == ph[r]) {
                    votes[s - r + max_screen]++;
                    any = true;
                }
        }
        if (!any) return;
        Shift best{0, 0, 0, 0};
        for (int tries = 0; tries < 3; tries++) {
            int v = 0, at = 0;
            for (int i = 0; i < 2 * max_screen; i++)
                if (votes[i] > v) {
                    v = votes[i];
                    at = i;
                }
            if (v == 0) break;
            votes[at] = 0;
            Shift s = best_band(at - max_screen, ph, pu, sh, su, cost);
            if (s.gain > best.gain) best = s;
        }
        if (best.gain <= 0) return;
        apply_shift(best);
    }
}

// ---------------------------------------------------------------------------
// The cursor at the end of a frame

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
// A frame

void render() {
    int dirty_rows = 0;
    for (int r = 0; r < S.rows; r++)
        if (S.dirty[r].lo <= S.dirty[r].hi) dirty_rows++;
    if (dirty_rows == 0 && !S.cursor_moved && !S.clear_first) return;
    bool erased = false;
    if (S.clear_first || dirty_rows * 2 >= S.rows) erased = maybe_erase_screen(dirty_rows);
    if (!erased && dirty_rows >= 3) find_shifts();
    for (int r = 0; r < S.rows; r++)
        if (S.dirty[r].lo <= S.dirty[r].hi) paint_row(r);
    // Rows beyond the terminal are painted when it grows.
    for (int r = S.rows; r < side; r++) S.dirty[r] = {1, 0};
    place_cursor();
}

void frame_out() {
    if (S.out.empty()) return;
    if (S.out.size() > 1024) {
        // Terminals that know synchronized output show a large frame at once.
        S.out.insert(0, "\x1b[?2026h");
        S.out.append("\x1b[?2026l");
        if (!S.used_sync) {
            S.used_sync = true;
            prepare_farewell(); // a frame cut short by a signal must end it
        }
    }
    write_all(S.out.data(), S.out.size());
    S.out.clear();
}

// ---------------------------------------------------------------------------
// Taking and giving back

void prepare_farewell() {
    int next = 1 - farewell_index.load();
    char *b = farewell[next];
    int n = 0;
    auto add = [&](const char *s) {
        while (*s && n < 90) b[n++] = *s++;
    };
    if (S.used_sync) add("\x1b[?2026l");
    add("\x1b[m\x1b[?7h\x1b[?25h");
    if (S.block) add("\x1b[0 q");
    add("\x1b[");
    char num[8];
    int i = 8, v = S.rows;
    do {
        num[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (i < 8) b[n++] = num[i++];
    add("H");
    farewell_len[next].store(n);
    farewell_index.store(next);
}

// Async-signal-safe: write and tcsetattr only.
void give_back_quickly() {
    if (!taken) return;
    taken = 0;
    int i = farewell_index.load();
    const char *p = farewell[i];
    ssize_t n = farewell_len[i].load();
    while (n > 0) {
        ssize_t w = write(out_fd, p, static_cast<size_t>(n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        p += w;
        n -= w;
    }
    if (tty_fd >= 0) tcsetattr(tty_fd, TCSANOW, &saved_tio);
}

// The signals after which the terminal is given back.  Those that end the
// program get the handler only while nobody else handles them; the faults
// always get it, and pass on to the handler that was there (a sanitizer's,
// a debugger helper's) after giving the terminal back.
constexpr int ending_signals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGABRT, SIGINT,    SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGSYS};
constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

struct sigaction old_action[NSIG];
bool ours[NSIG];
alignas(16) char alt_stack[64 * 1024];

bool is_fault(int sig) {
    for (int s : fault_signals)
        if (s == sig) return true;
    return false;
}

void on_fatal(int sig, siginfo_t *info, void *) {
    int saved = errno;
    give_back_quickly();
    // What was there before, then the signal does what it does: the default
    // action (the exit status tells the signal) or the earlier handler.
    sigaction(sig, &old_action[sig], nullptr);
    ours[sig] = false;
    // A fault with a cause comes back when the instruction runs again; a sent
    // signal is sent again, and arrives when this handler returns.
    if (!(is_fault(sig) && info && info->si_code > 0)) raise(sig);
    errno = saved;
}

void on_winch(int) {
    winch = 1;
}

void on_continue(int) {
    continued = 1;
}

// Stopped from outside (kill -TSTP; Ctrl-Z is a key here): give the terminal
// back, stop, and take it again with a full repaint once continued.
void on_stop(int) {
    int saved = errno;
    bool had = taken;
    give_back_quickly();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction mine;
    sigaction(SIGTSTP, &dfl, &mine);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr); // the stop happens here
    sigprocmask(SIG_BLOCK, &set, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
    if (had) resumed = 1;
    errno = saved;
}

void install(int sig, void (*fn)(int, siginfo_t *, void *), void (*plain)(int), bool always) {
    if (ours[sig]) return;
    struct sigaction now;
    if (sigaction(sig, nullptr, &now) != 0) return;
    bool dfl = !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_DFL;
    if (!dfl && !always) return;
    struct sigaction act {};
    sigfillset(&act.sa_mask);
    if (fn) {
        act.sa_sigaction = fn;
        act.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
        act.sa_handler = plain;
        act.sa_flags = SA_RESTART;
        sigemptyset(&act.sa_mask);
    }
    if (sigaction(sig, &act, &old_action[sig]) == 0) ours[sig] = true;
}

void install_handlers() {
    // Faults from a stack overflow need a stack of their own.
    stack_t ss;
    if (sigaltstack(nullptr, &ss) == 0 && (ss.ss_flags & SS_DISABLE)) {
        stack_t mine{};
        mine.ss_sp = alt_stack;
        mine.ss_size = sizeof alt_stack;
        sigaltstack(&mine, nullptr);
    }
    for (int s : ending_signals) install(s, on_fatal, nullptr, false);
    for (int s : fault_signals) install(s, on_fatal, nullptr, true);
    install(SIGTSTP, nullptr, on_stop, false);
    install(SIGWINCH, nullptr, on_winch, false);
    install(SIGCONT, nullptr, on_continue, false);
    S.size_by_signal = ours[SIGWINCH];
}

// Puts back the handlers that are still ours.
void remove_handlers() {
    for (int s = 1; s < NSIG; s++) {
        if (!ours[s]) continue;
        struct sigaction now;
        sigaction(s, nullptr, &now);
        bool still = (now.sa_flags & SA_SIGINFO)
                         ? now.sa_sigaction == on_fatal
                         : now.sa_handler == on_stop || now.sa_handler == on_winch ||
                               now.sa_handler == on_continue;
        if (still) sigaction(s, &old_action[s], nullptr);
        ours[s] = false;
    }
}

void at_exit() {
    if (!taken) return;
    exiting = true;
    // A program that ends without endwin: its last frame, then the terminal
    // back with the cursor at the start of the last line, as endwin leaves it.
    term::flush();
    give_back_quickly();
    remove_handlers();
}

// Raw mode: no signals from keys (Ctrl-C arrives as 0x03 and the input side
// raises SIGINT itself), no line editing, no echo, no literal-next or
// discard keys (IEXTEN), no flow control, CR not turned into LF, no output
// processing; a read returns as soon as one byte is there.  The rest of the
// settings stay as they were.
void make_raw(struct termios &t) {
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

void take_now() {
    // Raw mode on the terminal keys come from (else on the output terminal).
    tty_fd = -1;
    if (in_fd >= 0 && isatty(in_fd))
        tty_fd = in_fd;
    else if (isatty(out_fd))
        tty_fd = out_fd;
    out_is_tty = isatty(out_fd);
    in_fd_open = in_fd >= 0 && fcntl(in_fd, F_GETFD) >= 0;
    if (tty_fd >= 0 && tcgetattr(tty_fd, &saved_tio) != 0) tty_fd = -1;

    bool first = !ever_taken;
    ever_taken = true;
    bool utf8 = locale_is_utf8();
    Colours colours = colours_from_environment();
    if (first || utf8 != S.utf8 || colours != S.colours) {
        S.utf8 = utf8;
        S.colours = colours;
        build_tables();
    }
    S.rows = S.cols = 0;
    S.broken = false;
    check_size();
    forget_screen();
    S.pen = pen_unknown;
    S.visible = true;
    S.block = false;
    S.used_sync = false;
    // The first take leaves the screen as it is (the library clears it when
    // it first updates); taking it again after giving it back, the screen
    // may hold anything.
    S.clear_first = !first;
    prepare_farewell();

    install_handlers();
    if (!atexit_done) {
        atexit(at_exit);
        atexit_done = true;
    }
    // From here a signal gives the terminal back, raw or not yet.
    taken = 1;
    if (tty_fd >= 0) {
        struct termios raw = saved_tio;
        make_raw(raw);
        tcsetattr(tty_fd, TCSANOW, &raw);
    }
    // LF moves straight down unless the output terminal adds a CR to it.
    S.lf_moves_down = true;
    struct termios ot;
    if (out_is_tty && tcgetattr(out_fd, &ot) == 0 && (ot.c_oflag & OPOST) &&
        (ot.c_oflag & (ONLCR | ONLRET)))
        S.lf_moves_down = false;
}

// Continued after a stop the port could not see (SIGSTOP): whoever had the
// terminal meanwhile may have changed its settings and its screen.
void retake_after_continue() {
    if (tty_fd >= 0) {
        struct termios now;
        if (tcgetattr(tty_fd, &now) == 0) {
            make_raw(now);
            tcsetattr(tty_fd, TCSANOW, &now);
        }
    }
    forget_screen();
    S.clear_first = true;
}

} // namespace

// ---------------------------------------------------------------------------
// What the two halves share

namespace term {

void take() {
    if (taken && !winch && !resumed && !continued) return;
    if (resumed) {
        // Continued after a stop the port gave the terminal back for.
        resumed = 0;
        continued = 0;
    }
    if (!taken) take_now();
    if (continued) {
        continued = 0;
        retake_after_continue();
    }
    if (winch) {
        winch = 0;
        check_size();
    }
}

void flush() {
    take();
    if (!S.size_by_signal) check_size();
    render();
    frame_out();
}

int input_fd() {
    return in_fd_open ? in_fd : -1;
}

void give_back() {
    if (!taken) return;
    // Whatever a frame left set, the terminal gets its defaults back; the
    // cursor stays where the last frame put it.
    S.out.clear();
    if (S.used_sync) put("\x1b[?2026l");
    put("\x1b[m\x1b[?7h\x1b[?25h");
    if (S.block) put("\x1b[0 q");
    write_all(S.out.data(), S.out.size());
    S.out.clear();
    taken = 0;
    if (tty_fd >= 0) tcsetattr(tty_fd, TCSANOW, &saved_tio);
    remove_handlers();
}

void lost() {
    S.broken = true; // nothing more reaches the terminal
    give_back();
    exit(1);
}

void use_fds(int input, int output) {
    in_fd = input;
    out_fd = output;
}

} // namespace term

// ---------------------------------------------------------------------------
// The port operations

extern "C" {

void io_putcell(uint16_t ch, uint16_t attr) {
    term::take();
    int r = S.cur_row, c = S.cur_col;
    uint32_t cell = cell_known | (attr & 0xFFu) << 8 | (ch & 0xFFu);
    if (S.page[r][c] == cell) return;
    S.page[r][c] = cell;
    mark(r, c, c);
}

void io_gotoxy(int16_t row, int16_t col) {
    term::take();
    S.cur_row = row & 0xFF;
    S.cur_col = col & 0xFF;
    S.cursor_moved = true;
}

uint16_t io_columns(void) {
    term::take();
    return static_cast<uint16_t>(S.cols);
}

// Rows top..bottom, columns left..right of the page move up by n lines (down
// for n < 0); the lines brought in are blanks in `blank`.  n = 0, or a count
// of the rectangle's height or more, blanks it whole.
static void scroll_page(int top, int left, int bottom, int right, int n, uint32_t blank, int rows,
                        int cols) {
    if (bottom >= rows) bottom = rows - 1;
    if (right >= cols) right = cols - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    int by = n < 0 ? -n : n;
    if (by == 0 || by >= height) by = height;
    size_t width = static_cast<size_t>(right - left + 1) * sizeof(uint32_t);
    if (n >= 0) {
        for (int y = top; y + by <= bottom; y++)
            memmove(&S.page[y][left], &S.page[y + by][left], width);
        for (int y = bottom - by + 1; y <= bottom; y++)
            for (int x = left; x <= right; x++) S.page[y][x] = blank;
    } else {
        for (int y = bottom; y - by >= top; y--)
            memmove(&S.page[y][left], &S.page[y - by][left], width);
        for (int y = top; y < top + by; y++)
            for (int x = left; x <= right; x++) S.page[y][x] = blank;
    }
    for (int y = top; y <= bottom; y++) mark(y, left, right);
}

// Teletype output as the BIOS gives it in text mode, on a page the size of
// the terminal: backspace, line feed and carriage return act (the bell stays
// silent); other codes are written in the cell's present attribute; the
// cursor advances, wraps and scrolls the page.
void io_teletype(uint16_t ch, uint16_t colour) {
    (void)colour; // the colour applies in graphics modes only
    term::take();
    int rows = S.rows, cols = S.cols;
    auto on_page = [&](int r, int c) { return r < rows && c < cols; };
    auto line_feed = [&] {
        if (S.cur_row + 1 < rows) {
            S.cur_row++;
            return;
        }
        uint32_t attr = 0x0700;
        if (on_page(S.cur_row, S.cur_col) && (S.page[S.cur_row][S.cur_col] & cell_known))
            attr = S.page[S.cur_row][S.cur_col] & 0xFF00;
        scroll_page(0, 0, rows - 1, cols - 1, 1, cell_known | attr | 0x20, rows, cols);
    };
    S.cursor_moved = true;
    switch (ch & 0xFF) {
    case 7: return;
    case 8:
        if (S.cur_col > 0) S.cur_col--;
        return;
    case 10: line_feed(); return;
    case 13: S.cur_col = 0; return;
    default:
        if (on_page(S.cur_row, S.cur_col)) {
            uint32_t &cell = S.page[S.cur_row][S.cur_col];
            uint32_t attr = (cell & cell_known) ? cell & 0xFF00 : 0x0700;
            cell = cell_known | attr | (ch & 0xFFu);
            mark(S.cur_row, S.cur_col, S.cur_col);
        }
        if (++S.cur_col >= cols) {
            S.cur_col = 0;
            line_feed();
        }
    }
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    term::take();
    int n = static_cast<int8_t>(lines & 0xFF);
    scroll_page(top & 0xFF, left & 0xFF, bottom & 0xFF, right & 0xFF, n,
                cell_known | (attr & 0xFFu) << 8 | 0x20, max_screen, max_screen);
}

uint16_t io_getcursorshape(void) {
    term::take();
    return S.shape;
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    term::take();
    S.shape = static_cast<uint16_t>((start & 0xFF) << 8 | (end & 0xFF));
    S.cursor_moved = true;
}

void io_flush(void) {
    term::flush();
    // A Ctrl-C typed meanwhile is delivered now, with the screen up to date.
    term::poll_input();
}

void io_release(void) {
    if (!taken) return;
    term::flush();
    term::give_back();
}

} // extern "C"
