// winport.h - what the two halves of the Windows console port share: the console's handles
// and its life cycle (console.cpp), the keyboard and the break (input.cpp).
#pragma once

#include <windows.h>

namespace winport {

// The console's input and output (CONIN$ and CONOUT$, whatever the standard handles are), or
// INVALID_HANDLE_VALUE when the program has no console.
extern HANDLE in, out;

// Takes the console if it is not taken: saves its modes, cursor and colours, sets the input
// mode the port reads keys in, installs the break handler and what gives the console back at
// exit. Idempotent and cheap; every io_ operation calls it first. After give_back() the next
// call takes it again. Returns whether there is a console.
bool take();
// Writes out every cell written since the last flush and places the cursor.
void flush();
// Gives the console back as take() found it (modes, cursor size and visibility, colours).
// Safe to call when not taken.
void give_back();
// Reads the console window's size again; when it has changed, the port addresses the new
// window from its top-left corner and paints everything it knows again at the next flush.
// Returns whether it changed.
bool check_size();
// The console buffer's coordinates of the top-left cell of the window the port addresses.
COORD window_origin();
// Whether the console is to send mouse events (ENABLE_MOUSE_INPUT, with quick edit off so
// that the mouse is the program's); applied at once while the console is taken, and at every
// take; give_back() puts the console's own input mode back. Returns whether there is a
// console.
bool mouse_input(bool on);
// Whether Ctrl-C is a key (ENABLE_PROCESSED_INPUT off, so that the console gives its key event
// and makes no control event of it) or the break (the default); applied at once while the
// console is taken, and at every take. Does not take the console.
void ctrl_c_input(bool key);
bool ctrl_c_is_key();
// Row r of the window may not show what was written there: it is written whole at the next
// flush (IO_OPTION_REPAINT_ROW). Whether the row is one of the window's.
bool repaint_row(int r);

// Implemented by the INPUT side.
// Called when the console is taken: the keyboard's state is set up (the first time).
void input_taken();
// Called on the console's control handler thread for Ctrl-C and Ctrl-Break: only notes it.
void note_break();
// Delivers the breaks noted, each as raise(SIGINT): from every operation while Ctrl-Break
// checking is on, from the keyboard operations (keyboard = true) only while it is off.
void deliver_breaks(bool keyboard);

// What every io_ operation does first.
inline bool begin(bool keyboard = false) {
    bool console = take();
    deliver_breaks(keyboard);
    return console;
}

} // namespace winport
