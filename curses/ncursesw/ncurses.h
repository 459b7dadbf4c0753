/* ncursesw/ncurses.h - <curses.h> under the name programs written for ncursesw include. */
#include "../curses.h"
