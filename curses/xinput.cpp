// xinput.cpp - the X/Open profile's keyboard: key codes, wgetch, the input
// modes, and the names of keys.
//
// Keys are read by the library's wgetch (push-back, line mode, echo, timed
// reads), translated through the profile's key table in place of the
// library's own (key_map): X/Open's codes for the PC's keys, F11 and F12,
// Shift-Tab as KEY_BTAB, End as KEY_END, the Shift, Ctrl and Alt forms of
// the function keys 12, 24 and 48 codes on (as terminals number them), and
// each Alt form of a character key as alt_mark plus its character.  wgetch
// then hands such a key out as Escape and pushes the character back, as a
// terminal sends Alt-x, and gives KEY_BACKSPACE for the Backspace key (8)
// when the keypad is on.  Keys a program pushed back come out as they went
// in.
//
// With the keypad off a key is not interpreted: the program reads the bytes
// a terminal (xterm) sends for it, ESC [ A for Up, ESC O P for F1, ESC [ 1 ; 5
// D for Ctrl-Left, ESC x for Alt-x, whatever the port.  The read goes through
// bytes_keys, the same scan codes as xopen_keys each marked as itself
// (bytes_mark | scan), and wgetch hands out the first byte of the key's
// sequence and pushes the rest back; Backspace is the keyboard's erase
// character (a terminal's, 127 mostly; 8 where the keyboard is the PC's).
// KEY_RESIZE and KEY_MOUSE come whatever the keypad says: no terminal sends
// bytes for them.
//
// wgetch refreshes the window first when it was changed or its cursor moved
// since its last refresh.  halfdelay gives a read through a window that
// would wait for ever a limit of its own.  The line reads (wgetnstr, and
// through it scanw; the wide wgetn_wstr) are reads as by repeated wgetch:
// the same refresh first, and halfdelay's limit on each key (KeyRead).

#include "xopenp.h"

#include "../port/pckeys.h"

[[gnu::used]] static const char ident[] = "@(#)xinput.cpp 1.0 2027-01-10";

constexpr int escdelay_unset = 25; // ESCDELAY before the port has told its own

extern "C" {
int ESCDELAY = escdelay_unset;
}

namespace tarnquill::xo {

namespace {

constexpr int16_t alt_mark = 0x2000;
constexpr int16_t alt(char c) {
    return static_cast<int16_t>(alt_mark | static_cast<unsigned char>(c));
}
constexpr int16_t fkey(int n) {
    return static_cast<int16_t>(KEY_F(n));
}

// PC scan codes of keys without a character code, and their key codes, sorted by scan code.
constexpr KeyPair xopen_keys[] = {
    {0x01, alt('\x1B')}, {0x0F, KEY_BTAB},  {0x10, alt('q')},  {0x11, alt('w')},  {0x12, alt('e')},
    {0x13, alt('r')},    {0x14, alt('t')},  {0x15, alt('y')},  {0x16, alt('u')},  {0x17, alt('i')},
    {0x18, alt('o')},    {0x19, alt('p')},  {0x1A, alt('[')},  {0x1B, alt(']')},  {0x1E, alt('a')},
    {0x1F, alt('s')},    {0x20, alt('d')},  {0x21, alt('f')},  {0x22, alt('g')},  {0x23, alt('h')},
    {0x24, alt('j')},    {0x25, alt('k')},  {0x26, alt('l')},  {0x27, alt(';')},  {0x28, alt('\'')},
    {0x29, alt('`')},    {0x2B, alt('\\')}, {0x2C, alt('z')},  {0x2D, alt('x')},  {0x2E, alt('c')},
    {0x2F, alt('v')},    {0x30, alt('b')},  {0x31, alt('n')},  {0x32, alt('m')},  {0x33, alt(',')},
    {0x34, alt('.')},    {0x35, alt('/')},  {0x3B, fkey(1)},   {0x3C, fkey(2)},   {0x3D, fkey(3)},
    {0x3E, fkey(4)},     {0x3F, fkey(5)},   {0x40, fkey(6)},   {0x41, fkey(7)},   {0x42, fkey(8)},
    {0x43, fkey(9)},     {0x44, fkey(10)},  {0x47, KEY_HOME},  {0x48, KEY_UP},    {0x49, KEY_PPAGE},
    {0x4B, KEY_LEFT},    {0x4C, KEY_B2},    {0x4D, KEY_RIGHT}, {0x4F, KEY_END},   {0x50, KEY_DOWN},
    {0x51, KEY_NPAGE},   {0x52, KEY_IC},    {0x53, KEY_DC},    {0x54, fkey(13)},  {0x55, fkey(14)},
    {0x56, fkey(15)},    {0x57, fkey(16)},  {0x58, fkey(17)},  {0x59, fkey(18)},  {0x5A, fkey(19)},
    {0x5B, fkey(20)},    {0x5C, fkey(21)},  {0x5D, fkey(22)},  {0x5E, fkey(25)},  {0x5F, fkey(26)},
    {0x60, fkey(27)},    {0x61, fkey(28)},  {0x62, fkey(29)},  {0x63, fkey(30)},  {0x64, fkey(31)},
    {0x65, fkey(32)},    {0x66, fkey(33)},  {0x67, fkey(34)},  {0x68, fkey(49)},  {0x69, fkey(50)},
    {0x6A, fkey(51)},    {0x6B, fkey(52)},  {0x6C, fkey(53)},  {0x6D, fkey(54)},  {0x6E, fkey(55)},
    {0x6F, fkey(56)},    {0x70, fkey(57)},  {0x71, fkey(58)},  {0x73, KEY_LEFT},  {0x74, KEY_RIGHT},
    {0x75, KEY_END},     {0x76, KEY_NPAGE}, {0x77, KEY_HOME},  {0x78, alt('1')},  {0x79, alt('2')},
    {0x7A, alt('3')},    {0x7B, alt('4')},  {0x7C, alt('5')},  {0x7D, alt('6')},  {0x7E, alt('7')},
    {0x7F, alt('8')},    {0x80, alt('9')},  {0x81, alt('0')},  {0x82, alt('-')},  {0x83, alt('=')},
    {0x84, KEY_PPAGE},   {0x85, fkey(11)},  {0x86, fkey(12)},  {0x87, fkey(23)},  {0x88, fkey(24)},
    {0x89, fkey(35)},    {0x8A, fkey(36)},  {0x8B, fkey(59)},  {0x8C, fkey(60)},  {0x8D, KEY_UP},
    {0x8F, KEY_B2},      {0x91, KEY_DOWN},  {0x92, KEY_IC},    {0x93, KEY_DC},    {0x97, KEY_HOME},
    {0x98, KEY_UP},      {0x99, KEY_PPAGE}, {0x9B, KEY_LEFT},  {0x9D, KEY_RIGHT}, {0x9F, KEY_END},
    {0xA0, KEY_DOWN},    {0xA1, KEY_NPAGE}, {0xA2, KEY_IC},    {0xA3, KEY_DC},    {0xA5, alt('\t')},
    {0x100, -1},
};

constexpr bool sorted() {
    for (size_t i = 1; i < sizeof xopen_keys / sizeof xopen_keys[0]; i++)
        if (xopen_keys[i].scan <= xopen_keys[i - 1].scan) return false;
    return true;
}
static_assert(sorted(), "the key table is walked in order of scan codes");

// The keypad off: every scan code of xopen_keys marked as itself (keys_start fills it).
constexpr int16_t bytes_mark = 0x4000;
constexpr size_t key_count = sizeof xopen_keys / sizeof xopen_keys[0];
KeyPair bytes_keys[key_count];

// The bytes an xterm sends for the key of scan code scan, into out (8 at most); their number,
// 0 for a key it sends none for.
int key_bytes(int scan, char *out) {
    for (const KeyPair *p = xopen_keys; p->code >= 0; p++)
        if (p->scan == scan && p->code >= alt_mark && p->code < alt_mark + 256) {
            out[0] = 27;
            out[1] = static_cast<char>(p->code - alt_mark);
            return 2;
        }
    // The key and its modifier as xterm numbers them: 2 Shift, 5 Ctrl, 3 Alt.
    static const char modifier[4] = {0, '2', '5', '3'};
    // The final byte of CSI (or SS3) for F1-F4 and the cursor keys, or the number before ~.
    static const char final[PC_KEY_COUNT] = {'P', 'Q', 'R', 'S', 0,   0,   0,   0,   0, 0, 0, 0,
                                             'H', 'A', 0,   'D', 'E', 'C', 'F', 'B', 0, 0, 0, 'Z'};
    static const uint8_t tilde[PC_KEY_COUNT] = {0, 0, 0, 0, 15, 17, 18, 19, 20, 21, 23, 24,
                                                0, 0, 5, 0, 0,  0,  0,  0,  6,  2,  3,  0};
    for (int k = 0; k < PC_KEY_COUNT; k++)
        for (int col = 0; col < 4; col++) {
            if (pc_key_scans[k][col] != scan) continue;
            char m = modifier[col];
            int n = 0;
            out[n++] = 27;
            if (final[k]) {
                bool ss3 = k <= PC_KEY_F1 + 3 && !m;
                out[n++] = ss3 ? 'O' : '[';
                if (m && k != PC_KEY_BACKTAB) {
                    out[n++] = '1';
                    out[n++] = ';';
                    out[n++] = m;
                }
                out[n++] = final[k];
                return n;
            }
            out[n++] = '[';
            if (tilde[k] >= 10) out[n++] = static_cast<char>('0' + tilde[k] / 10);
            out[n++] = static_cast<char>('0' + tilde[k] % 10);
            if (m) {
                out[n++] = ';';
                out[n++] = m;
            }
            out[n++] = '~';
            return n;
        }
    return 0;
}

int erase_char = 8; // what Backspace reads as with the keypad off, and erasechar gives

int halfdelay_ms = 0;   // halfdelay's limit for reads that would wait for ever; 0: none
int escdelay_told = -1; // the ESCDELAY the port was last told, or -1

// A new ESCDELAY reaches the port at the next read; the port's value is the variable's when
// the port keeps none (0xFFFF).
void escdelay_tell(int ms) {
    uint16_t now = io_option(IO_OPTION_ESCDELAY, static_cast<uint16_t>(ms < 0       ? 0
                                                                       : ms > 10000 ? 10000
                                                                                    : ms));
    escdelay_told = ESCDELAY = now == IO_OPTION_ASK ? ms : now;
}

} // namespace

void keys_start() {
    key_map = xopen_keys;
    for (size_t i = 0; i < key_count; i++)
        bytes_keys[i] = {
            xopen_keys[i].scan,
            static_cast<int16_t>(xopen_keys[i].code < 0 ? -1 : bytes_mark | xopen_keys[i].scan)};
    uint16_t erase = io_option(IO_OPTION_ERASE, IO_OPTION_ASK);
    erase_char = erase == IO_OPTION_ASK ? 8 : erase & 0xFF;
}

void escdelay_start() {
    if (ESCDELAY != escdelay_unset) {
        escdelay_tell(ESCDELAY);
        return;
    }
    uint16_t now = io_option(IO_OPTION_ESCDELAY, IO_OPTION_ASK);
    if (now != IO_OPTION_ASK) ESCDELAY = now;
    escdelay_told = ESCDELAY;
}

KeyRead::KeyRead(WINDOW *w) : win(w) {
    resume();
    if (!(win->flags & WIN_PAD) &&
        (win->lines_changed || win->do_clear || (win->xo_flags & flag_moved))) {
        win->xo_flags &= static_cast<uint8_t>(~flag_moved);
        lib::wrefresh(win);
    }
    if (ESCDELAY != escdelay_told) escdelay_tell(ESCDELAY);
    timed = halfdelay_ms > 0 && !win->no_delay && win->delay < 0;
    no_escape_wait = (win->xo_flags & flag_notimeout) && escdelay_told != 0;
    if (timed) lib::wtimeout(win, halfdelay_ms);
    if (no_escape_wait) io_option(IO_OPTION_ESCDELAY, 0);
}

KeyRead::~KeyRead() {
    if (no_escape_wait) io_option(IO_OPTION_ESCDELAY, static_cast<uint16_t>(escdelay_told));
    if (timed) lib::wtimeout(win, -1);
    sizes_sync(); // the read may have taken a new size (KEY_RESIZE)
}

} // namespace tarnquill::xo

using namespace tarnquill;
using namespace tarnquill::xo;

int wgetch(WINDOW *win) {
    if (!win || !stdscr) return ERR;
    bool pushed = pushback_count > 0;
    bool bytes = !win->use_keypad;
    int c;
    {
        KeyRead read(win);
        if (bytes) {
            win->use_keypad = 1;
            key_map = bytes_keys;
        }
        c = lib::wgetch(win);
        if (bytes) {
            win->use_keypad = 0;
            key_map = xopen_keys;
        }
    }
    if (pushed || c < 0) return c;
    if (c >= alt_mark && c < alt_mark + 256) {
        if (lib::ungetch(static_cast<int16_t>(c - alt_mark)) != lib_ok) return c - alt_mark;
        return 27;
    }
    if (c >= bytes_mark && c < bytes_mark + 256) {
        // The sequence's first byte now, the rest pushed back (the stack was empty: there is
        // room for all of it).
        char seq[8];
        int n = key_bytes(c - bytes_mark, seq);
        while (n > 1) lib::ungetch(static_cast<unsigned char>(seq[--n]));
        return n ? seq[0] : ERR;
    }
    if (c == 8) return bytes ? erase_char : KEY_BACKSPACE;
    return c;
}
int getch(void) {
    return wgetch(stdscr);
}
int mvwgetch(WINDOW *win, int y, int x) {
    return wmove(win, y, x) == ERR ? ERR : wgetch(win);
}
int mvgetch(int y, int x) {
    return mvwgetch(stdscr, y, x);
}
int ungetch(int ch) {
    if (ch < -32768 || ch > 32767) return ERR;
    return from_lib(lib::ungetch(static_cast<int16_t>(ch)));
}
int flushinp(void) {
    int r = from_lib(lib::flushinp());
    sizes_sync(); // a resize thrown away still took the new size
    return r;
}

// Whether a key of the PC's gives this code.
int has_key(int ch) {
    if (ch == KEY_BACKSPACE || ch == KEY_RESIZE || ch == KEY_MOUSE) return TRUE;
    for (const KeyPair *p = xopen_keys; p->code >= 0; p++)
        if (p->code == ch) return TRUE;
    return FALSE;
}

int keypad(WINDOW *win, bool bf) {
    if (!win) return ERR;
    lib::keypad(win, bf);
    return OK;
}
int nodelay(WINDOW *win, bool bf) {
    if (!win) return ERR;
    lib::nodelay(win, bf);
    return OK;
}
int notimeout(WINDOW *win, bool bf) {
    if (!win) return ERR;
    if (bf)
        win->xo_flags |= flag_notimeout;
    else
        win->xo_flags &= static_cast<uint8_t>(~flag_notimeout);
    return OK;
}
void wtimeout(WINDOW *win, int delay) {
    lib::wtimeout(win, delay);
}
void timeout(int delay) {
    lib::wtimeout(stdscr, delay);
}

// X/Open's input modes on the library's two flags: raw; cbreak, which ends raw mode; cooked
// (line mode: nocbreak, noraw).  raw passes the terminal's signal and flow-control keys through
// as keys (Ctrl-C reads as 3); cbreak and noraw leave them to the terminal (Ctrl-C interrupts,
// Ctrl-Z suspends); nocbreak leaves them as they are.  halfdelay is a cbreak mode: each of
// the others ends it.
namespace {
int signal_keys(int result, uint16_t keys) {
    if (result == OK) io_option(IO_OPTION_SIGNAL_KEYS, keys);
    return result;
}
} // namespace

int cbreak(void) {
    halfdelay_ms = 0;
    lib::noraw();
    return signal_keys(from_lib(lib::cbreak()), 1);
}
int nocbreak(void) {
    halfdelay_ms = 0;
    lib::noraw();
    return from_lib(lib::nocbreak());
}
int echo(void) {
    return from_lib(lib::echo());
}
int noecho(void) {
    return from_lib(lib::noecho());
}
int raw(void) {
    halfdelay_ms = 0;
    return signal_keys(from_lib(lib::raw()), 2);
}
int noraw(void) {
    halfdelay_ms = 0;
    lib::nocbreak();
    return signal_keys(from_lib(lib::noraw()), 1);
}
int nl(void) {
    return from_lib(lib::nl());
}
int nonl(void) {
    return from_lib(lib::nonl());
}
int halfdelay(int tenths) {
    if (tenths < 1 || tenths > 255 || cbreak() != OK) return ERR;
    halfdelay_ms = tenths * 100;
    return OK;
}
int intrflush(WINDOW *, bool) {
    return stdscr ? OK : ERR;
}
int meta(WINDOW *, bool) {
    return stdscr ? OK : ERR;
}
int typeahead(int) {
    return stdscr ? OK : ERR;
}
void qiflush(void) {}
void noqiflush(void) {}
int set_escdelay(int ms) {
    if (ms < 0) return ERR;
    ESCDELAY = ms;
    if (stdscr) escdelay_tell(ms);
    return OK;
}
// What Backspace reads as with the keypad off: the keyboard's erase character (a terminal's,
// or the PC's 8); and the key that erases a line being typed (Ctrl-U).
char erasechar(void) {
    return static_cast<char>(erase_char);
}
char killchar(void) {
    return 21;
}

int wgetnstr(WINDOW *win, char *str, int n) {
    if (!win || !stdscr) return ERR;
    KeyRead read(win);
    return from_lib(lib::wgetnstr(win, str, n));
}
int wgetstr(WINDOW *win, char *str) {
    return wgetnstr(win, str, -1);
}
int getstr(char *str) {
    return wgetnstr(stdscr, str, -1);
}
int getnstr(char *str, int n) {
    return wgetnstr(stdscr, str, n);
}
int mvwgetnstr(WINDOW *win, int y, int x, char *str, int n) {
    return wmove(win, y, x) == ERR ? ERR : wgetnstr(win, str, n);
}
int mvwgetstr(WINDOW *win, int y, int x, char *str) {
    return mvwgetnstr(win, y, x, str, -1);
}
int mvgetstr(int y, int x, char *str) {
    return mvwgetnstr(stdscr, y, x, str, -1);
}
int mvgetnstr(int y, int x, char *str, int n) {
    return mvwgetnstr(stdscr, y, x, str, n);
}
