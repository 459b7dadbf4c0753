/*
 * pckeys.h - the scan codes of a US PC keyboard, for ports and tests that
 * make BIOS keystroke words (scan code * 256 + character code) from text,
 * and the words of keys with Shift, Ctrl and Alt as the BIOS gives them.
 */
#ifndef TARNQUILL_PCKEYS_H
#define TARNQUILL_PCKEYS_H

#include <stdint.h>

#include "cp437.h"

/* pc_ascii_scan[c]: the scan code of the key that types the ASCII code c
   (shifted and Ctrl forms share the key's scan code); 0 for none.  Enter
   is 13 (and 10, Ctrl-Enter), Escape 27, Tab 9, Backspace 8. */
static const uint8_t pc_ascii_scan[128] = {
    /* 0x00 */ 0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,
    /* 0x08 */ 0x0E, 0x0F, 0x1C, 0x25, 0x26, 0x1C, 0x31, 0x18,
    /* 0x10 */ 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,
    /* 0x18 */ 0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x07, 0x0C,
    /* ' ' */ 0x39,  0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,
    /* '(' */ 0x0A,  0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    /* '0' */ 0x0B,  0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
    /* '8' */ 0x09,  0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    /* '@' */ 0x03,  0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,
    /* 'H' */ 0x23,  0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    /* 'P' */ 0x19,  0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,
    /* 'X' */ 0x2D,  0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    /* '`' */ 0x29,  0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,
    /* 'h' */ 0x23,  0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    /* 'p' */ 0x19,  0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,
    /* 'x' */ 0x2D,  0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x0E,
};

/* The BIOS word of the key that types c; Ctrl-2 (c = 0) is 0x0300. */
static inline uint16_t pc_key_word(uint8_t c) {
    return (uint16_t)((c < 128 ? pc_ascii_scan[c] : 0) << 8 | c);
}

/* --- Keys with modifiers, as the BIOS keyboard handler gives them ------------

   Ports that learn which key was pressed and with which modifiers (a
   terminal's key sequences, a console's key events) make the keystroke word
   here, so that every port gives the same word for the same key.  The BIOS
   decides the form in the order Alt, then Ctrl, then Shift: Ctrl-Alt-Left is
   Alt-Left, Ctrl-Shift-F1 is Ctrl-F1. */
#define PC_MOD_SHIFT 1u
#define PC_MOD_ALT 2u
#define PC_MOD_CTRL 4u

/* The word of Ctrl-C (the break key): ports turn it into the break. */
#define PC_WORD_CTRL_C 0x2E03u

/* Keys without a character code. */
enum pc_key {
    PC_KEY_F1,
    PC_KEY_F12 = PC_KEY_F1 + 11,
    PC_KEY_HOME,
    PC_KEY_UP,
    PC_KEY_PGUP,
    PC_KEY_LEFT,
    PC_KEY_BEGIN, /* keypad 5 without NumLock */
    PC_KEY_RIGHT,
    PC_KEY_END,
    PC_KEY_DOWN,
    PC_KEY_PGDN,
    PC_KEY_INS,
    PC_KEY_DEL,
    PC_KEY_BACKTAB,
    PC_KEY_COUNT
};

/* pc_key_scans[key]: the scan code plain, with Shift, with Ctrl, with Alt; 0
   where the PC gives no keystroke.  F11 and F12 and the Ctrl and Alt forms of
   the grey keys are those of the enhanced keyboard. */
static const uint8_t pc_key_scans[PC_KEY_COUNT][4] = {
    {0x3B, 0x54, 0x5E, 0x68},
    {0x3C, 0x55, 0x5F, 0x69},
    {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C},
    {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E},
    {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71},
    {0x85, 0x87, 0x89, 0x8B},
    {0x86, 0x88, 0x8A, 0x8C},
    /* Home */ {0x47, 0x47, 0x77, 0x97},
    /* Up */ {0x48, 0x48, 0x8D, 0x98},
    /* PgUp */ {0x49, 0x49, 0x84, 0x99},
    /* Left */ {0x4B, 0x4B, 0x73, 0x9B},
    /* Begin */ {0x4C, 0x4C, 0x8F, 0x00},
    /* Right */ {0x4D, 0x4D, 0x74, 0x9D},
    /* End */ {0x4F, 0x4F, 0x75, 0x9F},
    /* Down */ {0x50, 0x50, 0x91, 0xA0},
    /* PgDn */ {0x51, 0x51, 0x76, 0xA1},
    /* Ins */ {0x52, 0x52, 0x92, 0xA2},
    /* Del */ {0x53, 0x53, 0x93, 0xA3},
    /* Shift-Tab */ {0x0F, 0x0F, 0x94, 0xA5},
};

/* The word of a key without a character code with modifiers (PC_MOD_*), or 0
   when the PC gives none. */
static inline uint16_t pc_key_with(enum pc_key key, unsigned mods) {
    int col = (mods & PC_MOD_ALT) ? 3 : (mods & PC_MOD_CTRL) ? 2 : (mods & PC_MOD_SHIFT) ? 1 : 0;
    return (uint16_t)(pc_key_scans[key][col] << 8);
}

/* The scan codes of the keypad's digit keys 0-9 (NumLock on: the digits). */
static const uint8_t pc_keypad_scan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                           0x4C, 0x4D, 0x47, 0x48, 0x49};
/* The keypad's operator keys. */
#define PC_WORD_KP_STAR 0x372Au
#define PC_WORD_KP_PLUS 0x4E2Bu
#define PC_WORD_KP_MINUS 0x4A2Du
#define PC_WORD_KP_DOT 0x532Eu
#define PC_WORD_KP_SLASH 0x352Fu

/* Whether c is what a port receives for Backspace: DEL, BS or the byte the
   terminal is set to send for it (erase; 0x7F when none other). */
static inline int pc_is_backspace(uint8_t c, uint8_t erase) {
    return c == 0x7F || c == 0x08 || c == erase;
}

/* The word of the ASCII byte c as it arrives; Backspace is 0x0E08 whatever
   byte it came as. */
static inline uint16_t pc_plain_word(uint8_t c, uint8_t erase) {
    if (pc_is_backspace(c, erase)) return 0x0E08;
    return pc_key_word(c); /* Ctrl-2 (0) is 0x0300 */
}

/* Alt with the key that types c: character 0 and the PC's Alt scan code.
   The top row's Alt forms (Alt-1 .. Alt-=) have scan codes of their own,
   0x78-0x83; the letters and the other punctuation keys keep their key's
   scan code.  Keys the PC has no Alt form for give c plainly. */
static inline uint16_t pc_alt_word(uint8_t c, uint8_t erase) {
    if (c == ' ') return 0x3920;
    if (c == '\r') return 0x1C00;
    if (c == '\t') return 0xA500;
    if (c == 0x1B) return 0x0100;
    if (pc_is_backspace(c, erase)) return 0x0E00;
    if (c > 0x20 && c < 0x7F) {
        unsigned s = pc_ascii_scan[c];
        if (s >= 0x02 && s <= 0x0D) s += 0x76;
        return (uint16_t)(s << 8);
    }
    return pc_plain_word(c, erase);
}

/* What Ctrl makes of the character c (Ctrl-A is 1, Ctrl-@ and Ctrl-2 are 0,
   Ctrl-[ is ESC, Ctrl-6 is 1Eh, Ctrl-- is 1Fh). */
static inline uint8_t pc_ctrl_of(uint8_t c) {
    if (c >= 'a' && c <= 'z') return (uint8_t)(c - 'a' + 1);
    if (c >= '@' && c <= '_') return (uint8_t)(c - '@');
    if (c == '2' || c == ' ') return 0;
    if (c == '6') return 0x1E;
    if (c == '-') return 0x1F;
    return c;
}

/* The word of the key that types the ASCII character c, with modifiers
   (PC_MOD_*).  Enter is 13, Tab 9, Escape 27, Backspace any byte
   pc_is_backspace accepts.  Ctrl-C, in any form, gives PC_WORD_CTRL_C. */
static inline uint16_t pc_char_with(uint8_t c, unsigned mods, uint8_t erase) {
    if (mods & PC_MOD_CTRL) {
        if (c == '\r') return 0x1C0A;
        if (c == '\t') return 0x9400;
        if (pc_is_backspace(c, erase)) return 0x0E7F;
        c = pc_ctrl_of(c);
    }
    if (c == 0x03) return PC_WORD_CTRL_C;
    if (mods & PC_MOD_ALT) return pc_alt_word(c, erase);
    if (mods & PC_MOD_SHIFT) {
        if (c >= 'a' && c <= 'z') c = (uint8_t)(c - 'a' + 'A');
        if (c == '\t') return 0x0F00;
    }
    return pc_plain_word(c, erase);
}

/* The code page 437 code whose glyph is the Unicode code point cp, or -1.
   Space is 0x20; control codes and DEL have no glyph of their own here. */
static inline int pc_code_from_unicode(uint32_t cp) {
    return cp437_from_unicode(cp);
}

#endif
