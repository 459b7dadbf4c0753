// test_keys_tmux.cpp - the keyboard end to end: keys typed into tmux (send-keys, on a private
// server) reach a program on the terminal port (keys_probe) and come out of wgetch, with
// use_keypad set, as the library's key codes; Ctrl-C ends a program through its handler, or
// by SIGINT with the terminal given back. A wrapper shell records `stty -g` before and after
// the program. Every wait has a limit and the server is always killed.
#include "tmux_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#ifndef KEYS_PROBE
#error "KEYS_PROBE: the path of the keys_probe program"
#endif

namespace {

using tmux_util::have_tmux;
using tmux_util::sleep_ms;

// The probe in a wrapper shell on a private tmux server.
struct Session : tmux_util::Server {
    explicit Session(const std::string &mode) : Server("tq-keys", mode) {
        start("probe", 25, 80, std::string(KEYS_PROBE) + " " + dir + "/out " + mode);
    }
    void keys(const std::string &names) const { tmux("send-keys -t probe " + names); }
};

struct Key {
    const char *name; // as send-keys names it
    int code;         // what wgetch returns; -1: the key has no key code and is dropped
};

// The key codes of the library's key table, and characters as the PC delivers them.
const std::vector<std::vector<Key>> batches = {
    {{"F1", 265},
     {"F2", 266},
     {"F3", 267},
     {"F4", 268},
     {"F5", 269},
     {"F6", 270},
     {"F7", 271},
     {"F8", 272},
     {"F9", 273},
     {"F10", 274}},
    {{"S-F1", 275},
     {"S-F2", 276},
     {"S-F3", 277},
     {"S-F4", 278},
     {"S-F5", 279},
     {"S-F6", 280},
     {"S-F7", 281},
     {"S-F8", 282},
     {"S-F9", 283},
     {"S-F10", 284}},
    {{"C-F1", 285},
     {"C-F2", 286},
     {"C-F3", 287},
     {"C-F4", 288},
     {"C-F5", 289},
     {"C-F6", 290},
     {"C-F7", 291},
     {"C-F8", 292},
     {"C-F9", 293},
     {"C-F10", 294}},
    {{"Home", 262},
     {"Up", 259},
     {"PPage", 339},
     {"Left", 260},
     {"Right", 261},
     {"End", 347},
     {"Down", 258},
     {"NPage", 338},
     {"IC", 331},
     {"DC", 330}},
    {{"C-Left", 260},
     {"C-Right", 261},
     {"C-End", 347},
     {"C-NPage", 338},
     {"C-Home", 262},
     {"C-PPage", 339},
     {"S-Up", 259},
     {"M-x", -1},
     {"M-F1", -1},
     {"F11", -1},
     {"BTab", -1}},
    {{"a", 97},
     {"Z", 90},
     {"5", 53},
     {"Tab", 9},
     {"BSpace", 8},
     {"C-a", 1},
     {"C-@", 0},
     {"C-z", 26},
     {"M-1", -1},
     {"é", 130},
     {"£", 156},
     {"~", 126}},
};

TEST(KeysTmux, SentKeysComeOutOfWgetchAsKeyCodes) {
    if (!have_tmux()) GTEST_SKIP() << "tmux not installed";
    Session s("keys");
    ASSERT_TRUE(s.wait_for("out", "ready\n")) << "the probe did not start";
    std::string want = "ready\n";
    for (const auto &batch : batches) {
        std::string names;
        for (const Key &k : batch) {
            names += std::string(" '") + k.name + "'";
            if (k.code >= 0) want += std::to_string(k.code) + "\n";
        }
        s.keys(names + " Enter");
        want += "10\n"; // Enter, as 10 with the newline translation
        sleep_ms(100);
    }
    // Escape on its own (nothing may follow it within ESCDELAY), then Enter.
    s.keys("Escape");
    sleep_ms(300);
    s.keys("Enter");
    want += "27\n10\n";
    sleep_ms(100);
    s.keys("C-d Enter");
    ASSERT_TRUE(s.wait_for("status", "\n")) << "the probe did not end; it read:\n" << s.file("out");
    EXPECT_EQ(s.file("out"), want);
    EXPECT_EQ(s.file("status"), "0\n");
    EXPECT_EQ(s.file("after"), s.file("before"));
}

TEST(KeysTmux, CtrlCEndsAProgramThroughItsHandler) {
    if (!have_tmux()) GTEST_SKIP() << "tmux not installed";
    Session s("handler");
    ASSERT_TRUE(s.wait_for("out", "ready\n"));
    s.keys("a b C-c");
    ASSERT_TRUE(s.wait_for("status", "\n")) << "the probe did not end";
    EXPECT_EQ(s.file("out"), "ready\nhandler\n");
    EXPECT_EQ(s.file("status"), "0\n");
    EXPECT_FALSE(s.file("before").empty());
    EXPECT_EQ(s.file("after"), s.file("before"));
}

TEST(KeysTmux, CtrlCWithoutHandlerEndsBySigintWithTheTerminalRestored) {
    if (!have_tmux()) GTEST_SKIP() << "tmux not installed";
    Session s("nohandler");
    ASSERT_TRUE(s.wait_for("out", "ready\n"));
    s.keys("a C-c");
    ASSERT_TRUE(s.wait_for("status", "\n")) << "the probe did not end";
    EXPECT_EQ(s.file("status"), "130\n"); // 128 + SIGINT
    EXPECT_FALSE(s.file("before").empty());
    EXPECT_EQ(s.file("after"), s.file("before"));
}

struct PasteRun {
    const char *mode;
    long length;
};

void PrintTo(const PasteRun &r, std::ostream *os) {
    *os << r.length << " characters in " << r.mode << " mode";
}

class TmuxPaste : public ::testing::TestWithParam<PasteRun> {};

// A paste through tmux reaches the program whole, in every input mode, however long. In line
// mode the text comes as lines of 60 characters, within the library's line length.
TEST_P(TmuxPaste, NothingPastedIsLost) {
    if (!have_tmux()) GTEST_SKIP() << "tmux not installed";
    PasteRun run = GetParam();
    bool line = std::string(run.mode) == "line";
    Session s(std::string("paste-") + run.mode);
    ASSERT_TRUE(s.wait_for("out", "ready\n")) << "the probe did not start";
    std::string text;
    for (long i = 0; i < run.length; i++) {
        text += "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
        if (line && i % 60 == 59) text += '\n';
    }
    text += line ? ".\n" : ".";
    std::ofstream(s.dir + "/paste") << text;
    s.tmux("load-buffer " + s.dir + "/paste");
    s.tmux("paste-buffer -t probe");
    ASSERT_TRUE(s.wait_for("status", "\n", 60000)) << "the probe did not end; it read:\n"
                                                   << s.file("out");
    EXPECT_EQ(s.file("out"), "ready\ngot " + std::to_string(run.length) + " wrong -1\n");
    EXPECT_EQ(s.file("status"), "0\n");
    EXPECT_EQ(s.file("after"), s.file("before"));
}

INSTANTIATE_TEST_SUITE_P(Modes, TmuxPaste,
                         ::testing::Values(PasteRun{"raw", 10000}, PasteRun{"cbreak", 10000},
                                           PasteRun{"line", 10000}, PasteRun{"raw", 100000},
                                           PasteRun{"cbreak", 100000}, PasteRun{"line", 100000}),
                         [](const ::testing::TestParamInfo<PasteRun> &i) {
                             return std::string(i.param.mode) + "_" +
                                    std::to_string(i.param.length);
                         });

} // namespace
