// libdiff.cpp - LIBDIFF.COM: plays every library scenario (scenarios.cpp)
// on the real BIOS and DOS and writes, after each, the text page, the
// cursor and the noted values to Snn.DMP (nn the scenario's index, see
// dump.h).  LIBDIFF.TXT lists the scenarios played and whether each gave
// all its memory back (see dostest.h); the host test test_dos_library
// compares the dumps with the emulated screen.

#include "dostest.h"
#include "dump.h"
#include "pckeys.h"
#include "record.h"
#include "rt.h"
#include "scenario.h"

#include <stdlib.h>

[[gnu::used]] static const char ident[] = "@(#)libdiff.cpp 1.0 2026-12-20";

namespace {
bool keys_lost;
}

namespace scenario {

void key(uint16_t word) {
    if (!dostest::store_key(word)) keys_lost = true;
}

void type(const char *text) {
    for (; *text; text++) key(pc_key_word(static_cast<uint8_t>(*text)));
}

void note(int32_t value) {
    record::add(value);
}

} // namespace scenario

namespace {

void write_dump(int index) {
    char name[] = "S00.DMP";
    name[1] = static_cast<char>('0' + index / 10);
    name[2] = static_cast<char>('0' + index % 10);
    int16_t file = dostest::file_create(name);
    if (file < 0) return;
    dostest::Cursor c = dostest::cursor();
    dump::Header h{{'T', 'Q'}, dump::version, dump::rows,
                   dump::cols, c.row,         c.col,
                   0,          c.shape,       static_cast<uint16_t>(record::notes.count)};
    dostest::file_write(file, &h, sizeof h);
    static uint16_t row[dump::cols];
    for (int r = 0; r < dump::rows; r++) {
        for (int x = 0; x < dump::cols; x++) row[x] = dostest::page_cell(r, x);
        dostest::file_write(file, row, sizeof row);
    }
    dostest::file_write(file, record::notes.value,
                        static_cast<uint16_t>(record::notes.count * sizeof(int16_t)));
    dostest::file_close(file);
}

} // namespace

int main() {
    dostest::log_open("LIBDIFF.TXT");
    for (int i = 0; i < scenario::count; i++) {
        dostest::fresh_machine();
        record::start();
        keys_lost = false;
        scenario::all[i].play();
        write_dump(i);
        dostest::check(!keys_lost && !record::notes.overflow, scenario::all[i].name);
        dostest::drop_keys();
        record::finish();
        // Every block the scenario and the library took is back: the whole
        // heap is one free block again.
        void *all = malloc(rt_heap_limit() - rt_heap_base() - 2u);
        dostest::check(all != nullptr, "all the heap is free again");
        free(all);
    }
    dostest::fresh_machine();
    return dostest::log_close();
}
