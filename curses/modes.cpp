// modes.cpp - the input and output modes a program chooses, and its timed
// waits.
//
// Four flags of the library state, each with an operation that sets it and
// one that clears it: cbreak_mode (each read returns one key instead of a
// line), echo_mode (typed characters are echoed), raw_mode (keys through the
// BIOS, without the newline translation or the break key) and nl_mode (a
// typed Enter reads as a newline; a newline written returns to column 0).
// initscr sets their defaults; these operations change them only while the
// library runs, since initscr would undo anything set before it.
//
// Leaving line mode loses nothing: keys of a typed line not yet handed out
// are handed out first, in any mode (see charget.cpp).
//
// A window's time limit for key reads is two fields kept in step: no_delay
// (a read takes only keys already waiting) and delay (the most a read waits,
// in ms; -1 for as long as it takes).  wtimeout and nodelay set both: a
// timeout of 0 is no_delay on with delay 0, any other timeout no_delay off.
//
// napms sleeps through the port, which writes pending output out first and
// keeps the keys typed meanwhile.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)modes.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

int set_mode(uint8_t &flag, uint8_t on) {
    if (!stdscr) return ERR;
    flag = on;
    return OK;
}

constexpr uint16_t longest_wait = 0xFFFF; // what one port wait can be asked

} // namespace

extern "C" {

int cbreak(void) {
    return set_mode(cbreak_mode, 1);
}
int nocbreak(void) {
    return set_mode(cbreak_mode, 0);
}
int echo(void) {
    return set_mode(echo_mode, 1);
}
int noecho(void) {
    return set_mode(echo_mode, 0);
}
int raw(void) {
    return set_mode(raw_mode, 1);
}
int noraw(void) {
    return set_mode(raw_mode, 0);
}
int nl(void) {
    return set_mode(nl_mode, 1);
}
int nonl(void) {
    return set_mode(nl_mode, 0);
}

void wtimeout(WINDOW *win, int ms) {
    if (!win || !stdscr) return;
    win->no_delay = ms == 0;
    win->delay = ms < 0 ? -1 : ms;
}

void timeout(int ms) {
    wtimeout(stdscr, ms);
}

int napms(int ms) {
    if (!stdscr || ms < 0) return ERR;
    for (; ms > longest_wait; ms -= longest_wait) io_delay(longest_wait);
    if (ms > 0) io_delay(static_cast<uint16_t>(ms));
    return OK;
}

} // extern "C"
