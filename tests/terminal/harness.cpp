// harness.cpp - the in-process terminal port harness (see harness.h).

#include "harness.h"

#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Drives the port and the model with the same calls and compares what each shows. The port's bytes
// collect in one memory file; flush() empties it, checks the bytes and feeds them to the emulator,
// and compare() then reads emulator and model cell by cell, so a flush has to come first. The
// file, the write count, the environment and the model's page belong to the whole program, so a
// new Pair takes them over from the one before.
unsigned long writes = 0;
int fd = -1;
} // namespace

// The port's write() calls go through here (linked with --wrap=write).
extern "C" ssize_t __real_write(int, const void *, size_t);
extern "C" ssize_t __wrap_write(int f, const void *buf, size_t n) {
    // Until port_fd() has made the file, fd is -1, and a write to descriptor -1 must not count.
    if (f == fd && fd >= 0) writes++;
    return __real_write(f, buf, n);
}

namespace harness {

unsigned long port_writes() {
    return writes;
}
void reset_port_writes() {
    writes = 0;
}

int port_fd() {
    if (fd < 0) {
        fd = memfd_create("terminal-port-output", 0);
        if (fd < 0) std::abort();
        // No keyboard, and no terminal whose settings the port would change; the file stands
        // for a terminal without output processing, as libvterm is.
        term::use_fds(-1, fd);
        term::treat_output_as_raw_terminal(true);
    }
    return fd;
}

std::string take_output() {
    int f = port_fd();
    off_t size = lseek(f, 0, SEEK_END);
    std::string s(static_cast<size_t>(size), '\0');
    if (size > 0 && pread(f, s.data(), s.size(), 0) != size) std::abort();
    if (ftruncate(f, 0) != 0) std::abort();
    // Neither pread nor ftruncate moves the file offset: after 300 bytes it would stay at 300, and
    // the next write would leave 300 zero bytes before its own.
    lseek(f, 0, SEEK_SET);
    return s;
}

void retake(vt::Mode mode, int rows, int cols) {
    // The file must be in place before give_back(), so that whatever the port writes on leaving
    // lands there and is thrown away by take_output().
    port_fd();
    term::give_back();
    take_output();
    setenv("LC_ALL", mode == vt::Mode::ascii ? "C" : "C.UTF-8", 1);
    // Cleared first, so that neither an earlier mode nor the caller's environment decides the
    // colours.
    unsetenv("NO_COLOR");
    unsetenv("COLORTERM");
    if (mode == vt::Mode::mono) setenv("NO_COLOR", "1", 1);
    if (mode == vt::Mode::truecolor) setenv("COLORTERM", "truecolor", 1);
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(cols).c_str(), 1);
}

Pair::Pair(vt::Mode mode, int rows, int cols, int page_rows, int page_cols)
    : mode_(mode), rows_(rows), cols_(cols), screen_(new vt::VtScreen(rows, cols)) {
    retake(mode, rows, cols);
    emu_reset(page_rows ? page_rows : rows, page_cols ? page_cols : cols);
    emu_set_logging(0);
    // Both start from a page that is blank in light grey on black, as the
    // model's is after a reset, and with the PC's underline cursor.
    scroll(0, 0, 254, 254, 0, 0x07);
    gotoxy(0, 0);
    shape(6, 7);
    // Bytes written up to here are dropped and never reach screen_.
    take_output();
}

std::string Pair::flush() {
    io_flush();
    std::string out = take_output();
    // Several bells between two flushes still count as one BEL.
    std::string bad = vt::check_bytes(out, mode_ != vt::Mode::ascii, bell_ ? 1 : 0);
    bell_ = false;
    EXPECT_EQ(bad, "") << "in a frame of " << out.size() << " bytes";
    screen_->feed(out);
    return out;
}

std::string Pair::compare() const {
    std::string diffs;
    int shown = 0;
    for (int r = 0; r < rows_; r++)
        for (int c = 0; c < cols_; c++) {
            uint16_t want = emu_cell(r, c);
            std::string d = vt::expect_cell(screen_->cell(r, c), want, mode_);
            if (d.empty()) continue;
            if (shown++ < 8)
                diffs += "(" + std::to_string(r) + "," + std::to_string(c) + "): " + d + "\n";
        }
    bool visible = emu_cursor_visible() != 0;
    if (screen_->cursor_visible() != visible)
        diffs += std::string("cursor ") +
                 (visible ? "hidden, want visible" : "visible, want hidden") + "\n";
    if (visible) {
        // On a page larger than the terminal the cursor is expected at the nearest edge: page row
        // 40 on 25 rows gives row 24.
        int r = emu_cursor_row() < rows_ ? emu_cursor_row() : rows_ - 1;
        int c = emu_cursor_col() < cols_ ? emu_cursor_col() : cols_ - 1;
        VTermPos p = screen_->cursor();
        if (p.row != r || p.col != c)
            diffs += "cursor at (" + std::to_string(p.row) + "," + std::to_string(p.col) +
                     "), want (" + std::to_string(r) + "," + std::to_string(c) + ")\n";
    }
    if (diffs.empty()) return diffs;
    std::string model;
    for (int r = 0; r < rows_; r++) {
        for (int c = 0; c < cols_; c++) {
            uint8_t code = emu_cell(r, c) & 0xFF;
            model += mode_ == vt::Mode::ascii ? std::string(1, vt::ascii_glyph(code))
                                              : vt::VtScreen::utf8(cp437_glyph[code]);
        }
        model += '\n';
    }
    return diffs + "terminal:\n" + screen_->text() + "model:\n" + model;
}

void Pair::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    screen_->resize(rows, cols);
    // What a terminal may leave after rewrapping: text anywhere.
    std::string junk = "\x1b[H\x1b[0;35;42m";
    // Cursor addresses count from 1, so r = 3 becomes "4;2H". The junk goes to the emulator alone;
    // the port never sees it.
    for (int r = 0; r < rows; r += 3) junk += "\x1b[" + std::to_string(r + 1) + ";2Hjunk~junk";
    junk += "\x1b[0m";
    screen_->feed(junk);
    // The new size must be in the environment before the signal, since raise() returns only after
    // a handler has run. The model's page keeps its size.
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(cols).c_str(), 1);
    raise(SIGWINCH);
}

} // namespace harness
