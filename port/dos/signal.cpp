// signal.cpp - SIGINT through the DOS break exit, interrupt 23h.
//
// DOS calls int 23h when it finds Ctrl-C or Ctrl-Break: during console
// input and output always, during its other services when Ctrl-Break
// checking is on.  It calls it with the program's own stack and registers,
// after leaving its own code, so the handler may use any DOS service.  The
// handler returning (IRET) makes DOS carry on with the interrupted service;
// a handler that ends the program calls exit.
//
// State: the handler installed for SIGINT (SIG_DFL at start) and the vector
// DOS had for int 23h before the first installation.  With SIG_DFL the
// saved vector is put back, and DOS ends the program on Ctrl-C as it does
// for any program; with SIG_IGN or a function, int 23h points at
// rt_int23, which calls it and returns.  The handler stays installed after
// a delivery (it is not reset to SIG_DFL), so a second Ctrl-C reaches it
// again.

#include <signal.h>
#include <stdint.h>

[[gnu::used]] static const char ident[] = "@(#)signal.cpp 1.0 2026-12-20";

extern "C" {
void rt_int23();
void rt_sigint_deliver();
}

namespace {

sighandler_t sigint_handler = SIG_DFL;
bool vector_saved;
uint16_t saved_offset, saved_segment;

// DOS int 21h function 25h: set interrupt vector 23h to segment:offset.
void set_vector(uint16_t segment, uint16_t offset) {
    asm volatile("pushw %%ds\n\t"
                 "movw %%cx, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 :
                 : "a"(0x2523), "c"(segment), "d"(offset)
                 : "memory");
}

} // namespace

// The interrupt routine: every register kept, DS and ES made the
// program's own, ESP's high word cleared for the compiled code.
asm(R"(
    .text
    .globl rt_int23
rt_int23:
    .code16
    pushal
    pushw %ds
    pushw %es
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movzwl %sp, %esp
    cld
    .code16gcc
    calll rt_sigint_deliver
    .code16
    popw %es
    popw %ds
    popal
    iret
    .code16gcc
)");

extern "C" void rt_sigint_deliver() {
    sighandler_t handler = sigint_handler;
    if (handler != SIG_DFL && handler != SIG_IGN) handler(SIGINT);
}

extern "C" sighandler_t signal(int sig, sighandler_t handler) {
    if (sig != SIGINT) return SIG_ERR;
    sighandler_t old = sigint_handler;
    if (!vector_saved) { // DOS int 21h function 35h: ES:BX = vector 23h
        uint16_t segment, offset;
        asm volatile("pushw %%es\n\t"
                     "int $0x21\n\t"
                     "movw %%es, %%cx\n\t"
                     "popw %%es"
                     : "=b"(offset), "=c"(segment)
                     : "a"(0x3523));
        saved_offset = offset;
        saved_segment = segment;
        vector_saved = true;
    }
    sigint_handler = handler;
    if (handler == SIG_DFL) {
        set_vector(saved_segment, saved_offset);
    } else {
        uint16_t cs;
        asm("movw %%cs, %0" : "=r"(cs));
        set_vector(cs, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&rt_int23)));
    }
    return old;
}
