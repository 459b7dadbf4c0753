// bench_terminal.cpp - what the terminal port sends for the library's calls,
// against a naive encoding of the same calls, and what a letters step costs.
//
// The library runs on the terminal port, which writes to /dev/null.  The port
// calls the library makes are seen on their way (linker --wrap) and priced as
// a naive port would send them: an absolute CUP for every io_gotoxy, a full
// SGR (reset, blink, foreground, background) and the glyph for every
// io_putcell.  The port's own output is counted at its write() calls.
//
//   BM_Bytes_*    one run of a workload; counters: port bytes and naive bytes
//                 per refresh, their ratio, write() calls per refresh (and per
//                 refresh that changed nothing: BM_Bytes_Idle)
//   BM_LettersStep_Terminal  CPU per letters step (bench_terminal_emulated
//                 has the same step on the emulated port; report.sh divides),
//                 and the same with the write() system call left out

#include "termport.h"
#include "workloads.h"

#include "cp437.h"
#include "cursesio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int out_fd = -1;
bool counting = false;
bool no_syscall = false; // the port's writes end in the wrapper
unsigned long port_bytes = 0, port_writes = 0, naive_bytes = 0, refreshes = 0;

unsigned digits(unsigned n) {
    return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

unsigned utf8_len(unsigned cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

// ESC [ 0 ; [5 ;] 3x|9x ; 4x m
unsigned naive_sgr(unsigned attr) {
    return 2 + 1 + (attr & 0x80 ? 2 : 0) + 3 + 3 + 1;
}

void reset_counts() {
    port_bytes = port_writes = naive_bytes = refreshes = 0;
}

void setup_port() {
    if (out_fd >= 0) return;
    out_fd = open("/dev/null", O_WRONLY);
    term::use_fds(-1, out_fd);
    term::treat_output_as_raw_terminal(true); // as an interactive terminal, not a recording
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    unsetenv("NO_COLOR");
    unsetenv("COLORTERM");
}

} // namespace

extern "C" {
ssize_t __real_write(int fd, const void *buf, size_t n);
ssize_t __wrap_write(int fd, const void *buf, size_t n) {
    if (fd == out_fd && no_syscall) return static_cast<ssize_t>(n);
    ssize_t w = __real_write(fd, buf, n);
    if (fd == out_fd && counting && w > 0) {
        port_writes++;
        port_bytes += static_cast<unsigned long>(w);
    }
    return w;
}

void __real_io_gotoxy(int16_t row, int16_t col);
void __wrap_io_gotoxy(int16_t row, int16_t col) {
    if (counting) naive_bytes += 4 + digits((row & 0xFF) + 1u) + digits((col & 0xFF) + 1u);
    __real_io_gotoxy(row, col);
}

void __real_io_putcell(uint16_t ch, uint16_t attr);
void __wrap_io_putcell(uint16_t ch, uint16_t attr) {
    if (counting) naive_bytes += naive_sgr(attr & 0xFF) + utf8_len(cp437_glyph[ch & 0xFF]);
    __real_io_putcell(ch, attr);
}

void __real_io_flush(void);
void __wrap_io_flush(void) {
    if (counting) refreshes++;
    __real_io_flush();
}
}

namespace {

template <class W> void bytes_run(benchmark::State &state, int steps) {
    setup_port();
    for (auto _ : state) {
        workload::start();
        W w;
        w.begin();
        reset_counts();
        counting = true;
        for (int i = 0; i < steps; i++) w.step();
        counting = false;
        w.end();
        workload::stop();
    }
    double r = static_cast<double>(refreshes);
    state.counters["refreshes"] = r;
    state.counters["port_bytes/refresh"] = static_cast<double>(port_bytes) / r;
    state.counters["naive_bytes/refresh"] = static_cast<double>(naive_bytes) / r;
    state.counters["port/naive_%"] =
        100.0 * static_cast<double>(port_bytes) / static_cast<double>(naive_bytes);
    state.counters["writes/refresh"] = static_cast<double>(port_writes) / r;
}

void BM_Bytes_Letters(benchmark::State &state) {
    bytes_run<workload::Letters>(state, 5000);
}
BENCHMARK(BM_Bytes_Letters)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Bytes_DemoLetters(benchmark::State &state) {
    bytes_run<workload::DemoLetters>(state, 5000);
}
BENCHMARK(BM_Bytes_DemoLetters)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Bytes_Repaint(benchmark::State &state) {
    bytes_run<workload::Repaint>(state, 200);
}
BENCHMARK(BM_Bytes_Repaint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Bytes_Log(benchmark::State &state) {
    bytes_run<workload::Log>(state, 1000);
    char line[64];
    state.counters["line_text_bytes"] = workload::Log::text(0, line) - 1;
    state.counters["port_bytes/line_text"] =
        state.counters["port_bytes/refresh"] / state.counters["line_text_bytes"];
}
BENCHMARK(BM_Bytes_Log)->Iterations(1)->Unit(benchmark::kMillisecond);

// Refreshes that change nothing: no byte and no write().
void BM_Bytes_Idle(benchmark::State &state) {
    setup_port();
    for (auto _ : state) {
        workload::start();
        workload::Letters w;
        w.begin();
        w.step();
        reset_counts();
        counting = true;
        for (int i = 0; i < 1000; i++) wrefresh(w.win);
        counting = false;
        w.end();
        workload::stop();
    }
    state.counters["refreshes"] = static_cast<double>(refreshes);
    state.counters["port_bytes"] = static_cast<double>(port_bytes);
    state.counters["writes"] = static_cast<double>(port_writes);
}
BENCHMARK(BM_Bytes_Idle)->Iterations(1);

void BM_LettersStep_Terminal(benchmark::State &state) {
    setup_port();
    workload::start();
    workload::Letters w;
    w.begin();
    for (auto _ : state) w.step();
    w.end();
    workload::stop();
}
BENCHMARK(BM_LettersStep_Terminal);

// The same without the system call: what the port itself costs.
void BM_LettersStep_TerminalNoSyscall(benchmark::State &state) {
    no_syscall = true;
    BM_LettersStep_Terminal(state);
    no_syscall = false;
}
BENCHMARK(BM_LettersStep_TerminalNoSyscall);

} // namespace

BENCHMARK_MAIN();
