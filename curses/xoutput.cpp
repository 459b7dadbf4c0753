// xoutput.cpp - the X/Open profile's output: characters as chtype, strings,
// cells, frames, erasing, inserting and deleting, scrolling, and reading a
// window back.
//
// A character without attributes of its own is written in the window's
// byte (attrs); one with attributes in the byte of its rendition, which the
// window keeps for the next character of the same rendition (xo_key).  The
// cell is stored as the library stores it: the change range widens only
// when the cell changes.  At the end of a line the cursor wraps and at the
// bottom of the scrolling region the window scrolls, the new line blank in
// the background.  A newline clears the rest of the line first, as X/Open
// has it, and always goes to column 0 (nl and nonl are input modes here).  A
// tab goes on to the next multiple of TABSIZE (8, as the program sets it).
//
// Erasing, scrolling and inserting are the library's, run with attrs holding
// the background's byte (Background); erasing also writes the background's
// character.

#include "xopenp.h"

#include "utf8.h"

[[gnu::used]] static const char ident[] = "@(#)xoutput.cpp 1.0 2027-01-10";

extern "C" {
int TABSIZE = 8;
}

namespace tarnquill::xo {

namespace {

// The line after line y for output, the window scrolling in its background.
int16_t next_line(WINDOW *win) {
    Background blank(win);
    return line_advance(win, win->cury);
}

[[gnu::noinline]] int wrap(WINDOW *win) {
    int16_t y = next_line(win);
    if (y < 0) return ERR; // the cursor stays on the last cell
    win->cury = y;
    win->curx = 0;
    return OK;
}

// Fills line y from column x to its end with the background.
void line_fill(WINDOW *win, int16_t y, int16_t x, CELL blank) {
    CELL *row = win->line[y];
    for (int16_t i = x; i < win->maxx; i++) row[i] = blank;
    range_widen(win, y, x, static_cast<int16_t>(win->maxx - 1));
}

int clear_to_eol(WINDOW *win) {
    if (!cursor_inside(win)) return ERR;
    line_fill(win, win->cury, win->curx, background_cell(win));
    return OK;
}

// Backspace, tab, newline, carriage return; the others as ^X in the byte.
int control(WINDOW *win, unsigned c, uint16_t byte) {
    if (!cursor_inside(win)) return ERR;
    switch (c) {
    case '\b':
        if (win->curx > 0) win->curx--;
        return OK;
    case '\t':
        do {
            if (cell_put(win, byte | ' ') == ERR) return ERR;
        } while (win->curx % (TABSIZE > 0 ? TABSIZE : 1) != 0);
        return OK;
    case '\n': {
        clear_to_eol(win);
        int16_t y = next_line(win);
        if (y < 0) return ERR;
        win->cury = y;
        win->curx = 0;
        return OK;
    }
    case '\r': win->curx = 0; return OK;
    default:
        if (cell_put(win, byte | '^') == ERR) return ERR;
        return cell_put(win, static_cast<CELL>(byte | (c == 127 ? '?' : c + 64)));
    }
}

// waddch without immedok.
inline int char_write(WINDOW *win, chtype ch) {
    unsigned c = ch & A_CHARTEXT;
    attr_t a = ch & A_ATTRIBUTES;
    uint16_t byte;
    if (!a)
        byte = win ? win->attrs : 0;
    else if (!win)
        return ERR;
    else if (a == win->xo_key)
        byte = win->xo_byte;
    else {
        byte = char_byte(win, a);
        if (a & A_ALTCHARSET) c = alt_char(c);
    }
    if (c < 32 || c == 127) return control(win, c, byte);
    return cell_put(win, static_cast<CELL>(byte | c));
}

// The profile's writer for UTF-8 text (utf8.h), with char_write inline.
struct OutWriter {
    static int ascii(WINDOW *win, uint8_t c) { return char_write(win, c); }
    static int glyph(WINDOW *win, int code) {
        return cell_put(win, static_cast<CELL>(win->attrs | code));
    }
};

int string_write(WINDOW *win, const char *str, int n) {
    if (!win || !str) return ERR;
    if (profile_utf8()) return text_add<OutWriter>(win, str, n);
    for (int i = 0; (n < 0 || i < n) && str[i]; i++)
        if (char_write(win, static_cast<unsigned char>(str[i])) == ERR) return ERR;
    return OK;
}

} // namespace

// A cell of a chtype written whole, without control characters acting or the cursor
// moving (waddchnstr, the frames and lines).
CELL cell_of(WINDOW *win, chtype ch) {
    attr_t a = ch & A_ATTRIBUTES;
    unsigned c = ch & A_CHARTEXT;
    if (a & A_ALTCHARSET) c = alt_char(c);
    uint16_t byte = a ? (a == win->xo_key ? win->xo_byte : char_byte(win, a)) : win->attrs;
    return static_cast<CELL>(byte | c);
}

void cell_set(WINDOW *win, int16_t y, int16_t x, CELL cell) {
    CELL &at = win->line[y][x];
    if (at != cell) range_widen(win, y, x, x);
    at = cell;
}

int moved(WINDOW *win, int y, int x) {
    if (y < 0 || x < 0 || y > 0x7FFF || x > 0x7FFF) return ERR;
    if (lib::wmove(win, static_cast<int16_t>(y), static_cast<int16_t>(x)) != lib_ok) return ERR;
    win->xo_flags |= flag_moved;
    return OK;
}

int char_out(WINDOW *win, chtype ch) {
    return char_write(win, ch);
}

int text_write(WINDOW *win, const char *text, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (char_write(win, static_cast<unsigned char>(text[i])) == ERR) return ERR;
    return OK;
}

int cell_put(WINDOW *win, CELL cell) {
    if (!cursor_inside(win)) return ERR;
    CELL &at = win->line[win->cury][win->curx];
    if (at != cell) range_widen(win, win->cury, win->curx, win->curx);
    at = cell;
    if (win->curx + 1 < win->maxx) {
        win->curx++;
        return OK;
    }
    return wrap(win);
}

} // namespace tarnquill::xo

using namespace tarnquill;
using namespace tarnquill::xo;

int waddch(WINDOW *win, const chtype ch) {
    int r = char_write(win, ch);
    if (win && (win->xo_flags & flag_immediate)) lib::wrefresh(win);
    return r;
}
int addch(const chtype ch) {
    return waddch(stdscr, ch);
}
int mvwaddch(WINDOW *win, int y, int x, const chtype ch) {
    return moved(win, y, x) == ERR ? ERR : waddch(win, ch);
}
int mvaddch(int y, int x, const chtype ch) {
    return mvwaddch(stdscr, y, x, ch);
}

int waddnstr(WINDOW *win, const char *str, int n) {
    return changed(win, string_write(win, str, n));
}
int waddstr(WINDOW *win, const char *str) {
    return waddnstr(win, str, -1);
}
int addstr(const char *str) {
    return waddnstr(stdscr, str, -1);
}
int addnstr(const char *str, int n) {
    return waddnstr(stdscr, str, n);
}
int mvwaddnstr(WINDOW *win, int y, int x, const char *str, int n) {
    return moved(win, y, x) == ERR ? ERR : waddnstr(win, str, n);
}
int mvwaddstr(WINDOW *win, int y, int x, const char *str) {
    return mvwaddnstr(win, y, x, str, -1);
}
int mvaddstr(int y, int x, const char *str) {
    return mvwaddnstr(stdscr, y, x, str, -1);
}
int mvaddnstr(int y, int x, const char *str, int n) {
    return mvwaddnstr(stdscr, y, x, str, n);
}

// At most n cells (n < 0: up to a 0) from the cursor to the end of the line; the cursor
// stays.
int waddchnstr(WINDOW *win, const chtype *chstr, int n) {
    if (!cursor_inside(win) || !chstr) return ERR;
    int16_t y = win->cury;
    for (int16_t x = win->curx;
         x < win->maxx && (n < 0 || x - win->curx < n) && chstr[x - win->curx]; x++)
        cell_set(win, y, x, cell_of(win, chstr[x - win->curx]));
    return changed(win, OK);
}
int waddchstr(WINDOW *win, const chtype *chstr) {
    return waddchnstr(win, chstr, -1);
}
int addchstr(const chtype *chstr) {
    return waddchnstr(stdscr, chstr, -1);
}
int addchnstr(const chtype *chstr, int n) {
    return waddchnstr(stdscr, chstr, n);
}
int mvwaddchnstr(WINDOW *win, int y, int x, const chtype *chstr, int n) {
    return moved(win, y, x) == ERR ? ERR : waddchnstr(win, chstr, n);
}
int mvwaddchstr(WINDOW *win, int y, int x, const chtype *chstr) {
    return mvwaddchnstr(win, y, x, chstr, -1);
}
int mvaddchstr(int y, int x, const chtype *chstr) {
    return mvwaddchnstr(stdscr, y, x, chstr, -1);
}
int mvaddchnstr(int y, int x, const chtype *chstr, int n) {
    return mvwaddchnstr(stdscr, y, x, chstr, n);
}

int wmove(WINDOW *win, int y, int x) {
    return moved(win, y, x);
}
int move(int y, int x) {
    return moved(stdscr, y, x);
}

chtype winch(WINDOW *win) {
    if (!cursor_inside(win)) return static_cast<chtype>(ERR);
    return cell_chtype(win->line[win->cury][win->curx]);
}
chtype inch(void) {
    return winch(stdscr);
}
chtype mvwinch(WINDOW *win, int y, int x) {
    return moved(win, y, x) == ERR ? static_cast<chtype>(ERR) : winch(win);
}
chtype mvinch(int y, int x) {
    return mvwinch(stdscr, y, x);
}

// At most n chtypes (n < 0: to the end of the line) and a 0.
int winchnstr(WINDOW *win, chtype *chstr, int n) {
    if (!cursor_inside(win) || !chstr) return ERR;
    const CELL *row = win->line[win->cury];
    int i = 0;
    for (int x = win->curx; x < win->maxx && (n < 0 || i < n); x++)
        chstr[i++] = cell_chtype(row[x]);
    chstr[i] = 0;
    return OK;
}
int winchstr(WINDOW *win, chtype *chstr) {
    return winchnstr(win, chstr, -1);
}
int inchstr(chtype *chstr) {
    return winchnstr(stdscr, chstr, -1);
}
int inchnstr(chtype *chstr, int n) {
    return winchnstr(stdscr, chstr, n);
}
int mvwinchnstr(WINDOW *win, int y, int x, chtype *chstr, int n) {
    return moved(win, y, x) == ERR ? ERR : winchnstr(win, chstr, n);
}
int mvwinchstr(WINDOW *win, int y, int x, chtype *chstr) {
    return mvwinchnstr(win, y, x, chstr, -1);
}
int mvinchstr(int y, int x, chtype *chstr) {
    return mvwinchnstr(stdscr, y, x, chstr, -1);
}
int mvinchnstr(int y, int x, chtype *chstr, int n) {
    return mvwinchnstr(stdscr, y, x, chstr, n);
}

// At most n characters (n < 0: to the end of the line; code 0 as a space) and a NUL; the
// number stored.  The forms without n give OK.  With UTF-8 text (a UTF-8 locale), each
// cell's glyph in UTF-8, n counting bytes and a character only whole.
int winnstr(WINDOW *win, char *str, int n) {
    if (!cursor_inside(win) || !str) return ERR;
    const CELL *row = win->line[win->cury];
    int i = 0;
    for (int x = win->curx; x < win->maxx && (n < 0 || i < n); x++) {
        if (!profile_utf8()) {
            char c = static_cast<char>(row[x] & 0xFF);
            str[i++] = c ? c : ' ';
            continue;
        }
        char bytes[4];
        int k = utf8_put(code_glyph(row[x] & 0xFF), bytes);
        if (n >= 0 && i + k > n) break;
        for (int j = 0; j < k; j++) str[i++] = bytes[j];
    }
    str[i] = '\0';
    return i;
}
int winstr(WINDOW *win, char *str) {
    return winnstr(win, str, -1) == ERR ? ERR : OK;
}
int instr(char *str) {
    return winstr(stdscr, str);
}
int innstr(char *str, int n) {
    return winnstr(stdscr, str, n);
}
int mvwinnstr(WINDOW *win, int y, int x, char *str, int n) {
    return moved(win, y, x) == ERR ? ERR : winnstr(win, str, n);
}
int mvwinstr(WINDOW *win, int y, int x, char *str) {
    return moved(win, y, x) == ERR ? ERR : winstr(win, str);
}
int mvinstr(int y, int x, char *str) {
    return mvwinstr(stdscr, y, x, str);
}
int mvinnstr(int y, int x, char *str, int n) {
    return mvwinnstr(stdscr, y, x, str, n);
}

int werase(WINDOW *win) {
    if (!win) return ERR;
    CELL blank = background_cell(win);
    for (int16_t y = win->region_top; y <= win->region_bottom; y++) line_fill(win, y, 0, blank);
    win->cury = win->region_top;
    win->curx = 0;
    return changed(win, OK);
}
int erase(void) {
    return werase(stdscr);
}
int wclear(WINDOW *win) {
    if (!win) return ERR;
    lib::clearok(win, 1);
    return werase(win);
}
int clear(void) {
    return wclear(stdscr);
}
int wclrtoeol(WINDOW *win) {
    return changed(win, clear_to_eol(win));
}
int clrtoeol(void) {
    return wclrtoeol(stdscr);
}
int wclrtobot(WINDOW *win) {
    if (!cursor_inside(win)) return ERR;
    CELL blank = background_cell(win);
    line_fill(win, win->cury, win->curx, blank);
    for (int16_t y = static_cast<int16_t>(win->cury + 1); y < win->maxy; y++)
        line_fill(win, y, 0, blank);
    return changed(win, OK);
}
int clrtobot(void) {
    return wclrtobot(stdscr);
}

// winsch stores the character as it is (a control character too), in its rendition.
int winsch(WINDOW *win, chtype ch) {
    if (!cursor_inside(win)) return ERR;
    CELL cell = cell_of(win, ch);
    uint16_t keep = win->attrs;
    win->attrs = cell & 0xFF00;
    int r = lib::winsch(win, static_cast<int16_t>(cell & 0xFF));
    win->attrs = keep;
    return changed(win, from_lib(r));
}
int insch(chtype ch) {
    return winsch(stdscr, ch);
}
int mvwinsch(WINDOW *win, int y, int x, chtype ch) {
    return moved(win, y, x) == ERR ? ERR : winsch(win, ch);
}
int mvinsch(int y, int x, chtype ch) {
    return mvwinsch(stdscr, y, x, ch);
}

int wdelch(WINDOW *win) {
    Background blank(win);
    return changed(win, from_lib(lib::wdelch(win)));
}
int delch(void) {
    return wdelch(stdscr);
}
int mvwdelch(WINDOW *win, int y, int x) {
    return moved(win, y, x) == ERR ? ERR : wdelch(win);
}
int mvdelch(int y, int x) {
    return mvwdelch(stdscr, y, x);
}
int winsdelln(WINDOW *win, int n) {
    Background blank(win);
    return changed(win, from_lib(lib::winsdelln(win, n)));
}
int insdelln(int n) {
    return winsdelln(stdscr, n);
}
int winsertln(WINDOW *win) {
    return winsdelln(win, 1);
}
int insertln(void) {
    return winsdelln(stdscr, 1);
}
int wdeleteln(WINDOW *win) {
    return winsdelln(win, -1);
}
int deleteln(void) {
    return winsdelln(stdscr, -1);
}

int scroll(WINDOW *win) {
    if (!win || !win->scroll_ok) return ERR;
    Background blank(win);
    return changed(win, from_lib(lib::scroll(win)));
}
int wscrl(WINDOW *win, int n) {
    Background blank(win);
    return changed(win, from_lib(lib::wscrl(win, n)));
}
int scrl(int n) {
    return wscrl(stdscr, n);
}
int wsetscrreg(WINDOW *win, int top, int bot) {
    if (top < 0 || bot < top || bot > 0x7FFF) return ERR;
    return from_lib(lib::wsetscrreg(win, static_cast<int16_t>(top), static_cast<int16_t>(bot)));
}
int setscrreg(int top, int bot) {
    return wsetscrreg(stdscr, top, bot);
}

// The eight characters of a frame, 0 standing for each place's line.
int wborder(WINDOW *win, chtype ls, chtype rs, chtype ts, chtype bs, chtype tl, chtype tr,
            chtype bl, chtype br) {
    if (!win || win->maxy < 2 || win->maxx < 2) return ERR;
    auto or_line = [](chtype c, chtype line) { return (c & A_CHARTEXT) ? c : c | line; };
    CELL l = cell_of(win, or_line(ls, ACS_VLINE)), r = cell_of(win, or_line(rs, ACS_VLINE));
    CELL t = cell_of(win, or_line(ts, ACS_HLINE)), b = cell_of(win, or_line(bs, ACS_HLINE));
    int16_t bottom = static_cast<int16_t>(win->maxy - 1),
            right = static_cast<int16_t>(win->maxx - 1);
    for (int16_t x = 1; x < right; x++) {
        cell_set(win, 0, x, t);
        cell_set(win, bottom, x, b);
    }
    for (int16_t y = 1; y < bottom; y++) {
        cell_set(win, y, 0, l);
        cell_set(win, y, right, r);
    }
    cell_set(win, 0, 0, cell_of(win, or_line(tl, ACS_ULCORNER)));
    cell_set(win, 0, right, cell_of(win, or_line(tr, ACS_URCORNER)));
    cell_set(win, bottom, 0, cell_of(win, or_line(bl, ACS_LLCORNER)));
    cell_set(win, bottom, right, cell_of(win, or_line(br, ACS_LRCORNER)));
    return changed(win, OK);
}
int border(chtype ls, chtype rs, chtype ts, chtype bs, chtype tl, chtype tr, chtype bl, chtype br) {
    return wborder(stdscr, ls, rs, ts, bs, tl, tr, bl, br);
}
int box(WINDOW *win, chtype verch, chtype horch) {
    return wborder(win, verch, verch, horch, horch, 0, 0, 0, 0);
}

// n copies from the cursor rightwards (downwards), to the window's edge; the cursor stays.
int whline(WINDOW *win, chtype ch, int n) {
    if (!cursor_inside(win)) return ERR;
    CELL cell = cell_of(win, (ch & A_CHARTEXT) ? ch : ch | ACS_HLINE);
    for (int16_t x = win->curx; x < win->maxx && x - win->curx < n; x++)
        cell_set(win, win->cury, x, cell);
    return changed(win, OK);
}
int wvline(WINDOW *win, chtype ch, int n) {
    if (!cursor_inside(win)) return ERR;
    CELL cell = cell_of(win, (ch & A_CHARTEXT) ? ch : ch | ACS_VLINE);
    for (int16_t y = win->cury; y < win->maxy && y - win->cury < n; y++)
        cell_set(win, y, win->curx, cell);
    return changed(win, OK);
}
int hline(chtype ch, int n) {
    return whline(stdscr, ch, n);
}
int vline(chtype ch, int n) {
    return wvline(stdscr, ch, n);
}
int mvwhline(WINDOW *win, int y, int x, chtype ch, int n) {
    return moved(win, y, x) == ERR ? ERR : whline(win, ch, n);
}
int mvwvline(WINDOW *win, int y, int x, chtype ch, int n) {
    return moved(win, y, x) == ERR ? ERR : wvline(win, ch, n);
}
int mvhline(int y, int x, chtype ch, int n) {
    return mvwhline(stdscr, y, x, ch, n);
}
int mvvline(int y, int x, chtype ch, int n) {
    return mvwvline(stdscr, y, x, ch, n);
}
