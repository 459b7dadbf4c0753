// The library on MS-DOS against the library on the emulated screen: every
// scenario of scenarios.cpp played here on the emulated PC must leave the
// screen, the cursor and the noted values exactly as LIBDIFF.COM left them
// on the real BIOS (DOSBox, the dumps of the dos_library_run test).

#include "dump.h"
#include "emulated.h"
#include "pckeys.h"
#include "record.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {

// The scenarios reach the machine only through these three functions, so the same scenario source
// can play here with keys going to the emulated PC and values to the recorder.
void key(uint16_t word) {
    emu_push_key(word);
}
void type(const char *text) {
    emu_push_text(text);
}
void note(int32_t value) {
    record::add(value);
}

} // namespace scenario

namespace {

// One screen as a dump holds it.
struct Screen {
    int cursor_row = 0, cursor_col = 0;
    uint16_t shape = 0;
    std::vector<uint16_t> cells;
    std::vector<int16_t> notes;
};

// The dump LIBDIFF.COM wrote after scenario index; an error message when
// it is missing or malformed.
std::string read_dump(int index, Screen &s) {
    // The number is padded to two digits: index 7 reads S07.DMP.
    char name[16];
    std::snprintf(name, sizeof name, "S%02d.DMP", index);
    std::string path = std::string(TARNQUILL_DOS_RUN_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return "no dump " + path + " (did the dos_library_run test run?)";
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    // Words lie low byte first: bytes 07 06 give 0x0607. Nothing here checks the range, so the
    // size tests below must come before the reads they cover.
    auto word = [&d](size_t at) { return static_cast<uint16_t>(d[at] | d[at + 1] << 8); };
    const size_t cells = dump::rows * dump::cols;
    // The size is tested first, so a short file stops the condition before a header byte is read.
    if (d.size() < dump::header_size + cells * 2 || d[0] != 'T' || d[1] != 'Q' ||
        d[2] != dump::version || d[3] != dump::rows || d[4] != dump::cols)
        return path + " is not a dump of a 25 x 80 screen";
    size_t notes = word(10);
    // The size must match exactly: 25 x 80 cells take 4000 bytes after the header, and 3 notes 6
    // more. A cut or overlong file is refused before the loops index into it.
    if (d.size() != dump::header_size + cells * 2 + notes * 2)
        return path + " has the wrong size for its notes";
    s.cursor_row = d[5];
    s.cursor_col = d[6];
    s.shape = word(8);
    for (size_t i = 0; i < cells; i++) s.cells.push_back(word(dump::header_size + i * 2));
    // The cast brings the sign back: 0xFFFF is the note -1.
    for (size_t i = 0; i < notes; i++)
        s.notes.push_back(static_cast<int16_t>(word(dump::header_size + cells * 2 + i * 2)));
    return "";
}

// Takes the cells row by row, the order of the dump, so one index serves both screens. Call it
// after the scenario has played and before record::finish.
Screen emulated_screen() {
    Screen s;
    s.cursor_row = emu_cursor_row();
    s.cursor_col = emu_cursor_col();
    s.shape = emu_cursor_shape();
    for (int r = 0; r < dump::rows; r++)
        for (int c = 0; c < dump::cols; c++) s.cells.push_back(emu_cell(r, c));
    s.notes.assign(record::notes.value, record::notes.value + record::notes.count);
    return s;
}

// The characters of a screen, one row a line, for a failure message.
std::string text_of(const Screen &s) {
    std::string out;
    for (int r = 0; r < dump::rows; r++) {
        out += '|';
        for (int c = 0; c < dump::cols; c++) {
            // The attribute in the high byte is dropped, and codes outside printable ASCII show as
            // a question mark, so cells that differ may look alike here.
            int ch = s.cells[static_cast<size_t>(r * dump::cols + c)] & 0xFF;
            out += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
        }
        out += "|\n";
    }
    return out;
}

std::string hex(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v);
    return b;
}

class OnDos : public ::testing::TestWithParam<int> {
  protected:
    // Runs after a failed ASSERT too, even one that came before record::start.
    void TearDown() override { record::finish(); }
};

TEST_P(OnDos, SameScreenCursorAndResults) {
    const int index = GetParam();
    Screen dos;
    std::string error = read_dump(index, dos);
    // Ends the test on a bad dump, whose cells may be empty while the loop below indexes all 2000.
    ASSERT_EQ(error, "");

    emu_reset(dump::rows, dump::cols);
    record::start();
    scenario::all[index].play();
    Screen here = emulated_screen();
    EXPECT_EQ(emu_keys_waiting(), 0u) << "the scenario left keys unread";

    std::ostringstream diff;
    int differences = 0;
    for (int r = 0; r < dump::rows; r++)
        for (int c = 0; c < dump::cols; c++) {
            size_t i = static_cast<size_t>(r * dump::cols + c);
            if (dos.cells[i] == here.cells[i]) continue;
            // Every difference counts, but only the first 20 are listed.
            if (++differences <= 20)
                diff << "  (" << r << ", " << c << "): DOS " << hex(dos.cells[i]) << ", emulated "
                     << hex(here.cells[i]) << "\n";
        }
    EXPECT_EQ(differences, 0) << "cells that differ (character low byte, attribute high):\n"
                              << diff.str() << "DOS screen:\n"
                              << text_of(dos) << "emulated screen:\n"
                              << text_of(here);
    EXPECT_EQ(dos.cursor_row, here.cursor_row) << "cursor row";
    EXPECT_EQ(dos.cursor_col, here.cursor_col) << "cursor column";
    // Compared as text so that a failure prints hexadecimal.
    EXPECT_EQ(hex(dos.shape), hex(here.shape)) << "cursor shape";
    EXPECT_EQ(dos.notes, here.notes) << "the values the scenario noted";
}

// GoogleTest needs these names unique and made of letters, digits and underscores.
std::string scenario_name(const ::testing::TestParamInfo<int> &info) {
    return scenario::all[info.param].name;
}

// Range leaves out its end, so the indexes run from 0 to count - 1; each picks both the scenario
// and its dump.
INSTANTIATE_TEST_SUITE_P(Scenarios, OnDos, ::testing::Range(0, scenario::count), scenario_name);

} // namespace
