// keys_fuzz_check.h - the properties the key decoder keeps on any input, checked by the seeded
// random test (test_keys_fuzz.cpp) and by the libFuzzer target (keys_fuzzer.cpp).
//
// For input bytes b:
//   - once settled, the decoder holds nothing: every byte was consumed;
//   - it invents nothing: each key and each Ctrl-C comes from bytes of its own, so keys, keys
//     dropped and Ctrl-C together never outnumber the bytes; no key is the empty word 0x0000;
//   - any split of b into reads decodes exactly as b read at once, also when the reads come
//     with pauses shorter than ESCDELAY and the decoder is asked to settle before each;
//   - afterwards it decodes a plain Up arrow as Up: no state is left behind;
//   - with the mouse on, every IO_KEY_MOUSE word comes with an event of its own (button 1-5,
//     the wheel only pressed, known action and modifiers), no event is left without its word,
//     and splits and pauses give the same events; with it off, no IO_KEY_MOUSE word at all.
#pragma once

#include "keydecode.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace keys_fuzz {

struct Outcome {
    std::vector<uint16_t> words;
    std::vector<uint64_t> events; // each mouse event's fields but its time
    bool orphans = false;         // events left without their words
    unsigned breaks = 0;
    unsigned dropped = 0;
    bool operator==(const Outcome &) const = default;
};

inline Outcome take_all(keydecode::Decoder &d) {
    Outcome o;
    while (keydecode::key_waiting(d)) {
        uint16_t w = keydecode::take_key(d);
        o.words.push_back(w);
        if (w != keydecode::word_mouse) continue;
        const io_mouse &m = d.mouse_taken;
        o.events.push_back(uint64_t{m.row} << 32 | uint64_t{m.col} << 24 | m.button << 16 |
                           m.action << 8 | m.mods);
    }
    o.orphans = d.mouse_count != 0;
    o.breaks = keydecode::take_breaks(d);
    o.dropped = d.dropped;
    return o;
}

// Checks the properties for data; on a violation returns false and says why.
inline bool check(const uint8_t *data, size_t n, std::string *why, bool mouse = false) {
    auto fail = [&](const char *what) {
        if (why) *why = what;
        return false;
    };
    static keydecode::Decoder whole, split, paced; // large: kept off the stack
    keydecode::init(whole);
    keydecode::set_mouse(whole, mouse);
    keydecode::feed(whole, data, n, 0);
    keydecode::expire(whole, INT64_MAX / 2);
    if (keydecode::busy(whole)) return fail("bytes held after settling");
    Outcome a = take_all(whole);
    if (a.words.size() + a.dropped + a.breaks > n) return fail("more keys than bytes");
    for (uint16_t w : a.words) {
        if (w == 0) return fail("empty key word");
    }
    if (a.orphans) return fail("a mouse event without its word");
    size_t mice = 0;
    for (uint16_t w : a.words) mice += w == keydecode::word_mouse;
    if (!mouse && mice) return fail("a mouse event with the mouse off");
    if (mice != a.events.size()) return fail("a mouse word without its event");
    for (uint64_t e : a.events) {
        unsigned button = e >> 16 & 0xFF, action = e >> 8 & 0xFF, mods = e & 0xFF;
        if (button < 1 || button > 5 || action > 2 || mods > 7) return fail("bad mouse event");
        if (button > 3 && action != IO_MOUSE_PRESS) return fail("the wheel not pressed");
    }

    // Split into reads whose sizes come from the data itself (1 to 8 bytes).
    keydecode::init(split);
    keydecode::set_mouse(split, mouse);
    for (size_t i = 0; i < n;) {
        size_t len = 1 + (data[i] * 7u + i) % 8;
        if (len > n - i) len = n - i;
        keydecode::feed(split, data + i, len, 0);
        i += len;
    }
    keydecode::expire(split, INT64_MAX / 2);
    if (!(take_all(split) == a)) return fail("split input decodes differently");

    keydecode::init(paced); // ESCDELAY 25, a byte every 20 ms
    keydecode::set_mouse(paced, mouse);
    for (size_t i = 0; i < n; i++) {
        int64_t t = static_cast<int64_t>(i) * 20;
        if (keydecode::expire(paced, t)) return fail("settled before its deadline");
        keydecode::feed(paced, data + i, 1, t);
    }
    keydecode::expire(paced, INT64_MAX / 2);
    if (!(take_all(paced) == a)) return fail("paced input decodes differently");

    static const uint8_t up[] = {0x1B, '[', 'A'};
    keydecode::feed(whole, up, sizeof up, 1);
    keydecode::expire(whole, INT64_MAX / 2);
    Outcome after = take_all(whole);
    if (after.words != std::vector<uint16_t>{0x4800} || after.breaks != 0) {
        return fail("state left behind");
    }
    return true;
}

} // namespace keys_fuzz
