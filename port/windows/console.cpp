// console.cpp - the Windows console port's output side and the console's life cycle.
//
// The library calls the port as it would call the PC BIOS: write this cell at the cursor,
// place the cursor, scroll this rectangle. A console cell is already a PC cell (a character
// and the PC attribute byte itself), so the port keeps the calls in a model of the PC's text
// page and hands the cells that changed to the console at a flush, with one
// WriteConsoleOutputW for the rectangle around them, their characters as the code page 437
// glyphs in Unicode (port/cp437.h).
//
// Data model
//   page         the PC's text page as the library's calls leave it (port/shared/pcmachine.h):
//                256 x 256 cells (attribute byte high, character low, bit 16 set once the
//                library wrote the cell), the cursor and its shape. The page is as large as
//                the port addresses, since the library's screen may be larger than the console
//                window: cells beyond the window are kept and appear when it grows.
//   shown[i]     what the console shows in its window, rows x cols CHAR_INFO cells (row-major,
//                at most 255 x 255), read from the console when the port takes it and kept
//                equal to it since: the cells the library never wrote are the console's own.
//   dirty[r]     columns lo..hi of window row r where page may differ from shown.
//   cursor       whether the PC cursor (the page's) changed since the last flush, and what the
//                console's cursor was last set to (place, size, visibility), so that a flush
//                makes only the calls that change something.
//   origin       the console buffer's coordinates of the window's top-left corner when the port
//                took it or last saw the window change size; row 0, column 0 of the page is
//                there. The port addresses that window even if the user scrolls the console
//                away, as a PC program owns its screen.
//
// Console calls made (o is the origin):
//   WriteConsoleOutputW           the changed rectangle of shown, at o
//   ScrollConsoleScreenBufferW    io_scroll by a count of lines of a rectangle within the
//                                 window: the lines that stay (the lines brought in, and
//                                 blanking, are a write)
//   SetConsoleCursorPosition      o + the cursor, when it shows and has moved
//   SetConsoleCursorInfo          visibility and size, when the shape changed
//   ReadConsoleOutputW            the window, when taken and after it changed size
//   SetConsoleMode                the input mode: key and window events, mouse events while
//                                 the program has the mouse reported (quick edit off then)
//   WriteConsoleW "\a"            io_teletype of code 7, the bell
//   WriteFile (standard error)    io_message, after the console is given back
// Nothing else of the console is changed but its input mode, which take() sets and
// give_back() puts back with the output mode, the cursor's size and visibility and the
// colours (text attributes) as they were found; under Wine, give_back() also writes one cell
// twice (end_in_console_colours), so that the terminal Wine draws on is left in those colours.

#include "winport.h"

#include "../cp437.h"
#include "../cursesio.h"
#include "../pckeys.h"
#include "../shared/pcmachine.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)console.cpp 1.0 2026-12-20";

namespace winport {
HANDLE in = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
} // namespace winport

namespace {

using winport::in;
using winport::out;

constexpr int max_screen = 255; // the most rows or columns the port drives
constexpr uint32_t cell_known = pc::written;
constexpr DWORD vt_input = 0x0200; // ENABLE_VIRTUAL_TERMINAL_INPUT

struct Span {
    int16_t lo, hi; // lo > hi: clean
};

pc::Page page;
CHAR_INFO shown[max_screen * max_screen];
Span dirty[max_screen];
bool any_dirty = false;

int rows = 25, cols = 80; // the console window's size, 1..255
COORD origin = {0, 0};
bool console = false; // there is a console to draw on

bool cursor_changed = true;
// What the console's cursor was last set to (unknown when the console was taken or has
// changed size).
struct {
    bool known = false;
    COORD at;
    CONSOLE_CURSOR_INFO info;
} told;

// The console as take() found it.
DWORD saved_in_mode = 0, saved_out_mode = 0;
CONSOLE_CURSOR_INFO saved_cursor = {25, TRUE};
WORD saved_attributes = 0x07;
bool saved = false;

bool taken = false;
bool mouse_on = false;   // the program has the mouse reported
bool ctrl_c_key = false; // Ctrl-C is a key: no processed input
bool opened = false;     // CONIN$ and CONOUT$ were opened (once per program)
bool at_exit_set = false;
void (*sigint_before)(int) = SIG_DFL;
LPTOP_LEVEL_EXCEPTION_FILTER filter_before = nullptr;

inline CHAR_INFO char_info(uint32_t cell) {
    CHAR_INFO ci;
    ci.Char.UnicodeChar = static_cast<WCHAR>(cp437_glyph[cell & 0xFF]);
    ci.Attributes = static_cast<WORD>(cell >> 8 & 0xFF);
    return ci;
}

inline CHAR_INFO &shown_at(int r, int c) {
    return shown[r * cols + c];
}

// Cells c0..c1 of row r are to be written at the next flush (those on the window).
void mark(int r, int c0, int c1) {
    if (r >= rows || c0 >= cols) return;
    if (c1 >= cols) c1 = cols - 1;
    Span &d = dirty[r];
    if (d.lo > d.hi) {
        d.lo = static_cast<int16_t>(c0);
        d.hi = static_cast<int16_t>(c1);
    } else {
        if (c0 < d.lo) d.lo = static_cast<int16_t>(c0);
        if (c1 > d.hi) d.hi = static_cast<int16_t>(c1);
    }
    any_dirty = true;
}

void clean_all() {
    for (Span &d : dirty) d = Span{1, 0};
    any_dirty = false;
}

void mark_rect(const pc::Rect &r) {
    for (int y = r.top; y <= r.bottom; y++) mark(y, r.left, r.right);
}

// The attribute byte a cell of the window that the library never wrote shows: the console's.
uint8_t console_attr(int r, int c) {
    return static_cast<uint8_t>(shown_at(r, c).Attributes);
}

// Reads the window's size and position into rows, cols and origin.
bool read_window(int &r, int &c, COORD &o) {
    CONSOLE_SCREEN_BUFFER_INFO bi;
    if (out == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out, &bi)) return false;
    r = bi.srWindow.Bottom - bi.srWindow.Top + 1;
    c = bi.srWindow.Right - bi.srWindow.Left + 1;
    if (r < 1) r = 1;
    if (c < 1) c = 1;
    if (r > max_screen) r = max_screen;
    if (c > max_screen) c = max_screen;
    o.X = bi.srWindow.Left;
    o.Y = bi.srWindow.Top;
    return true;
}

// shown from the console, the library's cells over it, and everything the library wrote
// marked for the next flush: the console may have moved or rewrapped its contents.
void load_window() {
    SMALL_RECT region = {origin.X, origin.Y, static_cast<SHORT>(origin.X + cols - 1),
                         static_cast<SHORT>(origin.Y + rows - 1)};
    COORD size = {static_cast<SHORT>(cols), static_cast<SHORT>(rows)};
    if (!ReadConsoleOutputW(out, shown, size, COORD{0, 0}, &region)) {
        for (int i = 0; i < rows * cols; i++) shown[i] = char_info(0x0720);
    }
    clean_all();
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            if (page.cell[r][c] & cell_known) mark(r, c, c);
    cursor_changed = true;
    told.known = false;
}

// Writes the dirty cells into shown and the rectangle around them to the console; when the
// rectangle is mostly clean, one call per dirty row instead.
void flush_cells() {
    if (!any_dirty) return;
    int top = -1, bottom = -1, left = max_screen, right = -1;
    long count = 0;
    for (int r = 0; r < rows; r++) {
        Span &d = dirty[r];
        if (d.lo > d.hi) continue;
        for (int c = d.lo; c <= d.hi; c++)
            if (page.cell[r][c] & cell_known) shown_at(r, c) = char_info(page.cell[r][c]);
        if (top < 0) top = r;
        bottom = r;
        if (d.lo < left) left = d.lo;
        if (d.hi > right) right = d.hi;
        count += d.hi - d.lo + 1;
    }
    if (top >= 0 && console) {
        COORD size = {static_cast<SHORT>(cols), static_cast<SHORT>(rows)};
        long area = static_cast<long>(bottom - top + 1) * (right - left + 1);
        if (area <= 2 * count + cols) {
            SMALL_RECT region = {
                static_cast<SHORT>(origin.X + left), static_cast<SHORT>(origin.Y + top),
                static_cast<SHORT>(origin.X + right), static_cast<SHORT>(origin.Y + bottom)};
            WriteConsoleOutputW(out, shown, size,
                                COORD{static_cast<SHORT>(left), static_cast<SHORT>(top)}, &region);
        } else {
            for (int r = top; r <= bottom; r++) {
                Span &d = dirty[r];
                if (d.lo > d.hi) continue;
                SMALL_RECT region = {
                    static_cast<SHORT>(origin.X + d.lo), static_cast<SHORT>(origin.Y + r),
                    static_cast<SHORT>(origin.X + d.hi), static_cast<SHORT>(origin.Y + r)};
                WriteConsoleOutputW(out, shown, size, COORD{d.lo, static_cast<SHORT>(r)}, &region);
            }
        }
    }
    clean_all();
}

// The console's cursor size (percent of the cell) for a visible shape: the underline shapes
// (one or two scan lines) keep the size the user's console had; taller shapes fill their part
// of an 8-line cell (16 when the end line is beyond 7): 0x0007 a full block, 0x0407 half.
DWORD shape_size(uint16_t s) {
    int start = s >> 8 & 0x1F, end = s & 0x1F;
    int lines = end - start + 1;
    if (lines <= 2) return saved_cursor.dwSize;
    int height = end < 8 ? 8 : 16;
    int pct = lines * 100 / height;
    return static_cast<DWORD>(pct < 1 ? 1 : pct > 100 ? 100 : pct);
}

// Places and shapes the console's cursor when the PC cursor differs from what the console was
// last told (a hidden cursor is not moved).
void flush_cursor() {
    if (!cursor_changed || !console) return;
    cursor_changed = false;
    bool visible = pc::shape_visible(page.shape);
    CONSOLE_CURSOR_INFO ci = {visible ? shape_size(page.shape) : saved_cursor.dwSize,
                              visible ? TRUE : FALSE};
    if (visible) {
        int r = page.row < rows ? page.row : rows - 1, c = page.col < cols ? page.col : cols - 1;
        COORD at = {static_cast<SHORT>(origin.X + c), static_cast<SHORT>(origin.Y + r)};
        if (!told.known || at.X != told.at.X || at.Y != told.at.Y)
            SetConsoleCursorPosition(out, at);
        told.at = at;
    }
    if (!told.known || ci.dwSize != told.info.dwSize || ci.bVisible != told.info.bVisible)
        SetConsoleCursorInfo(out, &ci);
    told.info = ci;
    told.known = true;
}

// io_scroll: the page scrolls, and the console with it. A rectangle within the window that
// keeps some of its lines is moved on the console too (after the cells not yet written are
// written, since the console must hold what is moved), and shown with it: only the lines
// brought in are written at the next flush. Any other (blanked whole, or reaching beyond the
// window) is written at the next flush where it lies on the window.
void scroll_rect(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
                 uint16_t attr) {
    int t = top & 0xFF, l = left & 0xFF, b = bottom & 0xFF, r = right & 0xFF;
    int n = static_cast<int8_t>(lines & 0xFF), by = n < 0 ? -n : n;
    bool moves = console && t <= b && l <= r && b < rows && r < cols && by > 0 && by < b - t + 1;
    if (moves) flush_cells();
    pc::Rect done = pc::scroll(page, top, left, bottom, right, lines, attr);
    if (!moves) {
        mark_rect(done);
        return;
    }
    auto move_row = [&](int to, int from) {
        for (int c = l; c <= r; c++) shown_at(to, c) = shown_at(from, c);
    };
    if (n > 0) {
        for (int y = t; y + by <= b; y++) move_row(y, y + by);
    } else {
        for (int y = b; y - by >= t; y--) move_row(y, y - by);
    }
    // The lines brought in are written at the next flush: the console fills only the part of
    // the lines moved that nothing covers.
    int b0 = n > 0 ? b - by + 1 : t, b1 = n > 0 ? b : t + by - 1;
    for (int y = b0; y <= b1; y++) mark(y, l, r);
    SHORT x0 = static_cast<SHORT>(origin.X + l), x1 = static_cast<SHORT>(origin.X + r);
    SHORT y0 = static_cast<SHORT>(origin.Y + t), y1 = static_cast<SHORT>(origin.Y + b);
    SMALL_RECT clip = {x0, y0, x1, y1};
    SMALL_RECT moved = n > 0 ? SMALL_RECT{x0, static_cast<SHORT>(y0 + by), x1, y1}
                             : SMALL_RECT{x0, y0, x1, static_cast<SHORT>(y1 - by)};
    COORD dest = {x0, n > 0 ? y0 : static_cast<SHORT>(y0 + by)};
    CHAR_INFO fill = char_info(pc::written | (attr & 0xFFu) << 8 | 0x20);
    ScrollConsoleScreenBufferW(out, &moved, &clip, dest, &fill);
}

// --- The life cycle ---------------------------------------------------------------------------

BOOL WINAPI on_control(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
    winport::note_break(); // only noted: the break happens at the next port operation
    return TRUE;
}

// A break delivered while the program has no SIGINT handler of its own: the console is given
// back before the program ends as the C run-time ends it.
void on_sigint(int sig) {
    winport::give_back();
    signal(sig, SIG_DFL);
    raise(sig);
}

void at_exit() {
    winport::give_back();
}

LONG WINAPI on_crash(EXCEPTION_POINTERS *info) {
    winport::give_back();
    return filter_before ? filter_before(info) : EXCEPTION_CONTINUE_SEARCH;
}

void open_console() {
    opened = true;
    in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
    out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
}

// Key events with their virtual keys (no line editing, no echo, no terminal sequences),
// resizes as events, Ctrl-C to the control handler (or, while it is a key, as a key event);
// mouse events while the program asks for them, with quick edit (which takes the mouse for
// selecting text) off.
void set_input_mode() {
    DWORD mode =
        saved_in_mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                            ENABLE_MOUSE_INPUT | vt_input | ENABLE_PROCESSED_INPUT);
    mode |= ENABLE_WINDOW_INPUT;
    if (!ctrl_c_key) mode |= ENABLE_PROCESSED_INPUT;
    if (mouse_on)
        mode = (mode | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS) &
               ~static_cast<DWORD>(ENABLE_QUICK_EDIT_MODE);
    SetConsoleMode(in, mode);
}

// Under Wine the console is drawn on a terminal by Wine's console host, which leaves the
// terminal in the colours of the last cell it drew (the shell prints in them once the program
// has ended) and gets some changes of colour wrong (docs/windows.md): to light grey text it
// resets the background too; to black under light grey text it sends nothing. So, given
// back, the port draws last one cell in the console's own colours, coming from a colour that
// Wine changes from rightly: a blank cell of those colours (any cell of them when none is
// blank), written in that neighbouring colour and then as it was. The real console host keeps
// the colours itself.
bool under_wine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void end_in_console_colours() {
    if (!console || !under_wine()) return;
    WORD s = saved_attributes & 0xFF;
    int found = -1;
    for (int i = rows * cols - 1; i >= 0; i--) {
        if (shown[i].Attributes != s) continue;
        if (found < 0) found = i;
        WCHAR ch = shown[i].Char.UnicodeChar;
        if (ch == L' ' || ch == 0 || ch == 0xA0) {
            found = i;
            break;
        }
    }
    if (found < 0) return;
    // The neighbour: another foreground (not light grey) on the same background, or, for
    // light grey on a colour, another background.
    int fg = s & 0x0F, bg = s & 0xF0;
    WORD neighbour = static_cast<WORD>(fg != 7   ? bg | (fg == 0x0F ? 0x0E : 0x0F)
                                       : bg == 0 ? 0x0F
                                                 : s ^ 0x10);
    CHAR_INFO cells[2] = {shown[found], shown[found]};
    cells[0].Attributes = neighbour;
    SHORT x = static_cast<SHORT>(origin.X + found % cols),
          y = static_cast<SHORT>(origin.Y + found / cols);
    for (CHAR_INFO &cell : cells) {
        SMALL_RECT at = {x, y, x, y};
        WriteConsoleOutputW(out, &cell, COORD{1, 1}, COORD{0, 0}, &at);
    }
}

} // namespace

namespace winport {

COORD window_origin() {
    return origin;
}

bool mouse_input(bool on) {
    bool there = take();
    mouse_on = on;
    if (there) set_input_mode();
    return there;
}

bool repaint_row(int r) {
    if (r < 0 || r >= rows) return false;
    mark(r, 0, cols - 1);
    return true;
}

void ctrl_c_input(bool key) {
    ctrl_c_key = key;
    if (taken && console) set_input_mode();
}

bool ctrl_c_is_key() {
    return ctrl_c_key;
}

bool take() {
    if (taken) return console;
    taken = true;
    if (!opened) open_console();
    int r = rows, c = cols;
    console = read_window(r, c, origin);
    rows = r;
    cols = c;
    if (console) {
        CONSOLE_SCREEN_BUFFER_INFO bi;
        GetConsoleScreenBufferInfo(out, &bi);
        saved_attributes = bi.wAttributes;
        if (!GetConsoleMode(in, &saved_in_mode)) saved_in_mode = 0;
        if (!GetConsoleMode(out, &saved_out_mode)) saved_out_mode = 0;
        if (!GetConsoleCursorInfo(out, &saved_cursor)) saved_cursor = CONSOLE_CURSOR_INFO{25, TRUE};
        saved = true;
        set_input_mode();
        load_window();
    }
    input_taken(); // the break's event, before the control handler can use it
    // The run-time's own SIGINT handling sits on a control handler too: the port's is set
    // after it, so that it comes first.
    void (*before)(int) = signal(SIGINT, on_sigint);
    if (before != SIG_DFL && before != SIG_ERR) signal(SIGINT, before);
    sigint_before = before == SIG_ERR ? SIG_DFL : before;
    SetConsoleCtrlHandler(on_control, TRUE);
    if (!at_exit_set) {
        at_exit_set = true;
        atexit(at_exit);
        filter_before = SetUnhandledExceptionFilter(on_crash);
    }
    return console;
}

void flush() {
    flush_cells();
    flush_cursor();
}

void give_back() {
    if (!taken) return;
    flush();
    taken = false;
    SetConsoleCtrlHandler(on_control, FALSE);
    if (sigint_before == SIG_DFL) {
        void (*now)(int) = signal(SIGINT, SIG_DFL);
        if (now != on_sigint && now != SIG_ERR) signal(SIGINT, now); // the program's own
    }
    if (!saved) return;
    SetConsoleMode(in, saved_in_mode);
    SetConsoleMode(out, saved_out_mode);
    SetConsoleCursorInfo(out, &saved_cursor);
    SetConsoleTextAttribute(out, saved_attributes);
    end_in_console_colours();
}

bool check_size() {
    int r = rows, c = cols;
    COORD o;
    if (!console || !read_window(r, c, o)) return false;
    if (r == rows && c == cols) return false;
    rows = r;
    cols = c;
    origin = o;
    load_window();
    return true;
}

} // namespace winport

extern "C" {

void io_putcell(uint16_t ch, uint16_t attr) {
    winport::begin();
    if (pc::put_cell(page, ch, attr)) mark(page.row, page.col, page.col);
}

void io_gotoxy(int16_t row, int16_t col) {
    winport::begin();
    pc::go_to(page, row, col);
    cursor_changed = true;
}

void io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    winport::begin();
    if (n == 0) return;
    pc::Span s = pc::put_cells(page, row, col, cells, n);
    if (s.first <= s.last) mark(page.row, s.first, s.last);
    cursor_changed = true;
}

uint16_t io_columns(void) {
    winport::begin();
    return static_cast<uint16_t>(cols);
}

uint16_t io_rows(void) {
    winport::begin();
    return static_cast<uint16_t>(rows);
}

// Teletype output as the BIOS does it in text mode, within the window: the bell rings (when
// the console processes output), and a cell the library never wrote keeps the console's
// attribute.
void io_teletype(uint16_t ch, uint16_t colour) {
    (void)colour; // the foreground colour of graphics modes
    winport::begin();
    pc::Teletype t = pc::teletype(page, ch, rows, cols, console_attr);
    cursor_changed = true;
    mark_rect(t.changed);
    if (t.bell && console && (saved_out_mode & ENABLE_PROCESSED_OUTPUT)) {
        DWORD n;
        WriteConsoleW(out, L"\a", 1, &n, nullptr);
    }
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    winport::begin();
    scroll_rect(top, left, bottom, right, lines, attr);
}

uint16_t io_getcursorshape(void) {
    winport::begin();
    return page.shape;
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    winport::begin();
    pc::set_shape(page, start, end);
    cursor_changed = true;
}

void io_flush(void) {
    winport::begin();
    winport::flush();
}

void io_release(void) {
    winport::deliver_breaks(false);
    winport::give_back();
}

// One line on standard error (the console, unless it was redirected), after the console has
// been given back.
void io_message(const char *text) {
    io_release();
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
    DWORD size = static_cast<DWORD>(strlen(text)), n;
    for (DWORD done = 0; done < size; done += n)
        if (!WriteFile(err, text + done, size - done, &n, nullptr) || n == 0) return;
    WriteFile(err, "\r\n", 2, &n, nullptr);
}

} // extern "C"
