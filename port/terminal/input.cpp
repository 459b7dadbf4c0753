// input.cpp - the keyboard half of the terminal port: the BIOS keyboard services (io_getkey,
// io_keywaiting), the DOS console services (io_consoleread, io_consolestatus), the Ctrl-Break
// checking state (io_getbreak, io_setbreak), the timed waits and the clock (io_waitkey,
// io_delay, io_clock), the resize word, the mouse (io_mousemode, io_mouseevent: the decoder makes
// the events of the terminal's reports, the output side sends the modes), and Ctrl-C as the
// break key.
//
// Data model:
//   dec       the key decoder (keydecode.h): keys read from the terminal and not yet taken,
//             at most one partial sequence, the Ctrl-C typed and not yet delivered
//   resize_queued  an IO_KEY_RESIZE word is in dec's queue, not yet taken: a further resize
//             adds none (the word says "the size changed"; io_rows and io_columns say to what)
//   resize_owed    a resize came while the queue was full: its word is queued as soon as a
//             key is taken
//   dos_scan  the scan code the console read hands out next, after it handed out 0 for a key
//             without a character code; -1 for none
//   break_on  the Ctrl-Break checking state, 0 or 1 (see below)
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
// queueing. The operation that read it delivers it with raise(SIGINT), synchronously, after
// the port's state is consistent again: a program's SIGINT handler runs at that safe point (it
// may call endwin), and a program without one ends through the handler the output side
// installed, which gives the terminal back. Every keyboard operation delivers it; with the
// Ctrl-Break checking state 1 (the initial state), so does term::poll_input, which the output
// side calls at every screen update. With the state 0, as DOS with BREAK OFF looks for Ctrl-C
// only during console input and output, a Ctrl-C read during a screen update waits for the
// next keyboard operation.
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
#include "keydecode.h"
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
bool ready = false; // dec is set up
bool tty = false;   // the input is a terminal
bool ended = false;
int dos_scan = -1;
uint16_t break_on = 1;
bool resize_queued = false;
bool resize_owed = false;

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
}

void queue_resize() {
    if (resize_queued) {
        resize_owed = false;
        return;
    }
    if (keydecode::push_word(dec, IO_KEY_RESIZE)) {
        resize_queued = true;
        resize_owed = false;
    } else {
        resize_owed = true;
    }
}

// Takes the oldest key: a BIOS keystroke word.
uint16_t take_word() {
    uint16_t w = keydecode::take_key(dec);
    if (w == IO_KEY_RESIZE) resize_queued = false;
    if (resize_owed) queue_resize();
    return w;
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
// once when no more input can come) and, when asked, delivers the Ctrl-C typed.
void service(bool deliver) {
    term::take(); // a resize, stop or continue noted by a signal is acted on here
    int fd = term::input_fd();
    setup(fd);
    read_available(fd);
    keydecode::expire(dec, ended ? INT64_MAX : now_ms());
    if (!deliver) return;
    for (unsigned n = keydecode::take_breaks(dec); n > 0; n--) raise(SIGINT);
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
        if (keydecode::key_waiting(dec)) return take_word();
        int fd = term::input_fd();
        if (fd < 0 || ended) term::lost(); // no key can ever come
        term::flush();                     // a resize it notices queues its word
        if (keydecode::key_waiting(dec)) return take_word();
        wait_for_input(-1);
    }
}

} // namespace

namespace term {
void poll_input() {
    service(break_on != 0);
}

void note_resize() {
    setup(input_fd());
    queue_resize();
}
} // namespace term

extern "C" {

uint16_t io_getkey(void) {
    term::take();
    uint16_t word = wait_word();
    return (word & 0xFF) ? (word & 0xFF) : word;
}

// The two tests of the keyboard also paint the screen again when a resize or a continue asked
// for it, as the waits do: a program that polls the keyboard does not show the terminal's
// rewrapped text until its next refresh.
uint16_t io_keywaiting(void) {
    term::take();
    service(true);
    term::repaint_if_needed();
    return keydecode::key_waiting(dec) ? 1 : 0;
}

uint16_t io_consolestatus(void) {
    term::take();
    service(true);
    term::repaint_if_needed();
    return (dos_scan >= 0 || keydecode::key_waiting(dec)) ? 1 : 0;
}

// A key without a character code comes in two reads: 0, then its scan code.
uint16_t io_consoleread(void) {
    term::take();
    service(true);
    if (dos_scan >= 0) {
        uint16_t scan = static_cast<uint16_t>(dos_scan);
        dos_scan = -1;
        return scan;
    }
    uint16_t word = wait_word();
    if (word & 0xFF) return word & 0xFF;
    dos_scan = word >> 8;
    return 0;
}

// Waits until a key waits or ms milliseconds have passed; the key stays. With ms 0 it only
// looks, after writing the output out as every wait does.
uint16_t io_waitkey(uint16_t ms) {
    term::take();
    int64_t until = now_ms() + ms;
    for (;;) {
        service(true);
        if (keydecode::key_waiting(dec)) return 1;
        term::flush();
        if (keydecode::key_waiting(dec)) return 1;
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

void io_mouseevent(io_mouse *event) {
    term::take();
    *event = dec.mouse_taken;
}

uint16_t io_getbreak(void) {
    term::take();
    return break_on;
}

void io_setbreak(uint16_t flag) {
    term::take();
    break_on = (flag & 0xFF) ? 1 : 0;
}

} // extern "C"
