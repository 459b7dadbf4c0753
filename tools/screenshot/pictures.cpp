// pictures.cpp - the pictures of the README and the reference manual, each
// taken from a program played on the emulated screen.
//
// The demonstration runs once, its whole cycle, through the virtual platform
// (demo/platform_virtual.h): its clock is virtual, so the run takes
// milliseconds and every picture is taken at the same moment of the same
// run each time.  The keys come at fixed virtual times; a picture is taken
// at the first platform call at or after its time, when the screen shows
// what a viewer would see then.  Each picture names a text the screen must
// show (and may name one it must not), so that a change in the scenes'
// timing that moves a moment into another scene stops the tool instead of
// giving a picture of the wrong scene.  The credits are taken when the
// program has ended, as it leaves the screen.
//
// The examples run as the tests run them (their main renamed), their keys
// typed ahead; a picture is taken when the program waits for a key that
// has not been typed (the emulated keyboard's starve handler), then the
// keys that end it are typed.

#include "pictures.h"

#include "render.h"

#include "curses.h"
#include "demo.h"
#include "emulated.h"
#include "platform_virtual.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" {
int view_main(int argc, char **argv);
int menu_main(void);
}

namespace shot {
namespace {

// The demonstration's screen: its 13 x 48 window in the middle, with a
// margin of two lines and four columns (32 pixels) of the screen around it.
constexpr int demo_rows = 17, demo_cols = 56;

// The run: a full cycle without keys, a key during the bouncing characters,
// Escape at the second prompt.
constexpr int64_t bounce_key_at = 104000, escape_at = 106000;
constexpr uint16_t key_space = 0x3920, key_escape = 0x011B;

struct DemoPicture {
    const char *file;
    int64_t at;        // virtual ms
    const char *shows; // the screen at that moment shows this text
    const char *lacks; // and not this one (or null)
};

// The frame of the first scenes is '-' at the sides and '+' at the top and
// the bottom; '@' is one of the bouncing characters, which nothing else in
// the demonstration shows.
constexpr DemoPicture demo_pictures[] = {
    {"demo-letters.png", 2400, "-++++", "Sub-window"},
    {"demo-subwindows.png", 7000, "Sub-window 3", nullptr},
    {"demo-ticker.png", 31000, "Tarnquill for Ansi-C", "Type a key"},
    {"demo-prompt.png", 91000, "Type a key to continue", "@"},
    {"demo-bounce.png", 100000, "@", "Hit ESC"},
};

struct Run {
    std::string out_dir;
    size_t next = 0; // the next of demo_pictures
    std::vector<std::string> errors;
};

std::string screen_text() {
    std::string s(static_cast<size_t>(emu_rows()) * static_cast<size_t>(emu_cols()) * 4 + 256,
                  '\0');
    s.resize(emu_dump(s.data(), s.size()));
    return s;
}

// Takes the picture of the emulated screen as it is now, after checking
// that the screen shows `shows` and lacks `lacks`.
void take(Run &run, const char *file, const char *shows, const char *lacks,
          const std::string &when) {
    std::string text = screen_text(), error;
    if (text.find(shows) == std::string::npos)
        error = "the screen " + when + " does not show \"" + shows + "\"";
    else if (lacks && text.find(lacks) != std::string::npos)
        error = "the screen " + when + " shows \"" + lacks + "\"";
    else
        write_file(run.out_dir + "/" + file, render_png(capture()), error);
    if (!error.empty()) run.errors.push_back(std::string(file) + ": " + error + "\n" + text);
}

void demo_hook(vplat_op, int32_t, void *context) {
    Run &run = *static_cast<Run *>(context);
    constexpr size_t count = sizeof demo_pictures / sizeof demo_pictures[0];
    while (run.next < count && demo_pictures[run.next].at <= vplat_now()) {
        const DemoPicture &p = demo_pictures[run.next++];
        take(run, p.file, p.shows, p.lacks, "at " + std::to_string(vplat_now()) + " ms");
    }
}

void demo(Run &run) {
    emu_reset(demo_rows, demo_cols);
    LINES = COLS = 0;
    vplat_reset();
    vplat_key_at(bounce_key_at, key_space);
    vplat_key_at(escape_at, key_escape);
    vplat_on_op(demo_hook, &run);
    int status = demo_main();
    vplat_on_op(nullptr, nullptr);
    if (status != 0)
        run.errors.push_back("the demonstration ended with status " + std::to_string(status));
    if (run.next != sizeof demo_pictures / sizeof demo_pictures[0])
        run.errors.push_back("the demonstration ended before its last picture's moment");
    take(run, "demo-credits.png", "Demo written by", nullptr, "at the end");
    if (demo_window) delwin(demo_window);
    demo_window = nullptr;
}

// The picture taken when an example first waits for a key nobody typed;
// then the keys that end it.
struct Wait {
    Run *run;
    const char *file, *shows;
    const char *then_text;
    uint16_t then_key;
    bool taken = false;
};

int on_wait(void *context) {
    Wait &w = *static_cast<Wait *>(context);
    if (w.taken) return 0;
    w.taken = true;
    take(*w.run, w.file, w.shows, nullptr, "at the first wait");
    emu_push_text(w.then_text);
    if (w.then_key) emu_push_key(w.then_key);
    return 1;
}

void example(Run &run, Wait wait, int (*program)(void *), void *arg) {
    emu_reset(25, 80);
    LINES = COLS = 0;
    wait.run = &run;
    emu_on_starve(on_wait, &wait);
    int status = program(arg);
    emu_on_starve(nullptr, nullptr);
    if (!wait.taken) run.errors.push_back(std::string(wait.file) + ": the program never waited");
    if (status != 0)
        run.errors.push_back(std::string(wait.file) + ": the program ended with status " +
                             std::to_string(status));
}

// The viewer on the sample text, from its directory, so that the title
// names the file as a user would type it.
void viewer(Run &run, const std::string &sample_dir) {
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(sample_dir.c_str()) != 0) {
        run.errors.push_back("example-view.png: cannot go to " + sample_dir);
        return;
    }
    example(
        run, Wait{nullptr, "example-view.png", "sample.txt  lines 1-23", "q", 0},
        [](void *) {
            char name[] = "view", file[] = "sample.txt";
            char *argv[] = {name, file, nullptr};
            return view_main(2, argv);
        },
        nullptr);
    if (chdir(here) != 0) run.errors.push_back(std::string("cannot go back to ") + here);
}

// The menu with "Name" taken and a name being typed into its box.
void menu(Run &run) {
    example(
        run, Wait{nullptr, "example-menu.png", "Your name", "\r", key_escape},
        [](void *) {
            emu_push_text("n\rAda");
            return menu_main();
        },
        nullptr);
}

// The 16 colours: each colour number with its name, and a block of each
// colour, plain and with A_BOLD, in a light grey frame (so that black shows
// as a block too).  The blocks are cells of the attribute byte itself.
void colours(Run &run) {
    static const char *const names[8][3] = {
        {"PC_BLACK", "black", "dark grey"},   {"PC_BLUE", "blue", "light blue"},
        {"PC_GREEN", "green", "light green"}, {"PC_CYAN", "cyan", "light cyan"},
        {"PC_RED", "red", "light red"},       {"PC_MAGENTA", "magenta", "light magenta"},
        {"PC_BROWN", "brown", "yellow"},      {"PC_LIGHTGREY", "light grey", "white"},
    };
    constexpr int16_t column[2] = {17, 35}, block = 4;
    emu_reset(11, 57);
    LINES = COLS = 0;
    initscr();
    hidecursor();
    mvaddstr(0, 1, "n  name");
    mvaddstr(0, column[0], "plain");
    mvaddstr(0, column[1], "with A_BOLD");
    for (int16_t x : column) {
        mvaddchraw(1, x, 0xDA); // the frame: single lines
        mvaddchraw(10, x, 0xC0);
        for (int16_t i = 1; i <= block; i++) {
            mvaddchraw(1, static_cast<int16_t>(x + i), 0xC4);
            mvaddchraw(10, static_cast<int16_t>(x + i), 0xC4);
        }
        mvaddchraw(1, static_cast<int16_t>(x + block + 1), 0xBF);
        mvaddchraw(10, static_cast<int16_t>(x + block + 1), 0xD9);
    }
    for (int n = 0; n < 8; n++) {
        int16_t y = static_cast<int16_t>(n + 2);
        mvprintw(y, 1, "%d  %s", n, names[n][0]);
        for (int bold = 0; bold < 2; bold++) {
            int16_t x = column[bold];
            mvaddchraw(y, x, 0xB3);
            for (int16_t i = 1; i <= block; i++)
                mvwputcell(stdscr, y, static_cast<int16_t>(x + i),
                           static_cast<CELL>((n | bold << 3) << 8 | 0xDB)); // full block
            mvaddchraw(y, static_cast<int16_t>(x + block + 1), 0xB3);
            mvaddstr(y, static_cast<int16_t>(x + block + 3), names[n][1 + bold]);
        }
    }
    refresh();
    take(run, "colours.png", "PC_LIGHTGREY", nullptr, "of the colours");
    endwin();
}

} // namespace

bool make_pictures(const std::string &sample_dir, const std::string &out_dir) {
    Run run;
    run.out_dir = out_dir;
    demo(run);
    viewer(run, sample_dir);
    menu(run);
    colours(run);
    for (const std::string &e : run.errors) std::fprintf(stderr, "screenshot: %s\n", e.c_str());
    return run.errors.empty();
}

} // namespace shot
