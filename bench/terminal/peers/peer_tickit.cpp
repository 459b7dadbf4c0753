// peer_tickit.cpp - the side-by-side workloads through libtickit's root window, without its
// event loop: the changed rectangle exposed (the log scrolled with tickit_window_scroll first),
// the expose handler drawing it from the screen into the render buffer, one tickit_window_flush
// and tickit_term_flush per frame.  The single cells of a scattered change are exposed as one
// span per row, from its first changed cell to its last: libtickit 0.4.3's rectangle set loses
// some of many single cells added one by one (tickit_rectset_contains then denies them), and
// the screen came out wrong.
#include "peer.h"

#include "cp437.h"

#include <tickit.h>

#include <stdlib.h>
#include <unistd.h>

namespace {

TickitTerm *tt;
TickitWindow *root;
TickitPen *pens[256];
const peers::Screen *shown;

TickitPen *pen_for(uint8_t a) {
    if (!pens[a]) {
        pens[a] = tickit_pen_new();
        tickit_pen_set_colour_attr(pens[a], TICKIT_PEN_FG, peers::ansi_of_pc[a & 7]);
        tickit_pen_set_colour_attr(pens[a], TICKIT_PEN_BG, peers::ansi_of_pc[a >> 4 & 7]);
    }
    return pens[a];
}

int utf8(unsigned cp, char *out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | cp >> 6);
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

// Draws the exposed rectangle from the screen, in runs of one attribute; runs of blanks as
// erases.
int on_expose(TickitWindow *, TickitEventFlags, void *info, void *) {
    auto *e = static_cast<TickitExposeEventInfo *>(info);
    const peers::Screen &s = *shown;
    for (int y = e->rect.top; y < e->rect.top + e->rect.lines; y++) {
        int x = e->rect.left, right = e->rect.left + e->rect.cols;
        while (x < right) {
            uint8_t a = s.at[y][x].attr;
            int from = x;
            bool blank = true;
            char text[peers::max_side * 3];
            int n = 0;
            while (x < right && s.at[y][x].attr == a) {
                uint8_t ch = s.at[y][x].ch;
                if (ch != ' ') blank = false;
                n += utf8(cp437_glyph[ch], text + n);
                x++;
            }
            tickit_renderbuffer_setpen(e->rb, pen_for(a));
            if (blank)
                tickit_renderbuffer_erase_at(e->rb, y, from, x - from);
            else
                tickit_renderbuffer_textn_at(e->rb, y, from, text, static_cast<size_t>(n));
        }
    }
    return 1;
}

[[gnu::noinline]] void expose(int top, int left, int lines, int cols) {
    TickitRect r;
    tickit_rect_init_sized(&r, top, left, lines, cols);
    tickit_window_expose(root, &r);
}

void present() {
    tickit_window_flush(root);
    tickit_term_flush(tt);
}

} // namespace

extern "C" {

void lib_open(int, int) {
    TickitTermBuilder b{};
    b.termtype = getenv("TERM");
    b.open = TickitTermBuilder::TICKIT_OPEN_STDIO;
    b.output_buffersize = 65536; // a frame in one write, as the other two
    tt = tickit_term_build(&b);
    if (!tt) _exit(4);
    tickit_term_setctl_int(tt, TICKIT_TERMCTL_CURSORVIS, 0);
    root = tickit_window_new_root(tt);
    tickit_window_set_cursor_visible(root, false);
    tickit_window_bind_event(root, TICKIT_WINDOW_ON_EXPOSE, TickitBindFlags(0), on_expose, nullptr);
}

void lib_first(const peers::Screen &s) {
    shown = &s;
    tickit_term_clear(tt);
    tickit_window_expose(root, nullptr);
    present();
}

void lib_frame(const peers::Screen &s, const peers::Change &c) {
    shown = &s;
    if (c.scrolled) tickit_window_scroll(root, c.scrolled, 0);
    if (c.top <= c.bottom) expose(c.top, c.left, c.bottom - c.top + 1, c.right - c.left + 1);
    if (c.ncells > 0) {
        int lo[peers::max_side], hi[peers::max_side];
        for (int y = 0; y < s.rows; y++) lo[y] = s.cols, hi[y] = -1;
        for (int i = 0; i < c.ncells; i++) {
            int y = c.cells[i].y, x = c.cells[i].x;
            if (x < lo[y]) lo[y] = x;
            if (x > hi[y]) hi[y] = x;
        }
        for (int y = 0; y < s.rows; y++)
            if (hi[y] >= 0) expose(y, lo[y], 1, hi[y] - lo[y] + 1);
    }
    present();
}

void lib_close() {
    tickit_window_unref(root);
    tickit_term_unref(tt);
}

} // extern "C"
