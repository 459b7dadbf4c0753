// bench_demo.cpp - the demonstration through the terminal port into a
// pseudo-terminal, measured (figures, not pass/fail):
//
//   BM_LettersThroughPty   the letters scene (5000 letters, one refresh
//                          each): bytes the port writes and wall time
//   BM_PromptWait          wait_key with no key (3 to 4 seconds): processor
//                          time as a share of wall time (goal: at most 5%)
//   BM_BounceScene         the bouncing characters for 3 seconds: the same
//   BM_PromptWaitBusy      for comparison, the wait polling the keyboard and
//                          the clock without pause, as on a PC
//
// Each run forks a child whose standard input, output and error are the
// slave side of a new 25 x 80 pseudo-terminal; the parent reads everything
// the child writes from the master side, counting the bytes, and types the
// key that ends the bounce.  The child measures its own time and processor
// use (getrusage) around the scene and reports them on a pipe.

#include "curses.h"
#include "demo.h"
#include "platform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

enum class Scene { Letters, Prompt, Bounce, BusyPrompt };

// wait_key without its pauses: what a PC program does, and what the
// demonstration must not do on a multitasking system.
int16_t busy_wait_key() {
    int32_t t0 = plat_time();
    for (;;) {
        if (plat_keywaiting()) return (plat_getkey() & 0x7F) == 27 ? 27 : 0;
        if (plat_time() - t0 > 3) return 0;
    }
}

struct Report {
    double wall_ms = 0, cpu_ms = 0;
    long bytes_before = 0; // what the child had written when the scene began
    bool ok = false;
};

double cpu_ms_now() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

// In the child: the library on the terminal, the window with its opening
// frame, then the scene alone.  "go" on the report pipe marks where the
// scene begins, so that the parent can count the scene's bytes.
[[noreturn]] void child(Scene scene, int report_fd, int go_fd) {
    initscr();
    WINDOW *w = newwin(win_lines, win_cols, static_cast<int16_t>((LINES - win_lines) / 2),
                       static_cast<int16_t>((COLS - win_cols) / 2));
    demo_opening(w);
    if (scene != Scene::Letters) demo_map(w);
    char c = 'g';
    if (write(report_fd, &c, 1) != 1) _exit(2);
    if (read(go_fd, &c, 1) != 1) _exit(2); // the parent has counted what came before
    auto t0 = std::chrono::steady_clock::now();
    double cpu0 = cpu_ms_now();
    switch (scene) {
    case Scene::Letters: demo_letters(w); break;
    case Scene::Prompt: wait_key(); break;
    case Scene::Bounce: bounce_scene(w); break;
    case Scene::BusyPrompt: busy_wait_key(); break;
    }
    double cpu = cpu_ms_now() - cpu0;
    double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Report r;
    r.wall_ms = wall;
    r.cpu_ms = cpu;
    r.ok = true;
    if (write(report_fd, &r, sizeof r) != sizeof r) _exit(2);
    endwin();
    _exit(0);
}

// Reads what the master side has without waiting longer than ms.
long drain(int master, int ms) {
    long n = 0;
    char buf[65536];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, ms) > 0) {
        ssize_t k = read(master, buf, sizeof buf);
        if (k <= 0) break;
        n += k;
        ms = 0;
    }
    return n;
}

// One run of the scene in a child on a fresh pseudo-terminal; bytes is what
// the port wrote during the scene.
Report run_scene(Scene scene, long *bytes) {
    Report r;
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return r;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int report[2], go[2];
    if (pipe(report) != 0 || pipe(go) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        int slave = open(ptsname(master), O_RDWR);
        if (slave < 0) _exit(2);
        ioctl(slave, TIOCSWINSZ, &ws);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(master);
        close(report[0]);
        close(go[1]);
        setenv("TERM", "xterm", 1); // whatever terminal this runs in (TERM=dumb is refused)
        child(scene, report[1], go[0]);
    }
    close(report[1]);
    close(go[0]);
    // Up to the start of the scene.
    char c;
    for (;;) {
        drain(master, 0);
        pollfd p{report[0], POLLIN, 0};
        if (poll(&p, 1, 10) > 0) break;
    }
    if (read(report[0], &c, 1) != 1) return r;
    drain(master, 50);
    if (write(go[1], &c, 1) != 1) return r;
    // The scene: count its bytes; end the bounce with a key after 3 seconds.
    long n = 0;
    auto t0 = std::chrono::steady_clock::now();
    bool key_sent = false;
    for (;;) {
        n += drain(master, 5);
        if (scene == Scene::Bounce && !key_sent &&
            std::chrono::steady_clock::now() - t0 > std::chrono::seconds(3)) {
            if (write(master, "k", 1) == 1) key_sent = true;
        }
        pollfd p{report[0], POLLIN, 0};
        if (poll(&p, 1, 0) > 0) break;
        if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(30)) break;
    }
    if (read(report[0], &r, sizeof r) != sizeof r) r.ok = false;
    n += drain(master, 20);
    *bytes = n;
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) == 0; i++) drain(master, 10);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    close(report[0]);
    close(go[1]);
    return r;
}

void measure(benchmark::State &state, Scene scene) {
    double wall = 0, cpu = 0, bytes = 0;
    int runs = 0;
    for (auto _ : state) {
        long n = 0;
        Report r = run_scene(scene, &n);
        if (!r.ok) {
            state.SkipWithError("the child did not report");
            return;
        }
        state.SetIterationTime(r.wall_ms / 1e3);
        wall += r.wall_ms;
        cpu += r.cpu_ms;
        bytes += static_cast<double>(n);
        runs++;
    }
    state.counters["wall_ms"] = wall / runs;
    state.counters["cpu_pct"] = 100.0 * cpu / wall;
    state.counters["bytes"] = bytes / runs;
    if (scene == Scene::Letters) state.counters["bytes_per_letter"] = bytes / runs / 5000;
}

void BM_LettersThroughPty(benchmark::State &state) {
    measure(state, Scene::Letters);
}
void BM_PromptWait(benchmark::State &state) {
    measure(state, Scene::Prompt);
}
void BM_BounceScene(benchmark::State &state) {
    measure(state, Scene::Bounce);
}
void BM_PromptWaitBusy(benchmark::State &state) {
    measure(state, Scene::BusyPrompt);
}

BENCHMARK(BM_LettersThroughPty)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromptWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BounceScene)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromptWaitBusy)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
