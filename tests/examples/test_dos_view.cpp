// VIEW.COM on MS-DOS (DOSBox, the dos_view_run test) against the same
// program on the emulated screen: the text viewer example, PgDn, Down and q
// typed ahead, on the test's own file.  The text page and the cursor it
// leaves on the PC must be those it leaves on the emulated screen, cell by
// cell, and its exit status 0.

#include "dump.h"
#include "emulated.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

extern "C" int view_main(int argc, char **argv);

namespace {

std::string file_text(const std::string &name) {
    std::ifstream in(std::string(DOS_VIEW_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ViewOnDos, LeavesTheScreenTheEmulatedScreenShows) {
    std::string status = file_text("STATUS.TXT");
    ASSERT_FALSE(status.empty()) << "no STATUS.TXT in " DOS_VIEW_DIR
                                    " (did the dos_view_run test run?)";
    EXPECT_EQ(status.substr(0, 1), "0") << "VIEW.COM's exit status was not 0: " << status;
    std::string d = file_text("SCREEN.DMP");
    ASSERT_EQ(d.size(), dump::header_size + dump::rows * dump::cols * 2u);
    auto byte = [&d](size_t at) { return static_cast<unsigned char>(d[at]); };

    // The same run on the emulated screen, in the sample's folder so that
    // the title names the file as on DOS.
    std::string sample = VIEW_SAMPLE;
    std::string dir = sample.substr(0, sample.rfind('/'));
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(dir.c_str()), 0);
    emu_reset(dump::rows, dump::cols);
    emu_push_key(0x5100);
    emu_push_key(0x5000);
    emu_push_key(0x1071);
    char name[] = "SAMPLE.TXT";
    char *argv[] = {const_cast<char *>("view"), name, nullptr};
    EXPECT_EQ(view_main(2, argv), 0);
    ASSERT_EQ(chdir(cwd), 0);

    int differ = 0;
    for (int y = 0; y < dump::rows; y++)
        for (int x = 0; x < dump::cols; x++) {
            size_t at = dump::header_size + 2 * (y * dump::cols + x);
            uint16_t dos = static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
            if (dos != emu_cell(y, x) && differ++ < 10)
                ADD_FAILURE() << "cell (" << y << ", " << x << "): DOS " << std::hex << dos
                              << ", emulated " << emu_cell(y, x);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(byte(5), emu_cursor_row()) << "cursor row";
    EXPECT_EQ(byte(6), emu_cursor_col()) << "cursor column";
    char title[256];
    emu_dump_row(0, title, sizeof title);
    EXPECT_NE(std::string(title).find("SAMPLE.TXT  lines 24-46 of 60"), std::string::npos) << title;
}

} // namespace
