/* consumer.c - a program built against an installed Tarnquill on the emulated
   screen: it writes a word, reads it back and says "ok". */
#include <curses.h>
#include <emulated.h>
#include <stdio.h>

/* The installation's include path must win over any other curses.h on the machine. */
#ifndef TARNQUILL_CURSES_H
#error "<curses.h> is not Tarnquill's"
#endif

int main(void) {
    initscr();
    mvaddstr(0, 0, "installed");
    refresh();
    endwin();
    if ((emu_cell(0, 0) & 0xFF) != 'i') return 1;
    puts("ok");
    return 0;
}
