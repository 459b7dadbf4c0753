// option.cpp - per-window options, and hiding and showing the cursor.
//
// Each option operation stores the low byte of its flag in the window and
// returns it (0 without a window); the refresh, the output and the keyboard
// act on the flags.
// hidecursor saves the cursor shape the first time of a run of calls and
// sets the hidden shape (start line 31 above end line 30); showcursor puts
// the saved shape back.  endwin calls showcursor, so a hidden cursor comes
// back when the library stops.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)option.cpp 1.0 2026-12-20";

namespace tarnquill {
uint8_t cursor_saved = 0;
uint16_t saved_cursor_shape = 0;
} // namespace tarnquill

using namespace tarnquill;

extern "C" {

// On curscr the request goes to vscreen: the next update clears the screen
// and repaints it from vscreen.
uint8_t clearok(WINDOW *win, int16_t flag) {
    if (!win) return 0;
    uint8_t b = flag & 0xFF;
    (win == curscr ? vscreen : win)->do_clear = b;
    return b;
}

uint8_t leaveok(WINDOW *win, int16_t flag) {
    return win ? win->leave_cursor = flag & 0xFF : 0;
}
// A window that may scroll moves lines: from now on the update looks for lines that moved.
uint8_t scrollok(WINDOW *win, int16_t flag) {
    if (!win) return 0;
    if (flag & 0xFF) line_mover = lines_moved;
    return win->scroll_ok = flag & 0xFF;
}
// No delay is a timeout of 0; without it a read waits for a key.
uint8_t nodelay(WINDOW *win, int16_t flag) {
    if (!win) return 0;
    win->no_delay = flag & 0xFF;
    win->delay = win->no_delay ? 0 : -1;
    return win->no_delay;
}
uint8_t keypad(WINDOW *win, int16_t flag) {
    return win ? win->use_keypad = flag & 0xFF : 0;
}

void hidecursor(void) {
    if (!cursor_saved) {
        saved_cursor_shape = io_getcursorshape();
        cursor_saved = 1;
    }
    io_setcursorshape(31, 30);
}

void showcursor(void) {
    if (!cursor_saved) return;
    io_setcursorshape(saved_cursor_shape >> 8, saved_cursor_shape & 0xFF);
    cursor_saved = 0;
}

} // extern "C"
