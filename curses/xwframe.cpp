// xwframe.cpp - the X/Open profile's backgrounds, frames and lines of wide characters, and
// the WACS_ characters.
//
// Each is the chtype function of the same kind (wbkgd, wborder, whline ...) given the
// cchar_t's cell as a chtype (xwide.h): its code page 437 code and its rendition.  A null
// cchar_t in a frame or a line stands for the default line-drawing character of its place,
// as a 0 does there.  The WACS_ characters are the Unicode line-drawing and symbol
// characters of the ACS_ names, so that they read back as they were written.

#include "xwide.h"

[[gnu::used]] static const char ident[] = "@(#)xwframe.cpp 1.0 2026-12-20";

using namespace tarnquill;
using namespace tarnquill::xo;

extern "C" {
const cchar_t tarnquill_xopen_wacs[] = {
    {0, {0x250C}}, {0, {0x2514}}, {0, {0x2510}}, {0, {0x2518}}, // corners ┌ └ ┐ ┘
    {0, {0x2524}}, {0, {0x251C}}, {0, {0x2534}}, {0, {0x252C}}, // tees ┤ ├ ┴ ┬
    {0, {0x2500}}, {0, {0x2502}}, {0, {0x253C}},                // ─ │ ┼
    {0, {0x23BA}}, {0, {0x23BB}}, {0, {0x23BC}}, {0, {0x23BD}}, // scan lines 1, 3, 7, 9
    {0, {0x25C6}}, {0, {0x2592}}, {0, {0x00B0}}, {0, {0x00B1}}, // ◆ ▒ ° ±
    {0, {0x2219}}, {0, {0x2190}}, {0, {0x2192}}, {0, {0x2193}}, // ∙ ← → ↓
    {0, {0x2191}}, {0, {0x2591}}, {0, {0x263C}}, {0, {0x2588}}, // ↑ ░ ☼ █
    {0, {0x2264}}, {0, {0x2265}}, {0, {0x03C0}}, {0, {0x00A3}}, // ≤ ≥ π £
    {0, {0x2554}}, {0, {0x255A}}, {0, {0x2557}}, {0, {0x255D}}, // double ╔ ╚ ╗ ╝
    {0, {0x2563}}, {0, {0x2560}}, {0, {0x2569}}, {0, {0x2566}}, // ╣ ╠ ╩ ╦
    {0, {0x2550}}, {0, {0x2551}}, {0, {0x256C}},                // ═ ║ ╬
    {0, {0x250F}}, {0, {0x2517}}, {0, {0x2513}}, {0, {0x251B}}, // heavy ┏ ┗ ┓ ┛
    {0, {0x252B}}, {0, {0x2523}}, {0, {0x253B}}, {0, {0x2533}}, // ┫ ┣ ┻ ┳
    {0, {0x2501}}, {0, {0x2503}}, {0, {0x254B}},                // ━ ┃ ╋
};
}

namespace {

chtype line_of(const cchar_t *wch) {
    return wch ? cchar_chtype(wch) : 0;
}

} // namespace

void wbkgrndset(WINDOW *win, const cchar_t *wch) {
    if (wch) wbkgdset(win, cchar_chtype(wch));
}
void bkgrndset(const cchar_t *wch) {
    wbkgrndset(stdscr, wch);
}
int wbkgrnd(WINDOW *win, const cchar_t *wch) {
    return wch ? wbkgd(win, cchar_chtype(wch)) : ERR;
}
int bkgrnd(const cchar_t *wch) {
    return wbkgrnd(stdscr, wch);
}
int wgetbkgrnd(WINDOW *win, cchar_t *wch) {
    if (!win || !wch) return ERR;
    chtype b = getbkgd(win);
    unsigned c = b & A_CHARTEXT;
    wch->attr = b & A_ATTRIBUTES;
    wch->chars[0] = static_cast<wchar_t>(c ? code_glyph(c) : ' ');
    for (int i = 1; i < CCHARW_MAX; i++) wch->chars[i] = 0;
    return OK;
}
int getbkgrnd(cchar_t *wch) {
    return wgetbkgrnd(stdscr, wch);
}

int wborder_set(WINDOW *win, const cchar_t *ls, const cchar_t *rs, const cchar_t *ts,
                const cchar_t *bs, const cchar_t *tl, const cchar_t *tr, const cchar_t *bl,
                const cchar_t *br) {
    return wborder(win, line_of(ls), line_of(rs), line_of(ts), line_of(bs), line_of(tl),
                   line_of(tr), line_of(bl), line_of(br));
}
int border_set(const cchar_t *ls, const cchar_t *rs, const cchar_t *ts, const cchar_t *bs,
               const cchar_t *tl, const cchar_t *tr, const cchar_t *bl, const cchar_t *br) {
    return wborder_set(stdscr, ls, rs, ts, bs, tl, tr, bl, br);
}
int box_set(WINDOW *win, const cchar_t *verch, const cchar_t *horch) {
    return wborder_set(win, verch, verch, horch, horch, nullptr, nullptr, nullptr, nullptr);
}

int whline_set(WINDOW *win, const cchar_t *wch, int n) {
    return whline(win, line_of(wch), n);
}
int hline_set(const cchar_t *wch, int n) {
    return whline_set(stdscr, wch, n);
}
int mvwhline_set(WINDOW *win, int y, int x, const cchar_t *wch, int n) {
    return moved(win, y, x) == ERR ? ERR : whline_set(win, wch, n);
}
int mvhline_set(int y, int x, const cchar_t *wch, int n) {
    return mvwhline_set(stdscr, y, x, wch, n);
}
int wvline_set(WINDOW *win, const cchar_t *wch, int n) {
    return wvline(win, line_of(wch), n);
}
int vline_set(const cchar_t *wch, int n) {
    return wvline_set(stdscr, wch, n);
}
int mvwvline_set(WINDOW *win, int y, int x, const cchar_t *wch, int n) {
    return moved(win, y, x) == ERR ? ERR : wvline_set(win, wch, n);
}
int mvvline_set(int y, int x, const cchar_t *wch, int n) {
    return mvwvline_set(stdscr, y, x, wch, n);
}
