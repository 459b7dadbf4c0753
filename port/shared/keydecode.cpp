// keydecode.cpp - the terminal's key sequences decoded into PC keystroke words.
//
// What is decoded (CSI is ESC [, SS3 is ESC O; m is an xterm modifier parameter, m - 1 being
// the sum of 1 Shift, 2 Alt, 4 Ctrl, 8 Meta; Meta counts as Alt):
//
//   bytes                                  key                       word
//   0x20-0x7E                              the character             US scan code, character
//   0x0D, 0x0A                             Enter, Ctrl-Enter         0x1C0D, 0x1C0A
//   0x09                                   Tab                       0x0F09
//   0x7F, 0x08, the VERASE byte            Backspace                 0x0E08
//   0x00                                   Ctrl-2 (Ctrl-@)           0x0300
//   other 0x01-0x1F                        Ctrl-letter and the like  scan code, 0x01-0x1F
//   0x03                                   Ctrl-C: the break key, counted, not queued
//                                          (a key, 0x2E03, while ctrl_c_key is set)
//   ESC, then nothing for ESCDELAY ms      Escape                    0x011B
//   ESC ESC, then nothing                  Escape twice
//   ESC key                                Alt-key                   Alt-X 0x2D00, Alt-1 0x7800
//   ESC [ or ESC O, then nothing           Alt-[, Alt-O              0x1A00, 0x1800
//   UTF-8 character beyond ASCII           its cell's code           0x00cc, and the character
//                                          (a fallback's for one the code page lacks;
//                                          a mark alone or a zero-width one: dropped)
//   CSI A B C D, SS3 A B C D               Up Down Right Left        0x4800 0x5000 0x4D00 0x4B00
//   CSI H F, SS3 H F, CSI 1~ 4~, CSI 7~ 8~ Home End                  0x4700 0x4F00
//   CSI 2~ 3~ 5~ 6~                        Ins Del PgUp PgDn         0x5200 0x5300 0x4900 0x5100
//   CSI E, SS3 E                           keypad 5 (Begin)          0x4C00
//   SS3 P-S, CSI P-S, CSI 11~-14~          F1-F4                     0x3B00-0x3E00
//   CSI [A - CSI [E (Linux console)        F1-F5
//   CSI 15~ 17~ 18~ 19~ 20~ 21~            F5-F10                    0x3F00-0x4400
//   CSI 23~ 24~                            F11 F12 (Linux console: Shift-F1, Shift-F2)
//   CSI 25~ 26~ 28~ 29~ 31~ 32~ 33~ 34~    Shift-F3 - Shift-F10 (Linux console's F13-F20)
//   CSI 1;m A, CSI 3;m ~, SS3 m P, CSI m A the key with modifiers     Ctrl-Left 0x7300 ...
//   CSI Z                                  Shift-Tab                 0x0F00
//   CSI a-d; SS3 a-d; CSI n$ n^ n@         rxvt's Shift-arrows; Ctrl-arrows; Shift-, Ctrl-,
//                                          Ctrl-Shift- editing and function keys
//   SS3 M I SP X j-o p-y                   application keypad: Enter Tab space = * + , - . /
//                                          and 0-9 (with the keypad's scan codes)
//   CSI c;m u, CSI 27;m;c ~                character c with modifiers (kitty, modifyOtherKeys)
//   CSI < b;x;y M, CSI < b;x;y m           mouse report, SGR (1006): press or motion, release
//   CSI M b x y                            mouse report, X10: each byte 32 + its value
//   CSI b;x;y M                            mouse report, urxvt (1015): b is 32 + its value
//   ESC ] digit|l|L ... BEL or ST          terminal replies in strings (OSC colour and title
//   ESC P 0x20-0x3F ... BEL or ST            reports, DCS DECRQSS, XTVERSION, DA3 replies,
//   ESC _ printable ... BEL or ST            APC kitty graphics replies): dropped whole
//   ESC ], ESC P, ESC _ then anything else Alt-], Alt-P, Alt-_ and that byte afresh
//   any other CSI or SS3 sequence          dropped whole (focus, terminal replies)
//
// ST is ESC \. A string ends also at a control byte other than BEL, which cuts it off and is
// decoded afresh (so that Enter, Tab or Ctrl-C typed after a stray introducer still count), or
// at an ESC that does not begin ST, which begins a new sequence. Cursor position reports
// (CSI r;c R) are not told from F3 with modifiers (CSI 1;m R), which they look like: the port
// asks for none, so they are taken as keys.
//
// A mouse report's b: bits 0-1 the button (0 left, 1 middle, 2 right; 3 a release in X10 and
// 1015, which do not say of which button), 4 Shift, 8 Meta (Alt), 16 Ctrl, 32 motion, 64 the
// wheel (64 up, 65 down; 66 and 67, sideways, are dropped), 128 buttons 8-11 (dropped). x and
// y are the cell, 1-based; beyond the 255th it is 255. Motion without a button and releases of
// the wheel are dropped.
//
// With modifiers a key takes the PC's form for them, Alt first, then Ctrl, then Shift, as the
// BIOS keyboard handler decides: F1 0x3B, Shift-F1 0x54, Ctrl-F1 0x5E, Alt-F1 0x68. The words
// of keys with modifiers come from pckeys.h, which every port shares.
//
// A sequence ends at its final byte. A byte that cannot go on with it (a control code, DEL,
// a byte over 0x7F) cuts it off: what came is dropped whole and the byte is decoded afresh,
// so that a Ctrl-C or an Escape typed after a broken sequence still counts.
//
// Mouse reports are dropped whole when malformed, as terminal replies are, so that no byte
// of one becomes a key: an SGR report (CSI <) with a control byte, DEL or a byte over 0x7F
// inside goes on to its final byte, the stray byte dropped with it (a Ctrl-C among them is
// still the break; an ESC cuts it off and begins a new sequence, as everywhere); an X10
// report is the three bytes after CSI M whatever they are, and one below 32 (a cell beyond
// 223 wrapped, or noise) makes it no event.  A terminal writes a report in one piece, so no
// key typed can be inside one.  (The urxvt form is not told from other CSI sequences before
// its final byte, so it is cut off as they are.)

#include "keydecode.h"

#include "../cp437.h"
#include "../pckeys.h"

#include <new>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)keydecode.cpp 1.0 2026-12-20";

namespace keydecode {
namespace {

// Keys without a character code, and the modifier bits, as pckeys.h has them.
using Key = pc_key;
constexpr Key k_f1 = PC_KEY_F1, k_home = PC_KEY_HOME, k_up = PC_KEY_UP, k_pgup = PC_KEY_PGUP,
              k_left = PC_KEY_LEFT, k_begin = PC_KEY_BEGIN, k_right = PC_KEY_RIGHT,
              k_end = PC_KEY_END, k_down = PC_KEY_DOWN, k_pgdn = PC_KEY_PGDN, k_ins = PC_KEY_INS,
              k_del = PC_KEY_DEL, k_backtab = PC_KEY_BACKTAB;

constexpr unsigned m_shift = PC_MOD_SHIFT, m_alt = PC_MOD_ALT, m_ctrl = PC_MOD_CTRL;

constexpr uint32_t param_cap = 9999999; // larger values saturate; no key needs them

void push(Decoder &d, uint16_t word) {
    pc::push(d, word);
}

// Modifier bits from an xterm modifier parameter (1 or absent: none).
unsigned mods_of(uint32_t param) {
    if (param < 2 || param > 256) return 0;
    unsigned bits = param - 1;
    unsigned m = 0;
    if (bits & 1) m |= m_shift;
    if (bits & (2 | 8)) m |= m_alt;
    if (bits & 4) m |= m_ctrl;
    return m;
}

// A character key c (ASCII) with modifiers; Ctrl-C is the break, counted instead of queued,
// unless it is a key.
void emit_char(Decoder &d, uint8_t c, unsigned mods) {
    uint16_t word = pc_char_with(c, mods, d.opt.erase);
    if (word == PC_WORD_CTRL_C && !d.ctrl_c_key) {
        pc::note_break(d);
        return;
    }
    push(d, word);
}

// A character given by its code point (from UTF-8 or a CSI u report): beyond ASCII, the word
// of its cell (scan code 0, as Alt and the keypad give a character) and the character.
void emit_unicode(Decoder &d, uint32_t cp, unsigned mods) {
    if (cp < 0x80) return emit_char(d, static_cast<uint8_t>(cp), mods);
    pc::push_char(d, cp);
}

void emit_key(Decoder &d, Key k, unsigned mods) {
    uint16_t word = pc_key_with(k, mods);
    if (word) push(d, word);
}

void to_ground(Decoder &d) {
    d.state = State::ground;
    d.alt = false;
}

void start_seq(Decoder &d, State s, bool alt) {
    d.state = s;
    d.alt = alt;
    d.started = d.sub = d.bad = false;
    d.priv = d.inter = d.nparams = 0;
    memset(d.params, 0, sizeof d.params);
}

// ESC [ or ESC O that nothing went on with: the Alt form of the key, after an Escape of its
// own when it came as ESC ESC [.
void settle_introducer(Decoder &d) {
    if (d.alt) push(d, word_escape);
    push(d, d.state == State::ss3 ? 0x1800 : 0x1A00);
}

// One parameter byte 0x30-0x3F of a CSI or SS3 sequence.
void param_byte(Decoder &d, uint8_t b) {
    if (d.inter) d.bad = true; // parameters after an intermediate: not a key
    if (b >= '0' && b <= '9') {
        if (d.sub) return;
        if (d.nparams == 0) d.nparams = 1;
        if (d.nparams <= max_params) {
            uint32_t &p = d.params[d.nparams - 1];
            p = p * 10 + (b - '0');
            if (p > param_cap) p = param_cap;
        }
    } else if (b == ';') {
        d.sub = false;
        if (d.nparams == 0) d.nparams = 1;
        if (d.nparams <= max_params) d.nparams++;
        if (d.nparams > max_params) d.bad = true;
    } else if (b == ':') {
        if (d.nparams == 0) d.nparams = 1;
        d.sub = true; // kitty's alternate codes and event types: not needed
    } else if (d.nparams == 0 && !d.priv && d.state == State::csi) {
        d.priv = b; // < = > ?: replies and reports, never keys
    } else {
        d.bad = true;
    }
}

uint32_t param(const Decoder &d, int i) {
    return i < d.nparams ? d.params[i] : 0;
}

// The modifier of a CSI letter or SS3 sequence: CSI 1;m A, or the older CSI m A and SS3 m P.
unsigned letter_mods(const Decoder &d) {
    if (d.nparams >= 2) return mods_of(param(d, 1));
    return mods_of(param(d, 0));
}

// Keys that both CSI and SS3 send with a letter.
bool letter_key(Decoder &d, uint8_t final, unsigned mods) {
    switch (final) {
    case 'A': emit_key(d, k_up, mods); return true;
    case 'B': emit_key(d, k_down, mods); return true;
    case 'C': emit_key(d, k_right, mods); return true;
    case 'D': emit_key(d, k_left, mods); return true;
    case 'H': emit_key(d, k_home, mods); return true;
    case 'F': emit_key(d, k_end, mods); return true;
    case 'E': emit_key(d, k_begin, mods); return true;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': emit_key(d, static_cast<Key>(k_f1 + (final - 'P')), mods); return true;
    default: return false;
    }
}

// CSI n ~ (and rxvt's n ^, n @, n $): the VT220 key numbers.
void tilde_key(Decoder &d, unsigned mods) {
    uint32_t n = param(d, 0);
    switch (n) {
    case 1:
    case 7: return emit_key(d, k_home, mods);
    case 2: return emit_key(d, k_ins, mods);
    case 3: return emit_key(d, k_del, mods);
    case 4:
    case 8: return emit_key(d, k_end, mods);
    case 5: return emit_key(d, k_pgup, mods);
    case 6: return emit_key(d, k_pgdn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return emit_key(d, static_cast<Key>(k_f1 + (n - 11)), mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return emit_key(d, static_cast<Key>(k_f1 + 5 + (n - 17)), mods);
    case 23:
    case 24:
        if (d.opt.linux_console)
            return emit_key(d, static_cast<Key>(k_f1 + (n - 23)), mods | m_shift);
        return emit_key(d, static_cast<Key>(k_f1 + 10 + (n - 23)), mods);
    case 25:
    case 26: return emit_key(d, static_cast<Key>(k_f1 + 2 + (n - 25)), mods | m_shift);
    case 28:
    case 29: return emit_key(d, static_cast<Key>(k_f1 + 4 + (n - 28)), mods | m_shift);
    case 31:
    case 32:
    case 33:
    case 34: return emit_key(d, static_cast<Key>(k_f1 + 6 + (n - 31)), mods | m_shift);
    default: return; // 200/201 (paste brackets) and the rest: not keys
    }
}

// A mouse report: cb the button code, x and y the cell (1-based, 0 being none); sgr: the SGR
// form, whose releases name their button.
void mouse_report(Decoder &d, uint32_t cb, uint32_t x, uint32_t y, bool release, bool sgr) {
    if (d.alt) push(d, word_escape); // no terminal sends Alt so: an Escape came first
    if (!d.mouse_on || x == 0 || y == 0 || (cb & 128)) return;
    io_mouse e{};
    e.time = static_cast<uint32_t>(d.now); // io_clock is this clock, cut to 32 bits
    e.col = static_cast<uint8_t>(x > 256 ? 255 : x - 1);
    e.row = static_cast<uint8_t>(y > 256 ? 255 : y - 1);
    e.mods = static_cast<uint8_t>((cb & 4 ? IO_MOUSE_SHIFT : 0) | (cb & 8 ? IO_MOUSE_ALT : 0) |
                                  (cb & 16 ? IO_MOUSE_CTRL : 0));
    uint8_t low = cb & 3;
    if (cb & 64) { // the wheel turns: presses only
        if (release || (cb & 32) || low > 1) return;
        e.button = static_cast<uint8_t>(4 + low);
        e.action = IO_MOUSE_PRESS;
    } else if (cb & 32) {
        if (low == 3) return; // motion with no button held
        e.button = static_cast<uint8_t>(low + 1);
        e.action = IO_MOUSE_MOTION;
    } else if (release || low == 3) {
        e.button = sgr ? (low == 3 ? 0 : static_cast<uint8_t>(low + 1)) : d.mouse_held;
        d.mouse_held = 0;
        if (e.button == 0) return;
        e.action = IO_MOUSE_RELEASE;
    } else {
        e.button = static_cast<uint8_t>(low + 1);
        e.action = IO_MOUSE_PRESS;
        d.mouse_held = e.button;
    }
    // A motion right behind the last one, with nothing between, moves it instead.
    if (e.action == IO_MOUSE_MOTION && pc::key_waiting(d) && d.mouse_count > 0 &&
        pc::last_word(d) == word_mouse) {
        io_mouse &last = pc::last_mouse(d);
        if (last.action == IO_MOUSE_MOTION && last.button == e.button && last.mods == e.mods) {
            last = e;
            return;
        }
    }
    pc::push_mouse(d, e);
}

void csi_final(Decoder &d, uint8_t final) {
    if ((final == 'M' || final == 'm') && !d.bad && !d.inter && d.nparams == 3) {
        uint32_t cb = param(d, 0);
        if (d.priv == '<') return mouse_report(d, cb, param(d, 1), param(d, 2), final == 'm', true);
        if (!d.priv && final == 'M' && cb >= 32) // urxvt's form
            return mouse_report(d, cb - 32, param(d, 1), param(d, 2), false, false);
    }
    if (d.bad || d.priv || d.inter) return;
    unsigned alt = d.alt ? m_alt : 0;
    if (letter_key(d, final, letter_mods(d) | alt)) return;
    switch (final) {
    case 'Z': return emit_key(d, k_backtab, letter_mods(d) | alt);
    case 'a': return emit_key(d, k_up, m_shift | alt);
    case 'b': return emit_key(d, k_down, m_shift | alt);
    case 'c': return emit_key(d, k_right, m_shift | alt);
    case 'd': return emit_key(d, k_left, m_shift | alt);
    case '~':
        if (param(d, 0) == 27 && d.nparams == 3) {
            return emit_unicode(d, param(d, 2), mods_of(param(d, 1)) | alt);
        }
        return tilde_key(d, mods_of(param(d, 1)) | alt);
    case '^': return tilde_key(d, m_ctrl | alt);
    case '@': return tilde_key(d, m_ctrl | m_shift | alt);
    case '$': return tilde_key(d, m_shift | alt);
    case 'u': return emit_unicode(d, param(d, 0), mods_of(param(d, 1)) | alt);
    default: return;
    }
}

void ss3_final(Decoder &d, uint8_t final) {
    if (d.bad) return;
    unsigned mods = letter_mods(d) | (d.alt ? m_alt : 0);
    if (letter_key(d, final, mods)) return;
    // The application keypad, with the keypad's scan codes; digits as with NumLock on.
    switch (final) {
    case 'a': return emit_key(d, k_up, m_ctrl);
    case 'b': return emit_key(d, k_down, m_ctrl);
    case 'c': return emit_key(d, k_right, m_ctrl);
    case 'd': return emit_key(d, k_left, m_ctrl);
    case 'M': return push(d, word_enter);
    case 'I': return push(d, word_tab);
    case ' ': return push(d, 0x3920);
    case 'X': return push(d, pc_key_word('='));
    case 'j': return push(d, PC_WORD_KP_STAR);
    case 'k': return push(d, PC_WORD_KP_PLUS);
    case 'l': return push(d, pc_key_word(','));
    case 'm': return push(d, PC_WORD_KP_MINUS);
    case 'n': return push(d, PC_WORD_KP_DOT);
    case 'o': return push(d, PC_WORD_KP_SLASH);
    default:
        if (final >= 'p' && final <= 'y') {
            int n = final - 'p';
            return push(d, static_cast<uint16_t>(pc_keypad_scan[n] << 8 | ('0' + n)));
        }
        return;
    }
}

// Starts a UTF-8 character at lead byte b, or drops b when it cannot lead one.
void utf8_start(Decoder &d, uint8_t b) {
    d.lo = 0x80;
    d.hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        d.need = 1;
        d.cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        d.need = 2;
        d.cp = b & 0x0F;
        if (b == 0xE0) d.lo = 0xA0; // overlong
        if (b == 0xED) d.hi = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        d.need = 3;
        d.cp = b & 0x07;
        if (b == 0xF0) d.lo = 0x90; // overlong
        if (b == 0xF4) d.hi = 0x8F; // beyond U+10FFFF
    } else {
        d.alt = false; // not a lead byte: dropped
        return;
    }
    d.state = State::utf8;
}

// Whether byte b, after the introducer ESC i, makes a string of a terminal reply: OSC replies
// begin with a number (colours, clipboard) or l / L (window title, icon label), DCS replies
// with parameters or an intermediate (DECRQSS 1$r, XTVERSION >|, DA3 !|), APC replies (kitty)
// with a letter.
bool string_starts(uint8_t i, uint8_t b) {
    switch (i) {
    case ']': return (b >= '0' && b <= '9') || b == 'l' || b == 'L';
    case 'P': return b >= 0x20 && b <= 0x3F;
    default: return b >= 0x20 && b <= 0x7E; // '_'
    }
}

// Decodes one byte; returns false when the byte is to be decoded again in the new state
// (it cut off what was pending).
bool step(Decoder &d, uint8_t b) {
    switch (d.state) {
    case State::ground:
        if (b == 0x1B) {
            d.state = State::esc;
        } else if (b >= 0x80) {
            utf8_start(d, b);
        } else {
            emit_char(d, b, d.alt ? m_alt : 0);
            d.alt = false;
        }
        return true;
    case State::esc:
        if (b == 0x1B) {
            d.state = State::esc_esc;
        } else if (b == '[') {
            start_seq(d, State::csi, false);
        } else if (b == 'O') {
            start_seq(d, State::ss3, false);
        } else if (b == ']' || b == 'P' || b == '_') {
            d.state = State::str_intro;
            d.priv = b;
        } else {
            d.state = State::ground; // Alt with the key b starts
            d.alt = true;
            return false;
        }
        return true;
    case State::esc_esc:
        if (b == '[' || b == 'O') {
            start_seq(d, b == '[' ? State::csi : State::ss3, true); // Alt with a sequence
            return true;
        }
        push(d, word_escape); // the first ESC was an Escape of its own
        d.state = State::esc;
        return false;
    case State::csi:
    case State::ss3:
        if (b >= 0x30 && b <= 0x3F) {
            d.started = true;
            param_byte(d, b);
            return true;
        }
        if (d.state == State::csi && b == '[' && !d.started) {
            d.state = State::csi_linux;
            return true;
        }
        if (b >= 0x20 && b <= 0x2F && d.state == State::csi) {
            d.started = true;
            // rxvt ends Shift-editing keys with '$', which is otherwise an intermediate.
            if (b == '$' && !d.priv && !d.inter && d.nparams == 1 && !d.bad) {
                csi_final(d, b);
                to_ground(d);
                return true;
            }
            d.inter = b;
            return true;
        }
        if (d.state == State::csi && b == 'M' && !d.started) {
            // X10 mouse report: three bytes of any value from 32 on.
            if (d.alt) push(d, word_escape); // no terminal sends Alt so: an Escape came first
            d.alt = false;
            d.state = State::mouse_x10;
            d.nparams = 0;
            d.bad = false;
            return true;
        }
        if ((b >= 0x40 && b <= 0x7E) || (b >= 0x20 && b <= 0x2F)) {
            if (d.state == State::csi)
                csi_final(d, b);
            else
                ss3_final(d, b);
            to_ground(d);
            return true;
        }
        if (d.priv == '<' && b != 0x1B) {
            // Inside an SGR mouse report, which never carries such a byte: the report is
            // malformed and dropped whole, up to its final byte, the byte with it; a Ctrl-C
            // is still the break (and no key, when Ctrl-C is one).
            if (b == 0x03 && !d.ctrl_c_key) emit_char(d, b, 0);
            d.bad = true;
            return true;
        }
        // Cut off by b.
        if (!d.started) settle_introducer(d);
        to_ground(d);
        return false;
    case State::csi_linux:
        if (b >= 0x40 && b <= 0x7E) {
            if (b >= 'A' && b <= 'E')
                emit_key(d, static_cast<Key>(k_f1 + (b - 'A')), d.alt ? m_alt : 0);
            to_ground(d);
            return true;
        }
        to_ground(d);
        return false;
    case State::mouse_x10:
        // Three bytes, whatever they are.  One below 32 is a cell past 223 that the form
        // cannot say (the terminal's byte wrapped) or noise: the report is malformed and
        // dropped whole, nothing of it a key, not even a 3 a Ctrl-C.
        if (b < 0x20) d.bad = true;
        d.params[d.nparams++] = b - 32u;
        if (d.nparams == 3) {
            if (!d.bad) mouse_report(d, d.params[0], d.params[1], d.params[2], false, false);
            to_ground(d);
        }
        return true;
    case State::str_intro:
        if (string_starts(d.priv, b)) {
            d.state = State::str;
            return true;
        }
        emit_char(d, d.priv, m_alt); // Alt with the introducer's key, then b afresh
        to_ground(d);
        return false;
    case State::str:
        if (b == 0x07) { // BEL ends it
            to_ground(d);
        } else if (b == 0x1B) {
            d.state = State::str_esc;
        } else if (b < 0x20 || b == 0x7F) {
            to_ground(d); // cut off: dropped, b decoded afresh
            return false;
        }
        return true; // its text: dropped
    case State::str_esc:
        if (b == '\\') { // ST ends it
            to_ground(d);
            return true;
        }
        d.state = State::esc; // the string is dropped; the ESC begins what comes next
        return false;
    case State::utf8:
        if (b >= d.lo && b <= d.hi) {
            d.cp = d.cp << 6 | (b & 0x3F);
            d.lo = 0x80;
            d.hi = 0xBF;
            if (--d.need == 0) {
                emit_unicode(d, d.cp, d.alt ? m_alt : 0);
                to_ground(d);
            }
            return true;
        }
        to_ground(d); // invalid: the partial character is dropped, b decoded afresh
        return false;
    }
    return true;
}

bool erase_usable(uint8_t e) {
    if (e == 0x7F) return true;
    return e < 0x20 && e != 0 && e != 0x03 && e != '\t' && e != '\n' && e != '\r' && e != 0x1B;
}

} // namespace

Options options_from(const char *escdelay, uint8_t erase, const char *term) {
    Options o;
    if (escdelay && *escdelay) {
        long v = 0;
        const char *p = escdelay;
        for (; *p >= '0' && *p <= '9' && v <= 10000; p++) v = v * 10 + (*p - '0');
        if (*p == 0 && v <= 10000) o.escdelay = static_cast<int>(v);
    }
    if (erase_usable(erase)) o.erase = erase;
    if (term && (strcmp(term, "linux") == 0 || strncmp(term, "linux-", 6) == 0)) {
        o.linux_console = true;
    }
    return o;
}

void init(Decoder &d, const Options &opt) {
    // Made afresh in place, every field but the queues' words, characters and events, which
    // are read only where a word was queued: an assignment from Decoder{} would build the whole
    // record on the stack and copy it, and clearing the queues (14 KiB) would touch memory a
    // start never needs (most of a terminal's start went to one or the other).
    d.~Decoder();
    ::new (static_cast<void *>(&d)) Decoder;
    d.opt = opt;
    if (d.opt.escdelay < 0) d.opt.escdelay = 0;
    if (!erase_usable(d.opt.erase)) d.opt.erase = 0x7F;
    d.state = State::ground;
}

void feed(Decoder &d, const uint8_t *bytes, size_t n, int64_t now) {
    d.now = now;
    for (size_t i = 0; i < n; i++) {
        while (!step(d, bytes[i])) {
        }
    }
    if (d.state != State::ground) d.deadline = now + d.opt.escdelay;
}

bool expire(Decoder &d, int64_t now) {
    if (d.state == State::ground || now < d.deadline) return false;
    switch (d.state) {
    case State::esc: push(d, word_escape); break;
    case State::esc_esc:
        push(d, word_escape);
        push(d, word_escape);
        break;
    case State::csi:
    case State::ss3:
        if (!d.started) settle_introducer(d);
        break;
    case State::str_intro: emit_char(d, d.priv, m_alt); break; // Alt-], Alt-P, Alt-_
    case State::str_esc: push(d, word_escape); break;          // the string dropped, Escape
    default: break; // a cut-off sequence, string or character: dropped
    }
    to_ground(d);
    return true;
}

} // namespace keydecode
