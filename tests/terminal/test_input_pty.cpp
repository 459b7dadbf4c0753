// test_input_pty.cpp - the keyboard services of the terminal port on a real pseudo-terminal.
//
// Each case runs the port in a child process whose keyboard is the slave side of a new pty
// (term::use_fds); the test writes what a terminal would send to the master side and reads
// back, through a pipe, what the port's operations returned. A child that hangs is killed
// after a few seconds and the case fails.
#include "termport.h"

#include "../../port/cursesio.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

int report_fd = -1; // in the child: where results go

void report(uint16_t v) {
    char buf[8];
    int n = snprintf(buf, sizeof buf, "%04X ", v);
    if (write(report_fd, buf, static_cast<size_t>(n)) != n) _exit(99);
}

void sleep_ms(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

struct ChildRun {
    int status = -1;     // from waitpid
    std::string reports; // what the child reported
    bool timed_out = false;
};

// A pty whose slave a child uses as its keyboard and screen.
struct Pty {
    int master = -1;
    std::string slave_name;
    int slave = -1; // the test's own handle, for termios checks

    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave_name = ptsname(master);
        slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    void set_size(int rows, int cols) const {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
    }
    void type(const std::string &bytes) const {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads what the port wrote to the screen (into `written`), so that its writes never block.
    void drain() const {
        char buf[4096];
        ssize_t n;
        while ((n = read(master, buf, sizeof buf)) > 0) written.append(buf, static_cast<size_t>(n));
    }
    mutable std::string written;
};

// Runs body in a child whose keyboard and screen are the pty's slave. The child reports
// "RDY " once it has taken the terminal; only then does typing start (before raw mode the
// line discipline would act on the bytes). `drive` runs in the parent and types.
ChildRun run_child(Pty &pty, const std::function<void()> &body,
                   const std::function<void(Pty &)> &drive = {}, int input_fd_override = -2) {
    ChildRun run;
    int pipefd[2];
    if (pipe(pipefd) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        close(pty.master);
        report_fd = pipefd[1];
        int fd = open(pty.slave_name.c_str(), O_RDWR | O_NOCTTY);
        setenv("TERM", "xterm", 1); // whatever terminal the tests run in (TERM=dumb is refused)
        term::use_fds(input_fd_override == -2 ? fd : input_fd_override, fd);
        term::take();
        if (write(report_fd, "RDY ", 4) != 4) _exit(98);
        body();
        _exit(0);
    }
    close(pipefd[1]);
    fcntl(pipefd[0], F_SETFL, O_NONBLOCK);
    auto read_reports = [&] {
        char buf[256];
        ssize_t n;
        while ((n = read(pipefd[0], buf, sizeof buf)) > 0) run.reports.append(buf, n);
    };
    // Wait for the child to be ready (at most 5 s).
    for (int i = 0; i < 500 && run.reports.find("RDY ") == std::string::npos; i++) {
        read_reports();
        pty.drain();
        sleep_ms(10);
    }
    if (drive) drive(pty);
    for (int i = 0; i < 1000; i++) { // at most 10 s
        read_reports();
        pty.drain();
        pid_t r = waitpid(pid, &run.status, WNOHANG);
        if (r == pid) break;
        if (i == 999) {
            kill(pid, SIGKILL);
            waitpid(pid, &run.status, 0);
            run.timed_out = true;
        }
        sleep_ms(10);
    }
    read_reports();
    close(pipefd[0]);
    if (run.reports.rfind("RDY ", 0) == 0) run.reports.erase(0, 4);
    return run;
}

// In the child: the pty becomes its controlling terminal, so that a resize of the pty sends it
// SIGWINCH, as a terminal emulator's resize does.
void become_controlling(const std::string &slave_name) {
    if (setsid() < 0) _exit(96);
    int fd = open(slave_name.c_str(), O_RDWR);
    if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) _exit(97);
}

// run_child on a pty of 24 x 80 that is the child's controlling terminal.
ChildRun run_resizable(Pty &pty, const std::function<void()> &body,
                       const std::function<void(Pty &)> &drive) {
    pty.set_size(24, 80);
    std::string name = pty.slave_name;
    return run_child(
        pty,
        [name, body] {
            become_controlling(name);
            body();
        },
        drive);
}

bool exited_with(const ChildRun &r, int code) {
    return !r.timed_out && WIFEXITED(r.status) && WEXITSTATUS(r.status) == code;
}

TEST(InputPty, KeysOfEveryKindThroughTheBiosRead) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            for (int i = 0; i < 9; i++) report(io_getkey());
        },
        [](Pty &p) {
            // a, Up, F1 (SS3), Ctrl-Left, e-acute, Alt-X, Ctrl-2, Enter, Backspace (DEL).
            p.type(std::string("a\x1b[A\x1bOP\x1b[1;5D\xc3\xa9\x1bx") + '\0' + "\r\x7f");
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0061 4800 3B00 7300 0082 2D00 0300 000D 0008 ");
}

// IO_OPTION_ERASE gives the terminal's erase character (VERASE), the one its Backspace sends.
TEST(InputPty, TheEraseCharacterIsTheTerminals) {
    for (uint8_t erase : {uint8_t{0x7F}, uint8_t{0x08}}) {
        Pty pty;
        ASSERT_GE(pty.slave, 0);
        termios t;
        ASSERT_EQ(tcgetattr(pty.slave, &t), 0);
        t.c_cc[VERASE] = erase;
        ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &t), 0);
        ChildRun r = run_child(pty, [] {
            report(io_option(IO_OPTION_ERASE, IO_OPTION_ASK));
            report(io_option(IO_OPTION_ERASE, 0x15)); // only asked: no change
        });
        EXPECT_TRUE(exited_with(r, 0));
        char want[16];
        snprintf(want, sizeof want, "%04X %04X ", erase, erase);
        EXPECT_EQ(r.reports, want);
    }
}

// IO_OPTION_SIGNAL_KEYS 2: Ctrl-C is a key like any other; set back to 0 it is the break again.
TEST(InputPty, CtrlCIsAKeyWhenEveryKeyIsOne) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            signal(SIGINT, [](int) { report(0xC0C0); });
            report(io_option(IO_OPTION_SIGNAL_KEYS, IO_OPTION_ASK));
            report(io_option(IO_OPTION_SIGNAL_KEYS, 2));
            report(io_getkey()); // Ctrl-C
            report(io_getkey()); // a
            report(io_option(IO_OPTION_SIGNAL_KEYS, 0));
            report(io_getkey()); // b, the Ctrl-C before it the break
        },
        [](Pty &p) {
            p.type("\x03"
                   "a");
            sleep_ms(300);
            p.type("\x03"
                   "b");
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0000 0002 0003 0061 0000 C0C0 0062 ");
}

TEST(InputPty, KeyWaitingNeverWaitsNorTakes) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            report(io_keywaiting()); // nothing typed yet
            report(io_consolestatus());
            while (!io_keywaiting()) sleep_ms(5);
            report(io_keywaiting()); // still there
            report(io_consolestatus());
            report(io_getkey());
            report(io_keywaiting());
        },
        [](Pty &p) {
            sleep_ms(200);
            p.type("z");
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0000 0000 0001 0001 007A 0000 ");
}

// The DOS console read hands a key without a character code out as 0, then its scan code;
// the console status reports the scan code as waiting.
TEST(InputPty, ConsoleReadGivesZeroThenTheScanCode) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            report(io_consoleread()); // Ctrl-Left: 0
            report(io_consolestatus());
            report(io_consoleread()); // then 0x73
            report(io_consoleread()); // Ctrl-2: 0
            report(io_consoleread()); // then 3
            report(io_consoleread()); // b
            report(io_consoleread()); // F10: 0
            report(io_getkey());      // the BIOS read takes the next key, not the scan code
            report(io_consoleread()); // the scan code is still handed out: 0x44
            while (io_consolestatus()) io_consoleread();
            report(io_consolestatus());
        },
        [](Pty &p) { p.type(std::string("\x1b[1;5D") + '\0' + "b\x1b[21~c"); });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0000 0001 0073 0000 0003 0062 0000 0063 0044 0000 ");
}

// A sequence split across reads, with a pause far shorter than ESCDELAY, is one key; a lone
// Escape is Escape once ESCDELAY has passed.
TEST(InputPty, SplitSequenceAndLoneEscape) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    setenv("ESCDELAY", "1000", 1);
    ChildRun r = run_child(
        pty,
        [] {
            report(io_getkey());
            report(io_getkey());
            report(io_getkey());
        },
        [](Pty &p) {
            p.type("\x1b");
            sleep_ms(50);
            p.type("[");
            sleep_ms(50);
            p.type("B");
            sleep_ms(50);
            p.type("\x1b");
            sleep_ms(1300);
            p.type("q");
        });
    unsetenv("ESCDELAY");
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "5000 001B 0071 ");
}

// The mouse modes the port sent, in order: "1000h 1006h ...".
std::string mouse_modes(const std::string &out) {
    std::string modes;
    for (size_t at = 0; (at = out.find("\x1b[?10", at)) != std::string::npos; at++) {
        std::string m = out.substr(at + 3, 5);
        if (m.size() == 5 && (m[4] == 'h' || m[4] == 'l') &&
            (m.starts_with("1000") || m.starts_with("1002") || m.starts_with("1006")))
            modes += m + " ";
    }
    return modes;
}

// With reporting on, the terminal's reports (SGR beyond column 223, X10) come as mouse words
// in order with the keys, each with its event; the modes go off when the terminal is given
// back and on again when it is taken.
TEST(InputPty, MouseReportsComeAsWordsWithTheirEvents) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            report(io_mousemode(IO_MOUSE_BUTTONS));
            for (int i = 0; i < 5; i++) {
                uint16_t w = io_getkey();
                report(w);
                if (w != IO_KEY_MOUSE) continue;
                io_mouse e{};
                io_mouseevent(&e);
                report(static_cast<uint16_t>(e.row << 8 | e.col));
                report(static_cast<uint16_t>(e.button << 8 | e.action));
                report(e.mods);
                report(io_clock() - e.time < 5000);
            }
            report(io_mousemode(IO_MOUSE_DRAG));
            io_release();
            io_keywaiting(); // takes the terminal again
            report(io_mousemode(IO_MOUSE_OFF));
        },
        [](Pty &p) {
            sleep_ms(100);
            p.type("a\x1b[<0;230;5Mb\x1b[<18;230;5m\x1b[M`!!");
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0001 0061 FE00 04E5 0100 0000 0001 0062 FE00 04E5 0301 0004 0001 "
                         "FE00 0000 0400 0000 0001 0001 0001 ");
    EXPECT_EQ(mouse_modes(pty.written), "1000h 1006h "                   // buttons
                                        "1006l 1002l 1000l 1002h 1006h " // drag
                                        "1006l 1002l 1000l "             // given back
                                        "1002h 1006h "                   // taken again
                                        "1006l 1002l 1000l ");           // off
}

int interrupts = 0;
void count_interrupt(int) {
    interrupts++;
}

// Ctrl-C runs the program's SIGINT handler from within the next port operation, not when the
// byte arrives; the key after it is still delivered.
TEST(InputPty, CtrlCRunsTheHandlerInsideTheNextOperation) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            signal(SIGINT, count_interrupt);
            while (true) { // wait, without any port operation, until the bytes are there
                pollfd p{term::input_fd(), POLLIN, 0};
                if (poll(&p, 1, 5000) != 1) _exit(3);
                break;
            }
            sleep_ms(100);
            report(static_cast<uint16_t>(interrupts)); // 0: nothing asynchronous
            report(io_getkey());                       // q, after the handler ran
            report(static_cast<uint16_t>(interrupts)); // 1
        },
        [](Pty &p) { p.type("\x03q"); });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0000 0071 0001 ");
}

// The Ctrl-Break checking state: 1 at first; with 0 a Ctrl-C read during a screen update
// (term::poll_input) waits for the next keyboard operation.
TEST(InputPty, BreakStateDecidesWhetherScreenUpdatesDeliverCtrlC) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            signal(SIGINT, count_interrupt);
            report(io_getbreak()); // 1
            io_setbreak(256);      // low byte 0: off
            report(io_getbreak());
            report(io_getkey()); // 'a': Ctrl-C not typed yet
            sleep_ms(600);       // Ctrl-C typed meanwhile
            term::poll_input();
            report(static_cast<uint16_t>(interrupts)); // 0: held
            report(io_keywaiting());                   // 0, and delivers it
            report(static_cast<uint16_t>(interrupts)); // 1
            io_setbreak(2);                            // on
            report(io_getbreak());
            report(io_getkey()); // 'b'
            sleep_ms(600);       // Ctrl-C typed meanwhile
            term::poll_input();
            report(static_cast<uint16_t>(interrupts)); // 2
        },
        [](Pty &p) {
            p.type("a");
            sleep_ms(300);
            p.type("\x03");
            sleep_ms(700);
            p.type("b");
            sleep_ms(300);
            p.type("\x03");
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0001 0000 0061 0000 0000 0001 0001 0062 0002 ");
}

// Without a handler, Ctrl-C ends the program by SIGINT with the terminal given back.
TEST(InputPty, CtrlCWithoutHandlerEndsBySigintWithTheTerminalBack) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    termios before{}, after{};
    ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
    ChildRun r = run_child(
        pty,
        [] {
            report(io_getkey());
            report(io_getkey()); // never returns: the Ctrl-C ends the program
        },
        [](Pty &p) {
            p.type("x");
            sleep_ms(200);
            p.type("\x03y");
        });
    ASSERT_FALSE(r.timed_out);
    EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGINT) << r.status;
    EXPECT_EQ(r.reports, "0078 ");
    ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
}

// The terminal hangs up while a program waits for a key: the program ends at once (it neither
// spins nor waits for ever), as a hang-up ends any program: by SIGHUP; a program that ignores
// SIGHUP (nohup) with status 1.
TEST(InputPty, HangUpWhileWaitingEndsTheProgram) {
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGHUP ignored" : "SIGHUP by default");
        Pty pty;
        ASSERT_GE(pty.slave, 0);
        ChildRun r = run_child(
            pty,
            [ignored] {
                if (ignored) signal(SIGHUP, SIG_IGN);
                report(io_getkey());
            },
            [](Pty &p) {
                sleep_ms(100);
                close(p.master); // the terminal goes away
                p.master = -1;
                close(p.slave);
                p.slave = -1;
            });
        ASSERT_FALSE(r.timed_out);
        if (ignored) {
            EXPECT_TRUE(exited_with(r, 1)) << r.status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGHUP) << r.status;
        }
        EXPECT_EQ(r.reports, "");
    }
}

// Redirected input: its keys are read, the non-waiting operations report none once it has
// ended, and a read that waits ends the program with status 1.
TEST(InputPty, EndOfRedirectedInput) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(write(in[1], "ab\x1b", 3), 3);
    close(in[1]);
    ChildRun r = run_child(
        pty,
        [] {
            report(io_getkey());
            report(io_getkey());
            report(io_getkey()); // the lone ESC at the end: Escape, without waiting
            report(io_keywaiting());
            report(io_consolestatus());
            term::poll_input();
            report(io_getkey());
            report(0xDEAD);
        },
        {}, in[0]);
    close(in[0]);
    EXPECT_TRUE(exited_with(r, 1)) << r.status;
    EXPECT_EQ(r.reports, "0061 0062 001B 0000 0000 ");
}

} // namespace

namespace {

// io_waitkey waits at most its time and never takes the key; with 0 it only looks. io_delay
// sleeps its time whatever is typed, keeps the keys typed meanwhile and delivers a Ctrl-C as
// it comes; io_clock counts milliseconds across both.
TEST(InputPty, TimedWaitsAndTheClock) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            signal(SIGINT, count_interrupt);
            uint32_t t0 = io_clock();
            report(io_waitkey(300)); // 0: nothing typed
            uint32_t waited = io_clock() - t0;
            report(waited >= 300 && waited < 5000 ? 1 : 0xBAD);
            report(io_waitkey(0));
            report(io_waitkey(9000)); // 1: 'k' typed at 700 ms
            report(io_keywaiting());  // still there
            report(io_getkey());
            t0 = io_clock();
            io_delay(800); // Ctrl-C and 'd' typed meanwhile
            uint32_t slept = io_clock() - t0;
            report(static_cast<uint16_t>(interrupts)); // 1, before any other operation
            report(slept >= 800 && slept < 5000 ? 1 : 0xBAD);
            report(io_getkey());
        },
        [](Pty &p) {
            sleep_ms(700);
            p.type("k");
            sleep_ms(300);
            p.type("\x03"
                   "d");
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0000 0001 0000 0001 0001 006B 0001 0001 0064 ");
}

// A timed wait settles a lone Escape as the waiting read does: not before ESCDELAY has passed
// since its last byte, and then it ends the wait.
TEST(InputPty, TimedWaitSettlesALoneEscapeAfterEscdelay) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    setenv("ESCDELAY", "1000", 1);
    ChildRun r = run_child(
        pty,
        [] {
            sleep_ms(300);           // the ESC is there, not yet read
            report(io_waitkey(100)); // read now: pending for another second
            report(io_waitkey(9000));
            report(io_getkey());
        },
        [](Pty &p) {
            sleep_ms(100);
            p.type("\x1b");
        });
    unsetenv("ESCDELAY");
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0000 0001 001B ");
}

// A resize ends a waiting read and a timed wait with the resize word; by then io_rows and
// io_columns give the new size.
TEST(InputPty, AResizeEndsTheWaits) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_resizable(
        pty,
        [] {
            report(io_rows());
            report(io_columns());
            report(io_getkey()); // resized to 40 x 100 at 300 ms
            report(io_rows());
            report(io_columns());
            report(io_waitkey(9000)); // resized to 300 x 30 at 900 ms
            report(io_consoleread()); // the resize word: 0, then FFh
            report(io_consoleread());
            report(io_rows());
            report(io_columns());
        },
        [](Pty &p) {
            sleep_ms(300);
            p.set_size(40, 100);
            sleep_ms(600);
            p.set_size(300, 30);
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0018 0050 FF00 0028 0064 0001 0000 00FF 00FF 001E ");
}

// Several resizes before the program reads give one resize word, in order with the keys typed
// before it; the size is the last one.
TEST(InputPty, ResizesComeAsOneWordInOrderWithTheKeys) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_resizable(
        pty,
        [] {
            for (int i = 0; i < 30; i++) { // each resize seen by its own operation
                io_keywaiting();
                sleep_ms(50);
            }
            while (io_keywaiting()) report(io_getkey());
            report(io_rows());
            report(io_columns());
        },
        [](Pty &p) {
            sleep_ms(200);
            p.type("a");
            sleep_ms(200);
            p.set_size(50, 120);
            sleep_ms(200);
            p.type("b");
            sleep_ms(200);
            p.set_size(60, 130);
            sleep_ms(200);
            p.set_size(60, 131);
        });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, "0061 FF00 0062 003C 0083 ");
}

} // namespace

namespace {

void report_number(long v) {
    char buf[24];
    int n = snprintf(buf, sizeof buf, "%ld ", v);
    if (write(report_fd, buf, static_cast<size_t>(n)) != n) _exit(99);
}

// What a busy program does: it refreshes and tests for keys, but takes none, for a second.
void poll_busily_for_a_second() {
    for (int i = 0; i < 50; i++) {
        io_flush();
        io_keywaiting();
        sleep_ms(20);
    }
}

char paste_char(long i) {
    return "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
}

// Writes all of bytes to the terminal as a terminal's paste does: as fast as the line
// discipline takes them (its buffer full, the writer waits). It gives up only when the
// program has taken nothing for 10 s, so a slow machine makes the paste slower, not short.
void paste(Pty &p, const std::string &bytes) {
    size_t done = 0;
    for (int idle = 0; done < bytes.size() && idle < 1000; idle++) {
        ssize_t n = write(p.master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            idle = 0;
        }
        p.drain();
        pollfd out{p.master, POLLOUT, 0};
        if (done < bytes.size()) poll(&out, 1, 10);
    }
}

struct PasteCase {
    long length;
    bool bracketed;   // inside the paste brackets CSI 200~ ... CSI 201~
    bool dos_console; // read through io_consoleread (the library's cbreak and line modes)
};

void PrintTo(const PasteCase &c, std::ostream *os) {
    *os << c.length << (c.bracketed ? " bracketed" : " plain")
        << (c.dos_console ? " through the console read" : " through the BIOS read");
}

class Paste : public ::testing::TestWithParam<PasteCase> {};

// Nothing pasted is lost, however long the paste and however late the program takes the
// keys: while the queue is full the port leaves the rest in the terminal. The program first
// only polls for a second (refreshes and tests for keys, as a busy program does), then takes
// every key.
TEST_P(Paste, EveryKeyArrivesInOrder) {
    PasteCase c = GetParam();
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    std::string text;
    for (long i = 0; i < c.length; i++) text += paste_char(i);
    std::string bytes = c.bracketed ? "\x1b[200~" + text + "\x1b[201~" : text;
    ChildRun r = run_child(
        pty,
        [c] {
            poll_busily_for_a_second();
            long got = 0, first_wrong = -1;
            while (io_waitkey(1000)) {
                uint16_t k = c.dos_console ? io_consoleread() : io_getkey();
                if (k != paste_char(got) && first_wrong < 0) first_wrong = got;
                got++;
            }
            report_number(got);
            report_number(first_wrong);
        },
        [&bytes](Pty &p) { paste(p, bytes); });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, std::to_string(c.length) + " -1 ");
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Paste,
    ::testing::Values(PasteCase{10000, false, false}, PasteCase{10000, true, false},
                      PasteCase{10000, false, true}, PasteCase{10000, true, true},
                      PasteCase{100000, false, false}, PasteCase{100000, true, false},
                      PasteCase{100000, false, true}, PasteCase{100000, true, true}),
    [](const ::testing::TestParamInfo<PasteCase> &i) {
        return std::to_string(i.param.length) + (i.param.bracketed ? "_bracketed" : "_plain") +
               (i.param.dos_console ? "_console" : "_bios");
    });

// A paste of UTF-8 arrives whole: each character, those the code page lacks too, as the word
// of its cell, with io_keychar giving the character it was typed as.
TEST(InputPty, UnicodePasteArrivesWhole) {
    static const uint32_t typed[] = {'a', 0xE9, 0x20AC, 0x0101, 0x1F600, 0x263A, 0x2500};
    static const uint16_t keys[] = {'a', 0x82, 0xFE, 'a', 0xFE, 0x01, 0xC4};
    constexpr long count = 20000;
    auto utf8 = [](uint32_t cp) {
        std::string s;
        if (cp < 0x80) return std::string(1, static_cast<char>(cp));
        int n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        s.resize(n);
        for (int i = n - 1; i > 0; i--, cp >>= 6) s[i] = static_cast<char>(0x80 | (cp & 0x3F));
        s[0] = static_cast<char>((0xF00 >> n) | cp);
        return s;
    };
    std::string bytes;
    for (long i = 0; i < count; i++) bytes += utf8(typed[i % 7]);
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ChildRun r = run_child(
        pty,
        [] {
            long got = 0, first_wrong = -1;
            while (io_waitkey(1000)) {
                uint16_t k = io_getkey();
                uint32_t ch = io_keychar();
                uint32_t want = typed[got % 7] < 0x80 ? 0 : typed[got % 7];
                if ((k != keys[got % 7] || ch != want) && first_wrong < 0) first_wrong = got;
                got++;
            }
            report_number(got);
            report_number(first_wrong);
        },
        [&bytes](Pty &p) { paste(p, bytes); });
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_EQ(r.reports, std::to_string(count) + " -1 ");
}

} // namespace

namespace {

// The k-th report of a storm: presses and releases (a click at cell k % 200, k / 200 % 50 of
// button k / 2 % 3, press first), as SGR reports; the event it must give.
std::string storm_report(long k) {
    long click = k / 2;
    return "\x1b[<" + std::to_string(click % 3) + ";" + std::to_string(click % 200 + 1) + ";" +
           std::to_string(click / 200 % 50 + 1) + (k % 2 ? "m" : "M");
}

bool storm_event_is(long k, const io_mouse &e) {
    long click = k / 2;
    return e.button == click % 3 + 1 && e.action == (k % 2 ? IO_MOUSE_RELEASE : IO_MOUSE_PRESS) &&
           e.col == click % 200 && e.row == click / 200 % 50;
}

// A storm of 100,000 mouse reports, written as fast as the terminal takes them into a program
// that first only polls for a second and then takes every event: every one arrives, in order
// (while the queue is full the port leaves the rest in the terminal, as it does for keys).
TEST(InputPty, AStormOfMouseReportsLosesNoEvent) {
    constexpr long reports = 100000;
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    std::string bytes;
    for (long k = 0; k < reports; k++) bytes += storm_report(k);
    ChildRun r = run_child(
        pty,
        [] {
            io_mousemode(IO_MOUSE_BUTTONS);
            if (write(report_fd, "ON ", 3) != 3) _exit(98);
            poll_busily_for_a_second();
            long got = 0, first_wrong = -1;
            while (io_waitkey(1000)) {
                uint16_t w = io_getkey();
                io_mouse e{};
                io_mouseevent(&e);
                if ((w != IO_KEY_MOUSE || !storm_event_is(got, e)) && first_wrong < 0)
                    first_wrong = got;
                got++;
            }
            report_number(got);
            report_number(first_wrong);
        },
        [&bytes](Pty &p) {
            // Only once the terminal has been asked to report the mouse (at most 5 s).
            for (int i = 0; i < 500 && p.written.find("\x1b[?1006h") == std::string::npos; i++) {
                p.drain();
                sleep_ms(10);
            }
            paste(p, bytes);
        });
    EXPECT_TRUE(exited_with(r, 0)) << r.reports;
    EXPECT_EQ(r.reports, "ON " + std::to_string(reports) + " -1 ");
}

} // namespace
