// dosmouse.cpp - the mouse on MS-DOS, through the mouse driver (interrupt 33h): the port's
// mouse operations (io_mousemode, io_mouseevent), and the keyboard and cell-writing
// operations as they must be while a program uses the mouse.  A program links this file only
// when it uses the mouse; its io_ names then take the place of dos.cpp's weak ones, and call
// the plain forms (dosport.h).
//
//   driver function       registers in                 result
//   AX=0000h reset        -                            AX FFFFh: installed; BX buttons
//   AX=0001h show cursor  -                            -
//   AX=0002h hide cursor  -                            -
//   AX=0003h state        -                            BX buttons down (bit 0 left, 1 right,
//                                                      2 middle), CX x, DX y (pixels)
//   AX=0005h presses      BX button (0 left, 1 right,  BX presses since the last call, CX, DX
//                         2 middle)                    where the last was
//   AX=0006h releases     BX button                    the same for releases
//   AX=0007h x range      CX least, DX most            -
//   AX=0008h y range      CX least, DX most            -
//   interrupt vector 33h at 0000:00CC: no driver when it is 0:0 or points at an IRET (older
//   DOS leaves the vectors of absent drivers so), in which case the reset is not called.
//   BIOS keyboard flags at 0040:0017: bits 0-1 Shift, 2 Ctrl, 3 Alt.
//
// Data model:
//   mode       the reporting the program asked for; IO_MOUSE_OFF until it asks
//   found      a driver answered the reset (looked for again while none has)
//   shown      the mouse's cursor is on the screen (the driver counts shows and hides; this
//              keeps the calls paired)
//   down       the buttons down as the last poll saw them (the driver's bits); last_row,
//              last_col where the last event was (a drag reports a move to another cell)
//   queue      events polled and not yet taken, oldest first, 8 at most (more are dropped);
//              taken, the event of the last IO_KEY_MOUSE word handed out
//   scan_next  the console read handed out 0 for a mouse event, and FEh comes next;
//              dos_scan, it handed out DOS's 0 for a key, and DOS's scan code comes next
//
// Polling.  While the mouse is reported, every keyboard operation polls the driver (and a
// waiting one polls until a key or an event comes, giving the time slice away between polls,
// as io_waitkey does).  The driver counts each button's presses and releases between two
// calls, so a click made between two polls is not lost: the polled transitions alternate from
// the state the last poll saw, at most four a button (a double click), as many as make the
// state the driver reports now, each where the driver saw the last of its kind.  Then, in the
// drag mode, a button held at another cell than the last event is a motion.  The events of a
// poll are in the order left, middle, right (buttons 1, 2, 3), with the poll's time and the
// BIOS's Shift, Ctrl and Alt; mouse events waiting come before the keys waiting with them,
// whose order against them nothing tells.  The driver has no wheel.
//
// Positions.  In text modes the driver's screen is 640 pixels wide (16 a column in 40-column
// modes, 8 in the others) and 8 pixels a row; when reporting goes on the port sets the
// driver's ranges to the screen's columns and rows, so that its cursor stays on the screen
// (also in 43- and 50-line modes, which drivers do not all know) and a position is a cell:
// column x / cell width, row y / 8.
//
// The mouse's cursor.  The driver draws it by changing the cell under it and puts back what
// it saved when the cursor moves, so a cell written under it would come back: the cell
// writers hide it, io_flush (the end of every screen update) shows it again, io_release and
// io_mousemode(IO_MOUSE_OFF) hide it.

#include "cursesio.h"
#include "dosport.h"

[[gnu::used]] static const char ident[] = "@(#)dosmouse.cpp 1.0 2026-12-20";

namespace {

struct Regs {
    uint16_t ax, bx, cx, dx;
};

// One call of the mouse driver; ES is kept for the compiled code.
Regs mouse_call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    asm volatile("pushw %%es\n\t"
                 "int $0x33\n\t"
                 "popw %%es"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
                 :
                 : "memory");
    return {ax, bx, cx, dx};
}

bool driver_there() {
    uint16_t off, seg;
    asm volatile("xorw %0, %0\n\t"
                 "movw %0, %%fs\n\t"
                 "movw %%fs:0xCE, %1\n\t"
                 "movw %%fs:0xCC, %0"
                 : "=&b"(off), "=&r"(seg));
    if (off == 0 && seg == 0) return false;
    uint8_t first;
    asm volatile("movw %1, %%fs\n\t"
                 "movb %%fs:(%%bx), %0"
                 : "=q"(first)
                 : "r"(seg), "b"(off));
    return first != 0xCF; // IRET
}

uint8_t shift_flags() {
    uint8_t flags;
    asm volatile("movw $0x40, %%ax\n\t"
                 "movw %%ax, %%fs\n\t"
                 "movb %%fs:0x17, %0"
                 : "=q"(flags)
                 :
                 : "ax");
    return flags;
}

void idle() {
    uint16_t ax = 0x1680;
    asm volatile("int $0x2F" : "+a"(ax));
}

constexpr int queue_size = 8;
// The driver's button numbers (0 left, 1 right, 2 middle) in the order of the port's 1, 2, 3.
constexpr uint8_t driver_button[3] = {0, 2, 1};

uint16_t mode = IO_MOUSE_OFF;
bool found = false, shown = false;
uint8_t down = 0;
uint8_t last_row = 255, last_col = 255;
uint8_t cell_width = 8;
io_mouse queue[queue_size];
int head = 0, count = 0;
io_mouse taken{};
bool scan_next = false, dos_scan = false;

void show(bool on) {
    if (on == shown) return;
    mouse_call(on ? 1 : 2);
    shown = on;
}

uint8_t cell(uint16_t pixels, uint8_t per) {
    unsigned c = pixels / per;
    return static_cast<uint8_t>(c > 255 ? 255 : c);
}

void add(uint8_t button, uint8_t action, uint16_t x, uint16_t y, uint8_t mods, uint32_t time) {
    if (count == queue_size) return;
    io_mouse &e = queue[(head + count) % queue_size];
    count++;
    e.time = time;
    e.row = last_row = cell(y, 8);
    e.col = last_col = cell(x, cell_width);
    e.button = button;
    e.action = action;
    e.mods = mods;
}

void poll() {
    if (mode == IO_MOUSE_OFF) return;
    Regs now = mouse_call(3);
    uint32_t time = io_clock();
    uint8_t f = shift_flags();
    uint8_t mods = static_cast<uint8_t>((f & 3 ? IO_MOUSE_SHIFT : 0) | (f & 4 ? IO_MOUSE_CTRL : 0) |
                                        (f & 8 ? IO_MOUSE_ALT : 0));
    for (uint8_t i = 0; i < 3; i++) {
        uint8_t b = driver_button[i], bit = static_cast<uint8_t>(1 << b);
        Regs press = mouse_call(5, b), release = mouse_call(6, b);
        bool was = down & bit, is = now.bx & bit;
        unsigned n = static_cast<unsigned>(press.bx) + release.bx;
        if (n > 4) n = 4;
        if ((n & 1) != (was != is)) n = n < 4 ? n + 1 : n - 1; // to the state the driver has now
        bool pressing = !was;
        for (unsigned k = 0; k < n; k++, pressing = !pressing) {
            const Regs &at = pressing ? (press.bx ? press : now) : (release.bx ? release : now);
            add(static_cast<uint8_t>(i + 1), pressing ? IO_MOUSE_PRESS : IO_MOUSE_RELEASE, at.cx,
                at.dx, mods, time);
        }
        down = static_cast<uint8_t>(is ? down | bit : down & ~bit);
    }
    if (mode != IO_MOUSE_DRAG || !(now.bx & 7)) return;
    if (cell(now.dx, 8) == last_row && cell(now.cx, cell_width) == last_col) return;
    for (uint8_t i = 0; i < 3; i++)
        if (now.bx & (1 << driver_button[i]))
            return add(static_cast<uint8_t>(i + 1), IO_MOUSE_MOTION, now.cx, now.dx, mods, time);
}

uint16_t take() {
    taken = queue[head];
    head = (head + 1) % queue_size;
    count--;
    return IO_KEY_MOUSE;
}

} // namespace

extern "C" {

void dos_mouse_cell(uint8_t *row, uint8_t *col) {
    Regs now = mouse_call(3);
    *row = cell(now.dx, 8);
    *col = cell(now.cx, cell_width);
}

uint16_t io_mousemode(uint16_t m) {
    if (m > IO_MOUSE_DRAG) m = IO_MOUSE_DRAG;
    if (m == IO_MOUSE_OFF) {
        show(false);
        mode = IO_MOUSE_OFF;
        return 1;
    }
    if (!found) {
        if (!driver_there() || mouse_call(0).ax != 0xFFFF) return 0;
        found = true;
    }
    if (mode == IO_MOUSE_OFF) {
        uint16_t cols = io_columns(), rows = io_rows();
        cell_width = cols <= 40 ? 16 : 8;
        mouse_call(7, 0, 0, static_cast<uint16_t>(cols * cell_width - 1));
        mouse_call(8, 0, 0, static_cast<uint16_t>(rows * 8 - 1));
        for (uint8_t b = 0; b < 3; b++) { // what came before is not the program's
            mouse_call(5, b);
            mouse_call(6, b);
        }
        down = mouse_call(3).bx & 7;
        last_row = last_col = 255;
        show(true);
    }
    mode = m;
    return 1;
}

void io_mouseevent(io_mouse *event) {
    *event = taken;
}

uint16_t io_keywaiting(void) {
    poll();
    return count > 0 || dos_keywaiting() ? 1 : 0;
}

uint16_t io_getkey(void) {
    for (;;) {
        poll();
        if (count > 0) return take();
        if (mode == IO_MOUSE_OFF || dos_keywaiting()) return dos_getkey();
        idle();
    }
}

uint16_t io_consolestatus(void) {
    poll();
    return count > 0 || scan_next ? 0xFF : dos_consolestatus();
}

// A mouse event comes as 0 and then FEh, as a key without a character code does.
uint16_t io_consoleread(void) {
    if (scan_next) {
        scan_next = false;
        return IO_KEY_MOUSE >> 8;
    }
    if (dos_scan) {
        dos_scan = false;
        return dos_consoleread();
    }
    for (;;) {
        poll();
        if (count > 0) {
            take();
            scan_next = true;
            return 0;
        }
        if (mode == IO_MOUSE_OFF || dos_consolestatus()) {
            uint16_t c = dos_consoleread();
            dos_scan = c == 0;
            return c;
        }
        idle();
    }
}

void io_putcell(uint16_t ch, uint16_t attr) {
    show(false);
    dos_putcell(ch, attr);
}

void io_teletype(uint16_t ch, uint16_t colour) {
    show(false);
    dos_teletype(ch, colour);
}

void io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
               uint16_t attr) {
    show(false);
    dos_scroll(top, left, bottom, right, lines, attr);
}

void io_flush(void) {
    dos_flush();
    if (mode != IO_MOUSE_OFF) show(true);
}

void io_release(void) {
    show(false);
    dos_release();
}

} // extern "C"
