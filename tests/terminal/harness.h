// harness.h - the terminal port under test, in process, its output going
// into a real terminal emulator.
//
// The port writes to a memory file instead of standard output (term::use_fds);
// after every flush the bytes it wrote are checked (only the port's own
// control sequences, valid UTF-8) and fed into a libvterm screen.  A model of
// the PC screen written apart from the ports' machine (tests/support/
// reference_pc.cpp, its operations named model_io_*) receives the same calls
// and says what the screen should show.  Port writes are counted through the
// linker (--wrap=write).
#ifndef TARNQUILL_TEST_HARNESS_H
#define TARNQUILL_TEST_HARNESS_H

#include "emulated.h"
#include "random_calls.h"
#include "termport.h"
#include "vtscreen.h"

#include "cursesio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace harness {

// The number of write() calls the port made on its output since the last
// reset.
unsigned long port_writes();
void reset_port_writes();

// The port's output file (made once per program).
int port_fd();

// Everything the port wrote since the last call, and the file emptied.
std::string take_output();

// Sets the environment for a colour mode and terminal size, and makes the
// port take the terminal afresh at its next operation (so that it reads them).
void retake(vt::Mode mode, int rows, int cols);

// The port and the model side by side on a terminal of rows x cols, with
// the model's page as large as page_rows x page_cols (the terminal's size
// unless the test shows clipping).
class Pair : public randomcalls::PortAndModel {
  public:
    Pair(vt::Mode mode, int rows, int cols, int page_rows = 0, int page_cols = 0);

    // The bell is remembered for the check of the next flush.
    void teletype(int ch) {
        if ((ch & 0xFF) == 7) bell_ = true;
        PortAndModel::teletype(ch);
    }
    // io_flush; returns the bytes written (also fed to the screen), checked to hold one BEL
    // when the bell rang since the last flush and none else.
    std::string flush();

    // Empty when the terminal shows what the model shows (cells, cursor and
    // its visibility), else the first differences and both screens.
    std::string compare() const;

    // The terminal's size changes to rows x cols: the emulator is resized and
    // filled with stray text (as a terminal that rewraps its lines would),
    // and the port is told by SIGWINCH.
    void resize(int rows, int cols);

    vt::VtScreen &screen() { return *screen_; }
    vt::Mode mode() const { return mode_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }

  private:
    vt::Mode mode_;
    int rows_, cols_;
    std::unique_ptr<vt::VtScreen> screen_;
    bool bell_ = false; // teletype rang the bell since the last flush
};

} // namespace harness

#endif
