// stats.cpp - the measurement hook of DEMOSTAT.COM: at exit, writes how
// much of its segment the program used to STATS.TXT, one "name value"
// line each (bytes, decimal):
//   heap_base    first heap address (the end of code, data and BSS)
//   heap_used    the most the heap has held at once, bookkeeping included
//   heap_room    what the heap could have taken (up to the stack's reserve)
//   stack_top    SP as DOS gave it
//   stack_depth  the deepest the stack went (interrupts included)
//   exit_status  the program's exit status
// bench/dos/measure.sh prints them with the size of DEMO.COM.

#include "dostest.h"
#include "rt.h"

[[gnu::used]] static const char ident[] = "@(#)stats.cpp 1.0 2026-12-20";

using dostest::log_figure;

extern "C" void rt_at_exit(int status) {
    // Measured first: the file calls below use a little stack themselves.
    long depth = rt_stack_depth();
    dostest::log_open("STATS.TXT");
    log_figure("heap_base", rt_heap_base());
    log_figure("heap_used", static_cast<long>(rt_heap_high() - rt_heap_base()));
    log_figure("heap_room", static_cast<long>(rt_heap_limit() - rt_heap_base()));
    log_figure("stack_top", rt_stack_top());
    log_figure("stack_depth", depth);
    log_figure("exit_status", status);
    dostest::log_close();
}
