// DEMO.COM on MS-DOS (DOSBox, the dos_demo_run test): with x, y and Escape
// typed ahead it reaches the credits, exits with status 0 and leaves the
// text page and the cursor exactly as the golden screen of the typeahead
// run says, the same file the host and terminal tests compare with.

#include "demo_support.h"
#include "dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string run_dir = TARNQUILL_DOS_DEMO_DIR;

std::string file_text(const std::string &name) {
    std::ifstream in(run_dir + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DemoOnDos, TypeaheadRunExitsWithStatusZero) {
    std::string status = file_text("STATUS.TXT");
    ASSERT_FALSE(status.empty()) << "no STATUS.TXT in " << run_dir
                                 << " (did the dos_demo_run test run?)";
    EXPECT_EQ(status.substr(0, 1), "0") << "DEMO.COM's exit status was not 0: " << status;
}

TEST(DemoOnDos, TypeaheadRunLeavesTheGoldenScreen) {
    std::string d = file_text("SCREEN.DMP");
    const size_t cells = dump::rows * dump::cols;
    ASSERT_EQ(d.size(), dump::header_size + cells * 2)
        << "SCREEN.DMP missing or malformed in " << run_dir;
    auto byte = [&d](size_t at) { return static_cast<unsigned char>(d[at]); };
    ASSERT_TRUE(d[0] == 'T' && d[1] == 'Q' && byte(3) == dump::rows && byte(4) == dump::cols);
    demotest::Screen got;
    got.rows = dump::rows;
    got.cols = dump::cols;
    got.cursor_row = byte(5);
    got.cursor_col = byte(6);
    for (size_t i = 0; i < cells; i++)
        got.cells.push_back(static_cast<uint16_t>(byte(dump::header_size + 2 * i) |
                                                  byte(dump::header_size + 2 * i + 1) << 8));
    demotest::Screen want = demotest::load_golden("typeahead.screen");
    EXPECT_TRUE(demotest::same_screen(want, got));
    // endwin put the shape back as initscr found it (it was never hidden).
    EXPECT_EQ(byte(8) | byte(9) << 8, 0x0607) << "cursor shape";
}

} // namespace
