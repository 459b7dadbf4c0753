// keys_probe.cpp - a small program on the terminal port for the tmux tests (test_keys_tmux.cpp).
//
//   keys_probe FILE keys       reads keys with wgetch on stdscr with use_keypad set (line mode
//                              with echo, as initscr leaves it) and writes each key code to
//                              FILE, one a line, until Ctrl-D (4); then endwin, status 0
//   keys_probe FILE handler    installs a SIGINT handler that writes "handler" to FILE, calls
//                              endwin and exits with status 0; then reads keys for ever
//   keys_probe FILE nohandler  reads keys for ever; Ctrl-C ends it by SIGINT
// It writes "ready" to FILE once the library is up.
#include "curses.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FILE *out = nullptr;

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
