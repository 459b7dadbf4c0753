// winbench.cpp - the Windows console port's figures, in a real console (Wine's, in a
// pseudo-terminal, when bench/windows/measure.sh runs it).
//
//   winbench REPORT
//
// letters: the demonstration's letters scene (5000 passes of a letter and a refresh, no key
//          typed), four times: wall-clock milliseconds and this process's processor time.
// prompt:  the demonstration's wait for a key (wait_key) with no key typed, which lasts 3 to 4
//          seconds: its wall-clock time and this process's processor time. The lines
//          "prompt-start" and "prompt-end" let the script measure the whole of Wine meanwhile;
//          the program goes on when the script has (a file "measured" appears).
// sleep:   the same for four seconds of Sleep, for comparison ("measured2" ends it).
#include "curses.h"
#include "cursesio.h"
#include "demo.h"
#include "platform.h"

#include <windows.h>

#include <cstdio>

namespace {

// This process's processor time (user and kernel) in milliseconds.
double cpu_ms() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ms = [](FILETIME t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

double now_ms() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

} // namespace

int main(int argc, char **argv) {
    FILE *report = std::fopen(argc > 1 ? argv[1] : "winbench.txt", "wb");
    if (!report) return 2;
    plat_start();
    initscr();
    WINDOW *w = newwin(win_lines, win_cols, static_cast<int16_t>((LINES - win_lines) / 2),
                       static_cast<int16_t>((COLS - win_cols) / 2));
    if (!w) return 1;
    demo_opening(w);
    const int rounds = 4;
    double t0 = now_ms(), c0 = cpu_ms();
    for (int i = 0; i < rounds; i++) demo_letters(w);
    std::fprintf(report, "letters %d %.1f %.1f\n", rounds * 5000, now_ms() - t0, cpu_ms() - c0);
    std::fprintf(report, "prompt-start\n");
    std::fflush(report);
    t0 = now_ms();
    c0 = cpu_ms();
    wait_key();
    std::fprintf(report, "prompt %.1f %.1f\n", now_ms() - t0, cpu_ms() - c0);
    std::fprintf(report, "prompt-end\n");
    std::fflush(report);
    // The script reads the processor times of the whole of Wine now; it says when it has.
    for (int i = 0; i < 500 && GetFileAttributesA("measured") == INVALID_FILE_ATTRIBUTES; i++)
        Sleep(20);
    // For comparison: Wine while the program sleeps without looking at the console.
    std::fprintf(report, "sleep-start\n");
    std::fflush(report);
    Sleep(4000);
    std::fprintf(report, "sleep-end\n");
    std::fflush(report);
    for (int i = 0; i < 500 && GetFileAttributesA("measured2") == INVALID_FILE_ATTRIBUTES; i++)
        Sleep(20);
    delwin(w);
    endwin();
    std::fclose(report);
    return 0;
}
