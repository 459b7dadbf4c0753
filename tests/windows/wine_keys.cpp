// wine_keys.cpp - keys read through the Windows console port, in a real console (Wine's, in
// a pseudo-terminal, when the tests run it).
//
//   wine_keys inject REPORT
//       Every case of key_cases.h as key events written into the console's input
//       (WriteConsoleInputW), read back with io_getkey and io_consoleread: each gives what
//       the terminal port's key decoder makes of the bytes xterm sends for the same key.
//       Then: a key event's repeat count, Ctrl-C as a key event (the break, never a key,
//       unless every key is one: IO_OPTION_SIGNAL_KEYS 2),
//       control events delivered as SIGINT by the operations Ctrl-Break checking says and
//       ending a timed wait, Alt and keypad digits, and the resize word when the console's
//       window changes size. Then the mouse: mouse events written into the console give
//       nothing while the program has not asked for the mouse, and once it has, each press,
//       release, wheel turn and motion to another cell with a button held comes as
//       IO_KEY_MOUSE in order with the keys, with its cell, button, action and modifiers.
//       Faults go to REPORT; status 0 when none.
//   wine_keys typed REPORT COUNT
//       Takes the console, writes "ready" into REPORT, then reads COUNT keys with io_getkey
//       and writes each result as a hexadecimal line (after IO_KEY_RESIZE, the new rows and
//       columns too); the test types the keys into the terminal Wine runs in.

#include "cursesio.h"
#include "key_cases.h"
#include "keydecode.h"

#include "wine_console.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

FILE *report = nullptr;
int faults = 0;
volatile std::sig_atomic_t sigints = 0;

void on_sigint(int sig) {
    sigints = sigints + 1;
    std::signal(sig, on_sigint);
}

void fault(const std::string &what) {
    faults++;
    if (faults <= 60) std::fprintf(report, "%s\n", what.c_str());
}

std::string hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

// What the terminal port reads for the bytes: io_getkey's results, in order.
std::vector<uint16_t> terminal_keys(const char *bytes) {
    static keydecode::Decoder d;
    keydecode::init(d);
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(bytes), std::strlen(bytes), 0);
    keydecode::expire(d, 1000);
    std::vector<uint16_t> keys;
    while (keydecode::key_waiting(d)) {
        uint16_t w = keydecode::take_key(d);
        keys.push_back((w & 0xFF) ? (w & 0xFF) : w);
    }
    return keys;
}

INPUT_RECORD key_record(bool down, uint16_t vk, uint16_t scan, uint16_t ch, uint32_t state,
                        uint16_t repeat = 1) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    r.Event.KeyEvent.wRepeatCount = repeat;
    r.Event.KeyEvent.wVirtualKeyCode = vk;
    r.Event.KeyEvent.wVirtualScanCode = scan;
    r.Event.KeyEvent.uChar.UnicodeChar = static_cast<WCHAR>(ch);
    r.Event.KeyEvent.dwControlKeyState = state;
    return r;
}

void inject(const std::vector<INPUT_RECORD> &records) {
    DWORD n = 0;
    if (!WriteConsoleInputW(con_in(), records.data(), static_cast<DWORD>(records.size()), &n) ||
        n != records.size())
        fault("WriteConsoleInputW failed");
}

// The keys the port has: io_getkey while io_keywaiting says one waits.
std::vector<uint16_t> port_keys() {
    std::vector<uint16_t> keys;
    while (io_waitkey(50)) keys.push_back(io_getkey());
    return keys;
}

std::string show(const std::vector<uint16_t> &keys) {
    std::string s;
    for (uint16_t k : keys) s += (s.empty() ? "" : " ") + hex(k);
    return s.empty() ? "nothing" : s;
}

void inject_cases() {
    for (const keycases::KeyCase &k : keycases::cases) {
        inject({key_record(true, k.vk, k.scan, k.ch, k.state),
                key_record(false, k.vk, k.scan, k.ch, k.state)});
        std::vector<uint16_t> want = terminal_keys(k.bytes), got = port_keys();
        if (got != want)
            fault(std::string(k.name) + ": " + show(got) + ", the terminal gives " + show(want));
    }
    // The DOS console read: a key without a character code in two reads, 0 and its scan code.
    inject({key_record(true, 0x70, 0x3B, 0, 0), key_record(true, 'Q', 0x10, 'q', 0)});
    uint16_t a = io_consoleread(), b = io_consoleread(), c = io_consoleread();
    if (a != 0 || b != 0x3B || c != 'q')
        fault("io_consoleread of F1 and q: " + hex(a) + " " + hex(b) + " " + hex(c) +
              ", want 0000 003B 0071");
}

void inject_specials() {
    // A repeat count of 3 is three keys.
    inject({key_record(true, 'Q', 0x10, 'q', 0, 3)});
    std::vector<uint16_t> got = port_keys();
    if (got != std::vector<uint16_t>{'q', 'q', 'q'}) fault("repeat count 3: " + show(got));

    // Ctrl-C as a key event is the break, delivered once as SIGINT, and never a key; the key
    // before it stays. (The console empties its input buffer on a Ctrl-C: a key after it in
    // the same write is gone.)
    std::signal(SIGINT, on_sigint);
    inject({key_record(true, 'A', 0x1E, 'a', 0), key_record(true, 'C', 0x2E, 3, keycases::lctrl)});
    got = port_keys();
    if (got != std::vector<uint16_t>{'a'} || sigints != 1)
        fault("a, Ctrl-C: keys " + show(got) + ", " + std::to_string(sigints) +
              " SIGINT; want 0061 and one");

    // Every key a key (IO_OPTION_SIGNAL_KEYS 2): Ctrl-C is the key 3, no break; the break
    // again after 0.
    if (io_option(IO_OPTION_SIGNAL_KEYS, 2) != 2) fault("IO_OPTION_SIGNAL_KEYS 2 not kept");
    inject({key_record(true, 'A', 0x1E, 'a', 0), key_record(true, 'C', 0x2E, 3, keycases::lctrl),
            key_record(true, 'B', 0x30, 'b', 0)});
    got = port_keys();
    if (got != std::vector<uint16_t>{'a', 3, 'b'} || sigints != 1)
        fault("every key a key, a, Ctrl-C, b: keys " + show(got) + ", " +
              std::to_string(sigints - 1) + " SIGINT; want 0061 0003 0062 and none");
    io_option(IO_OPTION_SIGNAL_KEYS, 0);
    inject({key_record(true, 'C', 0x2E, 3, keycases::lctrl)});
    got = port_keys();
    if (!got.empty() || sigints != 2)
        fault("Ctrl-C after IO_OPTION_SIGNAL_KEYS 0: keys " + show(got) + ", " +
              std::to_string(sigints - 1) + " SIGINT; want none and one");

    // A control event (Wine generates Ctrl-C, not Ctrl-Break) is delivered by the next port
    // operation: any one while Ctrl-Break checking is on, a keyboard one while it is off.
    auto control_event = [] {
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        Sleep(300); // the handler runs on a thread of its own
    };
    io_setbreak(0);
    int before = sigints;
    control_event();
    io_flush();
    if (sigints != before) fault("a break delivered by io_flush with checking off");
    io_keywaiting();
    if (sigints != before + 1) fault("no break delivered by io_keywaiting with checking off");
    io_setbreak(1);
    control_event();
    io_flush();
    if (sigints != before + 2) fault("no break delivered by io_flush with checking on");
    // A break ends a timed wait early.
    HANDLE later = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(300);
            GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
            return 0;
        },
        nullptr, 0, nullptr);
    DWORD start = GetTickCount();
    uint16_t waited = io_waitkey(10000);
    DWORD took = GetTickCount() - start;
    WaitForSingleObject(later, INFINITE);
    CloseHandle(later);
    if (waited != 0 || took > 5000 || sigints != before + 3)
        fault("io_waitkey(10000) with a break after 300 ms: " + std::to_string(waited) + " after " +
              std::to_string(took) + " ms, " + std::to_string(sigints - before) + " breaks");

    // Alt held while 1, 3, 0 are typed on the keypad: the character (130, e acute) comes
    // when Alt is released, and the digits give nothing.
    inject({key_record(true, 0x12, 0x38, 0, keycases::lalt),
            key_record(true, 0x61, 0x4F, 0, keycases::lalt | keycases::numlock),
            key_record(false, 0x61, 0x4F, 0, keycases::lalt | keycases::numlock),
            key_record(true, 0x63, 0x51, 0, keycases::lalt | keycases::numlock),
            key_record(true, 0x60, 0x52, 0, keycases::lalt | keycases::numlock),
            key_record(false, 0x12, 0x38, 0xE9, keycases::numlock)});
    got = port_keys();
    if (got != std::vector<uint16_t>{0x82}) fault("Alt with keypad 1 3 0: " + show(got));

    // The console's window made smaller, as a user would: the resize word, once, and the new
    // size by the time it is read; the screen buffer and window put back afterwards.
    HANDLE out = con_out();
    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(out, &bi);
    SMALL_RECT small = {0, 0, 59, 19};
    if (!SetConsoleWindowInfo(out, TRUE, &small) ||
        !SetConsoleScreenBufferSize(out, COORD{60, 20})) {
        fault("the console cannot be made smaller");
    } else {
        got = port_keys();
        if (got != std::vector<uint16_t>{IO_KEY_RESIZE} || io_rows() != 20 || io_columns() != 60)
            fault("after the window became 20 x 60: " + show(got) + ", io_rows " +
                  std::to_string(io_rows()) + ", io_columns " + std::to_string(io_columns()));
        SetConsoleScreenBufferSize(out, bi.dwSize);
        SetConsoleWindowInfo(out, TRUE, &bi.srWindow);
        got = port_keys();
        if (got != std::vector<uint16_t>{IO_KEY_RESIZE} || io_rows() != bi.dwSize.Y)
            fault("after the window was put back: " + show(got));
    }

    // A size event that changes nothing queues no resize word.
    INPUT_RECORD size{};
    size.EventType = WINDOW_BUFFER_SIZE_EVENT;
    size.Event.WindowBufferSizeEvent.dwSize =
        COORD{static_cast<SHORT>(io_columns()), static_cast<SHORT>(io_rows())};
    inject({size});
    got = port_keys();
    if (!got.empty()) fault("a size event without a change: " + show(got));
}

// A mouse event at window cell (row, col), as the console sends it (buffer coordinates).
INPUT_RECORD mouse_record(int row, int col, DWORD buttons, DWORD flags, DWORD state = 0) {
    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(con_out(), &bi);
    INPUT_RECORD r{};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent.dwMousePosition = COORD{static_cast<SHORT>(bi.srWindow.Left + col),
                                               static_cast<SHORT>(bi.srWindow.Top + row)};
    r.Event.MouseEvent.dwButtonState = buttons;
    r.Event.MouseEvent.dwControlKeyState = state;
    r.Event.MouseEvent.dwEventFlags = flags;
    return r;
}

// The keys the port has, each mouse word followed by its event: row * 256 + column,
// button * 256 + action, modifiers.
std::vector<uint16_t> port_keys_and_events() {
    std::vector<uint16_t> keys;
    while (io_waitkey(50)) {
        uint16_t k = io_getkey();
        keys.push_back(k);
        if (k != IO_KEY_MOUSE) continue;
        io_mouse e{};
        io_mouseevent(&e);
        keys.push_back(static_cast<uint16_t>(e.row << 8 | e.col));
        keys.push_back(static_cast<uint16_t>(e.button << 8 | e.action));
        keys.push_back(e.mods);
    }
    return keys;
}

bool mouse_input_on() {
    DWORD mode = 0;
    GetConsoleMode(con_in(), &mode);
    return (mode & ENABLE_MOUSE_INPUT) && !(mode & ENABLE_QUICK_EDIT_MODE);
}

void inject_mouse() {
    const INPUT_RECORD q = key_record(true, 'Q', 0x10, 'q', 0);
    inject({mouse_record(1, 1, FROM_LEFT_1ST_BUTTON_PRESSED, 0), mouse_record(1, 1, 0, 0), q});
    std::vector<uint16_t> got = port_keys_and_events();
    if (got != std::vector<uint16_t>{'q'})
        fault("mouse events before the program asked: " + show(got));
    if (mouse_input_on()) fault("mouse input on before the program asked");

    if (io_mousemode(IO_MOUSE_DRAG) != 1) fault("io_mousemode(IO_MOUSE_DRAG) refused");
    if (!mouse_input_on()) fault("no mouse input (or quick edit on) while the mouse is reported");
    const DWORD left = FROM_LEFT_1ST_BUTTON_PRESSED, right = RIGHTMOST_BUTTON_PRESSED;
    inject({mouse_record(4, 9, left, 0), mouse_record(4, 12, left, MOUSE_MOVED),
            mouse_record(4, 12, left, MOUSE_MOVED), // the same cell: no motion
            mouse_record(4, 12, 0, 0), mouse_record(2, 3, 120u << 16, MOUSE_WHEELED),
            mouse_record(2, 3, 0xFF88u << 16, MOUSE_WHEELED), // -120: back
            mouse_record(10, 20, right, 0, SHIFT_PRESSED),
            mouse_record(10, 20, 0, 0, SHIFT_PRESSED), q});
    got = port_keys_and_events();
    const uint16_t M = IO_KEY_MOUSE;
    std::vector<uint16_t> want = {M, 0x0409, 0x0100, 0, M,  0x040C, 0x0102, 0, M, 0x040C, 0x0101, 0,
                                  M, 0x0203, 0x0400, 0, M,  0x0203, 0x0500, 0, M, 0x0A14, 0x0300, 1,
                                  M, 0x0A14, 0x0301, 1, 'q'};
    if (got != want) fault("mouse events: " + show(got) + "; want " + show(want));

    io_mousemode(IO_MOUSE_OFF);
    if (mouse_input_on()) fault("mouse input still on after io_mousemode(IO_MOUSE_OFF)");
    inject({mouse_record(1, 1, left, 0), mouse_record(1, 1, 0, 0), q});
    got = port_keys_and_events();
    if (got != std::vector<uint16_t>{'q'}) fault("mouse events after it ended: " + show(got));
}

int typed(int count) {
    io_keywaiting(); // takes the console
    std::fprintf(report, "ready\n");
    std::fflush(report);
    for (int i = 0; i < count; i++) {
        uint16_t key = io_getkey();
        std::fprintf(report, "%04X", key);
        if (key == IO_KEY_RESIZE) std::fprintf(report, " %d %d", io_rows(), io_columns());
        std::fprintf(report, "\n");
        std::fflush(report);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    report = std::fopen(argv[2], "wb");
    if (!report) return 2;
    if (std::strcmp(argv[1], "typed") == 0) return typed(argc > 3 ? std::atoi(argv[3]) : 1);
    inject_cases();
    inject_specials();
    inject_mouse();
    io_release();
    std::fprintf(report, "%d faults\n", faults);
    std::fclose(report);
    return faults ? 1 : 0;
}
