// dosport.h - the DOS port's plain operations (dos.cpp), which the port gives under their io_
// names unless the mouse module (dosmouse.cpp) takes those names over: its forms poll the mouse
// driver in the keyboard operations and hide the mouse's cursor around the cell writers, and
// call these for the BIOS and DOS services.
#ifndef TARNQUILL_DOS_PORT_H
#define TARNQUILL_DOS_PORT_H

#include <stdint.h>

extern "C" {
void dos_putcell(uint16_t ch, uint16_t attr);
void dos_teletype(uint16_t ch, uint16_t colour);
void dos_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
                uint16_t attr);
uint16_t dos_getkey(void);
uint16_t dos_keywaiting(void);
uint16_t dos_consolestatus(void);
uint16_t dos_consoleread(void);
void dos_flush(void);
void dos_release(void);
// The break where DOS does not deliver it (dos.cpp): dos_takebreak takes Ctrl-C (character 3)
// at the head of the BIOS buffer, or Ctrl-Break (the word 0) where int 1Bh is the BIOS's own,
// and runs dos_break, the break exit (int 23h) as DOS runs it.
void dos_takebreak(void);
void dos_break(void);
// The mouse module's: the cell the mouse is at as the driver says now (the tests' view of the
// position the events carry).
void dos_mouse_cell(uint8_t *row, uint8_t *col);
}

#endif
