// demo.cpp - the demonstration program's main flow and scenes.
//
// One window of win_lines x win_cols in the middle of the screen, made once
// and never deleted; every scene draws into it (or into sub-windows of it)
// and refreshes it.  The working storage of the main flow is a text buffer of
// 80 characters, in which the ticker assembles its text, and a buffer of 80
// cells that holds row 4 from the highlight until it is undone.  The
// sub-windows live only inside show_subwindows and the balls only inside
// bounce_scene.
//
// Attribute codes, how they are applied, and the attribute bytes they give:
//   0x0F00 set   0x17 light grey on blue   window background, letters 'a'
//   0x2400 set   0x44 red on red           both frames
//   0x3300 on    0x63 cyan on brown        letters 'b'
//   0x0C00 on    0x14 red on blue          sub-window 1
//   0x2B00 on    0x53 cyan on magenta      sub-window 2
//   0x1600 on    0x26 brown on green       sub-window 3
//   0x5600 set   0x2E yellow on green      map background and lines
//   0x1600 set   0x26 brown on green       the '#' overlay
//   0xB900 set   0xF1 blinking blue on light grey   banner
//   0x3E00 set   0x76 brown on light grey  ticker
//   0x1400 on    0x24 red on green         row-4 highlight
//   0x3900 set   0x71 blue on light grey   both prompts
//   0      set   0x07 light grey on black  credit rows 8 to 10
//   0x1000 on    0x27 light grey on green  credit row 11
//
// Builds freestanding: the machine is reached only through the library and
// platform.h, and the C functions used are those of clib.h.

#include "demo.h"

#include "clib.h"
#include "platform.h"

[[gnu::used]] static const char ident[] = "@(#)demo.cpp 1.0 2026-12-20";

namespace {

constexpr int16_t letters_passes = 5000;
constexpr int16_t letters_switch = 2000; // after this pass the letter is 'b'
constexpr int16_t ticker_row = win_lines / 2;
constexpr int16_t ticker_mod = win_cols - 2; // m: the band is columns 2 .. m - 1
constexpr int16_t ticker_count = 6;
constexpr int16_t highlight_row = 4;
constexpr int16_t highlight_first = 2;
constexpr int16_t highlight_end = win_cols - 4; // exclusive
constexpr int16_t prompt_row = win_lines - 2;
constexpr int16_t prompt_col = 12;
constexpr int16_t escape = 27;
constexpr int16_t max_balls = 20;
constexpr uint16_t idle_ms = 20; // longest pause between keyboard tests in wait_key

constexpr ATTR code_background = A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE);
constexpr ATTR code_frame = A_FG(PC_RED) | A_BG(PC_RED);
constexpr ATTR code_letter_b = A_FG(PC_CYAN) | A_BG(PC_BROWN);
constexpr ATTR code_map = A_FG(PC_BROWN) | A_BG(PC_GREEN) | A_BOLD; // yellow on green
constexpr ATTR code_marks = A_FG(PC_BROWN) | A_BG(PC_GREEN);
constexpr ATTR code_banner = A_FG(PC_BLUE) | A_BG(PC_LIGHTGREY) | A_BLINK;
constexpr ATTR code_ticker = A_FG(PC_BROWN) | A_BG(PC_LIGHTGREY);
constexpr ATTR code_highlight = A_FG(PC_RED) | A_BG(PC_GREEN);
constexpr ATTR code_prompt = A_FG(PC_BLUE) | A_BG(PC_LIGHTGREY);
constexpr ATTR code_credit_last = A_FG(PC_BLACK) | A_BG(PC_GREEN);

constexpr const char *subwindow_titles[3] = {"Sub-window 1", "Sub-window 2", "Sub-window 3"};
constexpr ATTR subwindow_codes[3] = {A_FG(PC_RED) | A_BG(PC_BLUE), A_FG(PC_CYAN) | A_BG(PC_MAGENTA),
                                     A_FG(PC_BROWN) | A_BG(PC_GREEN)};

constexpr char banner[] = " Tarnquill for Ansi-C ";
constexpr char first_prompt[] = " Type a key to continue ";
constexpr char second_prompt[] = " Hit ESC key to exit ...";
constexpr const char *credit_lines[4] = {
    " Demo written by Quorminster ",
    "     Tessaridge University   ",
    "          AUSTRALIA          ",
    "                             ",
};
constexpr int16_t credit_width = 29;
constexpr int16_t credit_row = 8;

// Appends the decimal form of v (0 or more) at p; returns the end.
char *put_number(char *p, int v) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 8);
    while (n > 0) *p++ = digits[--n];
    return p;
}

char *put_text(char *p, const char *s) {
    while (*s) *p++ = *s++;
    return p;
}

// The one message of the program: on a screen too small for the window the
// centring would give negative positions, which no window may have.
void report_small_screen() {
    char line[128];
    char *p = put_text(line, "tarnquill-demo: the screen has ");
    p = put_number(p, LINES);
    p = put_text(p, " lines and ");
    p = put_number(p, COLS);
    p = put_text(p, " columns; the demonstration needs at least ");
    p = put_number(p, win_lines);
    p = put_text(p, " lines and ");
    p = put_number(p, win_cols);
    p = put_text(p, " columns");
    *p = '\0';
    plat_message(line);
}

// Draws the prompt text in the prompt colours and waits for a key.
int16_t prompt(WINDOW *w, const char *text) {
    wattrset(w, code_prompt);
    mvwaddstr(w, prompt_row, prompt_col, text);
    wrefresh(w);
    return wait_key();
}

} // namespace

extern "C" {

WINDOW *demo_window = nullptr;

void demo_opening(WINDOW *w) {
    wattrset(w, code_background);
    werase(w);
    wattrset(w, code_frame);
    box(w, '-', '+');
    wrefresh(w);
    wattrset(w, code_background);
}

// One refresh per letter and no pause: the scene shows the library's pace.
// A waiting key ends it but stays waiting, so that the sub-window scene's
// wait takes it and returns at once.
void demo_letters(WINDOW *w) {
    int16_t letter = 'a';
    for (int16_t i = 0; i < letters_passes; i++) {
        int16_t x = static_cast<int16_t>(plat_rand() % (win_cols - 2) + 1);
        int16_t y = static_cast<int16_t>(plat_rand() % (win_lines - 2) + 1);
        mvwaddch(w, y, x, letter);
        wrefresh(w);
        if (plat_consolestatus()) return;
        if (i == letters_switch) {
            letter = 'b';
            wattron(w, code_letter_b);
        }
    }
}

int16_t show_subwindows(WINDOW *w) {
    int16_t lines = static_cast<int16_t>(w->maxy / 3), cols = static_cast<int16_t>(w->maxx / 3);
    WINDOW *sub[3];
    for (int16_t i = 0; i < 3; i++) {
        sub[i] = subwin(w, lines, cols, w->begy + 3 + i, w->begx + 5 + 3 * i);
        if (!sub[i]) {
            while (i > 0) delwin(sub[--i]);
            return 1;
        }
    }
    for (int16_t i = 0; i < 3; i++) {
        wattron(sub[i], subwindow_codes[i]);
        werase(sub[i]);
        mvwaddstr(sub[i], 0, 3, subwindow_titles[i]);
        wrefresh(sub[i]);
    }
    // The sub-windows' colours stay in the cells they shared with w.
    for (int16_t i = 0; i < 3; i++) delwin(sub[i]);
    wait_key();
    return 0;
}

void demo_map(WINDOW *w) {
    wattrset(w, code_map);
    werase(w);
    wrefresh(w);
    wattrset(w, code_frame);
    box(w, ' ', ' ');
    wrefresh(w);
    wattrset(w, code_map);
    for (int16_t i = 0; map_text[i][0] != '\0'; i++) {
        mvwaddstr(w, i + 1, 8, map_text[i]);
        wrefresh(w);
        plat_delay(100);
    }
    wattrset(w, code_marks);
    for (int16_t i = 0; map_marks[i][0] != '\0'; i++)
        for (int16_t j = 0; map_marks[i][j] != '\0'; j++)
            if (map_marks[i][j] == '#') mvwaddch(w, i + 1, 8 + j, '#');
    wrefresh(w);
    wattrset(w, code_banner);
    mvwaddstr(w, prompt_row, prompt_col, banner);
    wrefresh(w);
}

// The current line stands with its first character at column c and moves
// one column right per step; what passes column m - 1 comes back in at
// column 2.  Between steps the head's old first column is blanked, so the
// text leaves no trail.
void demo_ticker(WINDOW *w, char *text) {
    const char *line = ticker_lines[0];
    int16_t n = static_cast<int16_t>(strlen(line));
    int16_t k = 0, c = 2;
    while (k < ticker_count) {
        int16_t head = static_cast<int16_t>(ticker_mod - c);
        strncpy(text, line, head);
        text[head] = '\0';
        mvwaddstr(w, ticker_row, c, text);
        if (head < n) {
            // The rest of the line, padded with spaces to exactly c - 2.
            int16_t width = static_cast<int16_t>(c - 2);
            strcpy(text, line + head);
            int16_t rest = static_cast<int16_t>(strlen(text));
            if (rest < width) memset(text + rest, ' ', width - rest);
            text[width] = '\0';
            mvwaddstr(w, ticker_row, 2, text);
        }
        wrefresh(w);
        if (plat_consolestatus()) {
            plat_getkey();
            return;
        }
        mvwaddch(w, ticker_row, c, ' ');
        c = static_cast<int16_t>((c + 1) % ticker_mod);
        if (c < 2) {
            k++;
            line = ticker_lines[k % ticker_count];
            n = static_cast<int16_t>(strlen(line));
            memset(text, ' ', ticker_mod - 2);
            text[ticker_mod - 2] = '\0';
            mvwaddstr(w, ticker_row, 2, text);
            c = 2;
        }
        plat_delay(300);
    }
}

// Each character of the row is drawn again in the highlight colours; the
// cells are kept so that the undo puts back their own colours.
int16_t demo_first_prompt(WINDOW *w, CELL *saved) {
    wattron(w, code_highlight);
    int16_t i = 0;
    for (int16_t x = highlight_first; x < highlight_end; x++) {
        CELL cell = w->line[highlight_row][x];
        saved[i++] = cell;
        mvwaddch(w, highlight_row, x, cell & 0x7F);
    }
    wrefresh(w);
    return prompt(w, first_prompt);
}

void demo_unhighlight(WINDOW *w, const CELL *saved) {
    int16_t i = 0;
    for (int16_t x = highlight_first; x < highlight_end; x++)
        mvwputcell(w, highlight_row, x, saved[i++]);
    wrefresh(w);
}

// Each frame steps every ball (each step draws it and refreshes) and then
// restores them in reverse order, so that the window again holds exactly
// what it held before the frame while the screen still shows the balls
// during the pause.  With no memory for the balls the scene still waits for
// its key, only without balls.
int16_t bounce_scene(WINDOW *w) {
    int16_t n = static_cast<int16_t>(plat_rand() % max_balls + 1);
    Ball *balls = static_cast<Ball *>(malloc(static_cast<size_t>(n) * sizeof(Ball)));
    if (!balls) n = 0;
    for (int16_t i = 0; i < n; i++) {
        int16_t k = static_cast<int16_t>(plat_rand() % 5);
        ball_init(&balls[i], w, ball_chars[k], ball_attrs[k]);
    }
    do {
        for (int16_t i = 0; i < n; i++) ball_step(&balls[i], w);
        for (int16_t i = static_cast<int16_t>(n - 1); i >= 0; i--) ball_restore(&balls[i], w);
        plat_delay(150);
    } while (!plat_keywaiting());
    plat_getkey();
    free(balls);
    return 0;
}

int16_t demo_second_prompt(WINDOW *w) {
    return prompt(w, second_prompt);
}

void demo_credits(WINDOW *w) {
    wattrset(w, 0);
    int16_t c = static_cast<int16_t>((w->maxx - credit_width) / 2);
    for (int16_t i = 0; i < 3; i++) mvwaddstr(w, credit_row + i, c, credit_lines[i]);
    wattron(w, code_credit_last);
    mvwaddstr(w, credit_row + 3, c, credit_lines[3]);
    wrefresh(w);
}

// A key ends the wait at once and is consumed; without one the wait ends
// once the seconds clock has moved on by more than 3 from its start, after
// 3 to 4 seconds.  Between the tests the platform may pause (plat_idle), so
// that the wait does not keep a processor busy; a clock that goes backwards
// ends the wait rather than prolonging it.
int16_t wait_key(void) {
    int32_t t0 = plat_time();
    for (;;) {
        if (plat_keywaiting()) return (plat_getkey() & 0x7F) == escape ? escape : 0;
        int32_t t = plat_time();
        if (t - t0 > 3 || t < t0) return 0;
        plat_idle(idle_ms);
    }
}

void on_interrupt(int16_t) {
    endwin();
    exit(0);
}

void ball_init(Ball *ball, WINDOW *w, int16_t ch, ATTR attr) {
    ball->width = w->maxx;
    ball->height = w->maxy;
    ball->x = static_cast<int16_t>(plat_rand() % (ball->width - 4) + 2);
    ball->y = static_cast<int16_t>(plat_rand() % (ball->height - 4) + 2);
    ball->right = static_cast<int16_t>(plat_rand() % 2);
    ball->down = static_cast<int16_t>(plat_rand() % 2);
    ball->under = 0;
    ball->ch = ch;
    ball->attr = attr;
}

// The bounds are tested before the move, so a ball turns back as soon as it
// reaches column 1 or width - 2 (row 1 or height - 2) and never touches the
// frame.
int16_t ball_step(Ball *ball, WINDOW *w) {
    if (ball->x < 2 || ball->x >= ball->width - 2) ball->right = ball->right ? 0 : 1;
    ball->x = static_cast<int16_t>(ball->right > 0 ? ball->x + 1 : ball->x - 1);
    if (ball->y < 2 || ball->y >= ball->height - 2) ball->down = ball->down ? 0 : 1;
    ball->y = static_cast<int16_t>(ball->down > 0 ? ball->y + 1 : ball->y - 1);
    ball->under = w->line[ball->y][ball->x];
    wattrset(w, ball->attr);
    mvwaddch(w, ball->y, ball->x, ball->ch);
    wmove(w, 0, 0);
    wrefresh(w);
    return 0;
}

void ball_restore(Ball *ball, WINDOW *w) {
    mvwputcell(w, ball->y, ball->x, ball->under);
}

int demo_main(void) {
    plat_start();
    plat_on_interrupt(on_interrupt);
    initscr();
    if (LINES < win_lines || COLS < win_cols) {
        endwin();
        report_small_screen();
        return 1;
    }
    WINDOW *w = newwin(win_lines, win_cols, static_cast<int16_t>((LINES - win_lines) / 2),
                       static_cast<int16_t>((COLS - win_cols) / 2));
    demo_window = w;
    if (!w) {
        endwin();
        return 1;
    }
    char text[80];
    CELL saved[80];
    for (;;) {
        demo_opening(w);
        demo_letters(w);
        show_subwindows(w);
        demo_map(w);
        wattrset(w, code_ticker);
        demo_ticker(w, text);
        if (demo_first_prompt(w, saved) == escape) break;
        demo_unhighlight(w, saved);
        bounce_scene(w);
        if (demo_second_prompt(w) == escape) break;
    }
    demo_credits(w);
    endwin();
    return 0;
}

} // extern "C"
