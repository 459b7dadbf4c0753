// test_keydecode.cpp - the key decoder against a table of what terminals send.
//
// Each row is one key in one terminal's form and the BIOS keystroke word a PC keyboard gives
// for that key (scan code high byte, character low byte), written from the IBM PC scan code
// tables. Every row is decoded three ways: the bytes at once, one byte per feed, and one byte
// per feed with pauses shorter than ESCDELAY between them (the decoder asked to settle after
// each), and all three must give the row's words.
#include "keydecode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using keydecode::Decoder;
using keydecode::Options;
using Words = std::vector<uint16_t>;

const std::string E = "\x1b";
const std::string CSI = "\x1b[";
const std::string SS3 = "\x1bO";

// One expected decoding. key and form are there for the failure trace; bytes is what goes in, and
// words plus breaks is what must come out, in queue order.
struct Row {
    const char *key;
    const char *form;
    std::string bytes;
    Words words;
    // Ctrl-C presses expected. They are counted apart from words because the decoder does not
    // queue a break as a key.
    unsigned breaks = 0;
    bool settles = false; // ends with something only the ESCDELAY settles (a lone ESC)
};

// What one decoding run produced. The defaulted comparison covers both members, so a lost break
// fails a row just as a wrong word does.
struct Result {
    Words words;
    unsigned breaks = 0;
    bool operator==(const Result &) const = default;
};

// Failures show the words in hex, as the scan code tables list them.
void PrintTo(const Result &r, std::ostream *os) {
    // A space, four hex digits and the terminator take 6 bytes.
    char buf[8];
    *os << "words {";
    for (uint16_t w : r.words) {
        snprintf(buf, sizeof buf, " %04X", w);
        *os << buf;
    }
    *os << " } breaks " << r.breaks;
}

// Empties the key queue, then collects the break count. An Escape still waiting for its time-out
// is not in the queue yet, so callers that expect one run expire first.
Result drain(Decoder &d) {
    Result r;
    while (keydecode::key_waiting(d)) r.words.push_back(keydecode::take_key(d));
    r.breaks = keydecode::take_breaks(d);
    return r;
}

// Bytes as hex for the trace. The loop variable is unsigned so that a byte such as C3 prints as
// "c3" and is not sign-extended to "ffffffc3"; two digits, a space and the terminator fill buf
// exactly.
std::string hex(const std::string &s) {
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        snprintf(buf, sizeof buf, "%02x ", c);
        out += buf;
    }
    return out;
}

// Decodes all the bytes in a single feed at time 0, then lets any pending Escape or prefix time
// out.
Result whole(const std::string &bytes, const Options &opt = {}) {
    Decoder d;
    keydecode::init(d, opt);
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), 0);
    // This time lies far beyond 10000, the longest ESCDELAY options_from accepts, so whatever is
    // pending settles. The result is ignored because many inputs leave nothing to settle.
    keydecode::expire(d, 1000000);
    // A decoder still busy here would be holding bytes that the drain below cannot show.
    EXPECT_FALSE(keydecode::busy(d));
    return drain(d);
}

// As whole, but with a feed for each byte, so the decoder has to carry a half-read sequence or
// UTF-8 character from one call to the next. The clock stays at 0: just the splitting differs.
Result bytewise(const std::string &bytes, const Options &opt = {}) {
    Decoder d;
    keydecode::init(d, opt);
    for (unsigned char c : bytes) keydecode::feed(d, &c, 1, 0);
    keydecode::expire(d, 1000000);
    EXPECT_FALSE(keydecode::busy(d));
    return drain(d);
}

// One byte every 20 ms with ESCDELAY 25: the caller looks for a time-out just before each byte.
Result paced(const std::string &bytes, Options opt = {}) {
    // Overrides the caller's value, since the 20 ms step must stay below it. For ESC [ A the bytes
    // come at 0, 20 and 40; the deadline moves from 25 to 45, so the looks at 20 and 40 both find
    // it still ahead.
    opt.escdelay = 25;
    Decoder d;
    keydecode::init(d, opt);
    int64_t t = 0;
    for (unsigned char c : bytes) {
        // The first look comes before any byte has been fed, so it also checks that an idle
        // decoder has nothing to settle.
        EXPECT_FALSE(keydecode::expire(d, t)) << "settled before its time at " << t;
        keydecode::feed(d, &c, 1, t);
        t += 20;
    }
    // t is already 20 past the last byte, so this is well after the last deadline.
    keydecode::expire(d, t + 1000);
    return drain(d);
}

std::vector<Row> table() {
    std::vector<Row> t;
    auto add = [&](const char *key, const char *form, std::string bytes, Words words) {
        t.push_back({key, form, std::move(bytes), std::move(words)});
    };
    // Function keys. F1-F4: SS3 P-S (xterm, VTE, tmux), CSI [A-[D (Linux console),
    // CSI 11~-14~ (VT220 style, rxvt, PuTTY); F5 CSI 15~ or CSI [E (Linux).
    const char *f14 = "PQRS";
    for (int i = 0; i < 4; i++) {
        uint16_t f = static_cast<uint16_t>((0x3B + i) << 8);
        add("F1-F4", "xterm/VTE/tmux SS3", SS3 + f14[i], {f});
        add("F1-F4", "CSI letter", CSI + f14[i], {f});
        add("F1-F4", "Linux console", CSI + "[" + static_cast<char>('A' + i), {f});
        add("F1-F4", "VT220", CSI + std::to_string(11 + i) + "~", {f});
        add("Shift-F1-F4", "xterm CSI 1;2", CSI + "1;2" + f14[i], {uint16_t((0x54 + i) << 8)});
        add("Shift-F1-F4", "old xterm SS3 2", SS3 + "2" + f14[i], {uint16_t((0x54 + i) << 8)});
        add("Ctrl-F1-F4", "xterm CSI 1;5", CSI + "1;5" + f14[i], {uint16_t((0x5E + i) << 8)});
        add("Ctrl-F1-F4", "rxvt CSI n^", CSI + std::to_string(11 + i) + "^",
            {uint16_t((0x5E + i) << 8)});
        add("Alt-F1-F4", "xterm CSI 1;3", CSI + "1;3" + f14[i], {uint16_t((0x68 + i) << 8)});
        add("Alt-F1-F4", "ESC prefix", E + SS3 + f14[i], {uint16_t((0x68 + i) << 8)});
        add("Alt-F1-F4", "Meta CSI 1;9", CSI + "1;9" + f14[i], {uint16_t((0x68 + i) << 8)});
    }
    add("F5", "Linux console", CSI + "[E", {0x3F00});
    const int f5_10[] = {15, 17, 18, 19, 20, 21};
    for (int i = 0; i < 6; i++) {
        std::string n = std::to_string(f5_10[i]);
        add("F5-F10", "CSI n~", CSI + n + "~", {uint16_t((0x3F + i) << 8)});
        add("Shift-F5-F10", "CSI n;2~", CSI + n + ";2~", {uint16_t((0x58 + i) << 8)});
        add("Ctrl-F5-F10", "CSI n;5~", CSI + n + ";5~", {uint16_t((0x62 + i) << 8)});
        add("Alt-F5-F10", "CSI n;3~", CSI + n + ";3~", {uint16_t((0x6C + i) << 8)});
        add("Alt-F5-F10", "ESC prefix", E + CSI + n + "~", {uint16_t((0x6C + i) << 8)});
        add("Ctrl-F5-F10", "rxvt", CSI + n + "^", {uint16_t((0x62 + i) << 8)});
    }
    // Linux console: Shift-F3..Shift-F10 are its F13-F20.
    const int shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; i++) {
        add("Shift-F3-F10", "Linux console", CSI + std::to_string(shifted[i]) + "~",
            {uint16_t((0x56 + i) << 8)});
    }
    add("F11", "xterm", CSI + "23~", {0x8500});
    add("F12", "xterm", CSI + "24~", {0x8600});
    add("Shift-F11", "xterm", CSI + "23;2~", {0x8700});
    add("Alt-F12", "xterm", CSI + "24;3~", {0x8C00});

    // Cursor and editing keys.
    struct Edit {
        const char *key;
        std::vector<std::string> forms;
        uint16_t plain, ctrl, alt;
        const char *letter; // the letter of the CSI 1;m X form, or null for CSI n;m ~
        const char *number;
    };
    const Edit edits[] = {
        {"Home", {CSI + "H", SS3 + "H", CSI + "1~", CSI + "7~"}, 0x4700, 0x7700, 0x9700, "H", "1"},
        {"Up", {CSI + "A", SS3 + "A"}, 0x4800, 0x8D00, 0x9800, "A", nullptr},
        {"PgUp", {CSI + "5~"}, 0x4900, 0x8400, 0x9900, nullptr, "5"},
        {"Left", {CSI + "D", SS3 + "D"}, 0x4B00, 0x7300, 0x9B00, "D", nullptr},
        {"Right", {CSI + "C", SS3 + "C"}, 0x4D00, 0x7400, 0x9D00, "C", nullptr},
        {"End", {CSI + "F", SS3 + "F", CSI + "4~", CSI + "8~"}, 0x4F00, 0x7500, 0x9F00, "F", "4"},
        {"Down", {CSI + "B", SS3 + "B"}, 0x5000, 0x9100, 0xA000, "B", nullptr},
        {"PgDn", {CSI + "6~"}, 0x5100, 0x7600, 0xA100, nullptr, "6"},
        {"Ins", {CSI + "2~"}, 0x5200, 0x9200, 0xA200, nullptr, "2"},
        {"Del", {CSI + "3~"}, 0x5300, 0x9300, 0xA300, nullptr, "3"},
    };
    for (const Edit &e : edits) {
        for (const std::string &f : e.forms) add(e.key, "plain", f, {e.plain});
        add(e.key, "ESC prefix (Alt)", E + e.forms[0], {e.alt});
        if (e.letter) {
            add(e.key, "CSI 1;5 (Ctrl)", CSI + "1;5" + e.letter, {e.ctrl});
            add(e.key, "CSI 1;3 (Alt)", CSI + "1;3" + e.letter, {e.alt});
            add(e.key, "CSI 1;2 (Shift)", CSI + "1;2" + e.letter, {e.plain});
            add(e.key, "CSI 1;7 (Ctrl-Alt)", CSI + "1;7" + e.letter, {e.alt});
            add(e.key, "CSI 1;6 (Ctrl-Shift)", CSI + "1;6" + e.letter, {e.ctrl});
            add(e.key, "CSI 5 (old xterm Ctrl)", CSI + "5" + e.letter, {e.ctrl});
        }
        if (e.number) {
            add(e.key, "CSI n;5~ (Ctrl)", CSI + e.number + ";5~", {e.ctrl});
            add(e.key, "CSI n;3~ (Alt)", CSI + e.number + ";3~", {e.alt});
            add(e.key, "rxvt CSI n^ (Ctrl)", CSI + e.number + "^", {e.ctrl});
            add(e.key, "rxvt CSI n$ (Shift)", CSI + e.number + "$", {e.plain});
        }
    }
    add("Ctrl-Left", "rxvt SS3 d", SS3 + "d", {0x7300});
    add("Ctrl-Right", "rxvt SS3 c", SS3 + "c", {0x7400});
    add("Shift-Up", "rxvt CSI a", CSI + "a", {0x4800});
    add("Shift-Tab", "CSI Z", CSI + "Z", {0x0F00});
    add("keypad 5", "CSI E", CSI + "E", {0x4C00});

    // Characters and control keys.
    add("a", "ASCII", "a", {0x1E61});
    add("A", "ASCII", "A", {0x1E41});
    add("1 !", "ASCII", "1!", {0x0231, 0x0221});
    add("space ~", "ASCII", " ~", {0x3920, 0x297E});
    add("Enter", "CR", "\r", {0x1C0D});
    add("Ctrl-Enter", "LF", "\n", {0x1C0A});
    add("Tab", "HT", "\t", {0x0F09});
    add("Backspace", "DEL", "\x7f", {0x0E08});
    add("Backspace", "BS", "\x08", {0x0E08});
    add("Ctrl-A", "SOH", "\x01", {0x1E01});
    add("Ctrl-Z", "SUB", "\x1a", {0x2C1A});
    add("Ctrl-2", "NUL", std::string(1, '\0'), {0x0300});
    add("Ctrl-2", "kitty CSI 50;5u", CSI + "50;5u", {0x0300});
    add("Ctrl-A", "kitty CSI 97;5u", CSI + "97;5u", {0x1E01});
    add("Shift-A", "kitty CSI 97;2u", CSI + "97;2u", {0x1E41});
    add("Enter", "kitty CSI 13u", CSI + "13u", {0x1C0D});

    // Alt with letters and digits: character 0, the PC's Alt scan code.
    add("Alt-X", "ESC prefix", E + "x", {0x2D00});
    add("Alt-X", "ESC prefix, shifted", E + "X", {0x2D00});
    add("Alt-X", "kitty CSI 120;3u", CSI + "120;3u", {0x2D00});
    add("Alt-X", "modifyOtherKeys", CSI + "27;3;120~", {0x2D00});
    add("Alt-A Alt-Z", "ESC prefix", E + "a" + E + "z", {0x1E00, 0x2C00});
    add("Alt-Q Alt-M", "ESC prefix", E + "q" + E + "m", {0x1000, 0x3200});
    add("Alt-1 .. Alt-0", "ESC prefix", E + "1" + E + "2" + E + "9" + E + "0",
        {0x7800, 0x7900, 0x8000, 0x8100});
    add("Alt-- Alt-=", "ESC prefix", E + "-" + E + "=", {0x8200, 0x8300});
    add("Alt-[", "ESC [ alone", CSI, {0x1A00});
    add("Alt-O", "ESC O alone", SS3, {0x1800});
    add("Alt-Backspace", "ESC DEL", E + "\x7f", {0x0E00});
    add("Alt-Enter", "ESC CR", E + "\r", {0x1C00});
    add("Alt-space", "ESC SP", E + " ", {0x3920});
    add("Alt-Ctrl-A", "ESC SOH", E + "\x01", {0x1E01});

    // UTF-8 to code page 437: the cell's code (CharactersCarryWhatWasTyped has the rest).
    add("e acute", "UTF-8", "\xc3\xa9", {0x0082});
    add("pound", "UTF-8", "\xc2\xa3", {0x009C});
    add("sharp s", "UTF-8", "\xc3\x9f", {0x00E1});
    add("light shade", "UTF-8", "\xe2\x96\x91", {0x00B0});
    add("double corner", "UTF-8", "\xe2\x95\x94", {0x00C9});
    add("smiley", "UTF-8", "\xe2\x98\xba", {0x0001});
    add("house", "UTF-8", "\xe2\x8c\x82", {0x007F});
    add("no-break space", "UTF-8", "\xc2\xa0", {0x00FF});
    add("Alt-e acute", "ESC prefix", E + "\xc3\xa9", {0x0082});
    add("a with macron (its fallback)", "UTF-8", "\xc4\x81", {0x0061});
    add("euro (no fallback: the replacement glyph)", "UTF-8",
        "\xe2\x82\xac"
        "a",
        {0x00FE, 0x1E61});
    add("emoji (the replacement glyph)", "UTF-8",
        "\xf0\x9f\x98\x80"
        "a",
        {0x00FE, 0x1E61});
    add("C1 control (the replacement glyph)", "UTF-8",
        "\xc2\x9b"
        "a",
        {0x00FE, 0x1E61});
    add("combining mark alone (no cell: dropped)", "UTF-8",
        "\xcc\x81"
        "a",
        {0x1E61});

    // Invalid UTF-8 is dropped without taking the bytes after it.
    add("cut-off character", "C3 A",
        "\xc3"
        "A",
        {0x1E41});
    add("cut-off character", "E2 96 b",
        "\xe2\x96"
        "b",
        {0x3062});
    add("stray continuation", "80 a",
        "\x80"
        "a",
        {0x1E61});
    add("bad lead", "FF F5 C0 a",
        "\xff\xf5\xc0"
        "a",
        {0x1E61});
    add("overlong", "C0 AF a",
        "\xc0\xaf"
        "a",
        {0x1E61});
    add("overlong", "E0 80 AF a",
        "\xe0\x80\xaf"
        "a",
        {0x1E61});
    add("surrogate", "ED A0 80 a",
        "\xed\xa0\x80"
        "a",
        {0x1E61});
    add("beyond U+10FFFF", "F4 90 80 80 a",
        "\xf4\x90\x80\x80"
        "a",
        {0x1E61});
    add("cut-off then key", "E2 ESC [A", "\xe2" + CSI + "A", {0x4800});

    // Sequences cut off or not keys: consumed whole, what follows decodes as it should.
    add("cut off by ESC", "CSI 1;5 ESC x", CSI + "1;5" + E + "x", {0x2D00});
    add("cut off by a control", "CSI 1 Tab", CSI + "1\t", {0x0F09});
    add("cut off by DEL", "SS3 DEL", SS3 + "\x7f", {0x1800, 0x0E08});
    add("cut off by a character", "CSI 2 e-acute", CSI + "2\xc3\xa9", {0x0082});
    add("Linux prefix cut off", "CSI [ Tab", CSI + "[\t", {0x0F09});
    add("terminal reply", "DECRPM", CSI + "?2026;2$y" + "a", {0x1E61});
    add("terminal reply", "DA2", CSI + ">41;354;0c" + "a", {0x1E61});
    add("focus", "CSI I, CSI O", CSI + "I" + CSI + "O", {});
    add("SGR mouse", "CSI <0;10;5M", CSI + "<0;10;5M" + "a", {0x1E61});
    add("X10 mouse", "CSI M b x y", CSI + "M#!!" + "a", {0x1E61});
    add("1015 mouse", "CSI 32;1;1M", CSI + "32;1;1M" + "a", {0x1E61});
    add("paste brackets", "CSI 200~ x CSI 201~", CSI + "200~x" + CSI + "201~", {0x2D78});
    add("unknown key number", "CSI 99~", CSI + "99~" + "a", {0x1E61});
    add("too many parameters", "CSI 1;2;3;4;5A", CSI + "1;2;3;4;5A" + "a", {0x1E61});
    add("huge parameter", "CSI 99999999999~", CSI + "99999999999~" + "a", {0x1E61});
    add("intermediate", "CSI 1 SP q", CSI + "1 q" + "a", {0x1E61});

    // Terminal replies in strings (OSC, DCS, APC), ended by BEL or ST, and X10 mouse reports:
    // dropped whole. A stray introducer followed by anything else is the Alt key it looks like.
    const std::string ST = E + "\\";
    add("OSC reply", "colour, BEL", E + "]11;rgb:0000/0000/0000\x07" + "a", {0x1E61});
    add("OSC reply", "title in UTF-8, ST", E + "]l\xc3\xa9t\xc3\xa9" + ST + "a", {0x1E61});
    add("OSC reply", "clipboard, ST", E + "]52;c;aGVsbG8=" + ST + "a", {0x1E61});
    add("DCS reply", "DECRQSS", E + "P1$r0;1m" + ST + "a", {0x1E61});
    add("DCS reply", "XTVERSION", E + "P>|xterm(388)" + ST + "a", {0x1E61});
    add("DCS reply", "DA3", E + "P!|7E565445" + ST + "a", {0x1E61});
    add("APC reply", "kitty graphics", E + "_Gi=1;OK" + ST + "a", {0x1E61});
    add("X10 mouse", "CSI M SP ! !", CSI + "M !!" + "a", {0x1E61});
    add("X10 mouse", "far right, bytes over 0x7F", CSI + "M#\xff\xa0" + "a", {0x1E61});
    // A mouse report with bytes no report has is dropped whole: the three bytes of X10 are
    // taken whatever they are (below 32, a cell past 223 wrapped), SGR is taken to its final
    // byte with any control byte inside (a Ctrl-C still the break; an ESC begins what comes
    // next, as everywhere).
    add("X10 mouse", "bytes below 32", CSI + "M" + std::string("\0\x01\x02", 3) + "a", {0x1E61});
    add("X10 mouse", "Enter and ESC among its bytes", CSI + "M\r\x1b!" + "a", {0x1E61});
    add("X10 mouse", "a byte 3 is no Ctrl-C", CSI + "M \x03!" + "a", {0x1E61});
    add("SGR mouse", "a control byte inside", CSI + "<0;1\x01;1M" + "a", {0x1E61});
    add("SGR mouse", "DEL, Tab and a byte over 0x7F inside", CSI + "<0;1\x7f;\t1\xe9M" + "a",
        {0x1E61});
    t.push_back({"SGR mouse", "Ctrl-C inside: the break", CSI + "<0;1\x03;1M" + "a", {0x1E61}, 1});
    add("SGR mouse", "ESC inside begins a sequence", CSI + "<0;1" + CSI + "A", {0x4800});
    add("string cut off", "by Enter", E + "]0;ti\r", {0x1C0D});
    add("string cut off", "by a new sequence", E + "]0;ti" + CSI + "A", {0x4800});
    add("Alt-]", "ESC ] a", E + "]a", {0x1B00, 0x1E61});
    add("Alt-P", "ESC P x", E + "Px", {0x1900, 0x2D78});
    add("Alt-_", "ESC _ Tab", E + "_\t", {0x8200, 0x0F09});
    t.push_back({"Alt-]", "ESC ] alone", E + "]", {0x1B00}, 0, true});
    t.push_back({"Alt-P", "ESC P alone", E + "P", {0x1900}, 0, true});
    t.push_back({"string then Escape", "ESC ] 0;x ESC", E + "]0;x" + E, {0x011B}, 0, true});
    t.push_back({"Ctrl-C", "cuts a string", E + "]0;x\x03" + "a", {0x1E61}, 1});

    // Escape: only the ESCDELAY tells it from a sequence.
    t.push_back({"Escape", "ESC alone", E, {0x011B}, 0, true});
    t.push_back({"Escape twice", "ESC ESC", E + E, {0x011B, 0x011B}, 0, true});
    t.push_back({"Escape Escape Up", "ESC ESC ESC [A", E + E + CSI + "A", {0x011B, 0x9800}});
    t.push_back({"Escape then Alt-[", "ESC ESC [", E + CSI, {0x011B, 0x1A00}, 0, true});
    t.push_back({"key then Escape", "a ESC", "a" + E, {0x1E61, 0x011B}, 0, true});

    // Ctrl-C is the break key: counted, not queued; also as Alt-Ctrl-C and from kitty.
    t.push_back({"Ctrl-C", "ETX", "\x03", {}, 1});
    t.push_back({"Ctrl-C",
                 "between keys",
                 "a\x03"
                 "b",
                 {0x1E61, 0x3062},
                 1});
    t.push_back({"Ctrl-C", "ESC ETX", E + "\x03", {}, 1});
    t.push_back({"Ctrl-C", "cuts a sequence", CSI + "1;\x03" + CSI + "A", {0x4800}, 1});
    t.push_back({"Ctrl-C", "kitty CSI 99;5u", CSI + "99;5u", {}, 1});
    t.push_back({"Ctrl-C", "twice", "\x03\x03", {}, 2});
    return t;
}

TEST(KeyDecode, EveryFormAtOnceByteByByteAndPaced) {
    for (const Row &r : table()) {
        SCOPED_TRACE(std::string(r.key) + " [" + r.form + "] bytes " + hex(r.bytes));
        Result want{r.words, r.breaks};
        EXPECT_EQ(whole(r.bytes), want);
        EXPECT_EQ(bytewise(r.bytes), want);
        EXPECT_EQ(paced(r.bytes), want);
    }
}

// All rows that need no time-out, one after another without a pause: no sequence leaks into
// the next or swallows it.
TEST(KeyDecode, RowsBackToBackDecodeAsEachAlone) {
    // One long input and the sum of all the expectations. The keys are drained at the end, so the
    // words of the whole table have to fit in the decoder's queue or the last ones would be
    // dropped.
    std::string all;
    Result want;
    for (const Row &r : table()) {
        // A trailing lone ESC would join the next row's bytes. The bare CSI and SS3 rows have the
        // same problem but are not marked as settling, so they are recognized by their bytes.
        if (r.settles || r.bytes == CSI || r.bytes == SS3) continue;
        all += r.bytes;
        want.words.insert(want.words.end(), r.words.begin(), r.words.end());
        want.breaks += r.breaks;
    }
    EXPECT_EQ(whole(all), want);
    EXPECT_EQ(bytewise(all), want);
}

TEST(KeyDecode, LoneEscapeWaitsForEscdelay) {
    Options opt;
    opt.escdelay = 25;
    Decoder d;
    keydecode::init(d, opt);
    uint8_t esc = 0x1B;
    keydecode::feed(d, &esc, 1, 1000);
    EXPECT_TRUE(keydecode::busy(d));
    // The time of the feed plus ESCDELAY: 1000 + 25. One tick earlier nothing may settle; at the
    // deadline itself it must.
    EXPECT_EQ(d.deadline, 1025);
    EXPECT_FALSE(keydecode::expire(d, 1024));
    EXPECT_FALSE(keydecode::key_waiting(d));
    EXPECT_TRUE(keydecode::expire(d, 1025));
    EXPECT_EQ(drain(d), (Result{{0x011B}, 0}));
    EXPECT_FALSE(keydecode::busy(d));

    // Each byte of a sequence gives the next ESCDELAY; an Escape settled before '[' comes
    // leaves '[' and 'A' as the keys they are.
    keydecode::feed(d, &esc, 1, 2000);
    // This byte moves the deadline to 2045, so the look at 2040 finds nothing due although the ESC
    // came 40 ms before.
    keydecode::feed(d, reinterpret_cast<const uint8_t *>("["), 1, 2020);
    EXPECT_FALSE(keydecode::expire(d, 2040));
    keydecode::feed(d, reinterpret_cast<const uint8_t *>("A"), 1, 2040);
    EXPECT_EQ(drain(d), (Result{{0x4800}, 0}));
    keydecode::feed(d, &esc, 1, 3000);
    // The deadline was 3025, so the ESC is already an Escape key when "[A" arrives one tick later.
    EXPECT_TRUE(keydecode::expire(d, 3030));
    keydecode::feed(d, reinterpret_cast<const uint8_t *>("[A"), 2, 3031);
    EXPECT_EQ(drain(d), (Result{{0x011B, 0x1A5B, 0x1E41}, 0}));

    // ESCDELAY 0: settled at the first look.
    opt.escdelay = 0;
    keydecode::init(d, opt);
    keydecode::feed(d, &esc, 1, 5);
    EXPECT_TRUE(keydecode::expire(d, 5));
    EXPECT_EQ(drain(d), (Result{{0x011B}, 0}));
}

TEST(KeyDecode, OptionsFromEnvironment) {
    // Accepted values are whole numbers from 0 to 10000, both ends included. Unset, empty,
    // negative, too large or with trailing text all fall back to 25.
    struct {
        const char *escdelay;
        int want;
    } delays[] = {{nullptr, 25}, {"", 25},         {"100", 100},
                  {"0", 0},      {"10000", 10000}, {"10001", 25},
                  {"-5", 25},    {"12ms", 25},     {"99999999999999999999", 25}};
    for (auto &c : delays) {
        SCOPED_TRACE(c.escdelay ? c.escdelay : "(unset)");
        EXPECT_EQ(keydecode::options_from(c.escdelay, 0, nullptr).escdelay, c.want);
    }
    EXPECT_TRUE(keydecode::options_from(nullptr, 0, "linux").linux_console);
    EXPECT_FALSE(keydecode::options_from(nullptr, 0, "xterm-256color").linux_console);
    EXPECT_FALSE(keydecode::options_from(nullptr, 0, nullptr).linux_console);

    // The erase character is Backspace, unless it is a byte that means something else.
    EXPECT_EQ(whole("\x15", keydecode::options_from(nullptr, 0x15, nullptr)).words, Words{0x0E08});
    // With DEL as the erase character, 15h is plain Ctrl-U again.
    EXPECT_EQ(whole("\x15", keydecode::options_from(nullptr, 0x7F, nullptr)).words, Words{0x1615});
    // An erase character of 03h must not turn the break key into Backspace: the 03h is counted as
    // a break and Enter is the one word left.
    Result cc = whole("\x03\r", keydecode::options_from(nullptr, 0x03, nullptr));
    EXPECT_EQ(cc, (Result{{0x1C0D}, 1}));
    EXPECT_EQ(whole("\r", keydecode::options_from(nullptr, '\r', nullptr)).words, Words{0x1C0D});
}

TEST(KeyDecode, LinuxConsoleShiftF1F2) {
    Options lin = keydecode::options_from(nullptr, 0, "linux");
    // Default arguments do not apply through a function pointer, so the options are passed in both
    // calls.
    for (auto fn : {&whole, &bytewise}) {
        EXPECT_EQ(fn(CSI + "23~" + CSI + "24~" + CSI + "25~", lin).words,
                  (Words{0x5400, 0x5500, 0x5600}));
        // The same numbers without the Linux option are F11 and F12.
        EXPECT_EQ(fn(CSI + "23~" + CSI + "24~", Options{}).words, (Words{0x8500, 0x8600}));
    }
}

// A character beyond ASCII comes as its cell's code, and the character it was typed as beside
// it, from the moment its word is taken until the next is.
TEST(KeyDecode, CharactersCarryWhatWasTyped) {
    Decoder d;
    keydecode::init(d, Options{});
    const std::string typed = "\xc4\x81\xe2\x82\xac\xf0\x9f\x98\x80\xc3\xa9x" + CSI + "8364u";
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(typed.data()), typed.size(), 0);
    keydecode::expire(d, 1000000);
    const struct {
        uint16_t word;
        uint32_t typed;
    } want[] = {{0x0061, 0x0101}, {0x00FE, 0x20AC}, {0x00FE, 0x1F600},
                {0x0082, 0x00E9}, {0x2D78, 0},      {0x00FE, 0x20AC}};
    for (const auto &w : want) {
        ASSERT_TRUE(keydecode::key_waiting(d));
        EXPECT_EQ(keydecode::take_key(d), w.word);
        EXPECT_EQ(d.char_taken, w.typed) << std::hex << w.word;
    }
    EXPECT_FALSE(keydecode::key_waiting(d));
}

// --- Mouse reports -------------------------------------------------------------------------

constexpr uint16_t M = keydecode::word_mouse;

// The fields of an io_mouse that a row can state, widened to int; the event's time is left out and
// has its own test.
struct Ev {
    int row, col, button, action, mods;
    bool operator==(const Ev &) const = default;
};

void PrintTo(const Ev &e, std::ostream *os) {
    *os << "(" << e.row << "," << e.col << " b" << e.button << " a" << e.action << " m" << e.mods
        << ")";
}

struct MouseRow {
    const char *what;
    std::string bytes;
    Words words; // M for each event, in order with the keys
    std::vector<Ev> events;
    bool settles = false; // ends with something only the ESCDELAY settles
    bool alone = false;   // means what it does only with no report before it
};

// The words and the events in separate lists: the n-th M in words belongs to the n-th event.
struct MouseResult {
    Words words;
    std::vector<Ev> events;
    bool operator==(const MouseResult &) const = default;
};

void PrintTo(const MouseResult &r, std::ostream *os) {
    PrintTo(Result{r.words, 0}, os);
    *os << " events";
    for (const Ev &e : r.events) PrintTo(e, os);
}

// Takes every word and, for each mouse word, the event that take_key has left in mouse_taken. That
// has to be read before the next take_key, since it holds the event of the word taken last.
MouseResult drain_mouse(Decoder &d) {
    MouseResult r;
    while (keydecode::key_waiting(d)) {
        uint16_t w = keydecode::take_key(d);
        r.words.push_back(w);
        if (w != M) continue;
        const io_mouse &m = d.mouse_taken;
        r.events.push_back({m.row, m.col, m.button, m.action, m.mods});
    }
    // Each event has to be announced by a word, so with all the words taken none may remain.
    EXPECT_EQ(d.mouse_count, 0) << "events without their words";
    return r;
}

enum class Pace { whole, bytewise, paced };

// The mouse counterpart of whole, bytewise and paced in one function. The static decoder keeps its
// state from call to call, so init has to come first, before the mouse is switched on or off.
MouseResult decode_mouse(const std::string &bytes, Pace pace, bool on = true) {
    static Decoder d; // large: kept off the stack
    keydecode::init(d);
    keydecode::set_mouse(d, on);
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    int64_t t = 0;
    if (pace == Pace::whole) keydecode::feed(d, p, bytes.size(), 0);
    // Bytes are 20 ms apart, and the paced run also looks for a time-out before each. It uses the
    // decoder's default ESCDELAY, which therefore has to be longer than 20.
    for (size_t i = 0; pace != Pace::whole && i < bytes.size(); i++, t += 20) {
        if (pace == Pace::paced) {
            EXPECT_FALSE(keydecode::expire(d, t));
        }
        keydecode::feed(d, p + i, 1, t);
    }
    keydecode::expire(d, t + 1000);
    EXPECT_FALSE(keydecode::busy(d));
    return drain_mouse(d);
}

// Builds an X10 report from unshifted values: x10(0, 10, 5) ends in 32, 42 and 37, the characters
// space, '*' and '%'. A coordinate above 223 would not fit in its byte, as 32 + 223 is 255.
std::string x10(int cb, int x, int y) {
    return CSI + "M" + static_cast<char>(32 + cb) + static_cast<char>(32 + x) +
           static_cast<char>(32 + y);
}

constexpr int P = IO_MOUSE_PRESS, R = IO_MOUSE_RELEASE, V = IO_MOUSE_MOTION;
constexpr int SH = IO_MOUSE_SHIFT, AL = IO_MOUSE_ALT, CT = IO_MOUSE_CTRL;

std::vector<MouseRow> mouse_table() {
    return {
        // SGR (1006): CSI < b;x;y M for a press or a motion, m for a release; x, y 1-based.
        {"SGR press left", CSI + "<0;10;5M", {M}, {{4, 9, 1, P, 0}}},
        {"SGR release left", CSI + "<0;10;5m", {M}, {{4, 9, 1, R, 0}}},
        {"SGR middle, right",
         CSI + "<1;1;1M" + CSI + "<2;3;4m",
         {M, M},
         {{0, 0, 2, P, 0}, {3, 2, 3, R, 0}}},
        {"SGR motion with left, right held",
         CSI + "<32;11;5M" + "a" + CSI + "<34;1;2M",
         {M, 0x1E61, M},
         {{4, 10, 1, V, 0}, {1, 0, 3, V, 0}}},
        {"SGR motion with no button", CSI + "<35;5;5M" + "a", {0x1E61}, {}},
        {"SGR wheel up, down",
         CSI + "<64;2;3M" + CSI + "<65;2;3M",
         {M, M},
         {{2, 1, 4, P, 0}, {2, 1, 5, P, 0}}},
        {"SGR wheel sideways, wheel release",
         CSI + "<66;2;3M" + CSI + "<67;2;3M" + CSI + "<64;2;3m" + "a",
         {0x1E61},
         {}},
        {"SGR Shift, Meta, Ctrl, all",
         CSI + "<4;1;1M" + CSI + "<8;1;1M" + CSI + "<16;1;1M" + CSI + "<93;1;1M",
         {M, M, M, M},
         {{0, 0, 1, P, SH}, {0, 0, 1, P, AL}, {0, 0, 1, P, CT}, {0, 0, 5, P, SH | AL | CT}}},
        {"SGR buttons 8-11", CSI + "<128;1;1M" + CSI + "<130;1;1m" + "a", {0x1E61}, {}},
        {"SGR wide terminal",
         CSI + "<0;255;1M" + CSI + "<0;256;300M" + CSI + "<0;4000;2M",
         {M, M, M},
         {{0, 254, 1, P, 0}, {255, 255, 1, P, 0}, {1, 255, 1, P, 0}}},
        {"SGR no cell", CSI + "<0;0;5M" + CSI + "<0;5;0M" + "a", {0x1E61}, {}},
        {"SGR two or four numbers", CSI + "<0;5M" + CSI + "<0;1;2;3M" + "a", {0x1E61}, {}},
        {"SGR with an intermediate", CSI + "<0;1;1 M" + "a", {0x1E61}, {}},
        {"Escape, then a report", E + E + "[<0;1;1M", {0x011B, M}, {{0, 0, 1, P, 0}}},
        // X10: CSI M and three bytes, 32 + each value.
        {"X10 press, release",
         x10(0, 10, 5) + x10(3, 11, 5),
         {M, M},
         {{4, 9, 1, P, 0}, {4, 10, 1, R, 0}}},
        {"X10 right with Ctrl, motion",
         x10(18, 1, 1) + x10(34, 2, 1),
         {M, M},
         {{0, 0, 3, P, CT}, {0, 1, 3, V, 0}}},
        {"X10 release with no press", x10(3, 1, 1) + "a", {0x1E61}, {}, false, true},
        {"X10 wheel", x10(64, 1, 1) + x10(65, 1, 1), {M, M}, {{0, 0, 4, P, 0}, {0, 0, 5, P, 0}}},
        {"X10 far cells", x10(0, 223, 200), {M}, {{199, 222, 1, P, 0}}},
        {"X10 no cell", x10(0, 0, 1) + "a", {0x1E61}, {}},
        // urxvt (1015): CSI b;x;y M, b being 32 + the button code.
        {"1015 press, release",
         CSI + "32;10;5M" + CSI + "35;10;5M",
         {M, M},
         {{4, 9, 1, P, 0}, {4, 9, 1, R, 0}}},
        {"1015 wheel, wide", CSI + "97;300;2M", {M}, {{1, 255, 5, P, 0}}},
        {"1015 below 32", CSI + "3;1;1M" + "a", {0x1E61}, {}},
        // Malformed: dropped whole, nothing of it a key.
        {"SGR with a control byte inside", CSI + "<0;1\x01;1M" + "a", {0x1E61}, {}},
        {"SGR with Tab inside, then a report",
         CSI + "<0;10\t;2M" + CSI + "<0;1;1M",
         {M},
         {{0, 0, 1, P, 0}}},
        {"SGR with Tab inside, ended by the time", CSI + "<0;10\t", {}, {}, true},
        {"X10 with bytes below 32", CSI + "M" + std::string("\0\x01\x02", 3) + "a", {0x1E61}, {}},
        {"X10 with Enter and ESC among its bytes",
         CSI + "M !\r" + CSI + "M" + E + "!!" + "a",
         {0x1E61},
         {}},
        // Cut off: dropped, and what cut it off counts.
        {"SGR cut off by a sequence", CSI + "<0;1" + CSI + "A", {0x4800}, {}},
        {"X10 cut off by the time", CSI + "M !", {}, {}, true},
        {"SGR cut off by the time", CSI + "<0;1;", {}, {}, true},
    };
}

// Every report form, at once, byte by byte and paced; and with the mouse off, every report
// is dropped whole, leaving exactly the other keys.
TEST(KeyDecodeMouse, EveryReportFormAtOnceByteByByteAndPaced) {
    for (const MouseRow &r : mouse_table()) {
        SCOPED_TRACE(std::string(r.what) + " bytes " + hex(r.bytes));
        MouseResult want{r.words, r.events};
        for (Pace pace : {Pace::whole, Pace::bytewise, Pace::paced})
            EXPECT_EQ(decode_mouse(r.bytes, pace), want) << "pace " << static_cast<int>(pace);
        // With the mouse off the expectation is the same row without its M words and with no
        // events at all.
        MouseResult off;
        for (uint16_t w : r.words)
            if (w != M) off.words.push_back(w);
        EXPECT_EQ(decode_mouse(r.bytes, Pace::whole, false), off);
        EXPECT_EQ(decode_mouse(r.bytes, Pace::bytewise, false), off);
    }
}

TEST(KeyDecodeMouse, RowsBackToBack) {
    std::string all;
    MouseResult want;
    for (const MouseRow &r : mouse_table()) {
        // An X10 release does not name its button, so its row without a press would pick up one
        // left by an earlier row. Rows are joined in table order: one that starts with a motion
        // must not follow one that ends in the same kind of motion, or the two would merge.
        if (r.settles || r.alone) continue;
        all += r.bytes;
        want.words.insert(want.words.end(), r.words.begin(), r.words.end());
        want.events.insert(want.events.end(), r.events.begin(), r.events.end());
    }
    EXPECT_EQ(decode_mouse(all, Pace::whole), want);
    EXPECT_EQ(decode_mouse(all, Pace::bytewise), want);
}

TEST(KeyDecodeMouse, EventsCarryTheTimeTheirBytesCame) {
    Decoder d;
    keydecode::init(d);
    keydecode::set_mouse(d, true);
    std::string r = CSI + "<0;1;1M";
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(r.data()), 4, 1000);
    // The rest of the report arrives at 2^32 + 1000, which cut to 32 bits is 1000 again. The gap
    // does not break the sequence because no expire comes between the feeds.
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(r.data()) + 4, r.size() - 4, 4294968296);
    ASSERT_EQ(keydecode::take_key(d), M);
    EXPECT_EQ(d.mouse_taken.time, 1000u); // the clock cut to 32 bits, as io_clock is
}

// Motions right behind each other move the one event; anything between keeps them apart.
TEST(KeyDecodeMouse, MotionsInARowAreOneEvent) {
    // The first three motions end as one event at column 2, the last position. After the 'a' a new
    // event starts; 34 changes the button and 36 adds Shift, so each of these stands alone, and
    // the release keeps the last motion apart.
    std::string in = CSI + "<32;1;1M" + CSI + "<32;2;1M" + CSI + "<32;3;1M" + "a" + CSI +
                     "<32;4;1M" + CSI + "<34;5;1M" + CSI + "<36;6;1M" + CSI + "<0;7;1m" + CSI +
                     "<32;8;1M";
    MouseResult want{{M, 0x1E61, M, M, M, M, M},
                     {{0, 2, 1, V, 0},
                      {0, 3, 1, V, 0},
                      {0, 4, 3, V, 0},
                      {0, 5, 1, V, SH},
                      {0, 6, 1, R, 0},
                      {0, 7, 1, V, 0}}};
    EXPECT_EQ(decode_mouse(in, Pace::whole), want);
    EXPECT_EQ(decode_mouse(in, Pace::bytewise), want);
}

// A burst of reports keeps every event, in order, as long as the key queue has room for their
// words (the port reads no more than that, so none is lost): 100 at once, and a full queue's
// worth of clicks, each press with its release.
TEST(KeyDecodeMouse, ABurstOfReportsKeepsEveryEvent) {
    static Decoder d;
    for (int n : {100, keydecode::queue_size}) {
        keydecode::init(d);
        keydecode::set_mouse(d, true);
        std::string in;
        MouseResult want;
        for (int i = 0; i < n; i++) {
            int x = i % 200, y = i / 200 % 50;
            bool press = i % 2 == 0;
            in += CSI + "<0;" + std::to_string(x + 1) + ";" + std::to_string(y + 1) +
                  (press ? "M" : "m");
            want.words.push_back(M);
            want.events.push_back({y, x, 1, press ? P : R, 0});
        }
        keydecode::feed(d, reinterpret_cast<const uint8_t *>(in.data()), in.size(), 0);
        EXPECT_EQ(d.dropped, 0u) << n;
        EXPECT_EQ(drain_mouse(d), want) << n;
    }
}

// Only a full key queue drops reports, whole, as it drops keys.
TEST(KeyDecodeMouse, AFullQueueDropsReportsWhole) {
    static Decoder d;
    keydecode::init(d);
    keydecode::set_mouse(d, true);
    std::string in;
    for (int i = 0; i < keydecode::queue_size + 5; i++) in += CSI + "<64;1;1M";
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(in.data()), in.size(), 0);
    EXPECT_EQ(d.dropped, 5u);
    MouseResult got = drain_mouse(d);
    EXPECT_EQ(got.events.size(), static_cast<size_t>(keydecode::queue_size));
    std::string more = CSI + "<65;1;1M" + "a";
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(more.data()), more.size(), 0);
    EXPECT_EQ(drain_mouse(d), (MouseResult{{M, 0x1E61}, {{0, 0, 5, P, 0}}}));
}

// A malformed report is no key and no break, with the mouse on or off; a Ctrl-C inside an SGR
// report (which never carries one) is still the break.
TEST(KeyDecodeMouse, MalformedReportsGiveNoKeyAndNoBreak) {
    struct Case {
        std::string bytes;
        unsigned breaks;
    };
    for (const Case &c :
         {Case{CSI + "M\x03\x03\x03", 0}, Case{CSI + "M \x1b\x7f", 0}, Case{CSI + "<0;1\x01;1M", 0},
          Case{CSI + "<0;1\x03;1M", 1}, Case{CSI + "<0\x03;1\x03;1m", 2}}) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(hex(c.bytes) + (on ? " mouse on" : " mouse off"));
            Decoder d;
            keydecode::init(d);
            keydecode::set_mouse(d, on);
            std::string in = c.bytes + "a";
            keydecode::feed(d, reinterpret_cast<const uint8_t *>(in.data()), in.size(), 0);
            EXPECT_EQ(keydecode::take_breaks(d), c.breaks);
            EXPECT_EQ(drain_mouse(d), (MouseResult{{0x1E61}, {}}));
        }
    }
}

// A full queue drops new keys (counting them) but still counts Ctrl-C.
TEST(KeyDecode, FullQueueDropsKeysButNotTheBreak) {
    Decoder d;
    keydecode::init(d);
    // Ten keys more than the queue holds, then the Ctrl-C, which needs no place in the queue.
    std::string many(keydecode::queue_size + 10, 'a');
    many += "\x03";
    keydecode::feed(d, reinterpret_cast<const uint8_t *>(many.data()), many.size(), 0);
    EXPECT_EQ(keydecode::room(d), 0);
    EXPECT_EQ(d.dropped, 10u);
    EXPECT_EQ(keydecode::take_breaks(d), 1u);
    // The oldest key is the one kept, and taking it frees exactly one place.
    EXPECT_EQ(keydecode::take_key(d), 0x1E61);
    EXPECT_EQ(keydecode::room(d), 1);
}

} // namespace
