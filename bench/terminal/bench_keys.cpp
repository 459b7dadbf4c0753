// bench_keys.cpp - measurements of the terminal port's keyboard half.
//
//   BM_LoneEscapeDelay   time from an Escape byte reaching the terminal to io_getkey returning
//                        27 (goal: ESCDELAY, 25 ms by default, plus at most 15 ms); counters
//                        give the mean and the worst delay and the overshoot past ESCDELAY
//   BM_CpuWhileWaiting   processor time the waiting thread uses in io_getkey while no key
//                        comes for 300 ms or 1500 ms (goal: none while waiting), also with
//                        a lone Escape pending (one timed wake-up)
//   BM_TimedWait         io_waitkey(ms) with no key: how long past ms it returns (goal: at most
//                        15 ms) and the processor time it uses (goal: none while waiting)
//   BM_KeyWaiting        cost of io_keywaiting when nothing was typed (one poll())
//   BM_Decode            decoder throughput on a mix of keys, sequences and UTF-8
//   BM_DecodeMouse       the same on SGR mouse reports (clicks, wheel turns, a drag that
//                        moves from cell to cell with a key between), events taken as the port
//                        takes them
//
// The port's keyboard and screen are the slave side of a pseudo-terminal; the benchmark types
// on the master side. Figures, not pass/fail: run it on a quiet machine.
#include "keydecode.h"
#include "termport.h"

#include "../../port/cursesio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

int master = -1;

void open_terminal() {
    if (master >= 0) return;
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::abort();
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) std::abort();
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(master, TIOCSWINSZ, &ws);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    setenv("TERM", "xterm", 1); // whatever terminal this runs in (TERM=dumb is refused)
    term::use_fds(slave, slave);
    term::take();
}

void drain_screen() {
    char buf[4096];
    while (read(master, buf, sizeof buf) > 0) {
    }
}

void type(const char *bytes, size_t n) {
    if (write(master, bytes, n) != static_cast<ssize_t>(n)) std::abort();
}

double thread_cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_LoneEscapeDelay(benchmark::State &state) {
    open_terminal();
    double worst = 0, total = 0;
    int n = 0;
    for (auto _ : state) {
        drain_screen();
        auto t0 = std::chrono::steady_clock::now();
        type("\x1b", 1);
        uint16_t k = io_getkey();
        auto t1 = std::chrono::steady_clock::now();
        if (k != 27) state.SkipWithError("not an Escape");
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        total += s;
        n++;
    }
    int escdelay = keydecode::options_from(std::getenv("ESCDELAY"), 0, nullptr).escdelay;
    state.counters["escdelay_ms"] = escdelay;
    state.counters["mean_ms"] = total / n * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["worst_over_ms"] = worst * 1e3 - escdelay;
}
BENCHMARK(BM_LoneEscapeDelay)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// Args: whether a lone Escape is typed first, so that the wait starts with a deadline (the
// Escape is then delivered and the wait goes on), and how long no key comes. The processor
// time stays the same whether the wait lasts 300 ms or 1500 ms: it is the cost of going into
// and out of the wait, none of it is spent while waiting.
void BM_CpuWhileWaiting(benchmark::State &state) {
    open_terminal();
    bool escape_first = state.range(0) != 0;
    int wait_ms = static_cast<int>(state.range(1));
    double cpu = 0;
    int n = 0;
    for (auto _ : state) {
        drain_screen();
        if (escape_first) type("\x1b", 1);
        std::thread typist([wait_ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
            type("k", 1);
        });
        double c0 = thread_cpu_seconds();
        uint16_t k = io_getkey();
        if (escape_first && k == 27) k = io_getkey();
        double c1 = thread_cpu_seconds();
        typist.join();
        if (k != 'k') state.SkipWithError("wrong key");
        cpu += c1 - c0;
        n++;
    }
    state.counters["cpu_us_per_wait"] = cpu / n * 1e6;
}
BENCHMARK(BM_CpuWhileWaiting)
    ->ArgNames({"escape_first", "wait_ms"})
    ->Args({0, 300})
    ->Args({0, 1500})
    ->Args({1, 300})
    ->Args({1, 1500})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// Arg: the wait's time in milliseconds.
void BM_TimedWait(benchmark::State &state) {
    open_terminal();
    auto ms = static_cast<uint16_t>(state.range(0));
    double worst = 0, total = 0, cpu = 0;
    int n = 0;
    for (auto _ : state) {
        drain_screen();
        auto t0 = std::chrono::steady_clock::now();
        double c0 = thread_cpu_seconds();
        if (io_waitkey(ms) != 0) state.SkipWithError("a key came");
        double c1 = thread_cpu_seconds();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s * 1e3 - ms);
        total += s * 1e3 - ms;
        cpu += c1 - c0;
        n++;
    }
    state.counters["mean_over_ms"] = total / n;
    state.counters["worst_over_ms"] = worst;
    state.counters["cpu_us_per_wait"] = cpu / n * 1e6;
}
BENCHMARK(BM_TimedWait)
    ->ArgName("ms")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_KeyWaiting(benchmark::State &state) {
    open_terminal();
    for (auto _ : state) benchmark::DoNotOptimize(io_keywaiting());
}
BENCHMARK(BM_KeyWaiting);

void BM_Decode(benchmark::State &state) {
    std::string mix;
    for (int i = 0; i < 64; i++) {
        mix += "hello, world\r\x1b[A\x1b[1;5D\x1bOP\x1b[15;2~\xc3\xa9\xe2\x95\x94\x1bx\x7f";
    }
    static keydecode::Decoder d;
    keydecode::init(d);
    for (auto _ : state) {
        for (size_t i = 0; i < mix.size(); i += 256) { // reads as the port makes them
            size_t n = std::min<size_t>(256, mix.size() - i);
            keydecode::feed(d, reinterpret_cast<const uint8_t *>(mix.data() + i), n, 0);
            while (keydecode::key_waiting(d)) benchmark::DoNotOptimize(keydecode::take_key(d));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mix.size()));
}
BENCHMARK(BM_Decode);

void BM_DecodeMouse(benchmark::State &state) {
    std::string mix;
    int reports = 0;
    for (int i = 0; i < 64; i++) {
        std::string at = std::to_string(1 + i % 200) + ";" + std::to_string(1 + i % 50);
        mix += "\x1b[<0;" + at + "M\x1b[<0;" + at + "m\x1b[<65;" + at + "M\x1b[<32;" + at +
               "Ma\x1b[<32;" + at + "M";
        reports += 5;
    }
    static keydecode::Decoder d;
    keydecode::init(d);
    keydecode::set_mouse(d, true);
    for (auto _ : state) {
        for (size_t i = 0; i < mix.size(); i += 256) {
            size_t n = std::min<size_t>(256, mix.size() - i);
            keydecode::feed(d, reinterpret_cast<const uint8_t *>(mix.data() + i), n, 0);
            while (keydecode::key_waiting(d)) {
                benchmark::DoNotOptimize(keydecode::take_key(d));
                benchmark::DoNotOptimize(d.mouse_taken);
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mix.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * reports);
}
BENCHMARK(BM_DecodeMouse);

} // namespace

BENCHMARK_MAIN();
