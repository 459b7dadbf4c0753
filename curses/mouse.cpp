// mouse.cpp - the mouse: the port's presses, releases, wheel turns and
// motions made into the events of the program's mask.
//
// What it keeps true:
//   mask       the mask in force: what the program asked for, less the bits
//              no event can have; 0 when it asked for no event or the display
//              has no mouse.
//   reporting  the mode the port was last set to: IO_MOUSE_DRAG while mask
//              has REPORT_MOUSE_POSITION, IO_MOUSE_BUTTONS while it has other
//              events, IO_MOUSE_OFF while it has none.
//   queue      the events wgetch returned KEY_MOUSE for and getmouse has not
//              taken, oldest first, behind those ungetmouse pushed back; at
//              most queue_size, and when it is full a new event pushes the
//              oldest out.
//   buttons    for buttons 1 to 3: whether the button is down, and where and
//              when it went down; its streak: how many clicks (0 to 3) came in
//              a row, and where and when the last one ended.
//
// Clicks are made from the times the port gives its events (io_clock's), not
// from when the program reads them, so a program that reads late still gets
// the clicks the user made.  Every press and release goes through the
// streaks, also those the mask drops, so that a double click is one however
// the mask reports its first click.
//
// The rest of the library reaches this module only through the hooks that
// mousemask and ungetmouse set (cursesp.h): a program that never asks for
// the mouse does not link it.

#include "cursesp.h"

[[gnu::used]] static const char ident[] = "@(#)mouse.cpp 1.0 2026-12-20";

using namespace tarnquill;

namespace {

constexpr int queue_size = 8;
constexpr mmask_t modifiers = BUTTON_CTRL | BUTTON_SHIFT | BUTTON_ALT;
// Every event of buttons 1-3, the wheel's presses, the modifiers, motion.
constexpr mmask_t reportable =
    (BUTTON4_RELEASED - 1) | BUTTON4_PRESSED | BUTTON5_PRESSED | modifiers | REPORT_MOUSE_POSITION;

// The kinds of a button's events, in the order of their bits.
enum Kind { released, pressed, clicked }; // the n-th click in a row: clicked + n - 1

constexpr mmask_t bit(int button, int kind) {
    return static_cast<mmask_t>(1) << (5 * (button - 1) + kind);
}

struct Button {
    bool down;
    uint8_t row, col; // where it went down
    uint32_t pressed_at;
    uint8_t clicks; // in a row, at one cell
    uint8_t click_row, click_col;
    uint32_t clicked_at; // when the last click ended
};

mmask_t mask = 0;
uint16_t reporting = IO_MOUSE_OFF;
int interval = 166;
MEVENT queue[queue_size];
int head = 0, count = 0;
Button buttons[3];

// Whether `to` comes at most the mouse interval after `from`.
bool soon_after(uint32_t from, uint32_t to) {
    return interval > 0 && to - from <= static_cast<uint32_t>(interval);
}

mmask_t press(int b, const io_mouse &e) {
    Button &s = buttons[b - 1];
    bool streak = s.clicks > 0 && s.clicks < 3 && soon_after(s.clicked_at, e.time) &&
                  s.click_row == e.row && s.click_col == e.col;
    if (!streak) s.clicks = 0;
    s.down = true;
    s.row = e.row;
    s.col = e.col;
    s.pressed_at = e.time;
    return bit(b, pressed);
}

// A quick release where the press was is the streak's next click, reported
// as the highest kind of click up to it that the mask asks for.
mmask_t release(int b, const io_mouse &e) {
    Button &s = buttons[b - 1];
    bool click = s.down && soon_after(s.pressed_at, e.time) && s.row == e.row && s.col == e.col;
    s.down = false;
    if (!click) {
        s.clicks = 0;
        return bit(b, released);
    }
    s.clicks++;
    s.clicked_at = e.time;
    s.click_row = e.row;
    s.click_col = e.col;
    for (int n = s.clicks; n >= 1; n--)
        if (mask & bit(b, clicked + n - 1)) return bit(b, clicked + n - 1);
    return bit(b, released);
}

// The event bit of a port event (0 for none), with the streaks brought up
// to date.
mmask_t event_bit(const io_mouse &e) {
    bool button = e.button >= 1 && e.button <= 3;
    switch (e.action) {
    case IO_MOUSE_PRESS:
        if (e.button == 4) return BUTTON4_PRESSED;
        if (e.button == 5) return BUTTON5_PRESSED;
        return button ? press(e.button, e) : 0;
    case IO_MOUSE_RELEASE: return button ? release(e.button, e) : 0;
    case IO_MOUSE_MOTION: return REPORT_MOUSE_POSITION;
    default: return 0;
    }
}

void push_back(const MEVENT &ev) {
    if (count == queue_size) {
        head = (head + 1) % queue_size;
        count--;
    }
    queue[(head + count) % queue_size] = ev;
    count++;
}

// The hook of wgetch: the event of the mouse word it read.
int take_event() {
    io_mouse e{};
    io_mouseevent(&e);
    mmask_t bits = event_bit(e) & mask;
    if (!bits) return -1;
    if (e.mods & IO_MOUSE_SHIFT) bits |= BUTTON_SHIFT & mask;
    if (e.mods & IO_MOUSE_CTRL) bits |= BUTTON_CTRL & mask;
    if (e.mods & IO_MOUSE_ALT) bits |= BUTTON_ALT & mask;
    MEVENT ev{};
    ev.x = e.col;
    ev.y = e.row;
    ev.bstate = bits;
    push_back(ev);
    return KEY_MOUSE;
}

// The hook of flushinp.
void drop_events() {
    head = count = 0;
}

// The rest of the library reaches the module from now on.
void plug_in() {
    mouse_key = take_event;
    mouse_flush = drop_events;
}

} // namespace

extern "C" {

mmask_t mousemask(mmask_t newmask, mmask_t *oldmask) {
    if (oldmask) *oldmask = mask;
    if (!stdscr) return 0;
    plug_in();
    mmask_t want = newmask & reportable;
    uint16_t mode = (want & REPORT_MOUSE_POSITION) ? IO_MOUSE_DRAG
                    : (want & ~modifiers)          ? IO_MOUSE_BUTTONS
                                                   : IO_MOUSE_OFF;
    if (mode != reporting) {
        if (!io_mousemode(mode)) { // no mouse: it reports nothing
            if (reporting != IO_MOUSE_OFF) io_mousemode(IO_MOUSE_OFF);
            mode = IO_MOUSE_OFF;
        }
        reporting = mode;
    }
    mask = mode == IO_MOUSE_OFF ? 0 : want;
    return mask;
}

int getmouse(MEVENT *event) {
    if (!event || count == 0) return ERR;
    *event = queue[head];
    head = (head + 1) % queue_size;
    count--;
    return OK;
}

int ungetmouse(const MEVENT *event) {
    if (!stdscr || !event || count == queue_size) return ERR;
    if (ungetch(KEY_MOUSE) != OK) return ERR;
    plug_in();
    head = (head + queue_size - 1) % queue_size;
    queue[head] = *event;
    count++;
    return OK;
}

int mouseinterval(int ms) {
    int old = interval;
    if (ms >= 0) interval = ms;
    return old;
}

int wenclose(const WINDOW *win, int y, int x) {
    return win && y >= win->begy && y < win->begy + win->maxy && x >= win->begx &&
           x < win->begx + win->maxx;
}

int wmouse_trafo(const WINDOW *win, int *y, int *x, int to_screen) {
    if (!win || !y || !x) return 0;
    if (to_screen) {
        if (*y < 0 || *y >= win->maxy || *x < 0 || *x >= win->maxx) return 0;
        *y += win->begy;
        *x += win->begx;
        return 1;
    }
    if (!wenclose(win, *y, *x)) return 0;
    *y -= win->begy;
    *x -= win->begx;
    return 1;
}

int mouse_trafo(int *y, int *x, int to_screen) {
    return wmouse_trafo(stdscr, y, x, to_screen);
}

} // extern "C"
