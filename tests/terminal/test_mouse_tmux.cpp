// test_mouse_tmux.cpp - the mouse end to end: examples/mouse_list runs in tmux (a private
// server, 240 columns wide), the test types SGR mouse reports into its pane (send-keys -l, which
// tmux passes on as they are) and reads the list's status line back: a click beyond column 223
// selects an item, the wheel scrolls, a double click opens one. The program's whole output is
// recorded (pipe-pane) and played into libvterm: however the program ends (q and endwin,
// Ctrl-C, SIGTERM), the terminal's mouse reporting was on and is off at the end, the mode-off
// sequences being the last mouse sequences sent; a wrapper shell records `stty -g` before and
// after. Every wait has a limit and the server is always killed.
#include "vtscreen.h"

#include "tmux_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#ifndef MOUSE_LIST
#error "MOUSE_LIST: the path of the mouse_list example"
#endif

namespace {

constexpr int rows = 25, cols = 240;

using tmux_util::have_tmux;
using tmux_util::sleep_ms;

// The list in a wrapper shell on a private tmux server, its output recorded from the start.
struct Session : tmux_util::Server {
    explicit Session(const std::string &how) : Server("tq-mouse", how) {
        start("list", rows, cols, "sh -c 'echo $$ > " + dir + "/pid; exec " + MOUSE_LIST + "'",
              "while [ ! -e " + dir + "/go ]; do sleep 0.05; done\n"); // the recording is on
        tmux("pipe-pane -t list -o 'cat >> " + dir + "/output'");
        std::ofstream(dir + "/go").close();
    }
    // Types bytes as they are (a mouse report is no key name).
    void type(const std::string &bytes) const { tmux("send-keys -t list -l '" + bytes + "'"); }
    std::string screen() const {
        tmux("capture-pane -t list -p > " + dir + "/screen");
        return file("screen");
    }
    // Waits (at most 10 s) until the screen shows text.
    bool shows(const std::string &text) const {
        for (int i = 0; i < 500; i++) {
            if (screen().find(text) != std::string::npos) return true;
            sleep_ms(20);
        }
        return false;
    }
};

// SGR reports at the 1-based cell (x, y): a press and release of button code b, a wheel turn.
std::string click(int x, int y) {
    std::string at = std::to_string(x) + ";" + std::to_string(y);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}
std::string wheel_down(int x, int y) {
    return "\x1b[<65;" + std::to_string(x) + ";" + std::to_string(y) + "M";
}

// The final byte of the last mouse mode sequence in out, or 0.
char last_mouse_mode(const std::string &out) {
    size_t last = std::string::npos;
    for (const char *m : {"\x1b[?1000", "\x1b[?1002", "\x1b[?1006"}) {
        size_t at = out.rfind(m);
        if (at != std::string::npos && (last == std::string::npos || at > last)) last = at;
    }
    return last == std::string::npos || last + 7 >= out.size() ? 0 : out[last + 7];
}

class MouseTmux : public ::testing::TestWithParam<const char *> {};

TEST_P(MouseTmux, ClicksAndTheWheelReachTheListAndReportingEndsWithIt) {
    if (!have_tmux()) GTEST_SKIP() << "tmux not installed";
    std::string how = GetParam();
    Session s(how);
    ASSERT_TRUE(s.shows("Click an item")) << s.screen();
    // The list's rows are screen rows 2-23 (1-based); row 5 is the fourth item. Column 230 is
    // beyond what X10 reports can say.
    s.type(click(230, 5));
    EXPECT_TRUE(s.shows("Selected: Item 04 (Items 01-22 shown)")) << s.screen();
    s.type(wheel_down(10, 5) + wheel_down(10, 5));
    EXPECT_TRUE(s.shows("Scrolled (Items 07-28 shown)")) << s.screen();
    s.type(click(100, 3) + click(100, 3)); // a double click on the second row shown
    EXPECT_TRUE(s.shows("Opened: Item 08")) << s.screen();

    int want_status = 0;
    if (how == "q") {
        s.tmux("send-keys -t list q");
    } else if (how == "ctrl-c") {
        s.tmux("send-keys -t list C-c");
        want_status = 128 + SIGINT;
    } else {
        pid_t pid = static_cast<pid_t>(std::atoi(s.file("pid").c_str()));
        ASSERT_GT(pid, 0);
        kill(pid, SIGTERM);
        want_status = 128 + SIGTERM;
    }
    ASSERT_TRUE(s.wait_for("status", "\n")) << "the list did not end:\n" << s.screen();
    EXPECT_EQ(s.file("status"), std::to_string(want_status) + "\n");
    EXPECT_FALSE(s.file("before").empty());
    EXPECT_EQ(s.file("after"), s.file("before"));

    sleep_ms(200); // the recording's last bytes
    std::string out = s.file("output");
    vt::VtScreen screen(rows, cols);
    screen.feed(out);
    EXPECT_EQ(screen.mouse_most(), VTERM_PROP_MOUSE_CLICK) << "reporting was never on";
    EXPECT_EQ(screen.mouse(), VTERM_PROP_MOUSE_NONE) << "reporting left on";
    EXPECT_EQ(last_mouse_mode(out), 'l');
}

INSTANTIATE_TEST_SUITE_P(Endings, MouseTmux, ::testing::Values("q", "ctrl-c", "sigterm"),
                         [](const auto &info) {
                             std::string n = info.param;
                             return n == "ctrl-c" ? std::string("ctrl_c") : n;
                         });

} // namespace
