// keydecode.h - turns the bytes a terminal sends for its keys into PC keystrokes.
//
// A pure decoder: bytes and the time they arrived go in, BIOS keystroke words come out (scan
// code in the high byte, character code in the low byte, as INT 16h function 00h returns them:
// 'a' 0x1E61, Enter 0x1C0D, F1 0x3B00, Alt-X 0x2D00, Ctrl-2 0x0300). It does no I/O and reads
// no clock; the caller says what time it is.
//
// Data model: a Decoder holds at most one partial sequence (its state and the parameters parsed
// so far, never the raw bytes, so that bytes fed one at a time decode exactly as bytes fed at
// once), the time by which that sequence must go on, and the keyboard it decodes into: the
// queue of keystroke words and the number of Ctrl-C typed and not yet taken. Every byte fed is
// consumed: it becomes part of a key, of a sequence that is dropped whole, or is dropped alone
// (invalid UTF-8).
//
// The queue is the PC machine's keyboard (port/shared/pcmachine.h), which a Decoder is: a port
// that decodes a terminal's bytes reads its keys, resize words and breaks from it as every port
// does. Mouse reports (xterm's SGR form, and the X10 and urxvt 1015 forms where terminals still
// send them) are decoded while mouse_on is set: each becomes an event and the word IO_KEY_MOUSE
// in the keyboard's queues, in order with the keys; take_key() of that word makes its event
// d.mouse_taken. Otherwise, and when the queue is full, a report is dropped whole; so is a
// malformed one (see keydecode.cpp). A report fed takes one word of the queue, as a key does,
// so a reader that feeds no more bytes than the queue has room for loses no event.
//
// A partial sequence is settled by expire() once its deadline has passed: a lone ESC becomes
// the Escape key, ESC [ and ESC O become Alt-[ and Alt-O, and anything else (a sequence cut
// off, part of a UTF-8 character) is dropped. The caller calls expire() only after it has read
// everything the terminal sent, so that a sequence whose bytes were merely read late is still
// joined up.
#pragma once

#include "../cursesio.h"
#include "pcmachine.h"

#include <stddef.h>
#include <stdint.h>

namespace keydecode {

// Keystroke words without a character code.
constexpr uint16_t word_escape = 0x011B, word_enter = 0x1C0D, word_tab = 0x0F09,
                   word_backspace = 0x0E08, word_ctrl2 = 0x0300;

constexpr int default_escdelay = 25; // milliseconds
constexpr int queue_size = pc::key_queue_size;
constexpr int mouse_queue_size = pc::mouse_queue_size;
constexpr uint16_t word_mouse = IO_KEY_MOUSE;
// feed() of n bytes adds at most n + feed_extra keys, expire() at most feed_extra.
constexpr int feed_extra = 2;

struct Options {
    int escdelay = default_escdelay; // ms a sequence may pause before it is settled
    uint8_t erase = 0x7F;            // the byte the terminal sends for Backspace (VERASE)
    bool linux_console = false;      // CSI 23~ and 24~ are Shift-F1 and Shift-F2, not F11, F12
};

// Options from the environment's ESCDELAY (milliseconds; default when absent or not a number
// from 0 to 10000), the termios VERASE byte (0 when unknown) and TERM (may be null).
Options options_from(const char *escdelay, uint8_t erase, const char *term);

enum class State : uint8_t {
    ground,
    esc,
    esc_esc,
    csi,
    csi_linux,
    ss3,
    utf8,
    str_intro, // ESC ] (OSC), ESC P (DCS) or ESC _ (APC): a string, or an Alt key
    str,       // inside such a string, until BEL or ST
    str_esc,   // ESC inside a string: ST (ESC \) or a new sequence
    mouse_x10  // CSI M: the three bytes of an X10 mouse report follow
};

constexpr int max_params = 4;

// The state of the sequence being decoded comes first, the keyboard's counts after it and its
// queues last, so that a start touches one page of the record: the decoder's fields after the
// queues' 18 KiB would touch a second.
struct Sequence {
    Options opt;
    State state = State::ground;
    bool alt = false;     // an ESC prefix (Alt) applies to the key being decoded
    bool started = false; // a byte came after the CSI or SS3 introducer
    bool sub = false;     // inside a ':' sub-parameter, whose digits are skipped
    bool bad = false;     // the sequence cannot be a key; it is consumed and dropped
    uint8_t priv = 0;     // private marker (< = > ?) or 0; the string's introducer (] P _)
    uint8_t inter = 0;    // last intermediate byte (0x20-0x2F) or 0
    uint8_t nparams = 0;
    uint32_t params[max_params] = {};
    uint32_t cp = 0;         // UTF-8: code point so far
    uint8_t need = 0;        // UTF-8: continuation bytes still to come
    uint8_t lo = 0, hi = 0;  // UTF-8: range of the next continuation byte
    int64_t deadline = 0;    // while state != ground: when expire() settles the sequence
    int64_t now = 0;         // when the bytes being decoded were read
    bool mouse_on = false;   // mouse reports become events; else they are dropped whole
    bool ctrl_c_key = false; // Ctrl-C is a key (its word queued), not the break
    uint8_t mouse_held = 0;  // the button X10 and 1015 releases belong to (they do not say), or 0
};

struct Decoder : Sequence, pc::Keyboard {};

void init(Decoder &d, const Options &opt = Options{});
// Decodes n bytes that were read at time now (milliseconds of any steady clock).
void feed(Decoder &d, const uint8_t *bytes, size_t n, int64_t now);
// Settles the partial sequence if its deadline is not after now; returns whether it did.
bool expire(Decoder &d, int64_t now);
// Whether a partial sequence is held (its deadline is then d.deadline).
inline bool busy(const Decoder &d) {
    return d.state != State::ground;
}

inline int room(const Decoder &d) {
    return pc::room(d);
}
inline bool key_waiting(const Decoder &d) {
    return pc::key_waiting(d);
}
// The oldest key; only while key_waiting.
inline uint16_t take_key(Decoder &d) {
    return pc::take_word(d);
}
// Mouse reports from now on become events (on) or are dropped (off); events queued stay.
inline void set_mouse(Decoder &d, bool on) {
    d.mouse_on = on;
}
// Ctrl-C from now on is a key like any other (on) or the break (off, the default).
inline void set_ctrl_c_key(Decoder &d, bool on) {
    d.ctrl_c_key = on;
}
// Takes the count of Ctrl-C typed since the last call.
inline unsigned take_breaks(Decoder &d) {
    return pc::take_breaks(d, true);
}

} // namespace keydecode
