// keys_probe.cpp - a small program on the terminal port for the tmux tests (test_keys_tmux.cpp).
//
//   keys_probe FILE keys       reads keys with wgetch on stdscr with use_keypad set (line mode
//                              with echo, as initscr leaves it) and writes each key code to
//                              FILE, one a line, until Ctrl-D (4); then endwin, status 0
//   keys_probe FILE handler    installs a SIGINT handler that writes "handler" to FILE, calls
//                              endwin and exits with status 0; then reads keys for ever
//   keys_probe FILE nohandler  reads keys for ever; Ctrl-C ends it by SIGINT
//   keys_probe FILE paste-M    in input mode M (raw, cbreak: both without echo; line: as
//                              initscr leaves it), reads a pasted text of letters and digits
//                              in the order of paste_char (Enter passed over) until '.', then
//                              writes "got N wrong W" (W the first key out of order, -1 for
//                              none) and ends
// It writes "ready" to FILE once the library is up.
#include "curses.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FILE *out = nullptr;

char paste_char(long i) {
    return "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
}

int paste(const char *mode) {
    if (std::strcmp(mode, "raw") == 0) {
        raw();
        noecho();
    } else if (std::strcmp(mode, "cbreak") == 0) {
        cbreak();
        noecho();
    }
    std::fputs("ready\n", out);
    std::fflush(out);
    long got = 0, wrong = -1;
    for (;;) {
        int c = getch();
        if (c == '.') break;
        if (c == 10 || c == 13) continue;
        if (c != paste_char(got) && wrong < 0) wrong = got;
        got++;
    }
    endwin();
    std::fprintf(out, "got %ld wrong %ld\n", got, wrong);
    std::fclose(out);
    return 0;
}

void on_interrupt(int) {
    // Called synchronously from within a port operation, so the library may be used here.
    std::fputs("handler\n", out);
    std::fflush(out);
    endwin();
    std::exit(0);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    out = std::fopen(argv[1], "w");
    if (!out) return 2;
    bool handler = std::strcmp(argv[2], "handler") == 0;
    if (handler) std::signal(SIGINT, on_interrupt);
    initscr();
    if (std::strncmp(argv[2], "paste-", 6) == 0) return paste(argv[2] + 6);
    keypad(stdscr, 1);
    scrollok(stdscr, 1);
    refresh();
    std::fputs("ready\n", out);
    std::fflush(out);
    for (;;) {
        int c = getch();
        if (std::strcmp(argv[2], "keys") != 0) continue;
        if (c == 4) break;
        std::fprintf(out, "%d\n", c);
        std::fflush(out);
    }
    endwin();
    std::fclose(out);
    return 0;
}
