// dos.cpp - the console port on a PC BIOS and MS-DOS: every operation is
// one interrupt call, made in inline assembly.  All video services address
// display page 0.  The port keeps no state but the clock's (below); the
// mouse's is in dosmouse.cpp.
//
//   operation           service          registers in            result
//   io_putcell          int 10h AH=09h   AL char, BL attr, BH 0, -
//                                        CX 1 (count)
//   io_gotoxy           int 10h AH=02h   BH 0, DH row, DL column -
//   io_putcells         io_gotoxy and io_putcell for each cell (no BIOS service
//                       writes a run of any codes: AH=13h takes 7, 8, 10 and 13
//                       as controls); through the mouse module's io_putcell
//                       when it is linked.  The library's update on MS-DOS
//                       writes cell by cell, so the demonstration links none of it
//   io_columns          int 10h AH=0Fh   -                       AH columns
//   io_teletype         int 10h AH=0Eh   AL char, BL colour, BH 0 -
//   io_scroll           int 10h AH=06h   AL lines (0 blanks), BH attr, -
//                       (up) / 07h       CH,CL top-left; DH,DL
//                       (down)           bottom-right
//   io_getcursorshape   int 10h AH=03h   BH 0                    CX shape
//   io_setcursorshape   int 10h AH=01h   CH start, CL end        -
//   io_getkey           int 16h AH=00h   -                       AH scan, AL char
//   io_keywaiting       int 16h AH=01h   -                       ZF clear: waits
//   io_getbreak         int 21h AX=3300h -                       DL state
//   io_setbreak         int 21h AX=3301h DL 0/1                  -
//   io_consolestatus    int 21h AH=0Bh   -                       AL FFh: waits
//                       int 16h AH=01h, 00h: the break DOS left (see "The break")
//   io_consoleread      int 21h AH=07h   -                       AL char
//                       int 16h AH=01h, 00h, int 21h AH=0Bh: the same
//   io_message          int 21h AH=40h   BX 2 (standard error),  -
//                                        CX length, DS:DX text;
//                                        then CR LF the same way
//   io_flush, io_release  nothing: the BIOS writes the screen at once and
//                         the display is never taken away
//   io_rows             int 10h AH=12h   BL 10h (EGA information: BL changes
//                                        on an EGA or VGA), then the byte
//                                        at 0040:0084 + 1; else 25
//   io_clock            the BIOS tick count at 0040:006C (the run-time's
//                       rt_ticks), in milliseconds
//   io_waitkey          int 16h AH=01h between readings of the clock, and
//                       int 2Fh AX=1680h (give the time slice to a
//                       multitasker; plain DOS returns at once) in between
//   io_delay            int 15h AH=86h (the run-time's rt_delay)
//   io_mousemode, io_mouseevent: the mouse driver, int 33h (dosmouse.cpp)
//   io_option           nothing: the PC's screen is the program's, its colours
//                       are the PC's and its keys come whole (0xFFFF); no
//                       signal keys (the BIOS read gives Ctrl-C as a key
//                       already), Backspace the PC's 8
//   io_keychar          nothing: the BIOS gives code page 437 codes (0)
//
// The clock.  The timer ticks 1,573,040 times a day (18.2 a second, a tick
// being 54 + 18198/19663 ms) and the BIOS sets the count back to 0 at
// midnight.  io_clock adds up the ticks between its calls, a day's worth
// more when the count went back, and turns them into milliseconds with the
// remainder carried, so the count of milliseconds neither drifts nor jumps
// at midnight (32-bit arithmetic only: no run-time for 64-bit division).
// It counts from the midnight before its first call.  A timed wait ends at
// a tick, so on DOS it lasts the time asked to within one tick (55 ms).
//
// The mouse is in dosmouse.cpp, which a program links only when it uses the
// mouse (the library's mouse module calls io_mousemode): the keyboard
// operations must then poll the mouse driver too, and the cell writers hide
// the mouse's cursor.  So this file defines the plain forms of those
// operations as dos_getkey, dos_putcell and so on, and their io_ names as
// weak aliases of them; dosmouse.cpp defines the io_ names again, strongly,
// and its forms call the plain ones.  A program without the mouse (the
// demonstration) links exactly what it did before.
//
// The BIOS and DOS keep every register they do not answer in, except AX
// (some BIOSes leave it changed after any int 10h function) and, after a
// scroll, BP and DS on some older BIOSes; the scroll keeps both itself.

#include "cursesio.h"
#include "dosport.h"
#include "rt.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)dos.cpp 1.0 2026-12-20";

namespace {

// Low byte of v, where a service register takes 8 bits.
constexpr uint16_t lo(uint16_t v) {
    return v & 0xFF;
}
constexpr uint16_t pair(uint16_t high, uint16_t low) {
    return static_cast<uint16_t>(lo(high) << 8 | lo(low));
}

// Writes n bytes to standard error (DOS handle 2); DS is the program's
// segment, so the offset of the text is all DOS needs.
void write_stderr(const char *text, uint16_t n) {
    uint16_t ax = 0x4000;
    asm volatile("int $0x21" : "+a"(ax) : "b"(2), "c"(n), "d"(text) : "memory");
}

// DOS's console read, without echo: one byte.
uint16_t dos_read() {
    uint16_t ax = 0x0700;
    asm volatile("int $0x21" : "+a"(ax));
    return lo(ax);
}

} // namespace

extern "C" {

void dos_putcell(uint16_t ch, uint16_t attr) {
    uint16_t ax = pair(0x09, ch);
    asm volatile("int $0x10" : "+a"(ax) : "b"(lo(attr)), "c"(1));
}

void io_gotoxy(int16_t row, int16_t col) {
    uint16_t ax = 0x0200;
    asm volatile("int $0x10"
                 : "+a"(ax)
                 : "b"(0), "d"(pair(static_cast<uint16_t>(row), static_cast<uint16_t>(col))));
}

void io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n) {
    for (uint16_t i = 0; i < n; i++) {
        io_gotoxy(row, static_cast<int16_t>(col + i));
        io_putcell(cells[i] & 0xFF, cells[i] >> 8);
    }
}

uint16_t io_columns(void) {
    uint16_t ax = 0x0F00, bx;
    asm volatile("int $0x10" : "+a"(ax), "=b"(bx));
    return ax >> 8;
}

void dos_teletype(uint16_t ch, uint16_t colour) {
    uint16_t ax = pair(0x0E, ch);
    asm volatile("int $0x10" : "+a"(ax) : "b"(lo(colour)));
}

// Written whole in assembly (a naked function: no prologue, the body is
// the function): each byte register is loaded straight from the low byte
// of its argument's 32-bit stack slot, which takes less than half the code
// the compiler makes to build the register pairs.  Above the return
// address: top, left, bottom, right, lines, attr.  The count is a signed
// byte: 0 to 127 scroll up (0 blanks), -1 to -128 scroll down by its
// magnitude; 255 is -1.
[[gnu::naked]] void dos_scroll(int16_t, int16_t, int16_t, int16_t, int16_t, uint16_t) {
    asm("pushl %ebx\n\t"
        "movb 8(%esp), %ch\n\t"
        "movb 12(%esp), %cl\n\t"
        "movb 16(%esp), %dh\n\t"
        "movb 20(%esp), %dl\n\t"
        "movb 28(%esp), %bh\n\t"
        "movw $0x0600, %ax\n\t"
        "orb 24(%esp), %al\n\t"
        "jns 1f\n\t"
        "negb %al\n\t"
        "incb %ah\n"
        "1:\tpushl %ebp\n\t"
        "pushw %ds\n\t"
        "int $0x10\n\t"
        "popw %ds\n\t"
        "popl %ebp\n\t"
        "popl %ebx\n\t"
        "retl");
}

uint16_t io_getcursorshape(void) {
    uint16_t ax = 0x0300, cx, dx;
    asm volatile("int $0x10" : "+a"(ax), "=c"(cx), "=d"(dx) : "b"(0));
    return cx;
}

void io_setcursorshape(uint16_t start, uint16_t end) {
    uint16_t ax = 0x0100;
    asm volatile("int $0x10" : "+a"(ax) : "c"(pair(start, end)));
}

uint16_t dos_getkey(void) {
    uint16_t ax = 0x0000;
    asm volatile("int $0x16" : "+a"(ax));
    return lo(ax) ? lo(ax) : ax;
}

uint16_t dos_keywaiting(void) {
    uint16_t ax = 0x0100;
    uint8_t none;
    asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax));
    return none ? 0 : 1;
}

uint16_t io_getbreak(void) {
    uint16_t ax = 0x3300, dx;
    asm volatile("int $0x21" : "+a"(ax), "=d"(dx));
    return lo(dx);
}

void io_setbreak(uint16_t flag) {
    uint16_t ax = 0x3301;
    asm volatile("int $0x21" : "+a"(ax) : "d"(lo(flag) ? 1 : 0));
}

// The break.  DOS makes Ctrl-C and Ctrl-Break a break (it runs the break
// exit, int 23h) in its console services: Ctrl-C when it reads the
// character 3, Ctrl-Break when the BIOS has told it through int 1Bh (and
// stored the word 0, which DOS's reads skip).  Where it does not (DOSBox's
// DOS never does; function 07h never does for Ctrl-C), the port does, at
// the same places, and only there:
//
// dos_break: runs the break exit as DOS runs it.  A handler that returns
// with IRET (or RETF with the carry clear) lets the program go on; RETF
// with the carry set ends it.  The exit the program inherited (PSP offset
// 0Eh holds it) is DOS's own, which ends the program; the port ends it
// itself, with status 0 as DOS does, since that exit may only be entered
// from inside DOS (under DOSBox it is an INT 20h in the shell's PSP, which
// hangs when a program calls it).  Every register is kept.
//
// dos_ctrlbreak: Ctrl-Break, where int 1Bh is still the BIOS's own (its
// vector in segment F000h: nothing has made Ctrl-Break a break): the word
// 0 at the head of the BIOS buffer is taken, and the break exit run.
//
// dos_takebreak: Ctrl-C, the character 3 at the head of the BIOS buffer:
// taken, and the break exit run; else dos_ctrlbreak.
//
// Both keep AX and set the carry when they ran the break exit.
//
// dos_consolestatus: DOS's console status (int 21h 0Bh), which delivers the
// break itself where DOS does; dos_ctrlbreak before it (DOSBox's drops the
// word 0) and dos_takebreak after it; after a break, all again.
//
// In assembly, for their size: they are in every program.  (io_consolestatus is the weak
// name of dos_consolestatus, as the other plain forms' names are below.)
asm(R"(
    .text
    .globl dos_break
dos_break:
    pushal
    pushw %es
    movw $0x3523, %ax
    int $0x21
    movw %es, %cx
    popw %es
    cmpw 0x0E, %bx
    jne 1f
    cmpw 0x10, %cx
    je 2f
1:  movw %sp, %si
    clc
    int $0x23
    movw %si, %sp
    jnc 3f
2:  pushl $0
    calll _Exit
3:  popal
    retl

    .globl dos_ctrlbreak
dos_ctrlbreak:
    pushw %ax
    xorw %ax, %ax
    movw %ax, %fs
    cmpw $0xF000, %fs:0x6E
    jne .Lnone
    incb %ah
    int $0x16
    jz .Lnone
    testw %ax, %ax
    jnz .Lnone
.Ltake:
    movb $0, %ah
    int $0x16
    calll dos_break
    stc
    popw %ax
    retl
.Lnone:
    clc
    popw %ax
    retl

    .globl dos_takebreak
dos_takebreak:
    pushw %ax
    movb $1, %ah
    int $0x16
    jz 1f
    cmpb $3, %al
    je .Ltake
1:  popw %ax
    jmp dos_ctrlbreak

    .globl dos_consolestatus
    .weak io_consolestatus
    .set io_consolestatus, dos_consolestatus
dos_consolestatus:
    calll dos_ctrlbreak
    movw $0x0B00, %ax
    int $0x21
    movb $0, %ah
    calll dos_takebreak
    jc dos_consolestatus
    retl
)");

namespace {
bool second_half; // the last read gave the 0 of a key without a character code
} // namespace

// DOS's read of a key without a character code gives 0 and then its scan
// code at once; Ctrl-Break's word 0 it skips, or gives as a lone 0
// (DOSBox), with nothing after it.  Breaks typed ahead are taken before the
// read, which waits in DOS as it always did; a Ctrl-C that comes meanwhile
// (and Ctrl-Break, where DOS has it through int 1Bh) it gives as character
// 3, a lone 0 is Ctrl-Break: function 07h delivers neither.
uint16_t dos_consoleread(void) {
    if (second_half) {
        second_half = false;
        return dos_read();
    }
    for (;;) {
        dos_takebreak();
        uint16_t c = dos_read();
        if (c == 0) {
            uint16_t ax = 0x0B00;
            asm volatile("int $0x21" : "+a"(ax));
            if (lo(ax)) {
                second_half = true;
                return 0;
            }
        } else if (c != 3) {
            return c;
        }
        dos_break();
    }
}

void io_message(const char *text) {
    uint16_t n = 0;
    while (text[n]) n++;
    write_stderr(text, n);
    write_stderr("\r\n", 2);
}

void dos_flush(void) {}

void dos_release(void) {}

// One block, the BIOS's answer as it stands: an EGA or VGA BIOS keeps a
// row count of its own modes there (24, 42, 49).
uint16_t io_rows(void) {
    uint16_t rows;
    asm volatile("movb $0x12, %%ah\n\t"
                 "movb $0x10, %%bl\n\t"
                 "int $0x10\n\t"
                 "movw $25, %%ax\n\t"
                 "cmpb $0x10, %%bl\n\t"
                 "je 1f\n\t"
                 "pushw $0x40\n\t"
                 "popw %%fs\n\t"
                 "movb %%fs:0x84, %%al\n\t"
                 "incw %%ax\n"
                 "1:"
                 : "=a"(rows)
                 :
                 : "bx", "cx");
    return rows;
}

namespace {
constexpr uint32_t ticks_a_day = 0x1800B0;
constexpr uint32_t tick_block = 19663;      // ticks that last a whole number of ms:
constexpr uint32_t tick_block_ms = 1080000; // this many
constexpr uint32_t tick_ms = 54;            // a tick: 54 ms
constexpr uint32_t tick_fraction = 18198;   // and 18198 / 19663 ms
uint32_t clock_ticks;                       // the tick count at the last call
uint32_t clock_ms, clock_rest;              // ms counted, and the fraction, in 1/19663 ms
} // namespace

uint32_t io_clock(void) {
    uint32_t now = rt_ticks();
    uint32_t ticks = now - clock_ticks;
    if (now < clock_ticks) ticks += ticks_a_day; // midnight came
    clock_ticks = now;
    uint32_t blocks = ticks / tick_block, rest = ticks % tick_block;
    clock_ms += blocks * tick_block_ms + rest * tick_ms;
    clock_rest += rest * tick_fraction;
    clock_ms += clock_rest / tick_block;
    clock_rest %= tick_block;
    return clock_ms;
}

uint16_t io_waitkey(uint16_t ms) {
    uint32_t start = io_clock();
    for (;;) {
        if (io_keywaiting()) return 1;
        if (io_clock() - start >= ms) return 0;
        uint16_t ax = 0x1680;
        asm volatile("int $0x2F" : "+a"(ax));
    }
}

void io_delay(uint16_t ms) {
    rt_delay(ms);
}

uint16_t io_option(uint16_t, uint16_t) {
    return IO_OPTION_ASK;
}

uint32_t io_keychar(void) {
    return 0;
}

// The operations the mouse module takes over (see the opening comment): the
// plain forms above under their io_ names, weakly.
#define DOS_PLAIN(name) __attribute__((weak, alias("dos_" #name), copy(dos_##name)))
void io_putcell(uint16_t, uint16_t) DOS_PLAIN(putcell);
void io_teletype(uint16_t, uint16_t) DOS_PLAIN(teletype);
void io_scroll(int16_t, int16_t, int16_t, int16_t, int16_t, uint16_t) DOS_PLAIN(scroll);
uint16_t io_getkey(void) DOS_PLAIN(getkey);
uint16_t io_keywaiting(void) DOS_PLAIN(keywaiting);
uint16_t io_consoleread(void) DOS_PLAIN(consoleread);
void io_flush(void) DOS_PLAIN(flush);
void io_release(void) DOS_PLAIN(release);

} // extern "C"
