// snapshot.cpp - SNAPSHOT.COM: writes the text page (B800:0000) and the
// cursor as they are to SCREEN.DMP (see dump.h), for the host to compare
// with what the previous program of the batch should have left.

#include "dostest.h"
#include "dump.h"

[[gnu::used]] static const char ident[] = "@(#)snapshot.cpp 1.0 2026-12-20";

int main() {
    int16_t file = dostest::file_create("SCREEN.DMP");
    if (file < 0) return 1;
    dostest::Cursor c = dostest::cursor();
    dump::Header h{{'T', 'Q'}, dump::version, dump::rows, dump::cols, c.row, c.col, 0, c.shape, 0};
    dostest::file_write(file, &h, sizeof h);
    static uint16_t row[dump::cols];
    for (int r = 0; r < dump::rows; r++) {
        for (int x = 0; x < dump::cols; x++) row[x] = dostest::page_cell(r, x);
        dostest::file_write(file, row, sizeof row);
    }
    dostest::file_close(file);
    return 0;
}
