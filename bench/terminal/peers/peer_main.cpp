// peer_main.cpp - the measured loop of the side-by-side benchmark, shared by the three
// programs, and the counting of the library's system calls.
//
// The calls a terminal library makes to reach the terminal (write, writev, read, poll, ppoll,
// select, pselect, ioctl) and to set its signal handlers (sigaction, sigprocmask) are defined
// here and passed on to the C library: the program's own definitions take the place of the C
// library's for the library under test, linked statically (Tarnquill) or shared (termbox,
// libtickit; the program exports them).  They are counted while the loop runs.  CPU is the
// process's, user and system, from CLOCK_PROCESS_CPUTIME_ID around the loop.  The startup
// workload's loop is lib_open and lib_close alone (peer_startup).  The peak resident memory is
// the process's high-water mark (VmHWM) at the end.
//
// The frames are made by the shared generator inside the loop; its own cost, measured by running
// it again alone (the least of a few passes), is reported apart so that the harness can leave it
// out. Idle frames, which change nothing, are timed as the least of up to 100 passes of the loop
// (as many as fit in 0.2 s), each followed by a pass of the generator alone: a frame of a few
// nanoseconds costs more or less from one stretch of time to the next on a shared machine, and
// the two leasts are then taken from the same stretches.
//
// Report on descriptor 3: "frames F cpu_ns N gen_ns G writes W calls C sigactions A hwm_kb M"
// (C: all counted calls, writes and sigactions included; the startup workload reports one
// frame).
#include "peer.h"

#include <dlfcn.h>
#include <poll.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <signal.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

namespace {

bool counting = false;
constexpr int idle_passes = 100, generator_passes = 5;
constexpr int idle_budget_ns = 200000000; // a slow library gets fewer passes
unsigned long writes = 0, calls = 0, sigactions = 0;

template <class F> F next(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void count(bool is_write) {
    if (!counting) return;
    calls++;
    if (is_write) writes++;
}

void mark(const char *s) {
    // Straight to the kernel: not counted, not buffered.
    size_t n = strlen(s);
    while (n > 0) {
        long w = syscall(SYS_write, 1, s, n);
        if (w <= 0) _exit(3);
        s += w;
        n -= static_cast<size_t>(w);
    }
}

double cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *buf, size_t n) {
    static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    count(true);
    return real(fd, buf, n);
}

ssize_t writev(int fd, const struct iovec *iov, int n) {
    static auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    count(true);
    return real(fd, iov, n);
}

ssize_t read(int fd, void *buf, size_t n) {
    static auto real = next<ssize_t (*)(int, void *, size_t)>("read");
    count(false);
    return real(fd, buf, n);
}

int poll(struct pollfd *fds, nfds_t n, int timeout) {
    static auto real = next<int (*)(struct pollfd *, nfds_t, int)>("poll");
    count(false);
    return real(fds, n, timeout);
}

int ppoll(struct pollfd *fds, nfds_t n, const struct timespec *t, const sigset_t *mask) {
    static auto real =
        next<int (*)(struct pollfd *, nfds_t, const struct timespec *, const sigset_t *)>("ppoll");
    count(false);
    return real(fds, n, t, mask);
}

int select(int n, fd_set *r, fd_set *w, fd_set *e, struct timeval *t) {
    static auto real = next<int (*)(int, fd_set *, fd_set *, fd_set *, struct timeval *)>("select");
    count(false);
    return real(n, r, w, e, t);
}

int pselect(int n, fd_set *r, fd_set *w, fd_set *e, const struct timespec *t,
            const sigset_t *mask) {
    static auto real =
        next<int (*)(int, fd_set *, fd_set *, fd_set *, const struct timespec *, const sigset_t *)>(
            "pselect");
    count(false);
    return real(n, r, w, e, t, mask);
}

int sigaction(int sig, const struct sigaction *act, struct sigaction *old) {
    static auto real =
        next<int (*)(int, const struct sigaction *, struct sigaction *)>("sigaction");
    count(false);
    if (counting) sigactions++;
    return real(sig, act, old);
}

int sigprocmask(int how, const sigset_t *set, sigset_t *old) {
    static auto real = next<int (*)(int, const sigset_t *, sigset_t *)>("sigprocmask");
    count(false);
    return real(how, set, old);
}

int ioctl(int fd, unsigned long request, ...) {
    static auto real = next<int (*)(int, unsigned long, void *)>("ioctl");
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    count(false);
    return real(fd, request, arg);
}

} // extern "C"

namespace {

[[gnu::noinline]] void frame_loop(peers::Run &run, int n) {
    for (int i = 0; i < n; i++) {
        peers::Change c = peers::frame(run, i);
        lib_frame(run.screen, c);
    }
}

// The generator alone, for its cost.
[[gnu::noinline]] unsigned generator_loop(peers::Run &run, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; i++) {
        peers::Change c = peers::frame(run, i);
        sum += static_cast<unsigned>(c.top) + run.screen.at[c.bottom < 0 ? 0 : c.bottom][0].ch;
    }
    return sum;
}

// The process's peak resident memory so far, in KiB (VmHWM of /proc/self/status), or -1.
long peak_kb() {
    FILE *f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
    fclose(f);
    return kb;
}

// The startup workload, by itself: what callgrind counts (--toggle-collect=peer_startup).
int startup_rows, startup_cols;

} // namespace

extern "C" [[gnu::noinline]] void peer_startup() {
    lib_open(startup_rows, startup_cols);
    lib_close();
}

int main(int argc, char **argv) {
    peers::Workload w;
    int rows, cols;
    if (argc != 3 || !peers::from_name(argv[1], w) || !peers::size_from_text(argv[2], rows, cols)) {
        fprintf(stderr, "usage: %s WORKLOAD ROWSxCOLS\n", argv[0]);
        return 2;
    }
    static peers::Run run;
    peers::begin(run, w, rows, cols);
    if (w == peers::Workload::startup) {
        startup_rows = rows;
        startup_cols = cols;
        mark(PEER_MARK_START);
        counting = true;
        double t0 = cpu_ns();
        peer_startup();
        double t = cpu_ns() - t0;
        counting = false;
        mark(PEER_MARK_END);
        FILE *report = fdopen(3, "w");
        if (!report) return 3;
        fprintf(report,
                "frames 1 cpu_ns %.0f gen_ns 0 writes %lu calls %lu sigactions %lu hwm_kb %ld\n", t,
                writes, calls, sigactions, peak_kb());
        fclose(report);
        return 0;
    }
    lib_open(rows, cols);
    lib_first(run.screen);
    mark(PEER_MARK_START);
    int n = peers::frames(w);
    counting = true;
    double t0 = cpu_ns();
    frame_loop(run, n);
    double loop = cpu_ns() - t0;
    counting = false;
    // Idle frames leave everything as it was, so the loop can be timed again: the least of
    // many passes, as one pass of a few nanoseconds a frame is lost in the clock's noise.
    // (Under callgrind, which counts every pass, one pass: PEER_ONE_PASS is set.)
    int passes = getenv("PEER_ONE_PASS") ? 0 : idle_passes;
    double gen = -1; // the generator alone: the least of its passes
    if (w == peers::Workload::idle)
        for (int pass = 0, spent = 0; pass < passes && spent < idle_budget_ns; pass++) {
            double p0 = cpu_ns();
            frame_loop(run, n);
            double t = cpu_ns() - p0;
            if (t < loop) loop = t;
            double g0 = cpu_ns();
            volatile unsigned sink = generator_loop(run, n); // idle frames change nothing
            (void)sink;
            double g = cpu_ns() - g0;
            if (gen < 0 || g < gen) gen = g;
            spent += static_cast<int>(t + g);
        }
    mark(PEER_MARK_END);
    lib_close();
    long hwm = peak_kb();
    // Otherwise the generator alone now, from the first screen each time.
    if (gen < 0)
        for (int pass = 0; pass < generator_passes; pass++) {
            peers::begin(run, w, rows, cols);
            double g0 = cpu_ns();
            volatile unsigned sink = generator_loop(run, n);
            (void)sink;
            double t = cpu_ns() - g0;
            if (pass == 0 || t < gen) gen = t;
        }
    FILE *report = fdopen(3, "w");
    if (!report) return 3;
    fprintf(report,
            "frames %d cpu_ns %.0f gen_ns %.0f writes %lu calls %lu sigactions %lu hwm_kb %ld\n", n,
            loop, gen, writes, calls, sigactions, hwm);
    fclose(report);
    return 0;
}
