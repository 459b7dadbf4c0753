// timed_read.cpp - how long a timed-out wgetch takes, and what processor
// time it uses while it waits, on the terminal port in a pseudo-terminal.
//
// The parent makes a pseudo-terminal (80 x 25) and drains what the program
// writes to it, typing nothing.  The child is the program: the library on
// the terminal port with the pseudo-terminal as its terminal, in cbreak
// mode without echo; for each timeout it reads with timeout(ms) a number
// of times and measures each read by the monotonic clock and by
// getrusage (user + system time of the process).  For comparison it also
// waits the same time the way a program without timed reads must: a
// no-delay read in a loop.  The child sends its figures to the parent
// through a pipe; the parent prints them.
//
//   timed_read [REPEATS]   (default 20 reads per timeout)
//
// Prints figures only; the goal (each read back within ms + 15 ms, no
// processor time while waiting) is stated beside them.

#include "curses.h"

#include <errno.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double cpu_ms() {
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

const int timeouts[] = {1, 10, 50, 100, 250, 1000};

// The program under measurement; writes one line per timeout to out.
void child(int out, int repeats) {
    initscr();
    cbreak();
    noecho();
    mvaddstr(0, 0, "measuring timed reads");
    refresh();
    std::string report;
    for (int ms : timeouts) {
        int n = ms >= 1000 ? std::max(2, repeats / 5) : repeats;
        double worst = 0, sum = 0, cpu = 0;
        int lost = 0;
        timeout(ms);
        for (int i = 0; i < n; i++) {
            double t0 = now_ms(), c0 = cpu_ms();
            int c = getch();
            double late = now_ms() - t0 - ms;
            cpu += cpu_ms() - c0;
            if (c != -1) lost++;
            sum += late;
            worst = std::max(worst, late);
        }
        char line[160];
        snprintf(line, sizeof line, "timeout %d %d %.3f %.3f %.3f %d\n", ms, n, sum / n, worst,
                 cpu / n, lost);
        report += line;
    }
    // The same 100 ms waited with no-delay reads in a loop.
    nodelay(stdscr, 1);
    double t0 = now_ms(), c0 = cpu_ms();
    long polls = 0;
    while (now_ms() - t0 < 100) {
        getch();
        polls++;
    }
    char line[160];
    snprintf(line, sizeof line, "busy 100 %ld %.3f\n", polls, cpu_ms() - c0);
    report += line;
    endwin();
    if (write(out, report.data(), report.size()) < 0) _exit(2);
    _exit(0);
}

} // namespace

int main(int argc, char **argv) {
    int repeats = argc > 1 ? atoi(argv[1]) : 20;
    if (repeats < 1) repeats = 1;
    int pipefd[2];
    if (pipe(pipefd) != 0) return perror("pipe"), 1;
    winsize ws{25, 80, 0, 0};
    int master;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return perror("forkpty"), 1;
    if (pid == 0) {
        close(pipefd[0]);
        setenv("TERM", "xterm", 1); // whatever terminal this runs in (TERM=dumb is refused)
        child(pipefd[1], repeats);
    }
    close(pipefd[1]);
    // Drain the terminal's output and collect the figures until the child
    // is done (60 s at most).
    std::string figures;
    double end = now_ms() + 60000;
    bool open_pipe = true;
    while (open_pipe && now_ms() < end) {
        pollfd p[2] = {{master, POLLIN, 0}, {pipefd[0], POLLIN, 0}};
        if (poll(p, 2, 1000) < 0 && errno != EINTR) break;
        char buf[4096];
        if (p[0].revents & POLLIN) {
            if (read(master, buf, sizeof buf) <= 0) p[0].fd = -1;
        }
        if (p[1].revents & (POLLIN | POLLHUP)) {
            ssize_t n = read(pipefd[0], buf, sizeof buf);
            if (n > 0)
                figures.append(buf, static_cast<size_t>(n));
            else
                open_pipe = false;
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    printf("timed-out wgetch on the terminal port in a pseudo-terminal (goal: back within "
           "ms + 15 ms, no processor time while waiting)\n");
    printf("%8s %6s %12s %12s %14s\n", "timeout", "reads", "late: mean", "late: worst",
           "CPU per read");
    bool met = true;
    int lines = 0;
    for (size_t at = 0; at < figures.size();) {
        size_t nl = figures.find('\n', at);
        std::string line = figures.substr(at, nl - at);
        at = nl == std::string::npos ? figures.size() : nl + 1;
        int ms, n, lost;
        double mean, worst, cpu;
        long polls;
        if (sscanf(line.c_str(), "timeout %d %d %lf %lf %lf %d", &ms, &n, &mean, &worst, &cpu,
                   &lost) == 6) {
            printf("%6d ms %6d %9.2f ms %9.2f ms %11.3f ms%s\n", ms, n, mean, worst, cpu,
                   lost ? "  (a key came: not a time-out)" : "");
            met = met && worst <= 15 && mean >= 0 && lost == 0;
            lines++;
        } else if (sscanf(line.c_str(), "busy %d %ld %lf", &ms, &polls, &cpu) == 3) {
            printf("for comparison, %d ms of no-delay reads in a loop: %ld reads, %.1f ms of CPU "
                   "(%.0f%% of a processor)\n",
                   ms, polls, cpu, 100 * cpu / ms);
        }
    }
    if (lines == 0) {
        printf("no figures: the child ended with status %d\n", status);
        return 1;
    }
    printf("goal %s\n", met ? "met" : "NOT met");
    return 0;
}
