// test_windows_wine.cpp - the Windows console port and the demonstration's .exe under Wine,
// each program in a pseudo-terminal of its own (Wine gives it a console of the terminal's
// size, draws the console on the terminal and turns the bytes typed there into key events).
//
//   PortCalls     wine_port.exe: random port calls against the emulated screen, the console
//                 read back after every flush; sizes, cursor, the console given back
//   InjectedKeys  wine_keys.exe inject: key events written into the console give the words
//                 the terminal port gives for the same keys
//   TypedKeys     bytes typed into the terminal give the words the terminal port makes of the
//                 same bytes
//   InjectedRecords  wine_torture.exe: bursts of random input records read back whole
//   Endings       a program that ends by exit without endwin, by a break with no SIGINT
//                 handler, or by a crash gives the console back, and what it drew stays
//   Demo          tarnquill-demo.exe with x, y and Escape typed ahead reaches the credits,
//                 exits 0, gives the console back and leaves the golden typeahead screen;
//                 Ctrl-C during the ticker ends it at once with status 0
// Given back includes the terminal Wine draws on: what is printed there after the program
// (the shell's prompt) is in the console's colours, light grey on black, the terminal's own.
//
// The Wine prefix is made once for the test run (wine-prefix.sh, the wine fixture); a test
// run alone makes its own. Every wait has a time limit, and a program that overstays is
// killed.

#include "demo_support.h"
#include "key_cases.h"
#include "keydecode.h"
#include "vtscreen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The prefix of this test run, or one of this program's own when run alone.
std::string wine_prefix() {
    static std::string prefix;
    if (!prefix.empty()) return prefix;
    std::string shared = read_file(WINE_PREFIX_FILE);
    while (!shared.empty() && shared.back() == '\n') shared.pop_back();
    if (!shared.empty()) return prefix = shared;
    char dir[] = "/tmp/tq-wine-own-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    prefix = dir;
    std::atexit([] {
        std::string kill = "WINEPREFIX=" + prefix + " wineserver -k 2>/dev/null; rm -rf " + prefix;
        if (std::system(kill.c_str()) != 0) {
        }
    });
    return prefix;
}

bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A Windows path for a file of the host (Wine's drive Z: is the root).
std::string windows_path(const std::string &path) {
    std::string w = "Z:" + path;
    for (char &c : w)
        if (c == '/') c = '\\';
    return w;
}

std::string exe(const char *name) {
    return std::string(WINDOWS_DIR) + "/" + name;
}

// A Windows program under Wine in a pseudo-terminal of rows x cols, in a folder of its own.
// What it draws on the terminal is read continuously (Wine stops when nobody reads).
class WineRun {
  public:
    WineRun(std::vector<std::string> args, int rows = 25, int cols = 80) {
        char tmpl[] = "/tmp/tq-wine-run-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        dir_ = tmpl;
        std::string prefix = wine_prefix();
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(126);
            setenv("WINEPREFIX", prefix.c_str(), 1);
            setenv("WINEDEBUG", "-all", 1);
            std::vector<char *> argv;
            std::string wine = WINE64;
            argv.push_back(wine.data());
            for (std::string &a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(wine.c_str(), argv.data());
            _exit(127);
        }
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~WineRun() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(fd_);
        std::string rm = "rm -rf " + dir_;
        if (std::system(rm.c_str()) != 0) {
        }
    }
    WineRun(const WineRun &) = delete;
    WineRun &operator=(const WineRun &) = delete;

    std::string path(const std::string &name) const { return dir_ + "/" + name; }

    // Reads what the program draws for ms milliseconds.
    void pump(int ms) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count() < 20 ? left.count() : 20)) > 0) {
                char buf[65536];
                ssize_t n = read(fd_, buf, sizeof buf);
                if (n > 0) output_.append(buf, static_cast<size_t>(n));
            }
        }
    }
    const std::string &output() const { return output_; }

    void type(const std::string &bytes) {
        if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ADD_FAILURE() << "typing failed";
    }

    // Waits at most ms for test() to hold, reading the output meanwhile.
    template <class Test> bool wait_for(Test test, int ms) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (test()) return true;
            pump(20);
        }
        return test();
    }

    // The exit status, or -1 when the program did not end within ms (it is killed then).
    int finish(int ms) {
        int status = 0;
        bool done = wait_for(
            [&] {
                if (ended_) return true;
                pid_t r = waitpid(pid_, &status, WNOHANG);
                if (r == pid_) ended_ = true;
                return ended_;
            },
            ms);
        if (!done) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    std::string dir_, output_;
    pid_t pid_ = -1;
    int fd_ = -1;
    bool ended_ = false;
};

// What the terminal prints in after everything Wine drew: the console's colours, light grey on
// black, are the terminal's default ones (Wine sends them as SGR 0).
::testing::AssertionResult printed_after_in_console_colours(const std::string &output) {
    vt::VtScreen screen(25, 80);
    screen.feed(output);
    VTermPos at = screen.cursor();
    screen.feed("$");
    VTermScreenCell c = screen.cell(at.row, at.col);
    if (VTERM_COLOR_IS_DEFAULT_FG(&c.fg) && VTERM_COLOR_IS_DEFAULT_BG(&c.bg) && !c.attrs.bold &&
        !c.attrs.blink && !c.attrs.reverse)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "text printed after the program is not in the terminal's default colours: fg "
           << (VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? "default" : "set") << ", bg "
           << (VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? "default" : "set") << " (indexed "
           << int(c.bg.indexed.idx) << ")";
}

// --- Port calls ---------------------------------------------------------------------------------

struct Size {
    int rows, cols;
};

class PortCalls : public ::testing::TestWithParam<Size> {};

TEST_P(PortCalls, ConsoleShowsWhatTheEmulatedScreenShows) {
    WineRun run({exe("wine_port.exe"), "report.txt"}, GetParam().rows, GetParam().cols);
    int status = run.finish(240000);
    std::string report = read_file(run.path("report.txt"));
    EXPECT_EQ(status, 0) << report;
    EXPECT_TRUE(ends_with(report, "\n0 faults\n") || report == "0 faults\n") << report;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PortCalls,
                         ::testing::Values(Size{25, 80}, Size{7, 13}, Size{43, 132}),
                         [](const auto &info) {
                             return std::to_string(info.param.rows) + "x" +
                                    std::to_string(info.param.cols);
                         });

// --- Keys ---------------------------------------------------------------------------------------

TEST(InjectedKeys, GiveTheWordsTheTerminalPortGives) {
    WineRun run({exe("wine_keys.exe"), "inject", "report.txt"});
    int status = run.finish(120000);
    std::string report = read_file(run.path("report.txt"));
    EXPECT_EQ(status, 0) << report;
    EXPECT_TRUE(ends_with(report, "\n0 faults\n") || report == "0 faults\n") << report;
}

// Bursts of random input records (keys with repeat counts, mouse, focus, menu and size events,
// unknown event types), read back through the port: nothing lost, nothing added, the console
// given back. Three seeds.
TEST(InjectedRecords, RandomBurstsLoseNothing) {
    for (const char *seed : {"1", "2", "3"}) {
        WineRun run({exe("wine_torture.exe"), "report.txt", seed, "20"});
        int status = run.finish(240000);
        std::string report = read_file(run.path("report.txt"));
        EXPECT_EQ(status, 0) << "seed " << seed << "\n" << report;
        EXPECT_TRUE(ends_with(report, "\n0 faults\n")) << "seed " << seed << "\n" << report;
        std::printf("seed %s: %s", seed, report.c_str());
    }
}

// What the terminal port makes of the bytes: io_getkey's results as hexadecimal lines.
std::vector<std::string> terminal_words(const std::string &bytes) {
    static keydecode::Decoder d;
    keydecode::init(d);
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), 0);
    keydecode::expire(d, 1000);
    std::vector<std::string> words;
    while (keydecode::key_waiting(d)) {
        uint16_t w = keydecode::take_key(d);
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", (w & 0xFF) ? (w & 0xFF) : w);
        words.push_back(buf);
    }
    return words;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TypedKeys, GiveTheWordsTheTerminalPortGives) {
    WineRun run({exe("wine_keys.exe"), "typed", "report.txt", "1000"});
    auto report = [&] { return lines_of(read_file(run.path("report.txt"))); };
    ASSERT_TRUE(run.wait_for([&] { return !report().empty() && report()[0] == "ready"; }, 60000))
        << "wine_keys did not start";
    for (const keycases::KeyCase &k : keycases::cases) {
        if (!k.typed) continue;
        size_t before = report().size();
        std::vector<std::string> want = terminal_words(k.bytes);
        run.type(k.bytes);
        run.wait_for([&] { return report().size() >= before + want.size(); }, 3000);
        run.pump(100); // nothing more comes of it
        std::vector<std::string> all = report();
        std::vector<std::string> got(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(got, want) << k.name;
    }
}

// --- The demonstration --------------------------------------------------------------------------

struct Left {
    long status = -1;
    std::string given_back;
    demotest::Screen screen;
    bool cursor_visible = false;
};

// What wine_run reported.
Left parse_left(const std::string &report) {
    Left left;
    for (const std::string &line : lines_of(report)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "status") {
            words >> left.status;
        } else if (key == "given-back") {
            left.given_back = line.substr(11);
        } else if (key == "cursor") {
            int visible = 0;
            words >> left.screen.cursor_row >> left.screen.cursor_col >> visible;
            left.cursor_visible = visible != 0;
        } else if (key == "size") {
            words >> left.screen.rows >> left.screen.cols;
        } else if (key == "row") {
            for (std::string cell; words >> cell;)
                left.screen.cells.push_back(static_cast<uint16_t>(std::stoul(cell, nullptr, 16)));
        }
    }
    return left;
}

// A program under wine_run, in the same console; finish() returns what it left there.
class ConsoleRun {
  public:
    explicit ConsoleRun(const char *program, std::vector<std::string> args = {})
        : run_(command(program, std::move(args))) {
        started_ = run_.wait_for(
            [&] { return read_file(run_.path("report.txt")).rfind("ready", 0) == 0; }, 60000);
    }
    bool started() const { return started_; }
    WineRun &run() { return run_; }
    void go() { std::ofstream(run_.path("go")) << "go\n"; }
    Left finish(int ms) {
        bool done = run_.wait_for(
            [&] { return read_file(run_.path("report.txt")).find("\ndone") != std::string::npos; },
            ms);
        Left left = parse_left(read_file(run_.path("report.txt")));
        if (!done) left.status = -1;
        run_.finish(10000);
        return left;
    }

  private:
    static std::vector<std::string> command(const char *program, std::vector<std::string> args) {
        std::vector<std::string> c = {exe("wine_run.exe"), "report.txt",
                                      windows_path(exe(program))};
        c.insert(c.end(), args.begin(), args.end());
        return c;
    }
    WineRun run_;
    bool started_ = false;
};

// The console is given back however a program ends, and what it drew stays.
struct Ending {
    const char *how;
    long status;
    bool drawing_stays; // Wine's crash report writes on the console
};

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, GiveTheConsoleBack) {
    ConsoleRun life("wine_life.exe", {GetParam().how});
    ASSERT_TRUE(life.started()) << "wine_run did not start";
    life.go();
    Left left = life.finish(60000);
    EXPECT_EQ(left.status, GetParam().status);
    EXPECT_EQ(left.given_back, "yes");
    ASSERT_EQ(left.screen.cells.size(), 25u * 80u);
    if (!GetParam().drawing_stays) return;
    EXPECT_TRUE(printed_after_in_console_colours(life.run().output()));
    std::string drawn;
    for (size_t i = 0; i < std::strlen(GetParam().how); i++)
        drawn += static_cast<char>(left.screen.at(4, 4 + static_cast<int>(i)) & 0xFF);
    EXPECT_EQ(drawn, GetParam().how);
    EXPECT_EQ(left.screen.at(4, 4) >> 8, 0x4E) << "yellow on red";
}

INSTANTIATE_TEST_SUITE_P(Ways, Endings,
                         ::testing::Values(Ending{"exit", 0, true}, Ending{"break", 3, true},
                                           Ending{"crash", 0xC0000005L, false}),
                         [](const auto &info) { return std::string(info.param.how); });

TEST(Demo, TypeaheadReachesTheCreditsAndLeavesTheGoldenScreen) {
    ConsoleRun demo("tarnquill-demo.exe");
    ASSERT_TRUE(demo.started()) << "wine_run did not start";
    demo.run().type("xy\x1b");
    demo.run().pump(1500); // the keys reach the console's input buffer
    demo.go();
    Left left = demo.finish(60000);
    EXPECT_EQ(left.status, 0);
    EXPECT_EQ(left.given_back, "yes");
    EXPECT_TRUE(left.cursor_visible);
    demotest::Screen want = demotest::load_golden("typeahead.screen");
    EXPECT_TRUE(demotest::same_screen(want, left.screen));
    // The credits end in light grey on green, which Wine would leave the terminal in.
    EXPECT_TRUE(printed_after_in_console_colours(demo.run().output()));
}

std::string window_text(const demotest::Screen &s, int y) {
    std::string text;
    for (int x = 0; x < win_cols; x++)
        text += static_cast<char>(s.at(demotest::win_row + y, demotest::win_col + x) & 0xFF);
    return text;
}

TEST(Demo, CtrlCDuringTheTickerEndsItAtOnceWithStatusZero) {
    ConsoleRun demo("tarnquill-demo.exe");
    ASSERT_TRUE(demo.started()) << "wine_run did not start";
    demo.go();
    demo.run().pump(1500);
    demo.run().type("a"); // ends the letters; the sub-window scene's wait takes it
    ASSERT_TRUE(demo.run().wait_for(
        [&] { return demo.run().output().find("Ansi-C") != std::string::npos; }, 30000))
        << "the banner never showed";
    demo.run().pump(700);
    demo.run().type("\x03");
    Left left = demo.finish(20000);
    EXPECT_EQ(left.status, 0);
    EXPECT_EQ(left.given_back, "yes");
    ASSERT_EQ(left.screen.cells.size(), 25u * 80u);
    std::string all;
    for (int y = 0; y < win_lines; y++) all += window_text(left.screen, y) + "\n";
    EXPECT_NE(all.find("Tarnquill for Ansi-C"), std::string::npos) << all;
    EXPECT_EQ(all.find("Type a key"), std::string::npos) << "the break came too late:\n" << all;
    EXPECT_EQ(all.find("Demo written by"), std::string::npos) << all;
    EXPECT_TRUE(printed_after_in_console_colours(demo.run().output()));
}

} // namespace
