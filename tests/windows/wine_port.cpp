// wine_port.cpp - the Windows console port against the model of the PC screen, in a real console
// (Wine's, in a pseudo-terminal, when the tests run it).
//
//   wine_port REPORT
//
// The model of the PC screen (tests/support/reference_pc.cpp, its operations named
// model_io_*), compiled into this program, receives the same calls as the port. After a flush,
// every cell of the console window (read back with ReadConsoleOutputW: its character, and its
// attribute byte, which is the PC's), the cursor's position and its visibility equal what the
// model shows. The calls are the random sequences the terminal port's oracle makes
// (random_calls.h), at the console's size; then the port's own promises: sizes, the cursor's size
// for a shape, the shape read back, and the console given back as it was found. Faults go to
// REPORT, one per line; the exit status is 0 when there are none.

#include "cp437.h"
#include "cursesio.h"
#include "emulated.h"
#include "random_calls.h"

#include "wine_console.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

FILE *report = nullptr;
int faults = 0;

void fault(const std::string &what) {
    faults++;
    if (faults <= 40) std::fprintf(report, "%s\n", what.c_str());
}

// The port and the model side by side on the console's window.
struct Pair : randomcalls::PortAndModel {
    int rows_, cols_;
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Empty when the console shows what the model shows, else the first differences.
    std::string compare() const {
        io_flush();
        CONSOLE_SCREEN_BUFFER_INFO bi;
        if (!GetConsoleScreenBufferInfo(con_out(), &bi)) return "no console";
        static CHAR_INFO cells[255 * 255];
        COORD size = {static_cast<SHORT>(cols_), static_cast<SHORT>(rows_)};
        SMALL_RECT region = {bi.srWindow.Left, bi.srWindow.Top,
                             static_cast<SHORT>(bi.srWindow.Left + cols_ - 1),
                             static_cast<SHORT>(bi.srWindow.Top + rows_ - 1)};
        if (!ReadConsoleOutputW(con_out(), cells, size, COORD{0, 0}, &region))
            return "ReadConsoleOutputW failed";
        std::string diffs;
        int shown = 0;
        for (int r = 0; r < rows_; r++)
            for (int c = 0; c < cols_; c++) {
                uint16_t want = emu_cell(r, c);
                const CHAR_INFO &got = cells[r * cols_ + c];
                if (got.Char.UnicodeChar == cp437_glyph[want & 0xFF] &&
                    (got.Attributes & 0xFF) == want >> 8)
                    continue;
                char buf[120];
                std::snprintf(buf, sizeof buf, "(%d,%d): U+%04X attr %02X, want U+%04X attr %02X; ",
                              r, c, got.Char.UnicodeChar, got.Attributes & 0xFF,
                              cp437_glyph[want & 0xFF], want >> 8);
                if (shown++ < 6) diffs += buf;
            }
        CONSOLE_CURSOR_INFO ci;
        GetConsoleCursorInfo(con_out(), &ci);
        bool visible = emu_cursor_visible() != 0;
        if ((ci.bVisible != FALSE) != visible)
            diffs += visible ? "cursor hidden, want visible; " : "cursor visible, want hidden; ";
        if (visible) {
            int r = emu_cursor_row() < rows_ ? emu_cursor_row() : rows_ - 1;
            int c = emu_cursor_col() < cols_ ? emu_cursor_col() : cols_ - 1;
            int gr = bi.dwCursorPosition.Y - bi.srWindow.Top;
            int gc = bi.dwCursorPosition.X - bi.srWindow.Left;
            if (gr != r || gc != c)
                diffs += "cursor at (" + std::to_string(gr) + "," + std::to_string(gc) +
                         "), want (" + std::to_string(r) + "," + std::to_string(c) + "); ";
        }
        return diffs;
    }
};

// Both sides from a blank screen in light grey on black, the underline cursor at (0, 0).
Pair fresh_pair() {
    Pair p{{}, io_rows(), io_columns()};
    emu_reset(p.rows_, p.cols_);
    emu_set_logging(0);
    p.scroll(0, 0, 254, 254, 0, 0x07);
    p.gotoxy(0, 0);
    p.shape(6, 7);
    return p;
}

void random_run(unsigned seed, int steps) {
    Pair p = fresh_pair();
    randomcalls::Random rnd(seed);
    std::string diff = p.compare();
    if (!diff.empty()) return fault("seed " + std::to_string(seed) + " at the start: " + diff);
    for (int i = 0; i < steps; i++) {
        randomcalls::step(p, rnd, true);
        if (rnd.chance(40)) {
            diff = p.compare();
            if (!diff.empty())
                return fault("seed " + std::to_string(seed) + " after step " + std::to_string(i) +
                             ": " + diff);
        }
    }
}

DWORD cursor_size() {
    io_flush();
    CONSOLE_CURSOR_INFO ci;
    GetConsoleCursorInfo(con_out(), &ci);
    return ci.dwSize;
}

// The size of the window, the cursor's size for a shape and the shape read back.
void promises(DWORD size_found) {
    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(con_out(), &bi);
    int rows = bi.srWindow.Bottom - bi.srWindow.Top + 1,
        cols = bi.srWindow.Right - bi.srWindow.Left + 1;
    if (io_rows() != rows || io_columns() != cols)
        fault("io_rows x io_columns " + std::to_string(io_rows()) + "x" +
              std::to_string(io_columns()) + ", the window " + std::to_string(rows) + "x" +
              std::to_string(cols));
    const struct {
        int start, end;
        DWORD size; // 0: the size the console had
    } shapes[] = {{6, 7, 0}, {0, 7, 100}, {4, 7, 50}, {0x0D, 0x0E, 0}, {0, 15, 100}, {8, 15, 50}};
    for (const auto &s : shapes) {
        io_setcursorshape(static_cast<uint16_t>(s.start), static_cast<uint16_t>(s.end));
        DWORD want = s.size ? s.size : size_found;
        if (cursor_size() != want)
            fault("shape " + std::to_string(s.start) + "," + std::to_string(s.end) +
                  ": cursor size " + std::to_string(cursor_size()) + ", want " +
                  std::to_string(want));
        if (io_getcursorshape() != (s.start << 8 | s.end))
            fault("io_getcursorshape after shape " + std::to_string(s.start) + "," +
                  std::to_string(s.end) + " gave " + std::to_string(io_getcursorshape()));
    }
}

} // namespace

int main(int argc, char **argv) {
    report = std::fopen(argc > 1 ? argv[1] : "wine_port.txt", "wb");
    if (!report) return 2;
    DWORD in_mode = 0, out_mode = 0;
    GetConsoleMode(con_in(), &in_mode);
    GetConsoleMode(con_out(), &out_mode);
    CONSOLE_CURSOR_INFO cursor;
    GetConsoleCursorInfo(con_out(), &cursor);
    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(con_out(), &bi);
    WORD attributes = bi.wAttributes;

    for (unsigned seed = 1; seed <= 4; seed++) random_run(seed, 1500);
    promises(cursor.dwSize);
    io_setcursorshape(31, 30); // hidden, as the library hides it

    // Given back: modes, cursor and colours as they were found.
    io_release();
    DWORD now_in = 0, now_out = 0;
    GetConsoleMode(con_in(), &now_in);
    GetConsoleMode(con_out(), &now_out);
    CONSOLE_CURSOR_INFO now_cursor;
    GetConsoleCursorInfo(con_out(), &now_cursor);
    GetConsoleScreenBufferInfo(con_out(), &bi);
    if (now_in != in_mode || now_out != out_mode)
        fault("modes after io_release " + std::to_string(now_in) + "/" + std::to_string(now_out) +
              ", found " + std::to_string(in_mode) + "/" + std::to_string(out_mode));
    if (now_cursor.bVisible != cursor.bVisible || now_cursor.dwSize != cursor.dwSize)
        fault("cursor after io_release not as found");
    if (bi.wAttributes != attributes) fault("colours after io_release not as found");
    std::fprintf(report, "%d faults\n", faults);
    std::fclose(report);
    return faults ? 1 : 0;
}
