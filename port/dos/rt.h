// rt.h - the MS-DOS run-time's own interface: what the port, the
// demonstration's platform layer and the DOS test programs use beyond the
// standard functions (stdlib.h, string.h, signal.h, time.h).
//
// Memory of a tiny-model .COM program, one 64 KiB segment (CS = DS = ES =
// SS, the PSP at offset 0):
//
//   0000  PSP
//   0100  code, constant data, data     (the .COM file)
//         BSS                            (zeroed by the start-up)
//   heap_base ... heap_break             blocks in use or free
//   heap_break ... heap_limit            room the heap may still take
//   heap_limit ... stack_top             the stack's reserve (rt_stack_reserve)
//   stack_top                            SP as DOS set it (FFFEh normally)
//
// The start-up fills everything from the end of the BSS to just below the
// stack top with rt_fill_byte, so that the depth the stack has reached can
// be read afterwards (rt_stack_depth).
#ifndef TARNQUILL_DOS_RT_H
#define TARNQUILL_DOS_RT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Bytes between the heap's limit and the top of the stack.
#define RT_STACK_RESERVE 4096u
#define RT_FILL_BYTE 0xAA

// Waits ms milliseconds (BIOS int 15h function 86h; the BIOS tick count
// where that service is missing).
void rt_delay(uint16_t ms);

// BIOS tick count, read from 0040:006C, about 18.2 a second; back to 0 at
// midnight.
uint32_t rt_ticks(void);

// Figures for the measurement builds: the heap's first address, the
// highest address the heap has reached, the room it may use, and the
// deepest the stack has gone below its top (bytes), found from the fill.
uint16_t rt_heap_base(void);
uint16_t rt_heap_high(void);
uint16_t rt_heap_limit(void);
uint16_t rt_stack_top(void);
uint16_t rt_stack_depth(void);

// Sets errno from a DOS error code (AX after a failed int 21h call) and
// returns -1.
int rt_dos_error(uint16_t code);

// Called by exit, before the program ends, when a program defines it (the
// measurement builds do); status is the exit status.
__attribute__((weak)) void rt_at_exit(int status);

#ifdef __cplusplus
}
#endif

#endif
