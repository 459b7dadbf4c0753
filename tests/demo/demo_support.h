// demo_support.h - what the demonstration's tests share: the golden screen
// files, a fixture that runs the demonstration on the emulated screen with
// the virtual clock, and a tracker that tells from the platform calls which
// scene the program is in.
//
// Scenes, as the platform calls show them: the letters test the console
// status without pause; the sub-window scene's wait reads the clock; the map
// pauses 100 ms per line; the ticker tests the console status and pauses
// 300 ms per step; the prompts read the clock; the bounce pauses 150 ms per
// frame.  The tracker enters a scene at the first call that belongs to it.
#ifndef TARNQUILL_TEST_DEMO_SUPPORT_H
#define TARNQUILL_TEST_DEMO_SUPPORT_H

#include "cp437.h"
#include "curses.h"
#include "demo.h"
#include "emulated.h"
#include "platform.h"
#include "platform_virtual.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace demotest {

// The demonstration window on a 25 x 80 screen.
constexpr int win_row = 6, win_col = 16;

// --- Screens ------------------------------------------------------------------

struct Screen {
    int rows = 0, cols = 0;
    int cursor_row = -1, cursor_col = -1;
    std::vector<uint16_t> cells; // attribute byte high, character low
    uint16_t at(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
};

inline Screen capture() {
    Screen s;
    s.rows = emu_rows();
    s.cols = emu_cols();
    s.cursor_row = emu_cursor_row();
    s.cursor_col = emu_cursor_col();
    for (int r = 0; r < s.rows; r++)
        for (int c = 0; c < s.cols; c++) s.cells.push_back(emu_cell(r, c));
    return s;
}

// A cell of the demonstration window on the emulated screen.
inline uint16_t wcell(int y, int x) {
    return emu_cell(win_row + y, win_col + x);
}

// The characters of window row y, columns x0 .. x1 - 1.
inline std::string wtext(int y, int x0 = 0, int x1 = win_cols) {
    std::string s;
    for (int x = x0; x < x1; x++) s += static_cast<char>(wcell(y, x) & 0xFF);
    return s;
}

inline std::vector<uint32_t> utf8_decode(const std::string &s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); k++)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// Reads a golden screen (see tests/demo/golden/README.md).  A malformed file
// fails the test that reads it.
inline Screen load_golden(const std::string &name) {
    std::string path = std::string(DEMO_GOLDEN_DIR) + "/" + name;
    std::ifstream in(path);
    Screen s;
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::map<uint32_t, int> legend;
    std::vector<std::vector<uint32_t>> text, attr;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "size") {
            words >> s.rows >> s.cols;
        } else if (key == "cursor") {
            words >> s.cursor_row >> s.cursor_col;
        } else if (key == "legend") {
            std::string sym, hex;
            words >> sym >> hex;
            legend[utf8_decode(sym).at(0)] = std::stoi(hex, nullptr, 16);
        } else if (key == "text" || key == "attr") {
            size_t a = line.find('|'), b = line.rfind('|');
            EXPECT_TRUE(a != std::string::npos && b > a) << path << ": " << line;
            (key == "text" ? text : attr).push_back(utf8_decode(line.substr(a + 1, b - a - 1)));
        } else {
            ADD_FAILURE() << path << ": unknown line " << line;
        }
    }
    EXPECT_EQ(text.size(), static_cast<size_t>(s.rows)) << path;
    EXPECT_EQ(attr.size(), static_cast<size_t>(s.rows)) << path;
    s.cells.assign(static_cast<size_t>(s.rows * s.cols), 0);
    for (int r = 0;
         r < s.rows && r < static_cast<int>(text.size()) && r < static_cast<int>(attr.size());
         r++) {
        EXPECT_EQ(text[r].size(), static_cast<size_t>(s.cols)) << path << " text row " << r;
        EXPECT_EQ(attr[r].size(), static_cast<size_t>(s.cols)) << path << " attr row " << r;
        for (int c = 0; c < s.cols && c < static_cast<int>(text[r].size()) &&
                        c < static_cast<int>(attr[r].size());
             c++) {
            int code = cp437_from_unicode(text[r][c]);
            EXPECT_GE(code, 0) << path << ": no code page 437 glyph at " << r << "," << c;
            EXPECT_TRUE(legend.count(attr[r][c])) << path << ": no legend at " << r << "," << c;
            s.cells[static_cast<size_t>(r * s.cols + c)] =
                static_cast<uint16_t>(legend[attr[r][c]] << 8 | (code & 0xFF));
        }
    }
    return s;
}

// The screen as text and, below it, every attribute byte in hex.
inline std::string show(const Screen &s) {
    std::ostringstream out;
    for (int r = 0; r < s.rows; r++) {
        out << "  |";
        for (int c = 0; c < s.cols; c++) {
            uint8_t ch = s.at(r, c) & 0xFF;
            out << (ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?');
        }
        out << "|\n";
    }
    return out.str();
}

// Compares two screens cell by cell; the failure lists every cell that
// differs (up to 40) and both screens.
inline ::testing::AssertionResult same_screen(const Screen &want, const Screen &got) {
    if (want.rows != got.rows || want.cols != got.cols)
        return ::testing::AssertionFailure() << "size " << got.rows << "x" << got.cols << ", want "
                                             << want.rows << "x" << want.cols;
    std::ostringstream diffs;
    int n = 0;
    for (int r = 0; r < want.rows; r++)
        for (int c = 0; c < want.cols; c++)
            if (want.at(r, c) != got.at(r, c) && n++ < 40) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "  (%d,%d) window (%d,%d): %04X, want %04X\n", r, c,
                              r - win_row, c - win_col, got.at(r, c), want.at(r, c));
                diffs << buf;
            }
    if (want.cursor_row >= 0 &&
        (want.cursor_row != got.cursor_row || want.cursor_col != got.cursor_col))
        diffs << "  cursor (" << got.cursor_row << "," << got.cursor_col << "), want ("
              << want.cursor_row << "," << want.cursor_col << ")\n",
            n++;
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " differences:\n"
                                         << diffs.str() << "screen:\n"
                                         << show(got) << "wanted:\n"
                                         << show(want);
}

// --- Scenes -------------------------------------------------------------------

enum Scene { Start, Letters, SubWait, Map, Ticker, Prompt1, Bounce, Prompt2 };

inline const char *scene_name(Scene s) {
    static const char *const names[] = {"start",  "letters",  "sub-window wait", "map",
                                        "ticker", "prompt 1", "bounce",          "prompt 2"};
    return names[s];
}

// One scene as the run played it.
struct Visit {
    Scene scene;
    int cycle;                             // 1 for the first cycle
    int64_t start, end;                    // virtual ms of its first and last platform call
    std::map<vplat_op, unsigned long> ops; // calls made in it
    Screen first;                          // the screen at its first platform call
};

// Follows the platform calls of a run and records each scene.
struct Tracker {
    std::vector<Visit> visits;
    Scene scene = Start;
    int cycle = 0;

    void enter(Scene s) {
        if (s == Letters) cycle++;
        scene = s;
        visits.push_back(Visit{s, cycle, vplat_now(), vplat_now(), {}, capture()});
    }

    void see(vplat_op op, int32_t arg) {
        switch (op) {
        case VPLAT_CONSOLESTATUS:
            if (scene == Start || scene == Prompt2) enter(Letters);
            if (scene == Map) enter(Ticker);
            break;
        case VPLAT_TIME:
            if (scene == Letters) enter(SubWait);
            if (scene == Ticker) enter(Prompt1);
            if (scene == Bounce) enter(Prompt2);
            break;
        case VPLAT_DELAY:
            if (arg == 100 && (scene == Letters || scene == SubWait)) enter(Map);
            if (arg == 150 && scene == Prompt1) enter(Bounce);
            break;
        default: break;
        }
        if (!visits.empty()) {
            visits.back().ops[op]++;
            visits.back().end = vplat_now();
        }
    }

    // The n-th visit (from 1) of a scene, or null.
    const Visit *find(Scene s, int n = 1) const {
        for (const Visit &v : visits)
            if (v.scene == s && --n == 0) return &v;
        return nullptr;
    }

    std::string path() const {
        std::string p;
        for (const Visit &v : visits)
            p += std::string(p.empty() ? "" : " > ") + scene_name(v.scene);
        return p;
    }
};

// The demonstration on a fresh 25 x 80 emulated screen with the virtual
// clock.  Tests add hooks (called at every platform call, after the tracker
// has seen it) and run the program.
class Demo : public ::testing::Test {
  protected:
    using Hook = std::function<void(vplat_op, int32_t)>;

    void SetUp() override { reset(25, 80); }

    void reset(int rows, int cols) {
        if (stdscr) endwin();
        release_window();
        emu_reset(rows, cols);
        LINES = COLS = 0;
        vplat_reset();
        tracker = Tracker{};
        hooks.clear();
        vplat_on_op(dispatch, this);
    }

    void TearDown() override {
        vplat_on_op(nullptr, nullptr);
        if (stdscr) endwin();
        release_window();
        LINES = COLS = 0;
    }

    // The program never deletes its window; the test does, so that the leak
    // check sees only what the program really lost.
    static void release_window() {
        if (demo_window) delwin(demo_window);
        demo_window = nullptr;
    }

    static void dispatch(vplat_op op, int32_t arg, void *context) {
        Demo *self = static_cast<Demo *>(context);
        self->tracker.see(op, arg);
        for (size_t i = 0; i < self->hooks.size(); i++) self->hooks[i](op, arg);
    }

    // Pushes the key (a BIOS word) once, at the first platform call made in
    // the scene (its n-th visit), before that call looks at the keyboard.
    void key_in(Scene s, uint16_t word, int visit = 1) {
        auto done = std::make_shared<bool>(false);
        hooks.push_back([this, s, word, visit, done](vplat_op, int32_t) {
            if (*done || tracker.scene != s) return;
            int n = 0;
            for (const Visit &v : tracker.visits) n += v.scene == s;
            if (n != visit) return;
            *done = true;
            emu_push_key(word);
        });
    }

    // Pushes the key at the k-th call of op (from 1) within the scene's
    // first visit.
    void key_at_call(Scene s, vplat_op op, unsigned long k, uint16_t word) {
        auto done = std::make_shared<bool>(false);
        hooks.push_back([this, s, op, k, word, done](vplat_op o, int32_t) {
            if (*done || tracker.scene != s || o != op) return;
            if (tracker.visits.back().ops[op] != k) return;
            *done = true;
            emu_push_key(word);
        });
    }

    // Runs the demonstration.  A run still going after limit_ms of virtual
    // time (a test that forgot a key: the bounce scene has no end of its
    // own) is ended by abort, which fails the test instead of hanging it.
    int run(int64_t limit_ms = 20 * 60 * 1000) {
        hooks.push_back([this, limit_ms](vplat_op, int32_t) {
            if (vplat_now() <= limit_ms) return;
            std::fprintf(stderr, "virtual time limit passed; scenes: %s\n", tracker.path().c_str());
            std::abort();
        });
        return demo_main();
    }

    Tracker tracker;
    std::vector<Hook> hooks;
};

constexpr uint16_t key_escape = 0x011B;
constexpr uint16_t key_a = 0x1E61;
constexpr uint16_t key_f1 = 0x3B00;

} // namespace demotest

#endif
