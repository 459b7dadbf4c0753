// The demonstration's POSIX platform, on the emulated screen: the break
// key's safe form (a SIGINT only notes the break; the program's handler
// runs from the platform operations, never from inside the library), the
// waits that end early, and the terminal size.

#include "curses.h"
#include "cursesio.h"
#include "emulated.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <functional>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

int breaks = 0;
int16_t last_signal = 0;
std::chrono::steady_clock::time_point break_time;

// The program's handler ends the program; this one counts and returns.
void count_break(int16_t sig) {
    breaks++;
    last_signal = sig;
    break_time = std::chrono::steady_clock::now();
}

class UnixPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        emu_reset(25, 80);
        LINES = COLS = 0;
        breaks = 0;
        last_signal = 0;
        plat_on_interrupt(count_break);
    }
    void TearDown() override {
        if (stdscr) endwin();
        LINES = COLS = 0;
        signal(SIGINT, SIG_DFL);
    }
};

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Puts fd in place of target for the life of the object.
struct Redirect {
    int target, saved;
    Redirect(int fd, int target_fd) : target(target_fd), saved(dup(target_fd)) {
        dup2(fd, target_fd);
    }
    ~Redirect() {
        dup2(saved, target);
        close(saved);
    }
};

TEST_F(UnixPlatform, ASignalOnlyNotesTheBreakUntilAPlatformOperation) {
    initscr();
    WINDOW *w = newwin(5, 10, 2, 2);
    raise(SIGINT);
    EXPECT_EQ(breaks, 0) << "the handler must not run from the signal";
    // Library operations, however many, never run it.
    mvwaddstr(w, 1, 1, "text");
    wrefresh(w);
    werase(w);
    wrefresh(w);
    EXPECT_EQ(breaks, 0);
    EXPECT_EQ(plat_keywaiting(), 0);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(last_signal, SIGINT);
    EXPECT_EQ(plat_keywaiting(), 0);
    EXPECT_EQ(breaks, 1) << "one break, one call";
    delwin(w);
}

TEST_F(UnixPlatform, EveryOperationOfTheScenesTakesAPendingBreak) {
    const std::pair<const char *, std::function<void()>> ops[] = {
        {"plat_time", [] { plat_time(); }},
        {"plat_delay", [] { plat_delay(1); }},
        {"plat_idle", [] { plat_idle(1); }},
        {"plat_keywaiting", [] { plat_keywaiting(); }},
        {"plat_getkey", [] { plat_getkey(); }},
        {"plat_consolestatus", [] { plat_consolestatus(); }},
    };
    for (const auto &[name, op] : ops) {
        SCOPED_TRACE(name);
        breaks = 0;
        emu_push_key(0x1E61); // so that plat_getkey does not wait
        raise(SIGINT);
        op();
        EXPECT_EQ(breaks, 1);
        while (plat_keywaiting()) plat_getkey();
    }
    // These never do.
    breaks = 0;
    raise(SIGINT);
    plat_rand();
    plat_message("");
    plat_start();
    EXPECT_EQ(breaks, 0);
    plat_time();
    EXPECT_EQ(breaks, 1);
}

// The port's resize word is not a key: the scenes never see it, a prompt neither ends nor
// skips ahead because of one, and the keys around it keep their order.
TEST_F(UnixPlatform, ResizeWordsAreNotKeys) {
    emu_push_key(IO_KEY_RESIZE);
    EXPECT_EQ(plat_keywaiting(), 0);
    EXPECT_EQ(plat_consolestatus(), 0);
    EXPECT_EQ(emu_keys_waiting(), 0) << "the resize word was left in the queue";
    const uint16_t keys[] = {IO_KEY_RESIZE, 0x1E61,        IO_KEY_RESIZE, IO_KEY_RESIZE,
                             0x011B,        IO_KEY_RESIZE, 0x3062};
    for (uint16_t k : keys) emu_push_key(k);
    EXPECT_EQ(plat_consolestatus(), 1);
    EXPECT_EQ(plat_keywaiting(), 1);
    EXPECT_EQ(plat_getkey(), 'a');
    EXPECT_EQ(plat_getkey(), 27); // waits past the resize words, never returns one
    EXPECT_EQ(plat_keywaiting(), 1);
    EXPECT_EQ(plat_getkey(), 'b');
    EXPECT_EQ(plat_keywaiting(), 0);
}

TEST_F(UnixPlatform, ABreakCutsADelayShort) {
    auto t0 = std::chrono::steady_clock::now();
    pthread_t main_thread = pthread_self();
    std::thread sender([main_thread] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pthread_kill(main_thread, SIGINT); // as kill -INT from outside
    });
    plat_delay(2000);
    sender.join();
    ASSERT_EQ(breaks, 1) << "the break is taken before the delay returns";
    double taken_at = std::chrono::duration<double, std::milli>(break_time - t0).count();
    EXPECT_LT(taken_at, 1000) << "the handler must run when the break comes, not after the delay";
}

TEST_F(UnixPlatform, IdleEndsWhenInputArrives) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    {
        Redirect in(p[0], STDIN_FILENO);
        plat_idle(0); // whatever earlier tests left: a quiet input now
        std::thread typist([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ASSERT_EQ(write(p[1], "k", 1), 1);
        });
        auto t0 = std::chrono::steady_clock::now();
        plat_idle(5000);
        typist.join();
        EXPECT_LT(ms_since(t0), 2500) << "idle must return when a key may be waiting";
    }
    close(p[0]);
    close(p[1]);
}

// Input that is always ready but never gives a key (end of file here) must
// not turn the idle waits into a busy loop: every other call sleeps.
TEST_F(UnixPlatform, IdleDoesNotSpinOnInputThatStaysReady) {
    int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    {
        Redirect in(null, STDIN_FILENO);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; i++) plat_idle(20);
        EXPECT_GE(ms_since(t0), 5 * 20 - 5);
    }
    close(null);
}

// The terminal's height becomes LINES (up to 255); the width is left to the
// port.
TEST_F(UnixPlatform, StartTakesTheHeightOfTheTerminal) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    for (auto [rows, want] : {std::pair{30, 30}, {300, 255}, {13, 13}}) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = 100;
        ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &ws), 0);
        Redirect out(slave, STDOUT_FILENO);
        LINES = COLS = 0;
        plat_start();
        EXPECT_EQ(LINES, want);
        EXPECT_EQ(COLS, 0);
    }
    close(slave);
    close(master);
}

TEST_F(UnixPlatform, MessagesGoToStandardErrorAsOneLine) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    {
        Redirect err(p[1], STDERR_FILENO);
        plat_message("tarnquill-demo: a message");
    }
    char buf[64] = {};
    ssize_t n = read(p[0], buf, sizeof buf - 1);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "tarnquill-demo: a message\n");
    close(p[0]);
    close(p[1]);
}

} // namespace
