// xcopy.cpp - the X/Open profile's changes to cells already written: new
// renditions for cells (chgat), strings inserted (insstr) and cells copied
// between windows (copywin, overlay, overwrite), through the library's own
// operations.  A cell carries its attribute byte wherever it is copied, so a
// copy reads back (winch) as its original.

#include "xwide.h"

[[gnu::used]] static const char ident[] = "@(#)xcopy.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

// The rendition is the attributes and the pair given, alone: the window's and its
// background's do not join it.
int wchgat(WINDOW *win, int n, attr_t attr, short pair, const void *opts) {
    if (!win || opts || pair < 0 || pair >= pair_count) return ERR;
    attr_t rendition = (attr & A_ATTRIBUTES & ~A_COLOR & ~A_ALTCHARSET) | COLOR_PAIR(pair);
    auto byte = static_cast<uint16_t>(byte_of(rendition) << 8);
    return changed(win, from_lib(cells_restyle(win, n, byte)));
}
int chgat(int n, attr_t attr, short pair, const void *opts) {
    return wchgat(stdscr, n, attr, pair, opts);
}
int mvwchgat(WINDOW *win, int y, int x, int n, attr_t attr, short pair, const void *opts) {
    return moved(win, y, x) == ERR ? ERR : wchgat(win, n, attr, pair, opts);
}
int mvchgat(int y, int x, int n, attr_t attr, short pair, const void *opts) {
    return mvwchgat(stdscr, y, x, n, attr, pair, opts);
}

// The characters in the window's byte (attrs), as the library stores them; with UTF-8 text
// (a UTF-8 locale), each character in the cell it takes, n counting bytes (n < 1: all).
int winsnstr(WINDOW *win, const char *str, int n) {
    if (!profile_utf8()) return changed(win, from_lib(lib::winsnstr(win, str, n)));
    if (!cursor_inside(win) || !str) return ERR;
    Utf8Reader text{reinterpret_cast<const unsigned char *>(str), n < 1 ? -1 : n};
    return changed(win, chars_insert(win, [&](uint32_t &cp) { return text.next(cp); }));
}
int winsstr(WINDOW *win, const char *str) {
    return winsnstr(win, str, -1);
}
int insstr(const char *str) {
    return winsnstr(stdscr, str, -1);
}
int insnstr(const char *str, int n) {
    return winsnstr(stdscr, str, n);
}
int mvwinsnstr(WINDOW *win, int y, int x, const char *str, int n) {
    return moved(win, y, x) == ERR ? ERR : winsnstr(win, str, n);
}
int mvwinsstr(WINDOW *win, int y, int x, const char *str) {
    return mvwinsnstr(win, y, x, str, -1);
}
int mvinsstr(int y, int x, const char *str) {
    return mvwinsnstr(stdscr, y, x, str, -1);
}
int mvinsnstr(int y, int x, const char *str, int n) {
    return mvwinsnstr(stdscr, y, x, str, n);
}

int copywin(const WINDOW *srcwin, WINDOW *dstwin, int sminrow, int smincol, int dminrow,
            int dmincol, int dmaxrow, int dmaxcol, int overlay_flag) {
    return changed(
        dstwin,
        from_lib(lib::copywin(srcwin, dstwin, clamp16(sminrow), clamp16(smincol), clamp16(dminrow),
                              clamp16(dmincol), clamp16(dmaxrow), clamp16(dmaxcol), overlay_flag)));
}
int overlay(const WINDOW *srcwin, WINDOW *dstwin) {
    return changed(dstwin, from_lib(lib::overlay(srcwin, dstwin)));
}
int overwrite(const WINDOW *srcwin, WINDOW *dstwin) {
    return changed(dstwin, from_lib(lib::overwrite(srcwin, dstwin)));
}
