// test_terminal_life.cpp - the terminal is always given back: life_child runs
// in a pseudo-terminal (forkpty) whose output goes into libvterm; after it
// ends (endwin, exit without endwin, signals, a crash), the terminal settings
// (`stty -g`) are what they were before, the cursor is visible, the rendition
// is reset and auto-wrap is on.  Also: the terminal's width reaches COLS, a
// resize repaints the screen, a stop gives the terminal back until the
// program continues, and a hang-up ends the program.  A program that asked
// for the mouse leaves the terminal's mouse reporting off on every one of
// those ways out, and has it on again after a stop.  Every wait has a
// deadline; a child that outlives it is killed and the test fails.

#include "vtscreen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string stty_g(const std::string &tty) {
    std::string cmd = "stty -g < " + tty;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return "?";
    char buf[512] = {};
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    return std::string(buf, n);
}

bool same_termios(const termios &a, const termios &b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// life_child in a pseudo-terminal of rows x cols; TERM is `term`, and standard input the
// terminal too unless `stdin_fd` names another descriptor.
class Child {
  public:
    Child(const char *mode, int rows, int cols, const char *term = "xterm", int stdin_fd = -1,
          bool mouse = false)
        : screen(rows, cols) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        // The terminal first, so that its settings are read before anyone
        // changes them; the test keeps its own descriptor to read them
        // during and after the child too.
        if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return;
        tty = ttyname(slave);
        tcgetattr(slave, &before);
        before_stty = stty_g(tty);
        pid = fork();
        if (pid == 0) {
            close(master);
            if (login_tty(open(tty.c_str(), O_RDWR)) != 0) _exit(126);
            close(slave);
            if (stdin_fd >= 0 && dup2(stdin_fd, STDIN_FILENO) != STDIN_FILENO) _exit(125);
            rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("TERM", term, 1);
            unsetenv("NO_COLOR");
            unsetenv("COLORTERM");
            if (mouse)
                setenv("LIFE_MOUSE", "1", 1);
            else
                unsetenv("LIFE_MOUSE");
            // The sanitizers may neither report the windows a program that
            // exits without endwin leaves, nor take the fault signals first.
            setenv("ASAN_OPTIONS",
                   "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0",
                   1);
            execl(LIFE_CHILD, LIFE_CHILD, mode, static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~Child() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }

    // Reads what the child writes until `done` holds or the deadline passes.
    bool pump_until(const std::function<bool()> &done, int ms = 10000) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (Clock::now() > end) return false;
            pump(20);
        }
        return true;
    }
    void pump(int ms) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        char buf[4096];
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
            std::string s(buf, static_cast<size_t>(n));
            output += s;
            screen.feed(s);
        }
    }
    bool shows(const char *text) const { return screen.text().find(text) != std::string::npos; }
    bool drawn() {
        return pump_until([this] { return shows("lifecycle"); });
    }
    // Drawn, and the mouse reported (with motion) as life_child asks, now or before it ended.
    bool reporting() {
        return drawn() &&
               pump_until([this] { return screen.mouse_most() == VTERM_PROP_MOUSE_DRAG; });
    }

    bool raw_now() {
        termios t;
        tcgetattr(slave, &t);
        return !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_oflag & OPOST);
    }

    // Waits for the child to end, reading its output meanwhile.
    bool wait_end(int ms = 10000) {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                ended = true;
                for (int i = 0; i < 5; i++) pump(20); // what is still in the terminal
                return true;
            }
            pump(20);
        }
        return false;
    }

    // The terminal given back: settings as before, cursor visible, plain
    // rendition, auto-wrap on last.
    // contents: the screen still shows the program's text. A test that ends the program at a
    // random moment passes false: the signal may land between the erase that begins a
    // repaint and the text that follows it.
    void expect_given_back(bool contents = true) {
        termios after;
        tcgetattr(slave, &after);
        EXPECT_TRUE(same_termios(before, after)) << "termios changed";
        EXPECT_EQ(stty_g(tty), before_stty);
        EXPECT_TRUE(screen.cursor_visible()) << "cursor left hidden";
        EXPECT_NE(output.find("\x1b[?25l"), std::string::npos) << "the cursor was never hidden";
        VTermState *state = vterm_obtain_state(screen_vterm());
        VTermValue v;
        for (VTermAttr a : {VTERM_ATTR_BOLD, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
            vterm_state_get_penattr(state, a, &v);
            EXPECT_FALSE(v.boolean) << "attribute " << a << " left on";
        }
        vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&v.color)) << "background left set";
        size_t on = output.rfind("\x1b[?7h"), off = output.rfind("\x1b[?7l");
        EXPECT_NE(on, std::string::npos);
        if (off != std::string::npos) {
            EXPECT_GT(on, off);
        }
        if (contents) {
            EXPECT_TRUE(shows("lifecycle")) << "the screen's contents were not left";
        }
        EXPECT_EQ(screen.mouse(), VTERM_PROP_MOUSE_NONE) << "mouse reporting left on";
        // The last of the mouse modes sent turns one off.
        char last = last_mouse_mode();
        if (last) {
            EXPECT_EQ(last, 'l') << "a mouse mode was turned on last";
        }
    }
    // The final byte (h or l) of the last mouse mode sequence sent (CSI ?1000, ?1002 or ?1006),
    // or 0 when none was.
    char last_mouse_mode() const {
        size_t last = std::string::npos;
        for (const char *m : {"\x1b[?1000", "\x1b[?1002", "\x1b[?1006"}) {
            size_t at = output.rfind(m);
            if (at != std::string::npos && (last == std::string::npos || at > last)) last = at;
        }
        return last == std::string::npos || last + 7 >= output.size() ? 0 : output[last + 7];
    }
    void expect_cursor_at(int row, int col) {
        VTermPos p = screen.cursor();
        EXPECT_EQ(p.row, row);
        EXPECT_EQ(p.col, col);
    }

    VTerm *screen_vterm();

    vt::VtScreen screen;
    pid_t pid = -1;
    int master = -1, slave = -1;
    int status = 0;
    bool ended = false;
    std::string tty, output, before_stty;
    termios before{};
};

// VtScreen keeps its VTerm private; the state is reached through a second
// look at the same bytes.  Feeding the whole output into a fresh emulator
// gives the same state, and keeps VtScreen simple.
VTerm *Child::screen_vterm() {
    static VTerm *vt = nullptr;
    if (vt) vterm_free(vt);
    vt = vterm_new(screen.rows(), screen.cols());
    vterm_set_utf8(vt, 1);
    vterm_screen_reset(vterm_obtain_screen(vt), 1);
    vterm_input_write(vt, output.data(), output.size());
    return vt;
}

TEST(GivenBack, AfterEndwin) {
    Child c("endwin", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    ASSERT_TRUE(c.wait_end());
    ASSERT_TRUE(WIFEXITED(c.status));
    EXPECT_EQ(WEXITSTATUS(c.status), 0);
    c.expect_given_back();
    c.expect_cursor_at(24, 0); // where endwin put it
}

TEST(GivenBack, AfterExitWithoutEndwin) {
    Child c("exit", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    ASSERT_TRUE(c.wait_end());
    ASSERT_TRUE(WIFEXITED(c.status));
    EXPECT_EQ(WEXITSTATUS(c.status), 0);
    c.expect_given_back();
    c.expect_cursor_at(24, 0);
}

TEST(GivenBack, AfterEachEndingSignal) {
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        Child c("wait", 25, 80);
        ASSERT_TRUE(c.drawn()) << c.screen.text();
        EXPECT_TRUE(c.raw_now()) << "the terminal was not taken";
        kill(c.pid, sig);
        ASSERT_TRUE(c.wait_end());
        ASSERT_TRUE(WIFSIGNALED(c.status)) << "status " << c.status;
        EXPECT_EQ(WTERMSIG(c.status), sig); // the exit status still tells the signal
        c.expect_given_back();
        c.expect_cursor_at(24, 0);
    }
}

// Every signal whose default action ends a program (on Linux: all but SIGKILL, which nothing
// can catch, the stops, and SIGCHLD, SIGCONT, SIGURG, SIGWINCH, which are ignored or continue),
// the real-time ones included, gives the terminal back first when the program has not taken
// it over.
TEST(GivenBack, AfterEverySignalThatEndsAProgram) {
    std::vector<int> ending;
    for (int sig = 1; sig <= SIGRTMAX; sig++) {
        if (sig > SIGSYS && sig < SIGRTMIN) continue; // kept by the C library for its threads
        switch (sig) {
        case SIGKILL:
        case SIGSTOP:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
        case SIGCHLD:
        case SIGCONT:
        case SIGURG:
        case SIGWINCH: continue;
        default: ending.push_back(sig);
        }
    }
    EXPECT_GE(ending.size(), 50u); // the 20-odd classic signals and the real-time ones
    for (int sig : ending) {
        SCOPED_TRACE(std::to_string(sig) + " " + strsignal(sig));
        Child c("wait", 25, 80);
        ASSERT_TRUE(c.drawn()) << c.screen.text();
        kill(c.pid, sig);
        ASSERT_TRUE(c.wait_end());
        EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == sig) << "status " << c.status;
        c.expect_given_back();
    }
}

TEST(GivenBack, AfterACrash) {
    Child c("segv", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    ASSERT_TRUE(c.wait_end());
    ASSERT_TRUE(WIFSIGNALED(c.status)) << "status " << c.status;
    EXPECT_EQ(WTERMSIG(c.status), SIGSEGV);
    c.expect_given_back();
}

TEST(GivenBack, AfterACrashThatTheProgramHandles) {
    // The port gives the terminal back, then the program's handler runs.
    Child c("handler", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    ASSERT_TRUE(c.wait_end());
    ASSERT_TRUE(WIFEXITED(c.status)) << "status " << c.status;
    EXPECT_EQ(WEXITSTATUS(c.status), 3);
    EXPECT_TRUE(c.shows("own handler"));
    c.expect_given_back();
}

// Ctrl-C ends a program that never reads a key, from its screen updates: while it draws, and
// while it only refreshes a screen that does not change.
TEST(Terminal, CtrlCEndsAProgramThatOnlyDrawsOrRefreshes) {
    for (const char *mode : {"redraw", "refresh"}) {
        Child c(mode, 25, 80);
        ASSERT_TRUE(c.drawn()) << mode << "\n" << c.screen.text();
        ASSERT_EQ(write(c.master, "\x03", 1), 1);
        ASSERT_TRUE(c.wait_end(5000)) << mode << ": Ctrl-C not noticed";
        EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == SIGINT) << mode;
        c.expect_given_back();
    }
}

// A program with the mouse on leaves it off, however it ends.
TEST(GivenBack, MouseReportingOffOnEveryWayOut) {
    struct Way {
        const char *mode;
        int sig; // sent once it reports; 0: it ends by itself
    };
    for (Way w : {Way{"endwin", 0}, Way{"exit", 0}, Way{"segv", 0}, Way{"wait", SIGTERM},
                  Way{"wait", SIGINT}, Way{"wait", SIGHUP}}) {
        SCOPED_TRACE(std::string(w.mode) + (w.sig ? std::string(" ") + strsignal(w.sig) : ""));
        Child c(w.mode, 25, 80, "xterm", -1, true);
        ASSERT_TRUE(c.reporting()) << c.screen.text();
        if (w.sig) kill(c.pid, w.sig);
        ASSERT_TRUE(c.wait_end());
        c.expect_given_back();
    }
}

// Refreshes that change nothing make no system call: the screen update looks at the keyboard
// only every few milliseconds of a clock that needs none, so 1000 of them in a row make none
// (or one poll per 8 ms they took, on a machine slow enough).
TEST(Terminal, IdleRefreshesMakeNoSystemCall) {
    Child c("idle", 25, 80);
    ASSERT_TRUE(c.pump_until([&c] {
        return c.output.find("idle ") != std::string::npos &&
               c.output.find(';', c.output.find("idle ")) != std::string::npos;
    })) << c.output;
    ASSERT_TRUE(c.wait_end());
    EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) << c.status;
    std::string report = c.output.substr(c.output.find("idle "));
    if (report.rfind("idle unsupported", 0) == 0) GTEST_SKIP() << "no system call filter here";
    int calls = -1, polls = -1;
    long ms = -1;
    ASSERT_EQ(sscanf(report.c_str(), "idle calls=%d polls=%d ms=%ld", &calls, &polls, &ms), 3)
        << report;
    EXPECT_EQ(calls, polls) << report;
    EXPECT_LE(polls, ms / 8 + 1) << report;
}

// Keys redirected from elsewhere (prog < file, stdout the terminal): the terminal the port
// draws on keeps its signal keys, so Ctrl-C still ends a program that waits for a key from a
// pipe that never ends; and input that ends ends the program with status 1, as it always has.
TEST(Terminal, CtrlCWorksWhenKeysAreRedirected) {
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    {
        Child c("key", 25, 80, "xterm", keys[0]);
        ASSERT_TRUE(c.drawn()) << c.screen.text();
        ASSERT_EQ(write(c.master, "\x03", 1), 1);
        ASSERT_TRUE(c.wait_end(5000)) << "Ctrl-C not noticed";
        EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == SIGINT) << c.status;
        c.expect_given_back();
    }
    close(keys[0]);
    close(keys[1]);
    int none = open("/dev/null", O_RDONLY);
    ASSERT_GE(none, 0);
    Child c("key", 25, 80, "xterm", none);
    close(none);
    ASSERT_TRUE(c.wait_end());
    EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 1) << c.status;
    c.expect_given_back();
}

// With the keys redirected, a program that asks for the mouse does not get the terminal it draws
// on to report it: nobody reads that terminal, so its reports would reach the shell after the
// program. (The program asks before it waits for a key; the end of the keys ends the wait.)
TEST(Terminal, ATerminalTheKeysDoNotComeFromIsNotAskedForTheMouse) {
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    fcntl(keys[1], F_SETFD, FD_CLOEXEC); // the program's keys end when the test closes this
    Child c("key", 25, 80, "xterm", keys[0], true);
    close(keys[0]);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    close(keys[1]);
    ASSERT_TRUE(c.wait_end());
    EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 1) << c.status;
    EXPECT_EQ(c.screen.mouse_most(), VTERM_PROP_MOUSE_NONE);
    EXPECT_EQ(c.last_mouse_mode(), 0) << "a mouse mode was sent";
    c.expect_given_back();
}

// TERM=dumb, a terminal that cannot place the cursor: one clear line and status 1 from the
// first port operation, and nothing else reaches the terminal. Output that is not a terminal
// (a recording) is written whatever TERM says.
TEST(Terminal, ADumbTerminalIsRefused) {
    for (const char *term : {"dumb", "dumb-emacs-ansi"}) {
        Child c("endwin", 25, 80, term);
        ASSERT_TRUE(c.wait_end());
        EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 1) << term << " " << c.status;
        EXPECT_NE(c.output.find("needs a terminal that can place the cursor"), std::string::npos)
            << c.output;
        EXPECT_EQ(c.output.find('\x1b'), std::string::npos) << "sequences sent to " << term;
        termios after;
        tcgetattr(c.slave, &after);
        EXPECT_TRUE(same_termios(c.before, after));
    }
    char path[] = "/tmp/tarnquill-dumb-XXXXXX";
    int out = mkstemp(path);
    ASSERT_GE(out, 0);
    pid_t pid = fork();
    if (pid == 0) {
        int none = open("/dev/null", O_RDWR);
        dup2(none, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        setenv("TERM", "dumb", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(LIFE_CHILD, LIFE_CHILD, "endwin", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    char buf[8192];
    ssize_t n = pread(out, buf, sizeof buf, 0);
    close(out);
    unlink(path);
    ASSERT_GT(n, 0);
    EXPECT_NE(std::string(buf, static_cast<size_t>(n)).find("lifecycle"), std::string::npos);
}

TEST(Terminal, MouseReportingOffWhileStoppedAndOnAgainAfter) {
    Child c("jobs", 25, 80, "xterm", -1, true);
    ASSERT_TRUE(c.reporting()) << c.screen.text();
    size_t at = c.output.find("pid=");
    ASSERT_NE(at, std::string::npos);
    pid_t job = static_cast<pid_t>(atoi(c.output.c_str() + at + 4));
    kill(job, SIGTSTP);
    ASSERT_TRUE(c.pump_until([&] { return c.shows("stopped-here"); })) << c.screen.text();
    EXPECT_EQ(c.screen.mouse(), VTERM_PROP_MOUSE_NONE);
    ASSERT_TRUE(c.pump_until([&] { return c.screen.mouse() == VTERM_PROP_MOUSE_DRAG; }))
        << "reporting not on again after the stop";
    kill(job, SIGTERM);
    ASSERT_TRUE(c.wait_end());
    c.expect_given_back();
}

TEST(Terminal, ColumnsComeFromTheTerminal) {
    Child c("columns", 30, 100);
    ASSERT_TRUE(c.pump_until([&] { return c.shows("cols=100"); })) << c.screen.text();
    ASSERT_TRUE(c.pump_until([&] { return c.screen.glyph(1, 99) == '#'; }));
    for (int x = 0; x < 100; x++) EXPECT_EQ(c.screen.glyph(1, x), static_cast<uint32_t>('#'));
    kill(c.pid, SIGTERM);
    ASSERT_TRUE(c.wait_end());
}

// The terminal changes size and rewraps its lines: stray text everywhere, also beyond the
// 255 rows and columns the port drives. Resizes it so that the kernel sends SIGWINCH.
void resize_with_stray_text(Child &c, int rows, int cols) {
    c.screen.resize(rows, cols);
    std::string junk = "\x1b[H";
    for (int r = 0; r < rows; r++) {
        junk += "\x1b[" + std::to_string(r + 1) + ";1Hstray";
        if (cols > 20)
            junk += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(cols - 6) + "Hstray";
    }
    c.screen.feed(junk);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(c.master, TIOCSWINSZ, &ws);
}

bool stray_gone(Child &c) {
    return c.pump_until([&] { return c.screen.text().find("stray") == std::string::npos; });
}

TEST(Terminal, ResizeRepaintsAndStrayTextGoes) {
    Child c("refresh", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    const std::pair<int, int> sizes[] = {{12, 20}, {25, 80}, {40, 300}, {300, 60}, {25, 80}};
    for (auto size : sizes) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        resize_with_stray_text(c, size.first, size.second);
        ASSERT_TRUE(stray_gone(c)) << c.screen.text();
        // The window is painted again, as much as fits: its top-left corner
        // at (2, 5) and, when it fits, its text.
        EXPECT_EQ(c.screen.glyph(2, 5), 0x250Cu) << c.screen.text();
        if (size.second >= 35) {
            EXPECT_TRUE(c.shows("lifecycle")) << c.screen.text();
        }
    }
    kill(c.pid, SIGTERM);
    ASSERT_TRUE(c.wait_end());
    c.expect_given_back();
}

// A program that only tests for keys, and never refreshes, still has its screen painted
// again at once after a resize and after a stop it could not see.
TEST(Terminal, TestingForKeysRepaintsAfterAResizeOrAContinue) {
    Child c("poll", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    resize_with_stray_text(c, 30, 90);
    ASSERT_TRUE(stray_gone(c)) << c.screen.text();
    EXPECT_TRUE(c.shows("lifecycle")) << c.screen.text();

    kill(c.pid, SIGSTOP);
    int st = 0;
    auto end = Clock::now() + std::chrono::seconds(10);
    while (waitpid(c.pid, &st, WUNTRACED | WNOHANG) != c.pid) {
        ASSERT_LT(Clock::now(), end) << "the child did not stop";
        c.pump(20);
    }
    c.screen.feed("\x1b[0m\x1b[2J\x1b[Hshell-was-here");
    kill(c.pid, SIGCONT);
    ASSERT_TRUE(c.pump_until([&] { return !c.shows("shell-was-here") && c.shows("lifecycle"); }))
        << c.screen.text();
    kill(c.pid, SIGTERM);
    ASSERT_TRUE(c.wait_end());
    c.expect_given_back();
}

// A burst of stops from outside, each giving the terminal back and the next screen operation
// taking it again, never makes the port take its own raw settings for the user's.
TEST(Terminal, ABurstOfStopsLeavesTheUsersSettings) {
    for (int run = 0; run < 3; run++) {
        SCOPED_TRACE("run " + std::to_string(run));
        Child c("redraw", 25, 80);
        ASSERT_TRUE(c.drawn()) << c.screen.text();
        auto end = Clock::now() + std::chrono::milliseconds(1500);
        for (int i = 0; Clock::now() < end; i++) {
            kill(c.pid, SIGTSTP); // its process group is orphaned: the stop itself is discarded
            if (i % 16 == 0) c.pump(0);
            usleep(200);
        }
        kill(c.pid, SIGTERM);
        ASSERT_TRUE(c.wait_end());
        ASSERT_TRUE(WIFSIGNALED(c.status)) << "status " << c.status;
        c.expect_given_back(false); // a continue's repaint may be cut short by the SIGTERM
    }
}

TEST(Terminal, StopGivesTheTerminalBackUntilContinued) {
    Child c("jobs", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    ASSERT_TRUE(c.raw_now());
    size_t at = c.output.find("pid=");
    ASSERT_NE(at, std::string::npos);
    pid_t job = static_cast<pid_t>(atoi(c.output.c_str() + at + 4));
    ASSERT_GT(job, 0);
    kill(job, SIGTSTP);
    ASSERT_TRUE(c.pump_until([&] { return c.shows("stopped-here"); })) << c.screen.text();
    termios now;
    tcgetattr(c.slave, &now);
    EXPECT_TRUE(same_termios(c.before, now)) << "terminal still raw while stopped";
    EXPECT_TRUE(c.screen.cursor_visible());
    // Continued: the terminal is taken again and the screen painted anew.
    ASSERT_TRUE(c.pump_until([&] { return !c.shows("stopped-here") && c.shows("lifecycle"); }))
        << c.screen.text();
    EXPECT_TRUE(c.pump_until([&] { return c.raw_now(); }));
    kill(job, SIGTERM);
    ASSERT_TRUE(c.wait_end());
    ASSERT_TRUE(WIFEXITED(c.status));
    EXPECT_EQ(WEXITSTATUS(c.status), 128 + SIGTERM);
    c.expect_given_back();
}

TEST(Terminal, ContinuedAfterAStopItCouldNotSeeTakesTheTerminalAgain) {
    Child c("refresh", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    kill(c.pid, SIGSTOP); // cannot be caught: the terminal stays raw
    int st = 0;
    auto end = Clock::now() + std::chrono::seconds(10);
    while (waitpid(c.pid, &st, WUNTRACED | WNOHANG) != c.pid) {
        ASSERT_LT(Clock::now(), end) << "the child did not stop";
        c.pump(20);
    }
    // Meanwhile a shell puts its own settings back and writes on the screen.
    tcsetattr(c.slave, TCSANOW, &c.before);
    c.screen.feed("\x1b[0m\x1b[2J\x1b[Hshell-was-here");
    kill(c.pid, SIGCONT);
    ASSERT_TRUE(c.pump_until([&] { return !c.shows("shell-was-here") && c.shows("lifecycle"); }))
        << c.screen.text();
    EXPECT_TRUE(c.pump_until([&] { return c.raw_now(); }));
    kill(c.pid, SIGTERM);
    ASSERT_TRUE(c.wait_end());
    c.expect_given_back();
}

// IO_OPTION_SIGNAL_KEYS 1: the terminal's own signal and flow-control keys act as the user
// has them set. Ctrl-Z typed stops the program, with the terminal given back, and after the
// continue it is taken again and the screen painted anew; Ctrl-\ quits, Ctrl-C interrupts.
TEST(Terminal, TheTerminalsSignalKeysActWhenAskedFor) {
    for (char key : {'\x1a', '\x1c', '\x03'}) {
        SCOPED_TRACE(static_cast<int>(key));
        Child c("jobs-signals1", 25, 80);
        ASSERT_TRUE(c.pump_until([&] { return c.shows("keys:"); })) << c.screen.text();
        termios now;
        tcgetattr(c.slave, &now);
        EXPECT_EQ(now.c_lflag & ISIG, c.before.c_lflag & ISIG);
        EXPECT_EQ(now.c_iflag & IXON, c.before.c_iflag & IXON);
        EXPECT_FALSE(now.c_lflag & (ICANON | ECHO));
        ASSERT_EQ(write(c.master, &key, 1), 1);
        if (key == '\x1a') {
            ASSERT_TRUE(c.pump_until([&] { return c.shows("stopped-here"); })) << c.screen.text();
            tcgetattr(c.slave, &now);
            EXPECT_TRUE(same_termios(c.before, now)) << "terminal still raw while stopped";
            ASSERT_TRUE(c.pump_until([&] { return !c.shows("stopped-here") && c.shows("keys:"); }))
                << c.screen.text();
            EXPECT_TRUE(c.shows("lifecycle"));
            ASSERT_EQ(write(c.master, "ab", 2), 2); // keys again after the continue
            ASSERT_TRUE(c.pump_until([&] { return c.shows("keys: 97 98"); })) << c.screen.text();
            ASSERT_EQ(write(c.master, "q", 1), 1);
            ASSERT_TRUE(c.wait_end());
            EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) << c.status;
        } else {
            ASSERT_TRUE(c.wait_end());
            int sig = key == '\x03' ? SIGINT : SIGQUIT;
            EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 128 + sig) << c.status;
        }
        c.expect_given_back();
    }
}

// IO_OPTION_SIGNAL_KEYS 2: every key a key, Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-S and Ctrl-Q too.
TEST(Terminal, EveryKeyIsAKeyWhenAskedFor) {
    Child c("signals2", 25, 80);
    ASSERT_TRUE(c.pump_until([&] { return c.shows("keys:"); })) << c.screen.text();
    termios now;
    tcgetattr(c.slave, &now);
    EXPECT_FALSE(now.c_lflag & ISIG);
    EXPECT_FALSE(now.c_iflag & IXON);
    ASSERT_EQ(write(c.master, "\x03\x1c\x1a\x13\x11", 5), 5);
    ASSERT_TRUE(c.pump_until([&] { return c.shows("keys: 3 28 26 19 17"); })) << c.screen.text();
    ASSERT_EQ(write(c.master, "q", 1), 1);
    ASSERT_TRUE(c.wait_end());
    EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) << c.status;
    c.expect_given_back();
}

// The alternate screen asked for before anything is drawn: the switch is the first thing the
// terminal gets (xterm saves the shell's cursor there, where it stands, and gives it back at
// the end), and nothing reaches the shell's screen before it, no cursor move either; the end
// switches back, and what the program prints afterwards follows.
TEST(Terminal, TheAlternateScreenComesBeforeAnythingIsDrawn) {
    Child c("alternate", 25, 80);
    ASSERT_TRUE(c.wait_end());
    EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) << c.status;
    EXPECT_EQ(c.output.find("\x1b[?1049h"), 0u) << c.output.substr(0, 40);
    size_t back = c.output.find("\x1b[?1049l");
    ASSERT_NE(back, std::string::npos);
    EXPECT_GT(back, c.output.find("lifecycle"));
    EXPECT_GT(c.output.find("after endwin"), back);
}

TEST(Terminal, HangUpEndsTheProgram) {
    Child c("key", 25, 80);
    ASSERT_TRUE(c.drawn()) << c.screen.text();
    close(c.slave); // nobody else holds the terminal open
    c.slave = -1;
    close(c.master); // the terminal goes away
    c.master = -1;
    auto end = Clock::now() + std::chrono::seconds(10);
    pid_t r;
    while ((r = waitpid(c.pid, &c.status, WNOHANG)) != c.pid) {
        ASSERT_LT(Clock::now(), end) << "the child outlived its terminal";
        usleep(20000);
    }
    c.ended = true;
    // By SIGHUP, whether the kernel's signal or the port seeing the terminal gone comes first.
    EXPECT_TRUE(WIFSIGNALED(c.status) && WTERMSIG(c.status) == SIGHUP) << "status " << c.status;
}

} // namespace
