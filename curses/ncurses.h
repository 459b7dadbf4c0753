/* ncurses.h - <curses.h> under the name programs written for ncurses include. */
#include "curses.h"
