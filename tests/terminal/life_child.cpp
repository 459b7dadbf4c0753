// life_child.cpp - a small program on the terminal port that test_terminal_life
// runs in a pseudo-terminal: it draws a framed window with the word
// "lifecycle" in it, hides the cursor, and then ends in the way its argument
// names.
//
//   endwin    endwin, then exit 0
//   exit      exit 0 without endwin
//   wait      wait to be killed (SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGINT)
//   segv      a store into a read-only page
//   handler   the same with the program's own SIGSEGV handler, which writes
//             "own handler" and exits with status 3
//   columns   "cols=N" with COLS from the terminal, a row of '#' COLS wide,
//             then wait
//   refresh   refresh every 20 ms until killed (resizes, stops)
//   redraw    change a cell and refresh, without a pause, until killed
//   poll      test for a key every 20 ms (io_keywaiting and io_consolestatus in turn; the
//             resize word is taken and passed over), and never refresh, until killed
//   idle      1000 refreshes that change nothing under a system call filter that lets
//             through only its own report; then writes "idle calls=N polls=P ms=E" (the calls
//             the refreshes made, polls among them, the time they took) and exits 0
//   key       wait for a key (the terminal hangs up)
//   alternate the alternate screen asked for before initscr (IO_OPTION_ALTERNATE, as the
//             X/Open profile asks), the window drawn, endwin, then "after endwin" on standard
//             output, exit 0
//   signals1, signals2  IO_OPTION_SIGNAL_KEYS 1 (the terminal's signal keys) or 2 (every key a
//             key), cbreak; then each key read is added to "keys:" in the window, until q
//             (exit 0)
//   jobs      a shell with job control, in short: runs "refresh" (jobs-MODE: MODE) as a
//             foreground job in a process group of its own (so that it can be
//             stopped), writes "pid=N" for it, and when it stops writes
//             "stopped-here", waits a little and continues it in the
//             foreground; ends with its status (128 + signal when killed)
//
// With LIFE_MOUSE in the environment it asks for every mouse event, motion
// included, once it has drawn.

#include "curses.h"
#include "cursesio.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

[[gnu::used]] static const char ident[] = "@(#)life_child.cpp 1.0 2026-12-20";

namespace {

WINDOW *draw() {
    initscr();
    WINDOW *w = newwin(5, 30, 2, 5);
    if (!w) exit(2);
    wattrset(w, A_FG(PC_BROWN) | A_BG(PC_BLUE) | A_BOLD);
    werase(w);
    box(w, 0xB3, 0xC4);
    mvwaddstr(w, 2, 10, "lifecycle");
    hidecursor();
    wrefresh(w);
    if (getenv("LIFE_MOUSE")) mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    return w;
}

void own_handler(int) {
    const char msg[] = "own handler";
    if (write(STDOUT_FILENO, msg, sizeof msg - 1) < 0) _exit(4);
    _exit(3);
}

// ---------------------------------------------------------------------------
// idle: every system call but the report's own write is stopped and counted.

constexpr int report_fd = 9;
volatile sig_atomic_t calls = 0, polls = 0;

void on_sigsys(int, siginfo_t *info, void *) {
    calls = calls + 1;
    if (info->si_syscall == SYS_poll || info->si_syscall == SYS_ppoll) polls = polls + 1;
}

long coarse_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t); // from the vDSO: no system call
    return t.tv_sec * 1000L + t.tv_nsec / 1000000;
}

int idle(WINDOW *w) {
#if defined(__x86_64__)
    if (dup2(STDOUT_FILENO, report_fd) != report_fd) return 11;
    struct sigaction sa {};
    sa.sa_sigaction = on_sigsys;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    if (sigaction(SIGSYS, &sa, nullptr) != 0) return 12;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_sigreturn, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, report_fd, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return 13;
    long t0 = coarse_ms();
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0) return 14;
    for (int i = 0; i < 1000; i++) wrefresh(w);
    long ms = coarse_ms() - t0;
    char text[64];
    int n = snprintf(text, sizeof text, "idle calls=%d polls=%d ms=%ld;", static_cast<int>(calls),
                     static_cast<int>(polls), ms);
    if (write(report_fd, text, static_cast<size_t>(n)) != n) _exit(15);
    syscall(SYS_exit_group, 0); // straight to the kernel: the filter stops all an exit does
    return 16;
#else
    (void)w;
    const char text[] = "idle unsupported;";
    if (write(STDOUT_FILENO, text, sizeof text - 1) < 0) return 15;
    _exit(0);
#endif
}

} // namespace

int jobs(const char *self, const char *job_mode) {
    signal(SIGTTOU, SIG_IGN); // the shell hands the terminal over from the background
    pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        execl(self, self, job_mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    char text[32];
    int n = snprintf(text, sizeof text, "pid=%d;", static_cast<int>(job));
    if (write(STDOUT_FILENO, text, static_cast<size_t>(n)) < 0) return 9;
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        tcsetpgrp(STDIN_FILENO, getpgrp());
        const char msg[] = "\r\nstopped-here\r\n";
        if (write(STDOUT_FILENO, msg, sizeof msg - 1) < 0) return 9;
        usleep(300000);
        tcsetpgrp(STDIN_FILENO, job);
        kill(-job, SIGCONT);
        waitpid(job, &status, 0);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "";
    if (strncmp(mode, "jobs", 4) == 0) return jobs(argv[0], mode[4] ? mode + 5 : "refresh");
    if (strcmp(mode, "handler") == 0) signal(SIGSEGV, own_handler);
    if (strcmp(mode, "alternate") == 0) io_option(IO_OPTION_ALTERNATE, 1);
    WINDOW *w = draw();
    if (strcmp(mode, "alternate") == 0) {
        delwin(w);
        endwin();
        printf("after endwin\n");
        return 0;
    }
    if (strcmp(mode, "endwin") == 0) {
        delwin(w);
        endwin();
        return 0;
    }
    if (strcmp(mode, "exit") == 0) exit(0);
    if (strcmp(mode, "segv") == 0 || strcmp(mode, "handler") == 0) {
        // A store into a read-only page: a real fault, which no sanitizer
        // intercepts before it happens (as it would a null pointer).
        void *page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return 10;
        *static_cast<volatile int *>(page) = 1;
        return 5;
    }
    if (strcmp(mode, "columns") == 0) {
        char text[32];
        snprintf(text, sizeof text, "cols=%d", COLS);
        mvaddstr(0, 0, text);
        for (int16_t x = 0; x < COLS; x++) mvaddch(1, x, '#');
        refresh();
    }
    if (strcmp(mode, "refresh") == 0) {
        for (int i = 0; i < 1500; i++) { // 30 seconds at most
            wrefresh(w);                 // nothing changed: only what the port has to repaint
            usleep(20000);
        }
        return 6;
    }
    if (strcmp(mode, "redraw") == 0) {
        for (long i = 0; i < 3000000; i++) { // 30 seconds or so at most
            mvwaddch(w, 1, 1, static_cast<int16_t>('a' + i % 26));
            wrefresh(w);
        }
        return 6;
    }
    if (strcmp(mode, "poll") == 0) {
        for (int i = 0; i < 1500; i++) {
            bool key = i % 2 ? io_consolestatus() : io_keywaiting();
            if (key && io_getkey() != IO_KEY_RESIZE) return 7;
            usleep(20000);
        }
        return 6;
    }
    if (strcmp(mode, "idle") == 0) return idle(w);
    if (strcmp(mode, "key") == 0) {
        wgetch(w);
        return 7;
    }
    if (strcmp(mode, "signals1") == 0 || strcmp(mode, "signals2") == 0) {
        io_option(IO_OPTION_SIGNAL_KEYS, mode[7] == '1' ? 1 : 2);
        cbreak();
        noecho();
        char text[28] = "keys:";
        for (size_t n = strlen(text); n + 8 < sizeof text;) {
            mvwaddstr(w, 3, 1, text);
            wrefresh(w);
            int c = wgetch(w);
            if (c == 'q') return 0;
            n += static_cast<size_t>(snprintf(text + n, sizeof text - n, " %d", c));
        }
        return 9;
    }
    for (int i = 0; i < 300; i++) sleep(1); // killed long before
    return 8;
}
