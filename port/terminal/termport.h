// termport.h - what the two halves of the terminal port share.
#pragma once
#include <stdint.h>
namespace term {
// Takes the terminal if it is not taken (raw mode through termios with ISIG, ICANON, ECHO,
// IXON, ICRNL and OPOST off, VMIN=1 VTIME=0, applied with TCSANOW so that typeahead is kept;
// the handlers that give the terminal back on fatal signals). Idempotent and cheap; every io_
// operation of both halves calls it first, but io_putcell, io_putcells and io_gotoxy, which only
// change the page (the flush that shows it takes the terminal). After give_back() the next call
// takes it again.
void take();
// Writes out everything the output side holds, with one write() (looping on partial writes).
// The input side calls it before anything that waits for input.
void flush();
// The file descriptor keys are read from (the terminal; standard input), or -1.
int input_fd();
// Gives the terminal back exactly as take() found it (termios, cursor visible, attributes
// reset, auto-wrap on). Safe to call when not taken.
void give_back();
// The terminal has gone (hang-up, end of file or an I/O error on it): nothing more reaches it.
// Ends the program as a hang-up ends any program, by SIGHUP, when SIGHUP has its default
// action; else (the program ignores or handles it) with status 1.
[[noreturn]] void hung_up();
// No key can ever come (the redirected input has ended, or nothing is left to wait on): give
// the terminal back and end the program with status 1.
[[noreturn]] void lost();
// Writes a frame out now if the screen is to be painted again (after a resize, a continue, a
// take after a give-back); cheap when it is not.
void repaint_if_needed();
// Implemented by the INPUT side: reads whatever bytes the terminal has sent, without waiting,
// into the decoder's queue, and delivers a typed Ctrl-C as SIGINT (raise) from here. The output
// side calls it from io_flush at most every few milliseconds, so that Ctrl-C is noticed at
// screen updates as well as in every keyboard operation.
void poll_input();
// Implemented by the INPUT side: the size io_rows and io_columns give has changed; queues one
// IO_KEY_RESIZE word after the keys already queued, unless one is queued and not yet read.
void note_resize();
// The read end of the port's wake-up pipe, or -1: the port's signal handlers (resize, stop,
// continue) write a byte to it, so that a wait that polls it ends for them even when the
// signal came just before the wait began. drain_wake() empties it.
int wake_fd();
void drain_wake();
// Implemented by the OUTPUT side: the terminal is to report the mouse in `mode` (IO_MOUSE_OFF,
// IO_MOUSE_BUTTONS or IO_MOUSE_DRAG of cursesio.h): the sequences now, reporting off whenever
// the terminal is given back (also by a signal or at exit) and on again when it is taken.
void set_mouse(uint16_t mode);

// io_option's IO_OPTION_ALTERNATE and IO_OPTION_DEFAULT_COLOURS: the value in force.
uint16_t set_display_option(uint16_t option, uint16_t value);
// io_option's IO_OPTION_SIGNAL_KEYS (0 the port's own, 1 the terminal's, 2 none): the terminal's
// signal keys (ISIG) and flow control (IXON) as the user had them set in 1, off otherwise;
// applied at once while the terminal is taken, else at the next take. Does not take it.
void set_signal_keys(uint16_t mode);
uint16_t signal_keys();
// For tests and benchmarks: called before the first take(), makes the port read keys from
// `input` (-1: no keyboard, and no terminal to set raw) and write to `output`, in place of
// standard input and standard output.
void use_fds(int input, int output);
// For tests and benchmarks: an output that is not a terminal (a memory file) stands for a
// terminal without output processing, as libvterm is, so that LF may move the cursor straight
// down. Without it such output is a recording, and gets only sequences that a terminal with
// output processing (LF turned into CR LF) plays back the same.
void treat_output_as_raw_terminal(bool on);
} // namespace term
