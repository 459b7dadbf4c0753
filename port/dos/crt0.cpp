// crt0.cpp - start and end of a tiny-model .COM program, and the memory
// layout the rest of the run-time works in (see rt.h for the map).
//
// DOS loads a .COM at offset 100h of a segment it has given the program
// whole, with CS = DS = ES = SS and SP at the top of that memory.  The
// compiler's 16-bit mode emits 386 code with 32-bit registers and
// addresses, so the start-up makes ESP's high word 0 before any compiled
// code runs; every address the program forms is then a 16-bit offset.
//
// The start-up, in order: make sure the processor is a 386 or later (the
// flags register's top four bits cannot be set on a 286 in real mode and
// cannot be cleared on an 8086 or 186; on either the program says so and
// ends with status 1 instead of running code the processor does not
// have), zero the BSS, fill the free memory between the BSS and the stack
// with RT_FILL_BYTE (for the stack-depth figure), settle the heap's bounds
// (rt_init), run the static constructors (.init_array, normally empty),
// call main and end with its result through exit.  main is called through
// rt_enter_main, which args.cpp defines when a program is linked with it
// (to give main its argc and argv) and the linker script otherwise makes
// main itself.  exit is a weak name for _Exit, which ends the program at
// once; atexit.cpp's exit, which runs the functions given to atexit first,
// takes its place in a program that uses atexit.

#include "rt.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)crt0.cpp 1.0 2026-12-20";

extern "C" {
// Placed by the linker script com.ld.
extern char __bss_start[], __bss_end[];
extern void (*__init_array_start[])(), (*__init_array_end[])();
void rt_init();
uint16_t rt_initial_sp;
void rt_heap_init(uint16_t base, uint16_t limit);
uint16_t rt_heap_break_high();
}

// The entry point, first in the file.  Plain 16-bit code until ESP is
// settled; then back to the compiler's mode for the calls.
#define RT_STR2(x) #x
#define RT_STR(x) RT_STR2(x)
asm(".set RT_FILL, " RT_STR(RT_FILL_BYTE));
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    .code16
    cld
    pushf
    pushf
    popw %ax
    movw %ax, %cx
    andw $0x0FFF, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je 2f
    orw $0xF000, %cx
    pushw %cx
    popf
    pushf
    popw %ax
    testw $0xF000, %ax
    jz 2f
    popf
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorw %ax, %ax
    rep stosb
    movw %sp, %cx
    subw $16, %cx
    subw %di, %cx
    jbe 1f
    movb $RT_FILL, %al
    rep stosb
1:  movw %sp, rt_initial_sp
    movzwl %sp, %esp
    .code16gcc
    calll rt_init
    calll rt_enter_main
    pushl %eax
    calll exit
    .code16
2:  movw $rt_needs_386, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21
rt_needs_386:
    .ascii "This program needs a 386 or later processor.\r\n$"
    .code16gcc
    .text
)");

extern "C" void rt_init() {
    uint16_t stack_top = rt_initial_sp;
    uint16_t base = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(__bss_end));
    uint16_t limit = stack_top > base + RT_STACK_RESERVE ? stack_top - RT_STACK_RESERVE : base;
    rt_heap_init(base, limit);
    for (auto *f = __init_array_start; f < __init_array_end; f++) (*f)();
}

extern "C" uint16_t rt_stack_top(void) {
    return rt_initial_sp;
}

extern "C" uint16_t rt_stack_depth(void) {
    // The lowest byte below the stack top that no longer holds the fill;
    // the heap never reaches above its highest break.
    const uint8_t *p = reinterpret_cast<const uint8_t *>(rt_heap_break_high());
    const uint8_t *top = reinterpret_cast<const uint8_t *>(rt_initial_sp);
    while (p < top && *p == RT_FILL_BYTE) p++;
    return static_cast<uint16_t>(top - p);
}

extern "C" void _Exit(int status) {
    if (rt_at_exit) rt_at_exit(status);
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}

extern "C" [[gnu::weak, gnu::alias("_Exit")]] void exit(int status);
