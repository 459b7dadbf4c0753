// vtscreen.h - a real terminal emulator (libvterm) for the terminal port's tests,
// and what a PC cell is expected to look like on it.
//
// VtScreen feeds bytes into a libvterm screen of a given size and reads back
// what it shows: each cell's glyph, colours and flags, the cursor and its
// visibility.  expect_cell() says whether a libvterm cell shows a PC cell
// (character code and attribute byte) as the port's colour mode renders it;
// it is written from the PC's rules and the xterm colour numbers, not from
// the port.
#ifndef TARNQUILL_TEST_VTSCREEN_H
#define TARNQUILL_TEST_VTSCREEN_H

#include "cp437.h"

extern "C" {
#include <vterm.h>
}

#include <cstdint>
#include <cstdio>
#include <string>

namespace vt {

enum class Mode { sixteen, truecolor, mono, ascii };

class VtScreen {
  public:
    VtScreen(int rows, int cols) : rows_(rows), cols_(cols) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        static const VTermScreenCallbacks callbacks = {
            nullptr, nullptr, nullptr, &VtScreen::on_prop, nullptr, nullptr, nullptr, nullptr};
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);
    }
    ~VtScreen() { vterm_free(vt_); }
    VtScreen(const VtScreen &) = delete;
    VtScreen &operator=(const VtScreen &) = delete;

    void feed(const std::string &bytes) {
        if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
    }
    void resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        vterm_set_size(vt_, rows, cols);
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }

    VTermScreenCell cell(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        return c;
    }
    // The glyph's code point; an erased cell (no character) as a space.
    uint32_t glyph(int row, int col) const {
        uint32_t ch = cell(row, col).chars[0];
        return ch == 0 ? 0x20 : ch;
    }
    VTermPos cursor() const {
        VTermPos p;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return p;
    }
    bool cursor_visible() const { return visible_; }
    // The terminal's mouse reporting (VTERM_PROP_MOUSE_NONE, _CLICK, _DRAG, _MOVE), and the
    // most it was ever asked for.
    int mouse() const { return mouse_; }
    int mouse_most() const { return mouse_most_; }

    // The screen as text (UTF-8), for failure messages.
    std::string text() const {
        std::string s;
        for (int r = 0; r < rows_; r++) {
            for (int c = 0; c < cols_; c++) s += utf8(glyph(r, c));
            s += '\n';
        }
        return s;
    }

    static std::string utf8(uint32_t cp) {
        std::string s;
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | cp >> 6);
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | cp >> 12);
            s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return s;
    }

  private:
    static int on_prop(VTermProp prop, VTermValue *val, void *user) {
        auto *self = static_cast<VtScreen *>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->visible_ = val->boolean;
        if (prop == VTERM_PROP_MOUSE) {
            self->mouse_ = val->number;
            if (val->number > self->mouse_most_) self->mouse_most_ = val->number;
        }
        return 1;
    }

    VTerm *vt_;
    VTermScreen *screen_;
    int rows_, cols_;
    bool visible_ = true;
    int mouse_ = VTERM_PROP_MOUSE_NONE, mouse_most_ = VTERM_PROP_MOUSE_NONE;
};

// PC colour number -> xterm colour number (PC: blue is bit 0; ANSI: red).
inline int xterm_colour(int pc) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[pc & 7] + (pc & 8);
}

// The exact VGA text-mode palette.
inline void vga(int pc, int &r, int &g, int &b) {
    static const int rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    r = rgb[pc] >> 16;
    g = rgb[pc] >> 8 & 0xFF;
    b = rgb[pc] & 0xFF;
}

// What the ASCII stand-in shows for a code, by the rule the port documents:
// ASCII as itself, blanks as blanks, box drawing as - | +, the rest as ?.
inline char ascii_glyph(uint8_t code) {
    if (code == 0x00 || code == 0xFF) return ' ';
    if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
    if (code == 0xC4 || code == 0xCD) return '-';
    if (code == 0xB3 || code == 0xBA) return '|';
    if (code >= 0xB4 && code <= 0xDA) return '+';
    return '?';
}

inline bool colour_is(const VTermColor &c, int expect_index, Mode mode) {
    if (mode == Mode::truecolor) {
        if (!VTERM_COLOR_IS_RGB(&c)) return false;
        int r, g, b;
        vga(expect_index, r, g, b);
        return c.rgb.red == r && c.rgb.green == g && c.rgb.blue == b;
    }
    return VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx == xterm_colour(expect_index);
}

// Empty when the libvterm cell shows PC cell `pc` (attribute high byte,
// character low byte) as mode renders it; else what differs.  A blank
// shows only its paper: its foreground colour, intensity and blink cannot
// be seen, so they are not compared.
inline std::string expect_cell(const VTermScreenCell &c, uint16_t pc, Mode mode) {
    uint8_t code = pc & 0xFF, attr = pc >> 8;
    uint32_t want =
        mode == Mode::ascii ? static_cast<uint8_t>(ascii_glyph(code)) : cp437_glyph[code];
    uint32_t got = c.chars[0] == 0 ? 0x20 : c.chars[0];
    char buf[160];
    if (got != want) {
        std::snprintf(buf, sizeof buf, "glyph U+%04X, want U+%04X", got, want);
        return buf;
    }
    bool blank = want == 0x20;
    int fg = attr & 0x0F, bg = attr >> 4 & 7;
    bool blink = attr & 0x80;
    if (mode == Mode::mono) {
        bool rev = bg != 0;
        bool ok = c.attrs.reverse == rev && VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
        if (!blank)
            ok = ok && c.attrs.bold == ((attr & 8) != 0) && c.attrs.blink == blink &&
                 VTERM_COLOR_IS_DEFAULT_FG(&c.fg);
        if (ok) return "";
        std::snprintf(buf, sizeof buf, "mono attr %02X: reverse %d bold %d blink %d", attr,
                      c.attrs.reverse, c.attrs.bold, c.attrs.blink);
        return buf;
    }
    Mode colours = mode == Mode::ascii ? Mode::sixteen : mode;
    bool ok = colour_is(c.bg, bg, colours) && !c.attrs.reverse;
    if (!blank) ok = ok && colour_is(c.fg, fg, colours) && c.attrs.blink == blink && !c.attrs.bold;
    if (ok) return "";
    std::snprintf(
        buf, sizeof buf, "attr %02X: fg type %d idx %d, bg type %d idx %d, blink %d rev %d", attr,
        c.fg.type, c.fg.indexed.idx, c.bg.type, c.bg.indexed.idx, c.attrs.blink, c.attrs.reverse);
    return buf;
}

// Checks that every control byte in `out` belongs to a sequence the port is
// allowed to send: CSI sequences, ESC M, and CR, LF, BS as cursor moves, and
// `bells` BEL bytes (the bell rung that many times); and that bytes above 0x7F
// form UTF-8 without C1 controls (none at all in the ASCII stand-in).  Empty
// when it does, else where it does not.
inline std::string check_bytes(const std::string &out, bool utf8, int bells = 0) {
    size_t i = 0, n = out.size();
    auto at = [&](const char *what) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s at byte %zu of %zu", what, i, n);
        return std::string(buf);
    };
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(out[i]);
        if (b == 0x1B) {
            if (i + 1 < n && out[i + 1] == 'M') {
                i += 2;
                continue;
            }
            if (i + 1 >= n || out[i + 1] != '[') return at("ESC not starting CSI or RI");
            i += 2;
            while (i < n && out[i] >= 0x30 && out[i] <= 0x3F) i++;
            while (i < n && out[i] >= 0x20 && out[i] <= 0x2F) i++;
            if (i >= n || out[i] < 0x40 || out[i] > 0x7E) return at("unterminated CSI");
            i++;
            continue;
        }
        if (b == '\r' || b == '\n' || b == '\b') {
            i++;
            continue;
        }
        if (b == 0x07 && bells > 0) {
            bells--;
            i++;
            continue;
        }
        if (b < 0x20 || b == 0x7F) return at("raw control byte");
        if (b < 0x80) {
            i++;
            continue;
        }
        if (!utf8) return at("byte above 0x7F in ASCII mode");
        int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (len == 0 || i + len > n) return at("bad UTF-8 lead");
        uint32_t cp = b & (0x7F >> len);
        for (int k = 1; k < len; k++) {
            unsigned char cb = static_cast<unsigned char>(out[i + k]);
            if ((cb & 0xC0) != 0x80) return at("bad UTF-8 continuation");
            cp = cp << 6 | (cb & 0x3F);
        }
        if (cp >= 0x80 && cp <= 0x9F) return at("C1 control in UTF-8");
        i += len;
    }
    if (bells > 0) return at("a bell rung and not sent");
    return "";
}

} // namespace vt

#endif
