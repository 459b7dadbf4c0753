/* headless.c - testing a program of your own on the emulated screen.

   Linked with tarnquill::emulated, the program's screen and keyboard live in
   memory: type keys into the keyboard, run the program's code, then look at
   the screen cell by cell or as text.  This one asks for a name, reads it
   through the library's line mode and greets it; the check at the end is
   what a test of such a program would assert. */
#include <curses.h>
#include <emulated.h>
#include <stdio.h>
#include <string.h>

/* The program under test: a prompt, a line read with echo, a reply. */
static void greet(void) {
    char name[32];
    int n = 0, c;

    mvaddstr(0, 0, "Name: ");
    refresh();
    while ((c = getch()) != '\n' && n < 31) name[n++] = (char)c;
    name[n] = '\0';
    attrset(A_FG(PC_BROWN) | A_BOLD);
    mvaddstr(2, 0, "Hello, ");
    addstr(name);
    addch('!');
    refresh();
}

int main(void) {
    char row[256];

    emu_reset(25, 80);
    emu_push_text("Ada\r"); /* typed ahead, as a user would */
    initscr();
    greet();
    endwin();

    emu_dump_row(2, row, sizeof row);
    printf("%s\n", row);
    if (strncmp(row, "Hello, Ada!", 11) != 0) return 1;
    if (emu_cell(2, 0) >> 8 != 0x0E) return 1; /* yellow on black */
    printf("%lu cells written, %lu cursor moves\n", emu_count(EMU_PUTCELL), emu_count(EMU_GOTOXY));
    return 0;
}
