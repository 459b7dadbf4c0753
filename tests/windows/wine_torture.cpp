// wine_torture.cpp - the Windows console port under bursts of random input records, in a real
// console (Wine's, in a pseudo-terminal, when the tests run it).
//
//   wine_torture REPORT SEED ROUNDS
//
// Each round writes a burst of random input records into the console's input
// (WriteConsoleInputW): key presses and releases (letters, digits, function and cursor keys,
// Enter, Shift alone), some with a repeat count, a few with one larger than the key queue;
// mouse events (buttons pressed and released, one or several at once, moves with and without
// a button held, wheel turns forward, back and sideways, double clicks, with modifiers);
// focus and menu events; buffer-size events that change nothing; and records of event types
// no console sends, with random contents. The mouse is reported in a mode that changes from
// round to round (drag, buttons, off). Then the round reads everything back through the port
// with a random mix of io_getkey, io_consoleread, io_keywaiting, io_consolestatus and
// io_waitkey, and checks it against what the records say: every key and every mouse event,
// in order (a repeat count of n is n keys), nothing else, nothing lost. At the end the port
// gives the console back, and its modes must be what they were.
//
// The report ends with "runs R records N items I calls C" and "F faults"; status 0 when there
// are none.

#include "cursesio.h"

#include "wine_console.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

FILE *report = nullptr;
int faults = 0;
long calls = 0;

void fault(const std::string &what) {
    faults++;
    if (faults <= 40) std::fprintf(report, "%s\n", what.c_str());
}

std::string hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

// What the program reads: a key as io_getkey gives it, or a mouse event.
struct Item {
    uint16_t key; // IO_KEY_MOUSE for an event
    io_mouse event;
};

bool same(const Item &a, const Item &b) {
    if (a.key != b.key) return false;
    if (a.key != IO_KEY_MOUSE) return true;
    return a.event.row == b.event.row && a.event.col == b.event.col &&
           a.event.button == b.event.button && a.event.action == b.event.action &&
           a.event.mods == b.event.mods;
}

std::string show(const Item &i) {
    if (i.key != IO_KEY_MOUSE) return "key " + hex(i.key);
    const io_mouse &e = i.event;
    return "mouse " + std::to_string(e.row) + "," + std::to_string(e.col) + " button " +
           std::to_string(e.button) + " action " + std::to_string(e.action) + " mods " +
           std::to_string(e.mods);
}

// Keys whose words are known from the PC's tables: the virtual key, the character the console
// puts in the event, the state, and what io_getkey gives.
struct KeyKind {
    WORD vk;
    WCHAR ch;
    DWORD state;
    uint16_t bios;
};

std::vector<KeyKind> key_kinds() {
    std::vector<KeyKind> k;
    for (int i = 0; i < 26; i++) {
        k.push_back({static_cast<WORD>('A' + i), static_cast<WCHAR>('a' + i), 0,
                     static_cast<uint16_t>('a' + i)});
        k.push_back({static_cast<WORD>('A' + i), static_cast<WCHAR>('A' + i), SHIFT_PRESSED,
                     static_cast<uint16_t>('A' + i)});
    }
    for (int i = 0; i < 10; i++)
        k.push_back({static_cast<WORD>('0' + i), static_cast<WCHAR>('0' + i), 0,
                     static_cast<uint16_t>('0' + i)});
    for (int i = 0; i < 10; i++) // F1-F10: scan codes 3Bh-44h, no character
        k.push_back({static_cast<WORD>(VK_F1 + i), 0, 0, static_cast<uint16_t>((0x3B + i) << 8)});
    k.push_back({VK_UP, 0, ENHANCED_KEY, 0x4800});
    k.push_back({VK_DOWN, 0, ENHANCED_KEY, 0x5000});
    k.push_back({VK_LEFT, 0, ENHANCED_KEY, 0x4B00});
    k.push_back({VK_RIGHT, 0, ENHANCED_KEY, 0x4D00});
    k.push_back({VK_RETURN, '\r', 0, 0x0D});
    k.push_back({VK_SPACE, ' ', 0, 0x20});
    return k;
}

INPUT_RECORD key_record(const KeyKind &k, bool down, WORD repeat) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    r.Event.KeyEvent.wRepeatCount = repeat;
    r.Event.KeyEvent.wVirtualKeyCode = k.vk;
    r.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(k.vk, MAPVK_VK_TO_VSC));
    r.Event.KeyEvent.uChar.UnicodeChar = k.ch;
    r.Event.KeyEvent.dwControlKeyState = k.state;
    return r;
}

// The generator's picture of what the port has seen of the mouse, as the port's rules say:
// a press or release for each button whose bit changed (left, middle, right in that order),
// a motion of the first button held to a cell other than the last press's or motion's, in
// the drag mode only, and the wheel's turns as presses of buttons 4 and 5.
struct MouseModel {
    uint16_t mode = IO_MOUSE_OFF;
    DWORD down = 0;
    COORD cell = {-1, -1};
};

struct Burst {
    std::vector<INPUT_RECORD> records;
    std::vector<Item> want;
};

const struct {
    DWORD bit;
    uint8_t button;
} mouse_buttons[] = {{FROM_LEFT_1ST_BUTTON_PRESSED, 1},
                     {FROM_LEFT_2ND_BUTTON_PRESSED, 2},
                     {RIGHTMOST_BUTTON_PRESSED, 3}};

uint8_t mods_of(DWORD state) {
    return static_cast<uint8_t>((state & SHIFT_PRESSED ? IO_MOUSE_SHIFT : 0) |
                                (state & LEFT_ALT_PRESSED ? IO_MOUSE_ALT : 0) |
                                (state & LEFT_CTRL_PRESSED ? IO_MOUSE_CTRL : 0));
}

Item mouse_item(int row, int col, uint8_t button, uint8_t action, DWORD state) {
    io_mouse e{};
    e.row = static_cast<uint8_t>(row);
    e.col = static_cast<uint8_t>(col);
    e.button = button;
    e.action = action;
    e.mods = mods_of(state);
    return {IO_KEY_MOUSE, e};
}

void add_mouse(Burst &b, std::mt19937 &rng, MouseModel &m, const SMALL_RECT &window) {
    int rows = window.Bottom - window.Top + 1, cols = window.Right - window.Left + 1;
    int row = static_cast<int>(rng() % static_cast<unsigned>(rows));
    int col = static_cast<int>(rng() % static_cast<unsigned>(cols));
    COORD at = {static_cast<SHORT>(window.Left + col), static_cast<SHORT>(window.Top + row)};
    static const DWORD states[] = {0, SHIFT_PRESSED, LEFT_CTRL_PRESSED, LEFT_ALT_PRESSED,
                                   SHIFT_PRESSED | LEFT_CTRL_PRESSED};
    DWORD state = states[rng() % 5];
    INPUT_RECORD r{};
    r.EventType = MOUSE_EVENT;
    MOUSE_EVENT_RECORD &e = r.Event.MouseEvent;
    e.dwMousePosition = at;
    e.dwControlKeyState = state;
    unsigned kind = rng() % 10;
    bool on = m.mode != IO_MOUSE_OFF;
    if (kind < 2) { // the wheel: forward, back, or no turn; sideways is no event
        static const short turns[] = {120, -120, 240, 0};
        short turn = turns[rng() % 4];
        e.dwButtonState = m.down | static_cast<DWORD>(static_cast<WORD>(turn)) << 16;
        e.dwEventFlags = rng() % 4 ? MOUSE_WHEELED : MOUSE_HWHEELED;
        if (on && e.dwEventFlags == MOUSE_WHEELED && turn != 0)
            b.want.push_back(mouse_item(row, col, turn > 0 ? 4 : 5, IO_MOUSE_PRESS, state));
    } else if (kind < 5) { // a move with the buttons as they are
        e.dwButtonState = m.down;
        e.dwEventFlags = MOUSE_MOVED;
        if (on && m.mode == IO_MOUSE_DRAG && m.down && (at.X != m.cell.X || at.Y != m.cell.Y)) {
            m.cell = at;
            for (const auto &mb : mouse_buttons)
                if (m.down & mb.bit) {
                    b.want.push_back(mouse_item(row, col, mb.button, IO_MOUSE_MOTION, state));
                    break;
                }
        }
    } else { // the buttons change: one, or several at once
        DWORD now = kind < 8 ? m.down ^ mouse_buttons[rng() % 3].bit : rng() % 8;
        e.dwButtonState = now;
        e.dwEventFlags = rng() % 3 == 0 ? DOUBLE_CLICK : rng() % 2 ? MOUSE_MOVED : 0;
        if (on) {
            DWORD changed = now ^ m.down;
            for (const auto &mb : mouse_buttons)
                if (changed & mb.bit) {
                    b.want.push_back(mouse_item(row, col, mb.button,
                                                now & mb.bit ? IO_MOUSE_PRESS : IO_MOUSE_RELEASE,
                                                state));
                    m.cell = at;
                }
            m.down = now;
            // No change: a move, if it says it is one.
            if (!changed && (e.dwEventFlags & MOUSE_MOVED) && m.mode == IO_MOUSE_DRAG && now &&
                (at.X != m.cell.X || at.Y != m.cell.Y)) {
                m.cell = at;
                for (const auto &mb : mouse_buttons)
                    if (now & mb.bit) {
                        b.want.push_back(mouse_item(row, col, mb.button, IO_MOUSE_MOTION, state));
                        break;
                    }
            }
        }
    }
    b.records.push_back(r);
}

// A record that gives nothing: a key release, Shift alone, a focus or menu event, a size
// event that changes nothing, or an event type no console sends, with random contents.
void add_nothing(Burst &b, std::mt19937 &rng, const std::vector<KeyKind> &kinds) {
    INPUT_RECORD r{};
    switch (rng() % 6) {
    case 0: r = key_record(kinds[rng() % kinds.size()], false, 1); break;
    case 1: r = key_record({VK_SHIFT, 0, SHIFT_PRESSED, 0}, true, 1); break;
    case 2:
        r.EventType = FOCUS_EVENT;
        r.Event.FocusEvent.bSetFocus = rng() % 2;
        break;
    case 3:
        r.EventType = MENU_EVENT;
        r.Event.MenuEvent.dwCommandId = rng();
        break;
    case 4: {
        CONSOLE_SCREEN_BUFFER_INFO bi;
        GetConsoleScreenBufferInfo(con_out(), &bi);
        r.EventType = WINDOW_BUFFER_SIZE_EVENT;
        r.Event.WindowBufferSizeEvent.dwSize = bi.dwSize;
        break;
    }
    default: {
        static const WORD unknown[] = {0x0000, 0x0003, 0x0020, 0x0040, 0x0100, 0x7FFF, 0xFFFF};
        r.EventType = unknown[rng() % 7];
        auto *bytes = reinterpret_cast<unsigned char *>(&r.Event);
        for (size_t i = 0; i < sizeof r.Event; i++) bytes[i] = static_cast<unsigned char>(rng());
        break;
    }
    }
    b.records.push_back(r);
}

Burst make_burst(std::mt19937 &rng, MouseModel &m, const std::vector<KeyKind> &kinds) {
    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(con_out(), &bi);
    Burst b;
    static const size_t sizes[] = {1, 7, 64, 300, 1000, 3000};
    size_t n = 1 + rng() % sizes[rng() % 6];
    while (b.records.size() < n) {
        unsigned kind = rng() % 10;
        if (kind < 4) {
            const KeyKind &k = kinds[rng() % kinds.size()];
            unsigned r = rng() % 1000;
            WORD repeat = r < 800   ? 1
                          : r < 997 ? static_cast<WORD>(2 + rng() % 4)
                                    : static_cast<WORD>(1000 + rng() % 1500);
            b.records.push_back(key_record(k, true, repeat));
            for (WORD i = 0; i < repeat; i++) b.want.push_back({k.bios, {}});
        } else if (kind < 8) {
            add_mouse(b, rng, m, bi.srWindow);
        } else {
            add_nothing(b, rng, kinds);
        }
    }
    return b;
}

void inject(const std::vector<INPUT_RECORD> &records) {
    for (size_t done = 0; done < records.size();) {
        DWORD n = 0;
        DWORD want = static_cast<DWORD>(records.size() - done);
        if (!WriteConsoleInputW(con_in(), records.data() + done, want, &n) || n == 0) {
            fault("WriteConsoleInputW failed");
            return;
        }
        done += n;
    }
}

// Reads one item through a port service chosen at random; the tests for a key first, as a
// program polls.
Item read_item(std::mt19937 &rng) {
    switch (rng() % 5) {
    case 0: calls++, io_keywaiting(); break;
    case 1: calls++, io_consolestatus(); break;
    case 2: calls++, io_waitkey(static_cast<uint16_t>(rng() % 3)); break;
    default: break;
    }
    Item i{};
    if (rng() % 2) {
        calls++;
        i.key = io_getkey();
    } else {
        calls++;
        uint16_t c = io_consoleread();
        if (c == 0) {
            calls++;
            c = static_cast<uint16_t>(io_consoleread() << 8);
        }
        i.key = c;
    }
    if (i.key == IO_KEY_MOUSE) {
        calls++;
        io_mouseevent(&i.event);
    }
    return i;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) return 2;
    report = std::fopen(argv[1], "wb");
    if (!report) return 2;
    std::mt19937 rng(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    long rounds = std::strtol(argv[3], nullptr, 10);
    DWORD in_before = 0, out_before = 0;
    GetConsoleMode(con_in(), &in_before);
    GetConsoleMode(con_out(), &out_before);
    const std::vector<KeyKind> kinds = key_kinds();
    MouseModel mouse;
    long records = 0, items = 0;
    for (long round = 0; round < rounds && faults == 0; round++) {
        if (round % 7 == 0) { // a new mouse mode; the port forgets the buttons held
            static const uint16_t modes[] = {IO_MOUSE_DRAG, IO_MOUSE_BUTTONS, IO_MOUSE_OFF};
            mouse.mode = modes[rng() % 3];
            calls++;
            if (io_mousemode(mouse.mode) != 1) fault("io_mousemode refused");
            mouse.down = 0;
            mouse.cell = {-1, -1};
        }
        Burst b = make_burst(rng, mouse, kinds);
        if (rng() % 4 == 0) { // a second burst before the first is read
            Burst more = make_burst(rng, mouse, kinds);
            b.records.insert(b.records.end(), more.records.begin(), more.records.end());
            b.want.insert(b.want.end(), more.want.begin(), more.want.end());
        }
        inject(b.records);
        records += static_cast<long>(b.records.size());
        for (size_t i = 0; i < b.want.size(); i++) {
            calls++;
            if (!io_waitkey(2000)) {
                fault("round " + std::to_string(round) + ": lost from item " + std::to_string(i) +
                      " of " + std::to_string(b.want.size()) + " (" + show(b.want[i]) + ")");
                break;
            }
            Item got = read_item(rng);
            items++;
            if (!same(got, b.want[i])) {
                fault("round " + std::to_string(round) + ", item " + std::to_string(i) + " of " +
                      std::to_string(b.want.size()) + ": " + show(got) + ", want " +
                      show(b.want[i]));
                break;
            }
        }
        calls++;
        if (faults == 0 && io_waitkey(20)) {
            Item extra = read_item(rng);
            fault("round " + std::to_string(round) +
                  ": more than the records give: " + show(extra));
        }
        while (io_waitkey(0)) read_item(rng); // a failed round leaves nothing behind
    }
    io_release();
    DWORD in_after = 0, out_after = 0;
    GetConsoleMode(con_in(), &in_after);
    GetConsoleMode(con_out(), &out_after);
    if (in_after != in_before || out_after != out_before)
        fault("console modes not given back: input " + hex(in_before) + " -> " + hex(in_after) +
              ", output " + hex(out_before) + " -> " + hex(out_after));
    std::fprintf(report, "runs %ld records %ld items %ld calls %ld\n", rounds, records, items,
                 calls);
    std::fprintf(report, "%d faults\n", faults);
    std::fclose(report);
    return faults ? 1 : 0;
}
