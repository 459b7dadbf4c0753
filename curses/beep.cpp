// beep.cpp - the bell, rung as the PC's BIOS rings it: teletype output of
// code 7, which moves neither the cursor nor any cell (so the update's
// cursor cache stays true), written out at once.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)beep.cpp 1.0 2026-12-20";

extern "C" int beep(void) {
    if (!stdscr) return ERR;
    io_teletype(7, 0);
    io_flush();
    return OK;
}
