// input.cpp - the Windows console port's keyboard: the BIOS keyboard services (io_getkey,
// io_keywaiting, io_waitkey), the DOS console services (io_consoleread, io_consolestatus), the
// Ctrl-Break checking state (io_getbreak, io_setbreak), the clock and the delay, Ctrl-C and
// Ctrl-Break as the break key, resizes as the resize keystroke word, and the mouse
// (io_mousemode, io_mouseevent).
//
// Data model:
//   keys      the PC machine's keyboard (port/shared/pcmachine.h): the BIOS keystroke words
//             read from the console and not yet taken, with the events of their IO_KEY_MOUSE
//             words and the resize word; the DOS console read's owed scan code; the
//             Ctrl-Break checking state (1 at first) and the Ctrl-C and Ctrl-Break noted by
//             the control handler and not yet delivered
//   mouse_mode  the reporting the program asked for; buttons_down, the console's button
//             state as last seen; mouse_cell, where the last press or motion reported was
//
// Keys. A key-down event becomes the word the PC's BIOS gives for that key, made by
// pckeys.h as the other ports make it: keys without a character (function, cursor and editing
// keys) by their virtual key code and the modifiers; keys with one by their character, which
// with Ctrl or Alt held is the key's own unshifted character (Ctrl-2 is 0x0300, Alt-X 0x2D00,
// Alt-1 0x7800), so that Ctrl and Alt forms come out as the BIOS makes them whatever the
// console put in the event's character. Characters beyond ASCII come as their code page 437
// code with scan code 0, as Alt and the keypad give them on a PC, those it lacks as their
// fallback's (cp437_nearest), and the character beside the word for io_keychar.
// AltGr (Right Alt with Left Ctrl) making a character gives that character. Alt and keypad
// digits give their character when Alt is released, as on the PC (the console composes it).
// Key-up events, and the modifier keys alone, give nothing.
//
// The mouse. While the program has it reported, the console sends mouse events (see
// winport::mouse_input): a change of the button state is a press or a release of each button
// that changed (left, middle, right: buttons 1, 2, 3), a wheel turn forward or back a press of
// button 4 or 5, and in the drag mode a move to another cell with a button held a motion of
// the first button held. Positions are the console buffer's, from the top-left cell of the
// window the port addresses; a position above or left of it, or beyond the 255th row or
// column, is 255. Shift, Alt and Ctrl come from the event's key state.
//
// Reading. The console's input buffer is read only when it has events, so no operation
// blocks in ReadConsoleInputW; the waiting operations write out pending output, then wait on
// the console's input handle and the break's event together (WaitForMultipleObjects), waking
// at least every half second to see whether the window changed size without an event (a
// console whose buffer is taller than its window sends none). Nothing spins. A read takes no
// more records than the queue has room for the words of (three a record at most; a key's
// repeats that find no room are owed and queued as keys are taken, before any record read
// later): the rest wait in the console, so no key or mouse event is lost in a burst.
//
// The break. With ENABLE_PROCESSED_INPUT, which the port keeps on (unless Ctrl-C is to be a
// key, IO_OPTION_SIGNAL_KEYS 2), the console turns Ctrl-C
// into a control event, and Ctrl-Break always is one; they arrive on a thread of their own,
// where the handler only counts them and sets the break's event. The next port operation
// delivers them with raise(SIGINT), synchronously, before it changes anything: a program's
// SIGINT handler runs at that safe point (it may call endwin), and a program without one
// ends through the port's handler, which gives the console back first. Every keyboard
// operation delivers them; so does every other operation while Ctrl-Break checking is on, as
// DOS with BREAK ON looks for Ctrl-C in all its services. A break ends io_waitkey and
// io_delay early, as a signal ends a sleep; io_getkey and io_consoleread go on waiting. A
// Ctrl-C that comes as a key event is never a key: with processed input the console has made
// the control event of it (Wine passes the key event on as well), without it (turned off
// behind the port's back) the key event is the break.

#include "winport.h"

#include "../cursesio.h"
#include "../pckeys.h"
#include "../shared/pcmachine.h"

#include <signal.h>
#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)input.cpp 1.0 2026-12-20";

namespace {

constexpr DWORD size_check_ms = 500; // the longest a wait goes without looking at the size

pc::Keyboard keys;
HANDLE break_event = nullptr;
DWORD size_checked = 0; // when a wait last looked at the window's size

// A record gives at most three words (a mouse event that changes all three buttons), but for
// a key's repeat count: the repeats that find no room are owed, and no record is read until
// they are all queued.
constexpr int most_words_a_record = 3;
uint16_t owed_word = 0;
uint32_t owed_char = 0; // the character owed_word was typed as, or 0
unsigned owed_count = 0;
WCHAR high_surrogate = 0; // the first half of a character beyond U+FFFF, until the second

uint16_t mouse_mode = IO_MOUSE_OFF;
DWORD buttons_down = 0;
COORD mouse_cell = {-1, -1};

// Ctrl-C as a key event is the break, never a key, unless the program asked for every key as
// a key (IO_OPTION_SIGNAL_KEYS 2: then the console has no processed input, and the event is
// the key). A console with processed input has made a control event of it already, and may
// pass the key event on too: it is then the same break, not a second one.
// ch: the character a word beyond ASCII was typed as (pc::char_word), or 0.
void push_key(uint16_t word, int repeat, uint32_t ch = 0) {
    if (word == PC_WORD_CTRL_C && !winport::ctrl_c_is_key()) {
        DWORD mode = 0;
        if (GetConsoleMode(winport::in, &mode) && (mode & ENABLE_PROCESSED_INPUT)) return;
        for (int i = 0; i < repeat; i++) winport::note_break();
        return;
    }
    int fit = repeat < pc::room(keys) ? repeat : pc::room(keys);
    for (int i = 0; i < fit; i++) pc::push(keys, word, ch);
    owed_word = word;
    owed_char = ch;
    owed_count = static_cast<unsigned>(repeat - fit);
}

// The repeats owed go into the queue as it makes room, before anything read after them.
void pay_owed() {
    for (; owed_count > 0 && pc::room(keys) > 0; owed_count--) pc::push(keys, owed_word, owed_char);
}

// A character beyond ASCII from the console, in UTF-16: the word of its cell and the
// character; a surrogate pair's first half waits for its second (one alone is U+FFFD).
void push_typed(WCHAR unit, int repeat) {
    uint32_t cp = unit;
    if (unit >= 0xD800 && unit < 0xDC00) {
        high_surrogate = unit;
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000)
        cp = high_surrogate ? 0x10000 + ((high_surrogate - 0xD800u) << 10) + (unit - 0xDC00u)
                            : 0xFFFD;
    high_surrogate = 0;
    uint16_t word = pc::char_word(cp);
    if (word) push_key(word, repeat, cp);
}

// Whether the console may be read: nothing owed, and room for the words of any record.
bool can_read() {
    return owed_count == 0 && pc::room(keys) >= most_words_a_record;
}

// The character a key types without Shift, for the Ctrl and Alt forms; 0 when unknown.
uint8_t base_char(WORD vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint8_t>(vk - 'A' + 'a');
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return static_cast<uint8_t>(vk);
    UINT ch = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) & 0x7FFF; // the layout's unshifted character
    if (ch >= 'A' && ch <= 'Z') return static_cast<uint8_t>(ch - 'A' + 'a');
    return ch > 0x20 && ch < 0x7F ? static_cast<uint8_t>(ch) : 0;
}

// The key without a character code that a virtual key is, or PC_KEY_COUNT for none.
pc_key special_key(WORD vk) {
    if (vk >= VK_F1 && vk <= VK_F12) return static_cast<pc_key>(PC_KEY_F1 + (vk - VK_F1));
    switch (vk) {
    case VK_HOME: return PC_KEY_HOME;
    case VK_UP: return PC_KEY_UP;
    case VK_PRIOR: return PC_KEY_PGUP;
    case VK_LEFT: return PC_KEY_LEFT;
    case VK_CLEAR: return PC_KEY_BEGIN;
    case VK_RIGHT: return PC_KEY_RIGHT;
    case VK_END: return PC_KEY_END;
    case VK_DOWN: return PC_KEY_DOWN;
    case VK_NEXT: return PC_KEY_PGDN;
    case VK_INSERT: return PC_KEY_INS;
    case VK_DELETE: return PC_KEY_DEL;
    default: return PC_KEY_COUNT;
    }
}

// The keystroke word of a key-down event, or 0 for none.
uint16_t key_word(const KEY_EVENT_RECORD &k) {
    DWORD st = k.dwControlKeyState;
    WORD vk = k.wVirtualKeyCode;
    WCHAR ch = k.uChar.UnicodeChar;
    bool altgr = (st & RIGHT_ALT_PRESSED) && (st & LEFT_CTRL_PRESSED) && ch >= 0x20 && ch != 0x7F;
    unsigned mods = (st & SHIFT_PRESSED) ? PC_MOD_SHIFT : 0;
    if (!altgr) {
        if (st & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) mods |= PC_MOD_ALT;
        if (st & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) mods |= PC_MOD_CTRL;
    }
    pc_key key = special_key(vk);
    if (key != PC_KEY_COUNT) return pc_key_with(key, mods);
    switch (vk) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_CANCEL: return 0; // Ctrl-Break is a control event
    case VK_ESCAPE: return pc_char_with(0x1B, mods, 0x7F);
    case VK_RETURN: return pc_char_with('\r', mods, 0x7F);
    case VK_TAB: return pc_char_with('\t', mods, 0x7F);
    case VK_BACK: return pc_char_with(0x08, mods, 0x7F);
    case VK_MULTIPLY: return PC_WORD_KP_STAR;
    case VK_ADD: return PC_WORD_KP_PLUS;
    case VK_SUBTRACT: return PC_WORD_KP_MINUS;
    case VK_DECIMAL: return PC_WORD_KP_DOT;
    case VK_DIVIDE: return PC_WORD_KP_SLASH;
    default: break;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        if (mods & PC_MOD_ALT)
            return 0; // Alt and keypad digits: the character comes at Alt's release
        int n = vk - VK_NUMPAD0;
        return static_cast<uint16_t>(pc_keypad_scan[n] << 8 | ('0' + n));
    }
    if (ch >= 0x80) return 0; // key_event queues it with its character (push_typed)
    // A character key: Shift is in the character already.
    unsigned cmods = mods & ~PC_MOD_SHIFT;
    uint8_t c = 0;
    if (!(mods & PC_MOD_CTRL) && ch >= 0x20 && ch < 0x7F) c = static_cast<uint8_t>(ch);
    if (!c) c = base_char(vk);
    if (c) return pc_char_with(c, cmods, 0x7F);
    if (ch > 0 && ch < 0x20)
        return pc_char_with(static_cast<uint8_t>(ch), cmods & ~PC_MOD_CTRL, 0x7F);
    return 0;
}

void key_event(const KEY_EVENT_RECORD &k) {
    if (!k.bKeyDown) {
        // Alt released after digits typed on the keypad: the character they make.
        if (k.wVirtualKeyCode == VK_MENU && k.uChar.UnicodeChar) {
            WCHAR ch = k.uChar.UnicodeChar;
            if (ch >= 0x80)
                push_typed(ch, 1);
            else if (ch >= 0x20 && ch != 0x7F)
                pc::push(keys, ch);
        }
        return;
    }
    int repeat = k.wRepeatCount ? k.wRepeatCount : 1;
    uint16_t word = key_word(k);
    if (word)
        push_key(word, repeat);
    else if (k.uChar.UnicodeChar >= 0x80)
        push_typed(k.uChar.UnicodeChar, repeat);
}

// Queues a mouse event and its word, unless there is no room for both.
void push_mouse(const MOUSE_EVENT_RECORD &m, uint8_t button, uint8_t action) {
    COORD o = winport::window_origin();
    auto place = [](int v) { return static_cast<uint8_t>(v < 0 || v > 255 ? 255 : v); };
    DWORD st = m.dwControlKeyState;
    io_mouse e{};
    e.time = GetTickCount();
    e.row = place(m.dwMousePosition.Y - o.Y);
    e.col = place(m.dwMousePosition.X - o.X);
    e.button = button;
    e.action = action;
    e.mods =
        static_cast<uint8_t>((st & SHIFT_PRESSED ? IO_MOUSE_SHIFT : 0) |
                             (st & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED) ? IO_MOUSE_ALT : 0) |
                             (st & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED) ? IO_MOUSE_CTRL : 0));
    pc::push_mouse(keys, e);
}

void mouse_event(const MOUSE_EVENT_RECORD &m) {
    if (mouse_mode == IO_MOUSE_OFF) return;
    if (m.dwEventFlags & MOUSE_HWHEELED) return;
    if (m.dwEventFlags & MOUSE_WHEELED) {
        short turn = static_cast<short>(HIWORD(m.dwButtonState));
        if (turn != 0) push_mouse(m, turn > 0 ? 4 : 5, IO_MOUSE_PRESS);
        return;
    }
    // The console's bits: left 1, right 2, middle 4; the PC mouse's numbers: 1, 3, 2.
    static const struct {
        DWORD bit;
        uint8_t button;
    } buttons[] = {{FROM_LEFT_1ST_BUTTON_PRESSED, 1},
                   {FROM_LEFT_2ND_BUTTON_PRESSED, 2},
                   {RIGHTMOST_BUTTON_PRESSED, 3}};
    DWORD now = m.dwButtonState & 7, changed = now ^ buttons_down;
    for (const auto &b : buttons) {
        if (!(changed & b.bit)) continue;
        push_mouse(m, b.button, now & b.bit ? IO_MOUSE_PRESS : IO_MOUSE_RELEASE);
        mouse_cell = m.dwMousePosition;
    }
    buttons_down = now;
    if (!(m.dwEventFlags & MOUSE_MOVED) || changed || mouse_mode != IO_MOUSE_DRAG || !now) return;
    if (m.dwMousePosition.X == mouse_cell.X && m.dwMousePosition.Y == mouse_cell.Y) return;
    mouse_cell = m.dwMousePosition;
    for (const auto &b : buttons)
        if (now & b.bit) return push_mouse(m, b.button, IO_MOUSE_MOTION);
}

void record_event(const INPUT_RECORD &e) {
    if (e.EventType == KEY_EVENT) {
        key_event(e.Event.KeyEvent);
    } else if (e.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        if (winport::check_size()) pc::note_resize(keys);
    } else if (e.EventType == MOUSE_EVENT) {
        mouse_event(e.Event.MouseEvent);
    } // focus, menu and any other event: nothing
}

// Reads, without waiting, the events the console holds, as far as the queue has room for
// their words: the records are looked at first (PeekConsoleInputW), and only those taken
// into the queue are removed, so that the rest wait in the console, as keys wait in a
// terminal, and nothing is dropped however long the burst.
void read_available() {
    if (winport::in == INVALID_HANDLE_VALUE) return;
    for (int round = 0; round < 64; round++) {
        pay_owed();
        if (!can_read()) return;
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(winport::in, &waiting) || waiting == 0) return;
        INPUT_RECORD events[64];
        DWORD want = waiting < 64 ? waiting : 64, got = 0;
        DWORD fit = static_cast<DWORD>(pc::room(keys) / most_words_a_record);
        if (want > fit) want = fit;
        if (!PeekConsoleInputW(winport::in, events, want, &got) || got == 0) return;
        DWORD used = 0;
        while (used < got && can_read()) record_event(events[used++]);
        DWORD removed = 0;
        if (!ReadConsoleInputW(winport::in, events, used, &removed) || removed != used) return;
    }
}

// Waits at most ms milliseconds (INFINITE: without end) for console input or a break, after
// writing out pending output; returns at least every size_check_ms, and looks at the
// window's size when a wait times out and it has not for that long.
void wait_input(DWORD ms) {
    winport::flush();
    DWORD slice = ms < size_check_ms ? ms : size_check_ms;
    if (winport::in == INVALID_HANDLE_VALUE) {
        WaitForSingleObject(break_event, slice);
        return;
    }
    // With the queue full the console's events stay where they are: only a break can end the
    // wait early then.
    HANDLE handles[2] = {break_event, winport::in};
    DWORD n = can_read() ? 2 : 1;
    if (WaitForMultipleObjects(n, handles, FALSE, slice) != WAIT_TIMEOUT) return;
    DWORD now = GetTickCount();
    if (now - size_checked < size_check_ms) return;
    size_checked = now;
    if (winport::check_size()) pc::note_resize(keys);
}

bool key_ready() {
    read_available();
    return pc::key_waiting(keys);
}

// Waits for a key and takes it: a BIOS keystroke word.
uint16_t wait_word() {
    for (;;) {
        winport::deliver_breaks(true);
        if (key_ready()) {
            uint16_t word = pc::take_word(keys);
            pay_owed();
            return word;
        }
        if (winport::in == INVALID_HANDLE_VALUE) {
            winport::give_back(); // no key can ever come
            exit(1);
        }
        wait_input(INFINITE);
    }
}

} // namespace

namespace winport {

void input_taken() {
    if (!break_event) break_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

void note_break() {
    pc::note_break(keys);
    if (break_event) SetEvent(break_event);
}

void deliver_breaks(bool keyboard) {
    for (unsigned n = pc::take_breaks(keys, keyboard); n > 0; n--) raise(SIGINT);
}

} // namespace winport

extern "C" {

uint16_t io_getkey(void) {
    winport::begin(true);
    return pc::bios_key(wait_word());
}

uint16_t io_keywaiting(void) {
    winport::begin(true);
    winport::flush();
    return key_ready() ? 1 : 0;
}

uint16_t io_consolestatus(void) {
    winport::begin(true);
    winport::flush();
    key_ready();
    return pc::console_status(keys);
}

uint16_t io_consoleread(void) {
    winport::begin(true);
    return pc::console_read(keys, wait_word);
}

uint16_t io_getbreak(void) {
    winport::begin(true);
    return keys.break_on;
}

void io_setbreak(uint16_t flag) {
    winport::begin(true);
    pc::set_break(keys, flag);
}

uint16_t io_waitkey(uint16_t ms) {
    winport::begin(true);
    winport::flush();
    if (key_ready()) return 1;
    DWORD start = GetTickCount();
    for (;;) {
        DWORD gone = GetTickCount() - start;
        if (gone >= ms) return 0;
        wait_input(ms - gone);
        if (pc::break_due(keys, true)) {
            winport::deliver_breaks(true);
            return key_ready() ? 1 : 0;
        }
        if (key_ready()) return 1;
    }
}

uint32_t io_clock(void) {
    winport::begin();
    return GetTickCount();
}

// A console has a mouse (one with none sends no events); without a console there is none.
uint16_t io_mousemode(uint16_t mode) {
    winport::begin(true);
    if (mode > IO_MOUSE_DRAG) mode = IO_MOUSE_DRAG;
    if (!winport::mouse_input(mode != IO_MOUSE_OFF)) return mode == IO_MOUSE_OFF;
    mouse_mode = mode;
    buttons_down = 0;
    return 1;
}

void io_mouseevent(io_mouse *event) {
    winport::begin(true);
    *event = keys.mouse_taken;
}

uint32_t io_keychar(void) {
    winport::begin(true);
    return keys.char_taken;
}

// A console's keys come as events, whole, Backspace as the PC's; its colours are the PC's,
// drawn in its own buffer. Of the signal keys it has Ctrl-C alone (no quit, no suspend): the
// break in 0 and 1, a key in 2. A row to repaint is written whole at the next flush (the port
// writes only the cells that changed).
uint16_t io_option(uint16_t option, uint16_t value) {
    static uint16_t signal_mode = 0;
    if (option == IO_OPTION_REPAINT_ROW) {
        winport::begin();
        return winport::repaint_row(value) ? value : IO_OPTION_ASK;
    }
    if (option != IO_OPTION_SIGNAL_KEYS) return IO_OPTION_ASK;
    if (value <= 2) {
        signal_mode = value;
        winport::ctrl_c_input(value == 2);
    }
    return signal_mode;
}

void io_delay(uint16_t ms) {
    winport::begin(true);
    winport::flush();
    DWORD start = GetTickCount();
    for (;;) {
        DWORD gone = GetTickCount() - start;
        if (gone >= ms) return;
        wait_input(ms - gone);
        read_available(); // keys typed meanwhile wait in the queue
        if (pc::break_due(keys, true)) {
            winport::deliver_breaks(true);
            return;
        }
    }
}

} // extern "C"
