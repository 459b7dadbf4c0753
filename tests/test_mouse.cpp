// The mouse on the emulated screen: masks and the port's reporting mode,
// events through wgetch and getmouse, clicks made of presses and releases in
// virtual time, the event queue, and positions in windows and sub-windows.

#include "screen.h"

#include <string>
#include <vector>

namespace {

using namespace tarnquill;
using tqtest::calls_of;
using tqtest::Screen;
using Calls = std::vector<std::string>;

constexpr int press = IO_MOUSE_PRESS, release = IO_MOUSE_RELEASE, motion = IO_MOUSE_MOTION;

// bstate as names, for failure messages: "B1_PRESSED|SHIFT".
std::string names(mmask_t m) {
    // The order is that of the bits within one button's group, lowest first; names() below uses
    // the index as the bit offset, so entries cannot be reordered.
    static const char *const kinds[] = {"RELEASED", "PRESSED", "CLICKED", "DOUBLE_CLICKED",
                                        "TRIPLE_CLICKED"};
    std::string s;
    auto add = [&](const std::string &n) { s += (s.empty() ? "" : "|") + n; };
    // Five bits for each button, button 1 lowest: bit 0 is B1_RELEASED, and button 5's press is
    // bit 5 * 4 + 1 = 21. The bits are walked upwards, so a mask gives the same text however it
    // was put together.
    for (int b = 0; b < 5; b++)
        for (int k = 0; k < 5; k++)
            if (m & (static_cast<mmask_t>(1) << (5 * b + k)))
                add("B" + std::to_string(b + 1) + "_" + kinds[k]);
    // The modifiers follow in this fixed order, which the expected strings must copy: CTRL, SHIFT,
    // ALT, and not the order in which the flags were passed to the port.
    if (m & BUTTON_CTRL) add("CTRL");
    if (m & BUTTON_SHIFT) add("SHIFT");
    if (m & BUTTON_ALT) add("ALT");
    if (m & REPORT_MOUSE_POSITION) add("POSITION");
    return s.empty() ? "0" : s;
}

// One result of read_all(): a mouse event at its screen position, or a key with -1 for both
// coordinates. The defaulted comparison covers all three members, so comparing vectors checks
// order, place and state together.
struct Event {
    int y, x;
    std::string what;
    bool operator==(const Event &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
// Without it a failed comparison would print the struct as raw bytes.
void PrintTo(const Event &e, std::ostream *os) {
    *os << "(" << e.y << "," << e.x << " " << e.what << ")";
}

class Mouse : public Screen {
  protected:
    // The base SetUp comes first because keypad() needs stdscr. The keypad must be on, or mouse
    // events are dropped (see TheKeypadOffDropsEvents). The interval is set each time because some
    // tests change it, and the click cases count on 166.
    void SetUp() override {
        Screen::SetUp();
        cbreak();
        noecho();
        keypad(stdscr, 1);
        mouseinterval(166);
    }
    // The library's mouse outlives a screen: the next test starts without one.
    void TearDown() override {
        // Clear the mask before the base TearDown: after endwin() the call returns 0 but leaves
        // the mask in force, as WithoutARunningLibraryNothingHappens shows.
        mousemask(0, nullptr);
        Screen::TearDown();
    }

    // What the program gets from the keys waiting now: the mouse events
    // through KEY_MOUSE and getmouse, and every other key as "key N".
    std::vector<Event> read_all(WINDOW *win = nullptr) {
        if (!win) win = stdscr;
        // With nodelay on, wgetch() returns -1 as soon as nothing is waiting, which is what ends
        // the loop below. In waiting mode the last read would block instead.
        nodelay(win, 1);
        std::vector<Event> out;
        for (int c; (c = wgetch(win)) != -1;) {
            if (c != KEY_MOUSE) {
                out.push_back({-1, -1, "key " + std::to_string(c)});
                continue;
            }
            MEVENT ev{};
            // The event is fetched right after its KEY_MOUSE, so the two stay paired and the queue
            // of eight cannot overflow however many events are read. EXPECT is used because ASSERT
            // does not compile in a function that returns a value; after a failure the zeroed ev
            // is recorded as (0,0 0).
            EXPECT_EQ(getmouse(&ev), OK);
            out.push_back({ev.y, ev.x, names(ev.bstate)});
        }
        // Reads on this window wait again, whatever its setting was before the call.
        nodelay(win, 0);
        return out;
    }

    // Only the event names of read_all().
    std::vector<std::string> read_names() {
        std::vector<std::string> out;
        for (const Event &e : read_all()) out.push_back(e.what);
        return out;
    }
};

using Names = std::vector<std::string>;

// --- Masks and the port's reporting ----------------------------------------

TEST_F(Mouse, TheMaskInForceAndTheModeItAsksOfThePort) {
    // ask is what the program requests, in_force what mousemask() must grant and return, and mode
    // what the port must then have been told.
    struct Case {
        mmask_t ask, in_force;
        uint16_t mode;
    };
    // The rows depend on their order, since each in_force is the old mask expected in the next
    // row. In the second row BUTTON4_RELEASED is bit 15, so subtracting 1 gives bits 0 to 14,
    // everything for buttons 1 to 3. Motion is not part of what ALL_MOUSE_EVENTS gets, so the mode
    // stays at buttons; only REPORT_MOUSE_POSITION raises it to drag.
    const Case cases[] = {
        {BUTTON1_CLICKED, BUTTON1_CLICKED, IO_MOUSE_BUTTONS},
        {ALL_MOUSE_EVENTS,
         (BUTTON4_RELEASED - 1) | BUTTON4_PRESSED | BUTTON5_PRESSED | BUTTON_CTRL | BUTTON_SHIFT |
             BUTTON_ALT,
         IO_MOUSE_BUTTONS},
        {BUTTON1_PRESSED | REPORT_MOUSE_POSITION, BUTTON1_PRESSED | REPORT_MOUSE_POSITION,
         IO_MOUSE_DRAG},
        {BUTTON4_RELEASED | BUTTON5_CLICKED, 0, IO_MOUSE_OFF}, // the wheel has only presses
        {BUTTON_SHIFT, 0, IO_MOUSE_OFF},                       // modifiers of no event
        {~static_cast<mmask_t>(0) << 29, 0, IO_MOUSE_OFF},     // bits that mean nothing
        {0, 0, IO_MOUSE_OFF},
    };
    mmask_t before = 0;
    for (const Case &c : cases) {
        // This start value equals none of the expected old masks, so a call that does not write
        // old is noticed.
        mmask_t old = 12345;
        EXPECT_EQ(mousemask(c.ask, &old), c.in_force) << names(c.ask);
        EXPECT_EQ(old, before);
        EXPECT_EQ(emu_mouse_mode(), c.mode) << names(c.ask);
        before = c.in_force;
    }
}

TEST_F(Mouse, ThePortIsAskedOnlyWhenTheModeChanges) {
    mousemask(BUTTON1_PRESSED, nullptr);
    mousemask(BUTTON1_CLICKED | BUTTON3_CLICKED, nullptr);
    mousemask(BUTTON1_CLICKED | REPORT_MOUSE_POSITION, nullptr);
    mousemask(0, nullptr);
    // Four calls to mousemask() give three to the port: the first two masks differ but both need
    // mode 1, motion then needs mode 2, and the empty mask switches reporting off with 0.
    EXPECT_EQ(calls_of({EMU_MOUSEMODE}),
              (Calls{"io_mousemode(1)", "io_mousemode(2)", "io_mousemode(0)"}));
}

TEST_F(Mouse, NoMouseNoMask) {
    emu_set_mouse(0);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    mmask_t old = 1;
    EXPECT_EQ(mousemask(ALL_MOUSE_EVENTS, &old), 0u);
    EXPECT_EQ(old, 0u);
    EXPECT_EQ(emu_mouse_mode(), IO_MOUSE_OFF);
    emu_set_mouse(1); // a mouse plugged in: the next call finds it
    EXPECT_EQ(mousemask(BUTTON1_PRESSED, nullptr), BUTTON1_PRESSED);
}

TEST_F(Mouse, WithoutARunningLibraryNothingHappens) {
    EXPECT_EQ(mousemask(BUTTON1_PRESSED, nullptr), BUTTON1_PRESSED);
    // The mask is set before the library ends, and the log is cleared after endwin(), so whatever
    // endwin() itself asks of the port is not counted below.
    endwin();
    emu_log_clear();
    mmask_t old = 0;
    EXPECT_EQ(mousemask(0, &old), 0u);
    EXPECT_EQ(old, BUTTON1_PRESSED);
    MEVENT ev{};
    EXPECT_EQ(ungetmouse(&ev), ERR);
    // Neither mousemask() nor ungetmouse() reached the port. mousemask() still reported the old
    // mask through its pointer, although it granted nothing.
    EXPECT_EQ(emu_log_size(), 0u);
    // The mask stays for the next screen, on a display that still reports.
    initscr();
    EXPECT_EQ(mousemask(BUTTON1_PRESSED, &old), BUTTON1_PRESSED);
    EXPECT_EQ(old, BUTTON1_PRESSED);
    // The log was last cleared before initscr(), so this covers the restart as well: asking for
    // the mask already in force sends no mode. The event pushed below then proves that the port is
    // still reporting.
    EXPECT_EQ(emu_count(EMU_MOUSEMODE), 0u);
    cbreak();
    keypad(stdscr, 1);
    emu_push_mouse(3, 4, 1, press, 0);
    EXPECT_EQ(read_names(), (Names{"B1_PRESSED"}));
}

// A program that never asks for the mouse reads its keys as before: no
// mouse call, no event.
TEST_F(Mouse, NoMaskChangesNothing) {
    emu_push_mouse(1, 1, 1, press, 0); // dropped by the port: reporting is off
    emu_push_text("a");
    EXPECT_EQ(read_names(), (Names{"key 97"}));
    EXPECT_EQ(emu_count(EMU_MOUSEMODE) + emu_count(EMU_MOUSEEVENT), 0u);
    MEVENT ev{};
    EXPECT_EQ(getmouse(&ev), ERR);
}

// --- Events -----------------------------------------------------------------

TEST_F(Mouse, EventsInOrderWithKeysThroughBothReaders) {
    mousemask(ALL_MOUSE_EVENTS, nullptr);
    // The same input goes through both input modes, raw off and raw on; keys and mouse events must
    // come out in the order they were pushed in each.
    for (int raw = 0; raw < 2; raw++) {
        raw_mode = static_cast<uint8_t>(raw);
        emu_push_text("a");
        emu_push_mouse(5, 70, 1, press, 0);
        emu_push_text("b");
        emu_push_mouse(24, 79, 3, press, 0);
        // A position far beyond the 25 by 80 screen is passed on as it came. It also differs from
        // the place of the press, so this is a plain release and not a click.
        emu_push_mouse(255, 255, 3, release, 0);
        EXPECT_EQ(read_all(), (std::vector<Event>{{-1, -1, "key 97"},
                                                  {5, 70, "B1_PRESSED"},
                                                  {-1, -1, "key 98"},
                                                  {24, 79, "B3_PRESSED"},
                                                  {255, 255, "B3_RELEASED"}}))
            << "raw " << raw;
        // release the first button, so that the next round starts alike
        emu_push_mouse(5, 70, 1, release, 0);
        read_all();
    }
}

TEST_F(Mouse, EventsTheMaskLacksAreDroppedWhole) {
    // Of the modifiers only CTRL is asked for. The wheel press below carries CTRL and SHIFT and
    // arrives as B5_PRESSED|CTRL; the release of button 1 loses its ALT but is still delivered. A
    // modifier outside the mask is stripped, while an event outside it vanishes together with its
    // KEY_MOUSE.
    mousemask(BUTTON1_RELEASED | BUTTON5_PRESSED | BUTTON_CTRL, nullptr);
    emu_push_mouse(1, 1, 1, press, 0);
    emu_push_mouse(1, 2, 2, press, 0);
    emu_push_mouse(1, 3, 4, press, 0); // wheel up
    emu_push_mouse(1, 4, 5, press, IO_MOUSE_CTRL | IO_MOUSE_SHIFT);
    emu_push_mouse(1, 5, 1, release, IO_MOUSE_ALT);
    emu_push_text("z");
    EXPECT_EQ(read_all(),
              (std::vector<Event>{
                  {1, 4, "B5_PRESSED|CTRL"}, {1, 5, "B1_RELEASED"}, {-1, -1, "key 122"}}));
    MEVENT ev{};
    EXPECT_EQ(getmouse(&ev), ERR); // no event was kept for the dropped ones
}

TEST_F(Mouse, TheWheelAndTheModifiers) {
    mousemask(ALL_MOUSE_EVENTS, nullptr);
    emu_push_mouse(2, 3, 4, press, 0);
    emu_push_mouse(2, 3, 5, press, IO_MOUSE_SHIFT | IO_MOUSE_ALT | IO_MOUSE_CTRL);
    EXPECT_EQ(read_names(), (Names{"B4_PRESSED", "B5_PRESSED|CTRL|SHIFT|ALT"}));
}

TEST_F(Mouse, MotionWhileAButtonIsHeldOnlyWhenAsked) {
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED, nullptr);
    emu_push_mouse(1, 1, 1, press, 0);
    emu_push_mouse(1, 2, 1, motion, 0); // not sent: the port reports no motion
    // Only the press is waiting: the mask has no REPORT_MOUSE_POSITION, so the motion was refused
    // when it was pushed, not when it was read.
    EXPECT_EQ(emu_mouse_waiting(), 1u);
    // Changing the mask does not throw away what is already waiting, so the press at (1,1) still
    // comes out first. The motion is reported as POSITION alone, without naming the held button.
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION, nullptr);
    emu_push_mouse(1, 3, 1, motion, 0);
    emu_push_mouse(2, 3, 1, release, 0);
    EXPECT_EQ(read_all(), (std::vector<Event>{
                              {1, 1, "B1_PRESSED"}, {1, 3, "POSITION"}, {2, 3, "B1_RELEASED"}}));
}

TEST_F(Mouse, TheKeypadOffDropsEvents) {
    mousemask(ALL_MOUSE_EVENTS, nullptr);
    // The port still reports, since the mask is in force. The read itself discards the event and
    // goes on to the next key, so the program sees only the q.
    keypad(stdscr, 0);
    emu_push_mouse(1, 1, 1, press, 0);
    emu_push_text("q");
    EXPECT_EQ(read_names(), (Names{"key 113"}));
    MEVENT ev{};
    EXPECT_EQ(getmouse(&ev), ERR);
}

// A waiting read is ended by an event, and a line read stores KEY_MOUSE in
// its place as it stores every key code.
TEST_F(Mouse, EventsEndWaitsAndTakeTheirPlaceInALine) {
    mousemask(BUTTON1_PRESSED, nullptr);
    // The event is scheduled for time 400, so getch() finds nothing at first and waits. The
    // virtual clock stopping at exactly 400 shows that the event itself ended the wait.
    emu_push_mouse_at(400, 7, 8, 1, press, 0);
    EXPECT_EQ(getch(), KEY_MOUSE);
    EXPECT_EQ(emu_clock(), 400u);
    // Back to line input: the first getch() below collects everything up to the carriage return,
    // which reads as a newline, and the next two take the rest of the line from store.
    nocbreak();
    emu_push_text("a");
    emu_push_mouse(0, 0, 1, press, 0);
    emu_push_text("\r");
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), KEY_MOUSE);
    EXPECT_EQ(getch(), '\n');
    MEVENT ev{};
    // The event of the first getch() was never fetched, so it is still at the head of the queue:
    // row 7 comes before row 0.
    ASSERT_EQ(getmouse(&ev), OK);
    EXPECT_EQ(ev.y, 7);
    ASSERT_EQ(getmouse(&ev), OK);
    EXPECT_EQ(ev.y, 0);
}

// --- Clicks in virtual time --------------------------------------------------

struct Step {
    // Time in milliseconds from the start of the case; ClickCase steps are listed in rising order.
    // The row is not stored, as the test puts every step on row 2.
    uint32_t at;
    int col, button, action;
};

// A mask and an interval, the steps played under them, and the event names that must come out, in
// order.
struct ClickCase {
    const char *name;
    mmask_t mask;
    int interval;
    std::vector<Step> steps;
    Names expected;
};

const mmask_t b1_all = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED |
                       BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED;

// A release is a click if it comes on the cell of its press and no later than the interval: 166
// after is a click, 167 is not. A further press extends the streak when it is soon enough and on
// the same cell; with the release at 50 and the press at 217 the gap is 167, so counting restarts.
// The fourth quick click counts as a single again. A double click the mask lacks is reported as a
// click, or as a release if no clicks are asked for, while under a mask of double clicks only the
// first click is lost.
const ClickCase click_cases[] = {
    {"a quick release is a click",
     b1_all,
     166,
     {{0, 5, 1, press}, {100, 5, 1, release}},
     {"B1_PRESSED", "B1_CLICKED"}},
    {"the interval itself is still quick",
     b1_all,
     166,
     {{0, 5, 1, press}, {166, 5, 1, release}},
     {"B1_PRESSED", "B1_CLICKED"}},
    {"a slow one is a release",
     b1_all,
     166,
     {{0, 5, 1, press}, {167, 5, 1, release}},
     {"B1_PRESSED", "B1_RELEASED"}},
    {"a release elsewhere is no click",
     b1_all,
     166,
     {{0, 5, 1, press}, {50, 6, 1, release}},
     {"B1_PRESSED", "B1_RELEASED"}},
    {"double and triple, then single again",
     b1_all,
     166,
     {{0, 5, 1, press},
      {50, 5, 1, release},
      {150, 5, 1, press},
      {200, 5, 1, release},
      {300, 5, 1, press},
      {350, 5, 1, release},
      {400, 5, 1, press},
      {450, 5, 1, release}},
     {"B1_PRESSED", "B1_CLICKED", "B1_PRESSED", "B1_DOUBLE_CLICKED", "B1_PRESSED",
      "B1_TRIPLE_CLICKED", "B1_PRESSED", "B1_CLICKED"}},
    {"a late second press starts anew",
     b1_all,
     166,
     {{0, 5, 1, press}, {50, 5, 1, release}, {217, 5, 1, press}, {250, 5, 1, release}},
     {"B1_PRESSED", "B1_CLICKED", "B1_PRESSED", "B1_CLICKED"}},
    {"a second click elsewhere starts anew",
     b1_all,
     166,
     {{0, 5, 1, press}, {50, 5, 1, release}, {100, 9, 1, press}, {150, 9, 1, release}},
     {"B1_PRESSED", "B1_CLICKED", "B1_PRESSED", "B1_CLICKED"}},
    {"a mask of clicks only gets a click for each",
     BUTTON1_CLICKED,
     166,
     {{0, 5, 1, press}, {50, 5, 1, release}, {100, 5, 1, press}, {150, 5, 1, release}},
     {"B1_CLICKED", "B1_CLICKED"}},
    {"a mask of double clicks only",
     BUTTON1_DOUBLE_CLICKED,
     166,
     {{0, 5, 1, press}, {50, 5, 1, release}, {100, 5, 1, press}, {150, 5, 1, release}},
     {"B1_DOUBLE_CLICKED"}},
    {"no clicks asked: releases",
     BUTTON1_RELEASED,
     166,
     {{0, 5, 1, press}, {50, 5, 1, release}},
     {"B1_RELEASED"}},
    {"each button its own streak",
     BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED,
     166,
     {{0, 5, 3, press},
      {20, 5, 1, press},
      {40, 5, 3, release},
      {60, 5, 1, release},
      {80, 5, 3, press},
      {100, 5, 3, release}},
     {"B3_CLICKED", "B1_CLICKED", "B3_DOUBLE_CLICKED"}},
    {"interval 0 makes no clicks",
     b1_all,
     0,
     {{0, 5, 1, press}, {0, 5, 1, release}},
     {"B1_PRESSED", "B1_RELEASED"}},
    {"a longer interval",
     b1_all,
     500,
     {{0, 5, 1, press}, {400, 5, 1, release}},
     {"B1_PRESSED", "B1_CLICKED"}},
    {"a release without its press is a release",
     b1_all,
     166,
     {{10, 5, 1, release}},
     {"B1_RELEASED"}},
};

// Each case's events are scheduled and read only once they have all come,
// long after: the click comes from the times the events happened.
TEST_F(Mouse, ClicksFromPressesAndReleasesInVirtualTime) {
    for (const ClickCase &c : click_cases) {
        mouseinterval(c.interval);
        mousemask(c.mask, nullptr);
        uint32_t base = emu_clock() + 1000; // long after the case before
        for (const Step &s : c.steps)
            emu_push_mouse_at(base + s.at, 2, s.col, s.button, s.action, 0);
        // The last step of any case is at most 1000 + 450 after the clock read above, so 6000
        // brings all of them in before the first read. If reading time counted, the gaps between
        // press and release would be gone and the slow cases would fail.
        emu_advance(6000);
        EXPECT_EQ(read_names(), c.expected) << c.name;
    }
    mouseinterval(166);
}

TEST_F(Mouse, MouseintervalReturnsTheOneBefore) {
    EXPECT_EQ(mouseinterval(300), 166);
    EXPECT_EQ(mouseinterval(-1), 300); // only asks
    // Returning 300 again shows that the -1 before it was not stored; 0 is a real setting and is
    // returned by the next call.
    EXPECT_EQ(mouseinterval(0), 300);
    EXPECT_EQ(mouseinterval(166), 0);
}

// --- The queue, getmouse and ungetmouse ----------------------------------------

TEST_F(Mouse, TheQueueKeepsTheLatestEight) {
    mousemask(BUTTON4_PRESSED, nullptr);
    // Wheel presses are used because each is an event of its own, with no release to pair; the
    // column numbers them 0 to 9.
    for (int i = 0; i < 10; i++) emu_push_mouse(0, i, 4, press, 0);
    nodelay(stdscr, 1);
    // All ten keys arrive, but getmouse() is not called in between, so the events pile up. The
    // ninth and tenth push out columns 0 and 1, which is why the loop below starts at 2.
    for (int i = 0; i < 10; i++) EXPECT_EQ(getch(), KEY_MOUSE);
    MEVENT ev{};
    for (int i = 2; i < 10; i++) {
        ASSERT_EQ(getmouse(&ev), OK);
        EXPECT_EQ(ev.x, i);
    }
    EXPECT_EQ(getmouse(&ev), ERR);
    EXPECT_EQ(getmouse(nullptr), ERR);
}

TEST_F(Mouse, UngetmouseComesBackFirst) {
    mousemask(BUTTON1_PRESSED, nullptr);
    emu_push_mouse(4, 4, 1, press, 0);
    EXPECT_EQ(getch(), KEY_MOUSE); // its event waits for getmouse
    MEVENT mine{};
    mine.x = 40;
    mine.y = 12;
    // This state is not in the mask in force. The mask filters what the port sends, not what the
    // program pushes back.
    mine.bstate = BUTTON3_CLICKED;
    ASSERT_EQ(ungetmouse(&mine), OK);
    EXPECT_EQ(getch(), KEY_MOUSE);
    MEVENT ev{};
    // The pushed event went in front of the one already queued, so column 40 comes before column
    // 4. Had it been added at the end, its KEY_MOUSE would have been answered with the older
    // event.
    ASSERT_EQ(getmouse(&ev), OK);
    EXPECT_EQ(ev.x, 40);
    EXPECT_EQ(ev.bstate, BUTTON3_CLICKED);
    ASSERT_EQ(getmouse(&ev), OK);
    EXPECT_EQ(ev.x, 4);
    EXPECT_EQ(ungetmouse(nullptr), ERR);
}

TEST_F(Mouse, UngetmouseRefusesWhenFull) {
    MEVENT ev{};
    // No mask is set here, and ungetmouse() accepts events all the same.
    for (int i = 0; i < 8; i++) ASSERT_EQ(ungetmouse(&ev), OK) << i;
    EXPECT_EQ(ungetmouse(&ev), ERR); // eight wait for getmouse
    // Empties both the queue of events and the keys pushed back with them, so that the next
    // refusal can only come from the key side.
    flushinp();
    for (int i = 0; i < 10; i++) ungetch('x');
    EXPECT_EQ(ungetmouse(&ev), ERR); // no room for its KEY_MOUSE
    EXPECT_EQ(getmouse(&ev), ERR);   // and no event was kept
}

TEST_F(Mouse, FlushinpThrowsEventsAway) {
    mousemask(ALL_MOUSE_EVENTS, nullptr);
    emu_push_mouse(1, 1, 4, press, 0);
    EXPECT_EQ(getch(), KEY_MOUSE);
    // By now one event is in the library's queue, its key already read, and a second is still
    // waiting at the port. flushinp() has to clear both places, which the two checks below test
    // separately.
    emu_push_mouse(1, 2, 4, press, 0);
    flushinp();
    EXPECT_EQ(emu_keys_waiting(), 0u);
    MEVENT ev{};
    EXPECT_EQ(getmouse(&ev), ERR);
}

// --- Positions in windows ----------------------------------------------------

TEST_F(Mouse, WencloseAndTrafoOnWindowsAndSubwindows) {
    WINDOW *win = newwin(5, 10, 3, 20);
    WINDOW *sub = subwin(win, 2, 4, 5, 25);
    ASSERT_TRUE(win && sub);
    struct Case {
        const WINDOW *w;
        int y, x; // screen
        bool inside;
        int wy, wx; // relative to the window, when inside
    };
    // Each window is tried at its first and last cell and at cells just past its edges: win is 10
    // wide from column 20, so 29 is inside and 30 is not. The largest int must simply count as
    // outside.
    const Case cases[] = {
        {win, 3, 20, true, 0, 0},       {win, 7, 29, true, 4, 9},
        {win, 2, 20, false, 0, 0},      {win, 8, 20, false, 0, 0},
        {win, 3, 19, false, 0, 0},      {win, 3, 30, false, 0, 0},
        {sub, 5, 25, true, 0, 0},       {sub, 6, 28, true, 1, 3},
        {sub, 4, 25, false, 0, 0},      {sub, 5, 29, false, 0, 0},
        {stdscr, 24, 79, true, 24, 79}, {stdscr, 25, 0, false, 0, 0},
        {stdscr, 0, -1, false, 0, 0},   {win, 2147483647, 2147483647, false, 0, 0},
    };
    for (const Case &c : cases) {
        std::string where = std::to_string(c.y) + "," + std::to_string(c.x);
        EXPECT_EQ(wenclose(c.w, c.y, c.x), c.inside ? 1 : 0) << where;
        // wmouse_trafo() converts in place, so it works on copies and the row keeps the original
        // position for comparison.
        int y = c.y, x = c.x;
        EXPECT_EQ(wmouse_trafo(c.w, &y, &x, 0), c.inside ? 1 : 0) << where;
        if (!c.inside) {
            EXPECT_EQ(y, c.y); // left as they were
            EXPECT_EQ(x, c.x);
            continue;
        }
        EXPECT_EQ(y, c.wy) << where;
        EXPECT_EQ(x, c.wx) << where;
        // With 1 as the last argument the conversion runs from window to screen, so the window
        // position found above must lead back to the starting cell.
        EXPECT_EQ(wmouse_trafo(c.w, &y, &x, 1), 1) << where; // and back
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(x, c.x);
    }
    // Lines of win are numbered 0 to 4, so 5 is the first that does not exist. The range is
    // checked in this direction as well, and a refusal leaves y unchanged.
    int y = 5, x = 0; // window-relative, beyond win's 5 lines
    EXPECT_EQ(wmouse_trafo(win, &y, &x, 1), 0);
    EXPECT_EQ(y, 5);
    y = 24;
    x = 0;
    EXPECT_EQ(mouse_trafo(&y, &x, 0), 1);
    EXPECT_EQ(wenclose(nullptr, 0, 0), 0);
    EXPECT_EQ(wmouse_trafo(win, nullptr, &x, 0), 0);
    // The sub-window goes first, because it uses the lines of its parent.
    delwin(sub);
    delwin(win);
}

// What a program does with it: the window that was clicked, and the cell in it.
TEST_F(Mouse, AClickFoundInItsWindow) {
    WINDOW *list = newwin(5, 20, 10, 30);
    // The keypad setting belongs to each window. SetUp turned it on for stdscr only, and without
    // this line a read on list would drop the event.
    keypad(list, 1);
    cbreak();
    mousemask(BUTTON1_CLICKED, nullptr);
    // The press is not in the mask, so wgetch() passes over it and keeps waiting. The release 50
    // later on the same cell makes the click, and that is the first key the program sees.
    emu_push_mouse_at(10, 12, 33, 1, press, 0);
    emu_push_mouse_at(60, 12, 33, 1, release, 0);
    EXPECT_EQ(wgetch(list), KEY_MOUSE);
    MEVENT ev{};
    ASSERT_EQ(getmouse(&ev), OK);
    EXPECT_EQ(ev.bstate, BUTTON1_CLICKED);
    ASSERT_TRUE(wenclose(list, ev.y, ev.x));
    // Converts the event's own coordinates in place: list starts at (10,30), so screen cell
    // (12,33) becomes (2,3).
    ASSERT_TRUE(wmouse_trafo(list, &ev.y, &ev.x, 0));
    EXPECT_EQ(ev.y, 2);
    EXPECT_EQ(ev.x, 3);
    delwin(list);
}

} // namespace
