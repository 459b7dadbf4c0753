// xneutral.cpp - the X/Open calls a PC screen has nothing for: a line ripped off for the
// program, soft function key labels, the terminal's own attribute output, its capabilities
// and strings, keys defined by the sequences a terminal sends.  The screen is the PC's
// (its keys come whole, its attributes are the cell's byte), so each accepts the call and
// gives what says "not here": ERR, or the neutral result X/Open gives for a capability the
// terminal lacks.  A program written for terminals that uses them builds and runs; the
// chapter of the manual lists them.  A module of its own: a program that calls none of them
// carries none of it.

#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xneutral.cpp 1.0 2027-01-10";

// No line is taken from the screen: the callback is not called.
int ripoffline(int, int (*)(WINDOW *, int)) {
    return ERR;
}

int slk_init(int) {
    return ERR;
}
int slk_set(int, const char *, int) {
    return ERR;
}
int slk_wset(int, const wchar_t *, int) {
    return ERR;
}
char *slk_label(int) {
    return nullptr;
}
int slk_refresh(void) {
    return ERR;
}
int slk_noutrefresh(void) {
    return ERR;
}
int slk_clear(void) {
    return ERR;
}
int slk_restore(void) {
    return ERR;
}
int slk_touch(void) {
    return ERR;
}
int slk_attron(const chtype) {
    return ERR;
}
int slk_attroff(const chtype) {
    return ERR;
}
int slk_attrset(const chtype) {
    return ERR;
}
int slk_attr_on(attr_t, void *) {
    return ERR;
}
int slk_attr_off(const attr_t, void *) {
    return ERR;
}
int slk_attr_set(const attr_t, short, void *) {
    return ERR;
}
int slk_color(short) {
    return ERR;
}

// Attributes reach the display in the cells written, never as output of their own.
int vidattr(chtype) {
    return ERR;
}
int vid_attr(attr_t, short, void *) {
    return ERR;
}
int vidputs(chtype, int (*)(int)) {
    return ERR;
}
int vid_puts(attr_t, short, void *, int (*)(int)) {
    return ERR;
}
int putp(const char *) {
    return ERR;
}

// No capability of any kind: X/Open's results for a name that is not one of that kind.
int tigetflag(const char *) {
    return -1;
}
int tigetnum(const char *) {
    return -2;
}
char *tigetstr(const char *) {
    return reinterpret_cast<char *>(-1);
}

// The keys are the port's, decoded already: no sequence defines a key, and none is turned off.
int define_key(const char *, int) {
    return ERR;
}
int keyok(int, bool) {
    return ERR;
}
// There are no terminal descriptions, so none with extended names.
int use_extended_names(bool) {
    return FALSE;
}
