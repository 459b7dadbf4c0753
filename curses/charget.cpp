// charget.cpp - keyboard input.
//
// Keys come, in this order, from the push-back stack, from the line buffer
// (while a typed line has keys not yet handed out, whatever the mode is
// now) and from the keyboard: through the DOS console read, or through the
// BIOS in raw mode.  A key without a character code arrives as its scan
// code * 256 and is translated through key_map (key_table, unless the X/Open
// profile put its own there), when the window asks for it.  Typed characters are echoed into the
// window that started the read.
//
// line_buf holds a line of up to 198 keys and its terminator; line_next is
// the next to hand out, line_count how many there are.  pushback is a
// stack of 10.  Beside each key, line_char and pushback_char hold the
// Unicode character it was typed as when its code page 437 code does not say
// it (a character the code page lacks comes as the code of its fallback), 0
// otherwise; key_char is that of the key wgetch handed out last, for the wide
// reads of the X/Open profile.
//
// A read never waits longer than its window allows: with no_delay it
// takes only keys already waiting, with a delay it waits until read_start +
// delay by the port's clock, and a key that translates to nothing does not
// make it wait beyond that.  The time limit holds for the whole call, a
// line included; a read that has collected part of a line when its time
// runs out hands out what it collected.
//
// The port's resize word is no key: reading it resizes the library's
// screen to the display's new size, and a window with the keypad on gets
// KEY_RESIZE for it.  In line mode KEY_RESIZE ends a read that has no key
// of the line yet; after the first key it takes its place in the line, as
// every key code does.  resize_owed: flushinp threw a resize word away
// after taking the new size, and the next read through a window with the
// keypad on still reports it.
//
// The port's mouse word goes to the mouse module, once a program has asked
// for the mouse, and a window with the keypad on gets KEY_MOUSE for each
// event the mask wants; otherwise it is dropped.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)charget.cpp 1.1 2026-12-20";

namespace tarnquill {

WINDOW *input_win = nullptr;
int16_t line_buf[line_buf_size];
int16_t line_count = 0, line_next = 1;
int16_t pushback[pushback_size];
int16_t pushback_count = 0;
uint32_t line_char[line_buf_size];
uint32_t pushback_char[pushback_size];
uint32_t key_char = 0;
int (*mouse_key)() = nullptr;
void (*mouse_flush)() = nullptr;

namespace {
uint32_t read_start; // io_clock when the current timed read began
bool resize_owed = false;
} // namespace

// PC keyboard scan codes and their key codes, sorted by scan code.
const KeyPair key_table[key_pairs + 1] = {
    {0x3B, KEY_F(1)},  {0x3C, KEY_F(2)},  {0x3D, KEY_F(3)},  {0x3E, KEY_F(4)},  {0x3F, KEY_F(5)},
    {0x40, KEY_F(6)},  {0x41, KEY_F(7)},  {0x42, KEY_F(8)},  {0x43, KEY_F(9)},  {0x44, KEY_F(10)},
    {0x47, KEY_HOME},  {0x48, KEY_UP},    {0x49, KEY_PPAGE}, {0x4B, KEY_LEFT},  {0x4D, KEY_RIGHT},
    {0x4F, KEY_LL},    {0x50, KEY_DOWN},  {0x51, KEY_NPAGE}, {0x52, KEY_IC},    {0x53, KEY_DC},
    {0x54, KEY_F(11)}, {0x55, KEY_F(12)}, {0x56, KEY_F(13)}, {0x57, KEY_F(14)}, // Shift-F1..
    {0x58, KEY_F(15)}, {0x59, KEY_F(16)}, {0x5A, KEY_F(17)}, {0x5B, KEY_F(18)}, {0x5C, KEY_F(19)},
    {0x5D, KEY_F(20)}, {0x5E, KEY_F(21)}, {0x5F, KEY_F(22)}, // Ctrl-F1..
    {0x60, KEY_F(23)}, {0x61, KEY_F(24)}, {0x62, KEY_F(25)}, {0x63, KEY_F(26)}, {0x64, KEY_F(27)},
    {0x65, KEY_F(28)}, {0x66, KEY_F(29)}, {0x67, KEY_F(30)}, {0x73, KEY_LEFT},  {0x74, KEY_RIGHT},
    {0x75, KEY_LL},    {0x76, KEY_NPAGE}, // Ctrl-cursor
    {0x77, KEY_HOME},  {0x84, KEY_PPAGE}, {0x100, -1},
};
const KeyPair *key_map = key_table;

uint8_t input_pending() {
    if (pushback_count != 0) return 1;
    if (line_next < line_count) return 1;
    return static_cast<uint8_t>(raw_mode ? io_keywaiting() : io_consolestatus());
}

int key_translate(uint16_t key) {
    if (key == 0x0300) return 0; // Ctrl-2: character code 0, scan code 3
    if ((key >> 8) == 0) return key;
    if (!input_win->use_keypad) return -1;
    int scan = key >> 8;
    for (const KeyPair *p = key_map; p->scan <= scan; p++)
        if (p->scan == scan) return p->code;
    return -1;
}

namespace {

// Whether a key can be read now without waiting longer than input_win
// allows: with no_delay only a key already waiting counts, with a delay one
// that comes before its end; otherwise the read may wait for one.  bios:
// the BIOS keyboard, else the DOS console.
bool key_in_time(bool bios) {
    if (!input_win->no_delay && input_win->delay < 0) return true;
    if (!input_win->no_delay) {
        uint32_t limit = static_cast<uint32_t>(input_win->delay);
        for (uint32_t spent; (spent = io_clock() - read_start) < limit;) {
            uint32_t left = limit - spent;
            if (io_waitkey(left > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(left))) return true;
        }
    }
    return (bios ? io_keywaiting() : io_consolestatus()) != 0;
}

// The port's resize word: the library takes the display's new size.
int resize_key() {
    resizeterm(io_rows(), io_columns());
    return input_win->use_keypad ? KEY_RESIZE : -1;
}

// What a raw key from the keyboard is for input_win: a key code, or -1.
int key_event(uint16_t raw) {
    if (raw == IO_KEY_RESIZE) return resize_key();
    if (raw == IO_KEY_MOUSE) return mouse_key && input_win->use_keypad ? mouse_key() : -1;
    return key_translate(raw);
}

} // namespace

int key_read_bios() {
    for (;;) {
        if (!key_in_time(true)) return -1;
        int c = key_event(io_getkey());
        if (c >= 0) return c;
    }
}

int key_push(int16_t code, uint32_t ch) {
    if (pushback_count >= pushback_size) return ERR;
    pushback_char[pushback_count] = ch;
    pushback[pushback_count++] = code;
    return OK;
}

int key_read_dos() {
    for (;;) {
        if (!key_in_time(false)) return -1;
        int b = io_consoleread();
        if (b != 0) return b;
        int c = key_event(static_cast<uint16_t>(io_consoleread() << 8));
        if (c >= 0) return c;
    }
}

} // namespace tarnquill

using namespace tarnquill;

namespace {

// The Unicode character of the character key just read, when its code does not say it (the
// port's io_keychar: 0 for a key typed as ASCII or as a code page 437 code).
uint32_t typed_char() {
    uint32_t ch = io_keychar();
    return ch >= 0x80 ? ch : 0;
}

// One key from the keyboard for input_win, or -1 when none comes in time.
int read_key() {
    if (raw_mode) return key_read_bios();
    // The DOS read runs with the Ctrl-Break checking that initscr found;
    // the state in force is put back after it.
    uint16_t b = io_getbreak();
    io_setbreak(orig_break);
    int c = key_read_dos();
    io_setbreak(b);
    return c;
}

} // namespace

extern "C" {

int wgetch(WINDOW *win) {
    key_char = 0;
    if (!win || !stdscr) return -1;
    if (pushback_count > 0) {
        key_char = pushback_char[--pushback_count];
        return pushback[pushback_count];
    }
    if (line_next < line_count) {
        key_char = line_char[line_next];
        return line_buf[line_next++];
    }
    if (resize_owed && win->use_keypad) {
        resize_owed = false;
        return KEY_RESIZE;
    }
    input_win = win;
    line_count = 0;
    line_next = 0;
    if (!win->no_delay && win->delay > 0) read_start = io_clock();
    bool line = !raw_mode && !cbreak_mode;
    for (;;) {
        int c = read_key();
        if (c == -1) {
            if (line_count == 0) return -1;
            break; // no more keys in time: what was typed is handed out
        }
        if (c == 13 && nl_mode && !raw_mode) c = 10;
        bool ends = c == 10 || c == 13;
        if (c == KEY_RESIZE && line) {
            if (line_count == 0) return c;
            if (line_count >= line_max) continue; // no room: the size is taken all the same
        }
        // A full line takes no more keys but its terminator: the key is
        // refused (neither echoed nor stored) and the bell rings.
        if (line && line_count >= line_max && !ends) {
            beep();
            continue;
        }
        uint32_t ch = c < 256 ? typed_char() : 0;
        if (echo_mode && c < 256) {
            // A character beyond ASCII is its glyph (☺ typed is 0x01, no Ctrl-A).
            char_add(input_win, static_cast<int16_t>(c), ch < 0x80);
            wrefresh(input_win);
        }
        if (!line) {
            key_char = ch;
            return c;
        }
        line_char[line_count] = ch;
        line_buf[line_count++] = static_cast<int16_t>(c);
        if (ends) break;
    }
    key_char = line_char[line_next];
    return line_buf[line_next++];
}

int getch(void) {
    return wgetch(stdscr);
}

int mvwgetch(WINDOW *win, int16_t y, int16_t x) {
    if (!win || !stdscr) return -1;
    wmove(win, y, x);
    return wgetch(win);
}

int mvgetch(int16_t y, int16_t x) {
    return mvwgetch(stdscr, y, x);
}

// The push-back stack is the library's own and does not depend on the screen: a program may
// push keys before initscr (to script its first screen, say) and they come first afterwards.
int ungetch(int16_t ch) {
    return key_push(ch, 0);
}

// The library's own buffers are emptied whenever it is called; the keys waiting at the port
// only while the library runs, since before initscr the keyboard is not the library's yet.
int flushinp(void) {
    if (stdscr) {
        while (io_keywaiting())
            if (io_getkey() == IO_KEY_RESIZE) {
                resizeterm(io_rows(), io_columns());
                resize_owed = true;
            }
        while (io_consolestatus()) io_consoleread();
    }
    line_next = 1;
    line_count = 0;
    pushback_count = 0;
    if (mouse_flush) mouse_flush();
    return OK;
}

} // extern "C"
