// crt0.cpp - start and end of a tiny-model .COM program, and the memory
// layout the rest of the run-time works in (see rt.h for the map).
//
// DOS loads a .COM at offset 100h of a segment it has given the program
// whole, with CS = DS = ES = SS and SP at the top of that memory.  The
// compiler's 16-bit mode emits 386 code with 32-bit registers and
// addresses, so the start-up makes ESP's high word 0 before any compiled
// code runs; every address the program forms is then a 16-bit offset.
//
// The start-up, in order: zero the BSS, fill the free memory between the
// BSS and the stack with RT_FILL_BYTE (for the stack-depth figure), settle
// the heap's bounds (rt_init), run the static constructors (.init_array,
// normally empty), call main and end with its result through exit.

#include "rt.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)crt0.cpp 1.0 2026-12-20";

extern "C" {
// Placed by the linker script com.ld.
extern char __bss_start[], __bss_end[];
extern void (*__init_array_start[])(), (*__init_array_end[])();
int main();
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
    calll main
    pushl %eax
    calll exit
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

extern "C" void exit(int status) {
    if (rt_at_exit) rt_at_exit(status);
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}
