// platform_unix.cpp - the demonstration on a POSIX terminal: the keyboard
// through the terminal port, the system's monotonic clock, SIGINT.
//
// The break key and the keyboard without resize words: platform_keys.h.
//
// Waiting.  plat_delay sleeps; plat_idle sleeps until the terminal has
// input or the time is up, so that a prompt costs next to no processor time
// while it waits.  The input is standard input, where the terminal port
// reads its keys.  When a poll ends early and the caller calls again, no
// key came of it (wait_key returns as soon as one does): the input may be
// ready without end (a hung-up terminal the port has not yet noticed, or
// input that is not a terminal), so that call sleeps a short slice instead
// of polling, and the wait never turns into a busy loop.

#include "platform_keys.h"

#include "curses.h"
#include "cursesio.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

[[gnu::used]] static const char ident[] = "@(#)platform_unix.cpp 1.0 2026-12-20";

using namespace platform_keys;

namespace {

bool idle_woke_early = false;     // the last idle call's poll ended early
constexpr int idle_slice_ms = 20; // the sleep that stands in for such a poll

extern "C" void note_break(int) {
    break_noted = 1;
}

int64_t now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Sleeps ms milliseconds, or less when a signal comes.
void sleep_ms(int ms) {
    if (ms <= 0) return;
    timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

void write_all(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return;
        p += k;
        n -= static_cast<size_t>(k);
    }
}

} // namespace

extern "C" {

// The terminal's height, when it can be learned, becomes LINES, so that the
// window is centred on the screen the user sees; the width comes from the
// port (io_columns) as on a PC.
void plat_start(void) {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0)
        if (ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) != 0) ws.ws_row = 0;
    if (ws.ws_row > 0 && LINES == 0)
        LINES = static_cast<int16_t>(ws.ws_row > 255 ? 255 : ws.ws_row);
}

void plat_on_interrupt(plat_interrupt_fn handler) {
    break_handler = handler;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = note_break;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART; // the port's writes and reads carry on; sleeps end early anyway
    sigaction(SIGINT, &sa, nullptr);
}

int32_t plat_time(void) {
    take_break();
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int32_t>(ts.tv_sec);
}

void plat_delay(uint16_t ms) {
    take_break();
    int64_t end = now_ms() + ms;
    for (int64_t left = ms; left > 0; left = end - now_ms()) {
        sleep_ms(static_cast<int>(left));
        take_break();
    }
}

void plat_idle(uint16_t ms) {
    take_break();
    if (idle_woke_early) {
        idle_woke_early = false;
        sleep_ms(ms < idle_slice_ms ? ms : idle_slice_ms);
    } else {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        idle_woke_early = poll(&p, 1, ms) > 0;
    }
    take_break();
}

void plat_message(const char *text) {
    write_all(STDERR_FILENO, text, strlen(text));
    write_all(STDERR_FILENO, "\n", 1);
}

} // extern "C"
