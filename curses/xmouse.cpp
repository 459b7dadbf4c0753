// xmouse.cpp - the X/Open profile's mouse: the library's own, with the
// profile's results (OK 0, ERR -1, bool).  A module of its own, so that a
// program that never asks for the mouse carries none of the mouse's code
// (on MS-DOS the mouse driver's port comes with it).

#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xmouse.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

mmask_t mousemask(mmask_t newmask, mmask_t *oldmask) {
    mmask_t now = lib::mousemask(newmask, oldmask);
    if (now) mouse_found = true;
    return now;
}
bool has_mouse(void) {
    return mouse_found;
}

int getmouse(MEVENT *event) {
    return from_lib(lib::getmouse(event));
}
int ungetmouse(MEVENT *event) {
    return from_lib(lib::ungetmouse(event));
}
bool wenclose(const WINDOW *win, int y, int x) {
    return lib::wenclose(win, y, x) != 0;
}
bool wmouse_trafo(const WINDOW *win, int *y, int *x, bool to_screen) {
    return lib::wmouse_trafo(win, y, x, to_screen) != 0;
}
bool mouse_trafo(int *y, int *x, bool to_screen) {
    return wmouse_trafo(stdscr, y, x, to_screen);
}
