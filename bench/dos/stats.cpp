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

namespace {
void line(const char *name, long value) {
    dostest::log_text(name);
    dostest::log_text(" ");
    dostest::log_number(value);
    dostest::log_text("\r\n");
}
} // namespace

extern "C" void rt_at_exit(int status) {
    // Measured first: the file calls below use a little stack themselves.
    long depth = rt_stack_depth();
    dostest::log_open("STATS.TXT");
    line("heap_base", rt_heap_base());
    line("heap_used", static_cast<long>(rt_heap_high() - rt_heap_base()));
    line("heap_room", static_cast<long>(rt_heap_limit() - rt_heap_base()));
    line("stack_top", rt_stack_top());
    line("stack_depth", depth);
    line("exit_status", status);
    dostest::log_close();
}
