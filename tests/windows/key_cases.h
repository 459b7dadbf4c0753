// key_cases.h - keys as a terminal sends them and as a Windows console reports them, for the
// tests that check that the console port gives the word the terminal port gives for the same
// key (the terminal's key decoder says which word that is).
//
// Each case: what the key is, the bytes xterm sends for it, and the console's key event for
// it (virtual key, scan code, character, control key state). `typed` says whether Wine turns
// those bytes, typed into the terminal it runs in, into that key: it reads the xterm forms of
// keys with modifiers, but not the application keypad's, CSI E, ESC DEL or kitty's; and it
// leaves the terminal's signal keys on, so Ctrl-Z, Ctrl-\ and Ctrl-C never reach it as keys.
#ifndef TARNQUILL_TEST_KEY_CASES_H
#define TARNQUILL_TEST_KEY_CASES_H

#include <cstdint>

namespace keycases {

// dwControlKeyState bits.
constexpr uint32_t ralt = 0x01, lalt = 0x02, rctrl = 0x04, lctrl = 0x08, shift = 0x10,
                   numlock = 0x20, enhanced = 0x100;

struct KeyCase {
    const char *name;
    const char *bytes;
    uint16_t vk, scan, ch;
    uint32_t state;
    bool typed;
};

constexpr KeyCase cases[] = {
    {"a", "a", 'A', 0x1E, 'a', 0, true},
    {"Shift-A", "A", 'A', 0x1E, 'A', shift, true},
    {"space", " ", 0x20, 0x39, ' ', 0, true},
    {"digit 7", "7", '7', 0x08, '7', 0, true},
    {"Enter", "\r", 0x0D, 0x1C, '\r', 0, true},
    {"Ctrl-Enter", "\n", 0x0D, 0x1C, '\n', lctrl, true},
    {"Tab", "\t", 0x09, 0x0F, '\t', 0, true},
    {"Shift-Tab", "\x1b[Z", 0x09, 0x0F, '\t', shift, true},
    {"Backspace", "\x7f", 0x08, 0x0E, 0x08, 0, true},
    {"Ctrl-Backspace", "\x1b[127;5u", 0x08, 0x0E, 0x7F, lctrl, false},
    {"Escape", "\x1b", 0x1B, 0x01, 0x1B, 0, true},
    {"Ctrl-A", "\x01", 'A', 0x1E, 0x01, lctrl, true},
    {"Ctrl-H", "\x08", 'H', 0x23, 0x08, lctrl, true},
    {"Ctrl-Shift-Z (right Ctrl)", "\x1a", 'Z', 0x2C, 0x1A, rctrl | shift, false},
    {"Ctrl-2", "\x1b[50;5u", '2', 0x03, 0, lctrl, false},
    {"Ctrl-6", "\x1e", '6', 0x07, 0x1E, lctrl, true},
    {"Alt-x", "\x1bx", 'X', 0x2D, 'x', lalt, true},
    {"Alt-Shift-x", "\x1bX", 'X', 0x2D, 'X', lalt | shift, true},
    {"Alt-1",
     "\x1b"
     "1",
     '1', 0x02, '1', lalt, true},
    {"Alt-=", "\x1b=", 0xBB, 0x0D, '=', lalt, true},
    {"Alt-Enter", "\x1b\r", 0x0D, 0x1C, '\r', lalt, true},
    {"Alt-Backspace", "\x1b\x7f", 0x08, 0x0E, 0x08, lalt, false},
    {"Ctrl-Alt-x", "\x1b\x18", 'X', 0x2D, 0, lctrl | lalt, true},
    {"F1", "\x1bOP", 0x70, 0x3B, 0, 0, true},
    {"Shift-F1", "\x1b[1;2P", 0x70, 0x3B, 0, shift, true},
    {"Ctrl-F5", "\x1b[15;5~", 0x74, 0x3F, 0, lctrl, true},
    {"Alt-F10", "\x1b[21;3~", 0x79, 0x44, 0, lalt, true},
    {"Ctrl-Shift-F3 (Ctrl first)", "\x1b[1;6R", 0x72, 0x3D, 0, lctrl | shift, true},
    {"F11", "\x1b[23~", 0x7A, 0x57, 0, 0, true},
    {"Shift-F12", "\x1b[24;2~", 0x7B, 0x58, 0, shift, true},
    {"Up", "\x1b[A", 0x26, 0x48, 0, enhanced, true},
    {"Shift-Up", "\x1b[1;2A", 0x26, 0x48, 0, enhanced | shift, true},
    {"Ctrl-Left", "\x1b[1;5D", 0x25, 0x4B, 0, enhanced | lctrl, true},
    {"Alt-Home", "\x1b[1;3H", 0x24, 0x47, 0, enhanced | lalt, true},
    {"Ctrl-Alt-Right (Alt first)", "\x1b[1;7C", 0x27, 0x4D, 0, enhanced | lctrl | lalt, true},
    {"End", "\x1b[F", 0x23, 0x4F, 0, enhanced, true},
    {"Insert", "\x1b[2~", 0x2D, 0x52, 0, enhanced, true},
    {"Delete", "\x1b[3~", 0x2E, 0x53, 0, enhanced, true},
    {"PgUp", "\x1b[5~", 0x21, 0x49, 0, enhanced, true},
    {"Ctrl-PgDn", "\x1b[6;5~", 0x22, 0x51, 0, enhanced | lctrl, true},
    {"keypad 5 without NumLock", "\x1b[E", 0x0C, 0x4C, 0, 0, false},
    {"keypad 7 with NumLock", "\x1bOw", 0x67, 0x47, '7', numlock, false},
    {"keypad +", "\x1bOk", 0x6B, 0x4E, '+', numlock, false},
    {"keypad Enter", "\x1bOM", 0x0D, 0x1C, '\r', enhanced, false},
    {"e acute (UTF-8)", "\xc3\xa9", 0, 0, 0xE9, 0, true},
    {"pound sign", "\xc2\xa3", 0, 0, 0xA3, 0, true},
    {"a with macron (its fallback, a)", "\xc4\x81", 0, 0, 0x101, 0, true},
    {"euro sign (the replacement glyph)", "\xe2\x82\xac", 0, 0, 0x20AC, 0, true},
    {"AltGr-Q making @ (German layout)", "@", 'Q', 0x10, '@', ralt | lctrl, false},
};

} // namespace keycases

#endif
