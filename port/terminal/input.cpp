// input.cpp - the keyboard half of the terminal port: the BIOS keyboard services (io_getkey,
// io_keywaiting), the DOS console services (io_consoleread, io_consolestatus), the Ctrl-Break
// checking state (io_getbreak, io_setbreak), the timed waits and the clock (io_waitkey,
// io_delay, io_clock), the resize word, the mouse (io_mousemode, io_mouseevent: the decoder makes
// the events of the terminal's reports, the output side sends the modes), and Ctrl-C as the
// break key.
//
// Data model:
//   dec       the key decoder (port/shared/keydecode.h), which is the PC machine's keyboard
//             (port/shared/pcmachine.h): keys read from the terminal and not yet taken, the
//             resize word, the DOS console read's owed scan code, the Ctrl-Break checking
//             state (see below) and the Ctrl-C typed and not yet delivered; and at most one
//             partial sequence
//   ended     the input has ended (end of file, hang-up); nothing more is read
//
// Reading: the terminal is read only when poll() says bytes are there, so no operation blocks
// in read(). The waiting operations (io_getkey, io_consoleread, io_waitkey, io_delay) write out
// pending output and then block in poll() on the terminal and the port's wake-up pipe (which
// the resize, stop and continue handlers write to): with no timeout while no sequence is
// pending, so that waiting for a key costs no processor time, and until the sequence's
// deadline while one is (the ESCDELAY that tells a lone Escape from the start of a sequence),
// or the end of a timed wait. A pending sequence is settled only after everything the
// terminal has sent is read, so bytes that were merely read late still join their sequence.
// The other operations never wait.
//
// Ctrl-C: with ISIG off it arrives as the byte 0x03, which the decoder counts instead of
// queueing (unless the program asked for every key as a key, IO_OPTION_SIGNAL_KEYS 2: then
// it is the key 0x2E03; with 1 the terminal's own ISIG makes the kernel's SIGINT of it). The
// operation that read it delivers it with raise(SIGINT), synchronously, after the port's state is
// consistent again: a program's SIGINT handler runs at that safe point (it may call endwin), and a
// program without one ends through the handler the output side installed, which gives the terminal
// back. Every keyboard operation delivers it; with the Ctrl-Break checking state 1 (the initial
// state), so does term::poll_input, which the output side calls at every screen update. With the
// state 0, as DOS with BREAK OFF looks for Ctrl-C only during console input and output, a Ctrl-C
// read during a screen update waits for the next keyboard operation.
//
// End of input: end of file or a hang-up of a terminal means it has gone, and term::hung_up()
// gives it back and ends the program as a hang-up does (SIGHUP). End of a redirected input (a
// file, a pipe) only ends the keys: the non-waiting operations report none, and a waiting
// operation that finds no key left ends the program with status 1 (term::lost), rather than
// waiting for ever.
//
// Keys are not lost: a read takes no more bytes than the queue has room for keys, and while
// the queue is full the terminal is not read at all (nor polled by the waits): the bytes wait
// in the kernel's buffer, and a terminal with more to send waits for the program to take
// keys. A Ctrl-C typed behind a full queue is therefore seen once the program takes keys.
#include "../shared/keydecode.h"
#include "termport.h"

#include "../cursesio.h"

#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

[[gnu::used]] static const char ident[] = "@(#)input.cpp 1.0 2026-12-20";

namespace {

keydecode::Decoder dec;
bool ready = false;      // dec is set up
bool ctrl_c_key = false; // IO_OPTION_SIGNAL_KEYS 2: Ctrl-C is a key, not the break
bool tty = false;        // the input is a terminal
bool ended = false;

int64_t now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Sets the decoder up from the environment and the terminal's erase character, once.
void setup(int fd) {
    if (ready) return;
    ready = true;
    uint8_t erase = 0;
    termios t;
    if (fd >= 0 && tcgetattr(fd, &t) == 0) {
        tty = true;
        erase = t.c_cc[VERASE];
    }
    keydecode::init(dec, keydecode::options_from(getenv("ESCDELAY"), erase, getenv("TERM")));
    keydecode::set_ctrl_c_key(dec, ctrl_c_key);
}

// The input has ended: a terminal that did so has gone.
void input_gone() {
    ended = true;
    if (tty) term::hung_up();
}

// Bytes the queue has room for the keys of (feed() of n bytes adds at most n + feed_extra).
size_t room_for_bytes() {
    int room = keydecode::room(dec) - keydecode::feed_extra;
    return room > 0 ? static_cast<size_t>(room) : 0;
}

// Reads, without waiting, what the terminal has sent.
void read_available(int fd) {
    if (fd < 0 || ended) return;
    for (int round = 0; round < 64; round++) {
        if (room_for_bytes() == 0) return;
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;
        if (!(p.revents & POLLIN)) {
            if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) input_gone();
            return;
        }
        uint8_t buf[512];
        size_t want = room_for_bytes();
        if (want == 0) return; // the queue is full: the bytes wait in the kernel
        if (want > sizeof buf) want = sizeof buf;
        ssize_t n = read(fd, buf, want);
        if (n > 0) {
            keydecode::feed(dec, buf, static_cast<size_t>(n), now_ms());
            if (static_cast<size_t>(n) < want) return; // all there was
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        input_gone(); // 0: end of file; EIO: hang-up
        return;
    }
}

// Brings the keys up to date: reads what has come, settles a sequence whose time is up (at
// once when no more input can come) and delivers the Ctrl-C typed that is due: at a keyboard
// operation always, at another while Ctrl-Break checking is on.
void service(bool keyboard) {
    term::take(); // a resize, stop or continue noted by a signal is acted on here
    int fd = term::input_fd();
    setup(fd);
    read_available(fd);
    keydecode::expire(dec, ended ? INT64_MAX : now_ms());
    for (unsigned n = pc::take_breaks(dec, keyboard); n > 0; n--) raise(SIGINT);
}

// Sleeps until the terminal sends something, a signal the port handles wakes it, the pending
// sequence's deadline passes or the clock reaches `until` (milliseconds; -1: no end). Whatever
// came (bytes, a hang-up, a resize) is looked at by the next service().
void wait_for_input(int64_t until) {
    pollfd p[2];
    nfds_t n = 0;
    int fd = term::input_fd();
    if (fd >= 0 && !ended && room_for_bytes() > 0) p[n++] = {fd, POLLIN, 0};
    int wake = term::wake_fd();
    if (wake >= 0) p[n++] = {wake, POLLIN, 0};
    int64_t end = until;
    if (keydecode::busy(dec) && (end < 0 || dec.deadline < end)) end = dec.deadline;
    int timeout = -1;
    if (end >= 0) {
        int64_t left = end - now_ms();
        timeout = left < 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
    }
    if (n == 0 && timeout < 0) term::lost(); // nothing can ever end the wait
    if (poll(p, n, timeout) < 0 && errno != EINTR && errno != EAGAIN) term::lost();
    if (wake >= 0) term::drain_wake();
}

// Waits for a key and takes it: a BIOS keystroke word.
uint16_t wait_word() {
    for (;;) {
        service(true);
        if (pc::key_waiting(dec)) return pc::take_word(dec);
        int fd = term::input_fd();
        if (fd < 0 || ended) term::lost(); // no key can ever come
        term::flush();                     // a resize it notices queues its word
        if (pc::key_waiting(dec)) return pc::take_word(dec);
        wait_for_input(-1);
    }
}

} // namespace

namespace term {
void poll_input() {
    service(false);
}

void note_resize() {
    setup(input_fd());
    pc::note_resize(dec);
}
} // namespace term

extern "C" {

uint16_t io_getkey(void) {
    term::take();
    return pc::bios_key(wait_word());
}

// The two tests of the keyboard also paint the screen again when a resize or a continue asked
// for it, as the waits do: a program that polls the keyboard does not show the terminal's
// rewrapped text until its next refresh.
uint16_t io_keywaiting(void) {
    term::take();
    service(true);
    term::repaint_if_needed();
    return pc::key_waiting(dec) ? 1 : 0;
}

uint16_t io_consolestatus(void) {
    term::take();
    service(true);
    term::repaint_if_needed();
    return pc::console_status(dec);
}

uint16_t io_consoleread(void) {
    term::take();
    service(true);
    return pc::console_read(dec, wait_word);
}

// Waits until a key waits or ms milliseconds have passed; the key stays. With ms 0 it only
// looks, after writing the output out as every wait does.
uint16_t io_waitkey(uint16_t ms) {
    term::take();
    int64_t until = now_ms() + ms;
    for (;;) {
        service(true);
        if (pc::key_waiting(dec)) return 1;
        term::flush();
        if (pc::key_waiting(dec)) return 1;
        if (now_ms() >= until) return 0;
        wait_for_input(until);
    }
}

// Sleeps ms milliseconds. Keys typed meanwhile are read into the queue, so that a Ctrl-C is
// delivered as soon as it comes, and a resize or continue repaints the screen at once.
void io_delay(uint16_t ms) {
    term::take();
    int64_t until = now_ms() + ms;
    for (;;) {
        service(true);
        term::flush();
        if (now_ms() >= until) return;
        wait_for_input(until);
    }
}

uint32_t io_clock(void) {
    return static_cast<uint32_t>(now_ms());
}

// Any terminal the port reads keys from can report the mouse (a terminal that has none simply
// sends no reports); without a keyboard there is no mouse either.
uint16_t io_mousemode(uint16_t mode) {
    term::take();
    int fd = term::input_fd();
    setup(fd);
    if (mode > IO_MOUSE_DRAG) mode = IO_MOUSE_DRAG;
    if (mode != IO_MOUSE_OFF && fd < 0) return 0;
    keydecode::set_mouse(dec, mode != IO_MOUSE_OFF);
    term::set_mouse(mode);
    return 1;
}

// The wait for the rest of a key's sequence and the erase character are the decoder's, the
// signal keys the decoder's (Ctrl-C a key or the break) and life's (the terminal's settings);
// the screen's options are life's.  The signal keys are set without taking the terminal, so
// that a mode chosen while it is given back holds from the next take.
uint16_t io_option(uint16_t option, uint16_t value) {
    switch (option) {
    case IO_OPTION_ESCDELAY:
        term::take();
        if (value != IO_OPTION_ASK) dec.opt.escdelay = value > 10000 ? 10000 : value;
        return static_cast<uint16_t>(dec.opt.escdelay);
    case IO_OPTION_ERASE:
        term::take();
        setup(term::input_fd());
        return dec.opt.erase;
    case IO_OPTION_SIGNAL_KEYS:
        if (value <= 2) {
            ctrl_c_key = value == 2;
            if (ready) keydecode::set_ctrl_c_key(dec, ctrl_c_key);
            term::set_signal_keys(value);
        }
        return term::signal_keys();
    default: return term::set_display_option(option, value);
    }
}

void io_mouseevent(io_mouse *event) {
    term::take();
    setup(term::input_fd());
    *event = dec.mouse_taken;
}

uint32_t io_keychar(void) {
    term::take();
    setup(term::input_fd());
    return dec.char_taken;
}

uint16_t io_getbreak(void) {
    term::take();
    setup(term::input_fd());
    return dec.break_on;
}

void io_setbreak(uint16_t flag) {
    term::take();
    setup(term::input_fd());
    pc::set_break(dec, flag);
}

} // extern "C"
