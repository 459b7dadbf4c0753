// wine_life.cpp - a program that takes the console through the library and ends in one of
// the ways a program ends, for the test that checks the console is given back after each
// (it runs under wine_run, which compares the console before and after).
//
//   wine_life exit     exit(0) without endwin
//   wine_life break    a Ctrl-C (GenerateConsoleCtrlEvent: Wine makes no Ctrl-Break) while
//                      the program has no SIGINT handler: the C run-time's default ends it
//   wine_life crash    a store through a null pointer, which nothing handles
//
// Before it ends, the library has drawn a window, hidden the cursor and the port has set its
// input mode: all of it must be undone but the drawing.

#include "curses.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    initscr();
    WINDOW *w = newwin(5, 20, 2, 2);
    wattrset(w, A_FG(PC_BROWN) | A_BG(PC_RED) | A_BOLD);
    werase(w);
    mvwaddstr(w, 2, 2, argv[1]);
    wrefresh(w);
    hidecursor();
    if (std::strcmp(argv[1], "exit") == 0) std::exit(0);
    if (std::strcmp(argv[1], "break") == 0) {
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        for (;;) napms(50); // the break is delivered by the next port operation
    }
    if (std::strcmp(argv[1], "crash") == 0) {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    }
    return 2;
}
