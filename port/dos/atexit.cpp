// atexit.cpp - atexit, and the exit that runs what it was given.
//
// The start-up's own exit ends the program at once (_Exit); it is a weak
// name, and this module's exit takes its place in a program that uses
// atexit (fopen does, to write out the files still open at the end).  A
// program that uses neither carries none of it.

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)atexit.cpp 1.0 2026-12-20";

namespace {
constexpr int most = 8;
void (*functions[most])();
int count;
} // namespace

extern "C" int atexit(void (*function)(void)) {
    if (count == most) return -1;
    functions[count++] = function;
    return 0;
}

// The functions run last given first; one that calls exit again ends the
// rest of the list early rather than running a function twice.
extern "C" void exit(int status) {
    while (count > 0) functions[--count]();
    _Exit(status);
}
