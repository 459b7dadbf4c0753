// bench_terminal_emulated.cpp - the letters step of bench_terminal on the
// emulated PC screen (its call log off), for the ratio report.sh prints.

#include "emulated.h"
#include "workloads.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LettersStep_Emulated(benchmark::State &state) {
    emu_reset(25, 80);
    emu_set_logging(0);
    workload::start();
    workload::Letters w;
    w.begin();
    for (auto _ : state) w.step();
    w.end();
    workload::stop();
}
BENCHMARK(BM_LettersStep_Emulated);

} // namespace

BENCHMARK_MAIN();
