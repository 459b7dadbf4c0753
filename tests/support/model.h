// model.h - the model of the PC screen that a port is compared with (model.cmake,
// reference_pc.cpp): the port's operations under the names model_io_*, so that it lives in one
// program with the port under test.  What it shows is read with the emulated screen's names
// (emulated.h): emu_reset, emu_cell, emu_cursor_row, emu_cursor_col, emu_cursor_visible.
#ifndef TARNQUILL_TEST_MODEL_H
#define TARNQUILL_TEST_MODEL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void model_io_putcell(uint16_t ch, uint16_t attr);
void model_io_gotoxy(int16_t row, int16_t col);
void model_io_putcells(int16_t row, int16_t col, const uint16_t *cells, uint16_t n);
void model_io_teletype(uint16_t ch, uint16_t colour);
void model_io_scroll(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines,
                     uint16_t attr);
void model_io_setcursorshape(uint16_t start, uint16_t end);
uint16_t model_io_getcursorshape(void);

#ifdef __cplusplus
}
#endif

#endif
