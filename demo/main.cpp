// main.cpp - the demonstration program's entry point.  It takes no
// arguments and uses no files; the exit status is demo_main's.  Kept apart
// from the scenes so that tests can play the main flow in their own
// programs.

#include "demo.h"

[[gnu::used]] static const char ident[] = "@(#)main.cpp 1.0 2026-12-20";

int main(void) {
    return demo_main();
}
