// mousetest.cpp - MOUSE.COM: the DOS port's mouse on a real BIOS and DOS (DOSBox).
// Writes MOUSE.TXT (see dostest.h).
//
//   no driver     interrupt 33h pointed at an IRET, or at 0:0: io_mousemode finds no mouse
//   DOSBox's      its built-in driver is found; positions set with function 04h come back as
//                 the cells they are in, and beyond the screen as its last cell, as the port
//                 set the driver's ranges; without a button nothing is reported
//   scripted      a driver of this program's own on interrupt 33h, which answers from a
//                 script (buttons down, presses and releases counted, where they were) what
//                 the user did with no real mouse: the events of a click, a Shift-click, a
//                 drag, a double click between two polls, a press the counts missed, through
//                 the BIOS and the DOS reads, in order with a key; the ranges set; the
//                 cursor hidden around the cell writes and shown after a flush; nothing
//                 polled once it is off; and a click through the library, as BUTTON1_CLICKED

#include "curses.h"
#include "cursesio.h"
#include "dosport.h"
#include "dostest.h"

[[gnu::used]] static const char ident[] = "@(#)mousetest.cpp 1.0 2026-12-20";

using namespace dostest;

// The scripted driver's interrupt routine: every register saved as pushal saves them, DS and
// ES the program's, fake_driver called with the saved registers, which it changes in place.
extern "C" {
void fake_int33();
void fake_iret();
struct Saved {
    uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
};
void fake_driver(Saved *r);
}

asm(R"(
    .text
    .globl fake_int33
fake_int33:
    .code16
    pushw %ds
    pushw %es
    pushal
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movzwl %sp, %esp
    movl %esp, %eax
    cld
    .code16gcc
    pushl %eax
    calll fake_driver
    addl $4, %esp
    .code16
    popal
    popw %es
    popw %ds
    iret
    .globl fake_iret
fake_iret:
    iret
    .code16gcc
)");

namespace {

// What the scripted driver says: the driver's button bits (1 left, 2 right, 4 middle).
struct Script {
    uint16_t buttons, x, y;
    uint16_t presses[3], releases[3];
    uint16_t press_x[3], press_y[3], release_x[3], release_y[3];
    uint16_t x_most, y_most;
    int shows, hides, resets;
} script;

void low(uint32_t &reg, uint16_t v) {
    reg = (reg & 0xFFFF0000u) | v;
}

} // namespace

extern "C" void fake_driver(Saved *r) {
    uint16_t b = r->ebx & 3;
    switch (r->eax & 0xFFFF) {
    case 0:
        low(r->eax, 0xFFFF);
        low(r->ebx, 3);
        script.resets++;
        break;
    case 1: script.shows++; break;
    case 2: script.hides++; break;
    case 3:
        low(r->ebx, script.buttons);
        low(r->ecx, script.x);
        low(r->edx, script.y);
        break;
    case 5:
        low(r->eax, script.buttons);
        low(r->ebx, script.presses[b]);
        low(r->ecx, script.press_x[b]);
        low(r->edx, script.press_y[b]);
        script.presses[b] = 0;
        break;
    case 6:
        low(r->eax, script.buttons);
        low(r->ebx, script.releases[b]);
        low(r->ecx, script.release_x[b]);
        low(r->edx, script.release_y[b]);
        script.releases[b] = 0;
        break;
    case 7: script.x_most = static_cast<uint16_t>(r->edx); break;
    case 8: script.y_most = static_cast<uint16_t>(r->edx); break;
    default: break;
    }
}

namespace {

struct Vector {
    uint16_t segment, offset;
};

Vector vector33() {
    Vector v;
    asm volatile("pushw %%es\n\t"
                 "int $0x21\n\t"
                 "movw %%es, %%cx\n\t"
                 "popw %%es"
                 : "=b"(v.offset), "=c"(v.segment)
                 : "a"(0x3533));
    return v;
}

void set_vector33(Vector v) {
    asm volatile("pushw %%ds\n\t"
                 "movw %%cx, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 :
                 : "a"(0x2533), "c"(v.segment), "d"(v.offset)
                 : "memory");
}

Vector ours(void (*routine)()) {
    uint16_t cs;
    asm("movw %%cs, %0" : "=r"(cs));
    return {cs, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(routine))};
}

// The real driver's function 04h: the mouse to pixel (x, y).
void put_mouse(uint16_t x, uint16_t y) {
    uint16_t ax = 4;
    asm volatile("pushw %%es\n\t"
                 "int $0x33\n\t"
                 "popw %%es"
                 : "+a"(ax)
                 : "c"(x), "d"(y)
                 : "bx", "memory");
}

void set_shift_flags(uint8_t flags) {
    asm volatile("movw $0x40, %%ax\n\t"
                 "movw %%ax, %%fs\n\t"
                 "movb %0, %%fs:0x17"
                 :
                 : "q"(flags)
                 : "ax", "memory");
}

// The next event the port hands out through io_getkey, as one number: row, column, button,
// action and modifiers in hexadecimal digits (RRCCBAM); -1 when the word is no mouse word.
long next_event() {
    if (io_getkey() != IO_KEY_MOUSE) return -1;
    io_mouse e;
    io_mouseevent(&e);
    return static_cast<long>(e.row) << 20 | static_cast<long>(e.col) << 12 | e.button << 8 |
           e.action << 4 | e.mods;
}

constexpr long P = IO_MOUSE_PRESS << 4, R = IO_MOUSE_RELEASE << 4, V = IO_MOUSE_MOTION << 4;
long ev(long row, long col, long button, long action, long mods = 0) {
    return row << 20 | col << 12 | button << 8 | action | mods;
}

void no_driver() {
    Vector real = vector33();
    set_vector33(ours(fake_iret));
    check_equal(io_mousemode(IO_MOUSE_BUTTONS), 0, "interrupt 33h at an IRET: no mouse");
    set_vector33(Vector{0, 0});
    check_equal(io_mousemode(IO_MOUSE_DRAG), 0, "interrupt 33h at 0:0: no mouse");
    set_vector33(real);
}

void dosbox_driver() {
    check_equal(io_mousemode(IO_MOUSE_BUTTONS), 1, "DOSBox's mouse driver is found");
    uint8_t row = 0, col = 0;
    put_mouse(30 * 8 + 3, 12 * 8 + 5);
    dos_mouse_cell(&row, &col);
    check_equal(row, 12, "the row of pixel 101 is 12");
    check_equal(col, 30, "the column of pixel 243 is 30");
    put_mouse(2000, 1000);
    dos_mouse_cell(&row, &col);
    check_equal(row, 24, "beyond the screen the driver stops at the last row");
    check_equal(col, 79, "and at the last column");
    check_equal(io_keywaiting(), 0, "a mouse without a button pressed reports nothing");
    check_equal(io_mousemode(IO_MOUSE_OFF), 1, "reporting off");
}

void scripted_driver() {
    Vector real = vector33();
    set_vector33(ours(fake_int33));
    script = Script{};
    script.presses[0] = 5; // before reporting went on: not the program's
    check_equal(io_mousemode(IO_MOUSE_DRAG), 1, "reporting on, with the scripted driver");
    check_equal(script.x_most, 639, "the driver's x range is the screen's 80 columns");
    check_equal(script.y_most, 199, "its y range the screen's 25 rows");
    check_equal(script.shows, 1, "the mouse's cursor is shown");
    check_equal(io_keywaiting(), 0, "presses from before reporting went on are not reported");

    // A click and a key: the events first, then the key.
    script.presses[0] = script.releases[0] = 1;
    script.press_x[0] = script.release_x[0] = 9 * 8 + 2;
    script.press_y[0] = script.release_y[0] = 4 * 8 + 7;
    store_key(0x1071); // q
    check_equal(io_keywaiting(), 1, "a click waits as a key does");
    check_equal(next_event(), ev(4, 9, 1, P), "the click's press, at cell (4, 9)");
    check_equal(next_event(), ev(4, 9, 1, R), "and its release");
    check_equal(io_getkey(), 'q', "then the key");

    // The right button with Shift, held and dragged, then released.
    set_shift_flags(2);
    script.buttons = 2;
    script.presses[1] = 1;
    script.press_x[1] = 20 * 8;
    script.press_y[1] = 10 * 8;
    script.x = 20 * 8 + 7;
    script.y = 10 * 8;
    check_equal(next_event(), ev(10, 20, 3, P, IO_MOUSE_SHIFT), "the right button with Shift");
    set_shift_flags(0);
    check_equal(io_keywaiting(), 0, "held where it was pressed: no motion");
    script.x = 21 * 8;
    check_equal(next_event(), ev(10, 21, 3, V), "moved to the next cell with it held");
    script.x = 21 * 8 + 5;
    check_equal(io_keywaiting(), 0, "moved within the cell: nothing");
    script.buttons = 0;
    script.releases[1] = 1;
    script.release_x[1] = 22 * 8;
    script.release_y[1] = 10 * 8;
    check_equal(next_event(), ev(10, 22, 3, R), "released at cell (10, 22)");

    // A double click between two polls, and a press and release that the counts missed.
    script.presses[0] = script.releases[0] = 2;
    script.press_x[0] = script.release_x[0] = 8;
    script.press_y[0] = script.release_y[0] = 8;
    long want[] = {ev(1, 1, 1, P), ev(1, 1, 1, R), ev(1, 1, 1, P), ev(1, 1, 1, R)};
    bool all = true;
    for (long w : want) all = next_event() == w && all;
    check(all, "a double click between two polls: four events");
    script.buttons = 1;
    script.x = 3 * 8;
    script.y = 2 * 8;
    check_equal(next_event(), ev(2, 3, 1, P), "a press the counts missed: where the mouse is");
    script.buttons = 0;
    check_equal(next_event(), ev(2, 3, 1, R), "and its release");

    // The DOS console read: 0, then FEh.
    script.presses[2] = 1;
    script.buttons = 4;
    script.x = script.y = 0; // where it was pressed
    check_equal(io_consoleread(), 0, "the console read gives a mouse event as 0");
    check_equal(io_consolestatus() != 0, 1, "and then something waits");
    check_equal(io_consoleread(), 0xFE, "and then FEh");
    io_mouse e;
    io_mouseevent(&e);
    check_equal(e.button * 16 + e.action, 0x20, "the middle button pressed");
    script.buttons = 0;
    script.releases[2] = 1;
    check_equal(next_event(), ev(0, 0, 2, R), "and released");

    // The cursor: hidden for the cell writes, shown after the flush, hidden when given back.
    int hides = script.hides, shows = script.shows;
    io_gotoxy(0, 0);
    io_putcell('x', 0x07);
    io_putcell('y', 0x07);
    check_equal(script.hides - hides, 1, "the cursor hidden once before the cells are written");
    io_flush();
    check_equal(script.shows - shows, 1, "and shown again after the flush");
    io_release();
    check_equal(script.hides - hides, 2, "hidden when the display is given back");

    // Off: nothing is polled.
    io_mousemode(IO_MOUSE_OFF);
    script.presses[0] = 1;
    script.buttons = 1;
    check_equal(io_keywaiting(), 0, "with reporting off nothing is reported");

    script.buttons = 0;
    script.presses[0] = 0;

    // Through the library: a press and a release in one poll are a click.
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, 1);
    check_equal(static_cast<long>(mousemask(BUTTON1_CLICKED, nullptr)),
                static_cast<long>(BUTTON1_CLICKED), "mousemask with the driver");
    script.presses[0] = script.releases[0] = 1;
    script.press_x[0] = script.release_x[0] = 40 * 8;
    script.press_y[0] = script.release_y[0] = 20 * 8;
    check_equal(getch(), KEY_MOUSE, "the click reaches wgetch as KEY_MOUSE");
    MEVENT m;
    check_equal(getmouse(&m), OK, "getmouse gives it");
    check_equal(static_cast<long>(m.bstate), static_cast<long>(BUTTON1_CLICKED),
                "as BUTTON1_CLICKED");
    check(m.y == 20 && m.x == 40, "at row 20, column 40");
    mousemask(0, nullptr);
    endwin();
    set_vector33(real);
}

} // namespace

int main() {
    log_open("MOUSE.TXT");
    fresh_machine();
    no_driver(); // first: the port has not found a driver yet
    dosbox_driver();
    scripted_driver();
    fresh_machine();
    return log_close();
}
