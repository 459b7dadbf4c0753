// DEMO.COM on MS-DOS (DOSBox, the dos_demo_run test): with x, y and Escape
// typed ahead it reaches the credits, exits with status 0 and leaves the
// text page and the cursor exactly as the golden screen of the typeahead
// run says, the same file the host and terminal tests compare with.
//
// Broken by Ctrl-C or Ctrl-Break typed ahead (dos_demo_break_run), which
// DOSBox's DOS never delivers itself, it ends with status 0 at once in the
// ticker, at the first prompt and in the bounce, leaving the screen exactly
// as the same run on the emulated screen leaves it when the break comes at
// the first test of the keyboard in that scene.

#include "demo_support.h"
#include "dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string run_dir = TARNQUILL_DOS_DEMO_DIR;
const std::string break_dir = TARNQUILL_DOS_BREAK_DIR;

std::string file_text(const std::string &name, const std::string &dir = run_dir) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A screen dump of SNAPSHOT.COM (dump.h); an empty screen when it is missing or malformed.
demotest::Screen load_dump(const std::string &d, uint16_t *shape = nullptr) {
    const size_t cells = dump::rows * dump::cols;
    demotest::Screen got;
    auto byte = [&d](size_t at) { return static_cast<unsigned char>(d[at]); };
    if (d.size() != dump::header_size + cells * 2 || d[0] != 'T' || d[1] != 'Q' ||
        byte(3) != dump::rows || byte(4) != dump::cols)
        return got;
    got.rows = dump::rows;
    got.cols = dump::cols;
    got.cursor_row = byte(5);
    got.cursor_col = byte(6);
    for (size_t i = 0; i < cells; i++)
        got.cells.push_back(static_cast<uint16_t>(byte(dump::header_size + 2 * i) |
                                                  byte(dump::header_size + 2 * i + 1) << 8));
    if (shape) *shape = static_cast<uint16_t>(byte(8) | byte(9) << 8);
    return got;
}

TEST(DemoOnDos, TypeaheadRunExitsWithStatusZero) {
    std::string status = file_text("STATUS.TXT");
    ASSERT_FALSE(status.empty()) << "no STATUS.TXT in " << run_dir
                                 << " (did the dos_demo_run test run?)";
    EXPECT_EQ(status.substr(0, 1), "0") << "DEMO.COM's exit status was not 0: " << status;
}

TEST(DemoOnDos, TypeaheadRunLeavesTheGoldenScreen) {
    uint16_t shape = 0;
    demotest::Screen got = load_dump(file_text("SCREEN.DMP"), &shape);
    ASSERT_EQ(got.rows, dump::rows) << "SCREEN.DMP missing or malformed in " << run_dir;
    demotest::Screen want = demotest::load_golden("typeahead.screen");
    EXPECT_TRUE(demotest::same_screen(want, got));
    // endwin put the shape back as initscr found it (it was never hidden).
    EXPECT_EQ(shape, 0x0607) << "cursor shape";
}

// --- Breaks --------------------------------------------------------------------------

struct BreakRun {
    const char *name;           // NAME.TXT and NAME.DMP of dos_demo_break_run
    std::vector<uint16_t> keys; // typed ahead before the break
    demotest::Scene scene;      // where the break is taken: the scene's first call of op
    vplat_op op;
};

std::ostream &operator<<(std::ostream &out, const BreakRun &r) {
    return out << r.name;
}

demotest::Screen dos_screen; // what DOS showed, for the check at the emulated run's exit

// At the exit of the emulated run (the break handler's): its screen must be DOS's.
void compare_with_dos() {
    ::testing::AssertionResult same = demotest::same_screen(dos_screen, demotest::capture());
    if (same) return;
    std::fprintf(stderr, "DOS's screen differs from the emulated run's:\n%s\n", same.message());
    std::fflush(stderr);
    _exit(3);
}

class BreakOnDos : public demotest::Demo, public ::testing::WithParamInterface<BreakRun> {};

TEST_P(BreakOnDos, EndsAtOnceWithStatusZeroAndTheScreenAsDrawn) {
    const BreakRun r = GetParam();
    std::string status = file_text(std::string(r.name) + ".TXT", break_dir);
    EXPECT_EQ(status.substr(0, 1), "0")
        << r.name << ": DEMO.COM did not end with status 0 (did dos_demo_break_run run?)";
    dos_screen = load_dump(file_text(std::string(r.name) + ".DMP", break_dir));
    ASSERT_EQ(dos_screen.rows, dump::rows) << r.name << ".DMP missing or malformed";
    for (uint16_t k : r.keys) emu_push_key(k);
    hooks.push_back([this, r](vplat_op op, int32_t) {
        if (tracker.scene != r.scene || op != r.op || tracker.visits.back().ops[op] != 1) return;
        std::atexit(compare_with_dos);
        vplat_break();
    });
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

const uint16_t x = 0x2D78, y = 0x1579, a = 0x1E61;
INSTANTIATE_TEST_SUITE_P(
    DemoOnDos, BreakOnDos,
    ::testing::Values(BreakRun{"TICKC", {x}, demotest::Ticker, VPLAT_CONSOLESTATUS},
                      BreakRun{"TICKB", {x}, demotest::Ticker, VPLAT_CONSOLESTATUS},
                      BreakRun{"PROMPTC", {x, y}, demotest::Prompt1, VPLAT_KEYWAITING},
                      BreakRun{"PROMPTB", {x, y}, demotest::Prompt1, VPLAT_KEYWAITING},
                      BreakRun{"BOUNCEC", {x, y, a}, demotest::Bounce, VPLAT_KEYWAITING}),
    [](const ::testing::TestParamInfo<BreakRun> &info) { return std::string(info.param.name); });

} // namespace
