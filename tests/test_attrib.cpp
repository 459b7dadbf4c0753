// Attribute codes converted into the PC attribute byte of attrs.

#include "screen.h"

namespace {

using tqtest::Screen;

enum Op { SET, ON, OFF, STANDOUT, STANDEND };

struct AttrCase {
    Op op;
    uint16_t before; // attrs before
    uint16_t code;
    uint16_t after;
};

const AttrCase attr_cases[] = {
    {SET, 0x1234 & 0xFF00, 0, 0x0700}, // the normal rendition
    {SET, 0x0700, A_REVERSE, 0x0000},  // reverse of black on black
    {SET, 0x0700, A_BOLD, 0x0800},     // dark grey on black
    {SET, 0x0700, A_BLINK, 0x8000},    //
    {SET, 0x0700, 1, 0x0000},          // low byte only: black on black
    {SET, 0x0700, 0x0C00, 0x1400},     // red on blue
    {SET, 0x0700, 0x5600, 0x2E00},     // yellow on green
    {SET, 0x0700, 0xB900, 0xF100},     // blinking blue on light grey
    {SET, 0x0700, 0xC700, 0x7000},     // black on light grey
    {SET, 0x0700, 0x2400, 0x4400},     // red on red
    {SET, 0x0700, 0x3E00, 0x7600},     // brown on light grey
    {ON, 0x0700, 0x1000, 0x2700},      // light grey on green
    {ON, 0x0700, A_BOLD, 0x0F00},      // white on black
    {ON, 0x8F00, 0, 0x0700},           // intensity and blink dropped
    {ON, 0x1F00, A_BLINK, 0x9700},     //
    {ON, 0x1700, 0x3300, 0x6300},      // cyan on brown
    {ON, 0x1700, 0x1400, 0x2400},      // red on green
    {ON, 0x1700, 0x0400, 0x1400},      // only the foreground given
    {STANDOUT, 0x1F00, 0, 0x7100},     //
    {STANDOUT, 0x0700, 0, 0x7000},     //
    {STANDOUT, 0x7000, 0, 0x0700},     // a second standout swaps back
    {OFF, 0x0F00, A_BOLD, 0x0700},     //
    {OFF, 0xF100, A_BLINK, 0x7100},    //
    {OFF, 0x0700, 0x0100, 0x0600},     // foreground 1 cleared from 7
    {OFF, 0x1E00, A_REVERSE, 0x1E00},  // converts to 0: clears nothing
    {OFF, 0x1E00, 0, 0x1E00},          //
    {OFF, 0x7F00, 0x0C00, 0x6B00},     // red on blue: 0x14 cleared from 0x7F
    {STANDEND, 0x7100, 0, 0x0700},     // back to the normal rendition
};

class Attributes : public Screen {};

TEST_F(Attributes, CodesBecomeAttributeBytes) {
    WINDOW *w = newwin(1, 1, 0, 0);
    for (const AttrCase &c : attr_cases) {
        w->attrs = c.before;
        switch (c.op) {
        case SET: wattrset(w, c.code); break;
        case ON: wattron(w, c.code); break;
        case OFF: wattroff(w, c.code); break;
        case STANDOUT: wstandout(w); break;
        case STANDEND: wstandend(w); break;
        }
        EXPECT_EQ(w->attrs, c.after)
            << "op " << c.op << " on " << std::hex << c.before << " with " << c.code;
        EXPECT_EQ(w->attrs & 0xFF, 0);
    }
    delwin(w);
}

TEST_F(Attributes, ConvertGivesTheByteInTheHighHalf) {
    EXPECT_EQ(tarnquill::attr_convert(0), 0);
    EXPECT_EQ(tarnquill::attr_convert(A_FG(PC_RED) | A_BG(PC_BLUE)), 0x1400);
    EXPECT_EQ(tarnquill::attr_convert(A_BOLD | A_BLINK), tarnquill::attr_convert(A_REVERSE));
    EXPECT_EQ(tarnquill::attr_convert(0x00FF), 0); // bits 0-7 are ignored
}

TEST_F(Attributes, ChangingTheRenditionKeepsWrittenCells) {
    WINDOW *w = newwin(1, 3, 0, 0);
    wattrset(w, 0x0C00);
    waddch(w, 'a');
    wattrset(w, 0x5600);
    waddch(w, 'b');
    EXPECT_EQ(w->line[0][0], 0x1461);
    EXPECT_EQ(w->line[0][1], 0x2E62);
    delwin(w);
}

TEST_F(Attributes, StdscrForms) {
    attrset(0x0C00);
    EXPECT_EQ(stdscr->attrs, 0x1400);
    attron(A_BOLD);
    EXPECT_EQ(stdscr->attrs, 0x1C00);
    attroff(A_BOLD);
    EXPECT_EQ(stdscr->attrs, 0x1400);
    standout();
    EXPECT_EQ(stdscr->attrs, 0x4100);
    standend();
    EXPECT_EQ(stdscr->attrs, 0x0700);
}

} // namespace
