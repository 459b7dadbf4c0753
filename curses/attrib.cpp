// attrib.cpp - a window's current rendition.
//
// An attribute code holds the foreground colour in bits 8-10, the
// background in bits 11-13 and one mode in bits 14-15 (bold, blink or
// reverse).  attrs holds the PC attribute byte in its high byte:
// foreground in bits 8-11 (bit 11 intensity), background in bits 12-14,
// blink in bit 15.  The background fields of the two lie one bit apart, and
// intensity and blink come only from the mode.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)attrib.cpp 1.0 2026-12-20";

namespace {

constexpr int mode_bold = 1, mode_blink = 2, mode_reverse = 3;

// The attribute word for colours fg, bg with mode applied.
constexpr uint16_t attr_build(unsigned fg, unsigned bg, unsigned mode) {
    unsigned blink = 0;
    if (mode == mode_bold) fg += 8;
    if (mode == mode_blink) blink = 1;
    if (mode == mode_reverse) {
        unsigned t = fg;
        fg = bg;
        bg = t;
    }
    return static_cast<uint16_t>(blink << 15 | bg << 12 | fg << 8);
}

constexpr unsigned code_fg(ATTR a) {
    return a >> 8 & 7;
}
constexpr unsigned code_bg(ATTR a) {
    return a >> 11 & 7;
}
constexpr unsigned code_mode(ATTR a) {
    return a >> 14 & 3;
}

} // namespace

namespace tarnquill {

uint16_t attr_convert(ATTR code) {
    return attr_build(code_fg(code), code_bg(code), code_mode(code));
}

static_assert(attr_build(4, 1, 0) == 0x1400);
static_assert(attr_build(1, 7, 2) == 0xF100);

} // namespace tarnquill

using namespace tarnquill;

extern "C" {

int wattrset(WINDOW *win, ATTR attr) {
    if (!win) return ERR;
    win->attrs = attr == 0 ? normal_rendition : attr_convert(attr);
    return OK;
}

// Builds a new rendition in which a colour field of 0 keeps the current
// colour; the current intensity and blink are dropped.
int wattron(WINDOW *win, ATTR attr) {
    if (!win) return ERR;
    unsigned fg = code_fg(attr), bg = code_bg(attr);
    if (fg == 0) fg = win->attrs >> 8 & 7;
    if (bg == 0) bg = win->attrs >> 12 & 7;
    win->attrs = attr_build(fg, bg, code_mode(attr));
    return OK;
}

int wattroff(WINDOW *win, ATTR attr) {
    if (!win) return ERR;
    win->attrs = static_cast<uint16_t>(win->attrs & ~attr_convert(attr) & 0xFF00);
    return OK;
}

int wstandout(WINDOW *win) {
    return wattron(win, A_REVERSE);
}

// Back to the normal rendition, light grey on black: what a program means
// by ending standout, whatever colours it was in.
int wstandend(WINDOW *win) {
    return wattrset(win, A_NORMAL);
}

int attrset(ATTR attr) {
    return wattrset(stdscr, attr);
}
int attron(ATTR attr) {
    return wattron(stdscr, attr);
}
int attroff(ATTR attr) {
    return wattroff(stdscr, attr);
}
int standout(void) {
    return wstandout(stdscr);
}
int standend(void) {
    return wstandend(stdscr);
}

} // extern "C"
