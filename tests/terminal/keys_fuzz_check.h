// keys_fuzz_check.h - the properties the key decoder keeps on any input, checked by the seeded
// random test (test_keys_fuzz.cpp) and by the libFuzzer target (keys_fuzzer.cpp).
//
// For input bytes b:
//   - once settled, the decoder holds nothing: every byte was consumed;
//   - it invents nothing: each key and each Ctrl-C comes from bytes of its own, so keys, keys
//     dropped and Ctrl-C together never outnumber the bytes; no key is the empty word 0x0000;
//   - any split of b into reads decodes exactly as b read at once, also when the reads come
//     with pauses shorter than ESCDELAY and the decoder is asked to settle before each;
//   - afterwards it decodes a plain Up arrow as Up: no state is left behind.
#pragma once

#include "keydecode.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace keys_fuzz {

struct Outcome {
    std::vector<uint16_t> words;
    unsigned breaks = 0;
    unsigned dropped = 0;
    bool operator==(const Outcome &) const = default;
};

inline Outcome take_all(keydecode::Decoder &d) {
    Outcome o;
    while (keydecode::key_waiting(d)) o.words.push_back(keydecode::take_key(d));
    o.breaks = keydecode::take_breaks(d);
    o.dropped = d.dropped;
    return o;
}

// Checks the properties for data; on a violation returns false and says why.
inline bool check(const uint8_t *data, size_t n, std::string *why) {
    auto fail = [&](const char *what) {
        if (why) *why = what;
        return false;
    };
    static keydecode::Decoder whole, split, paced; // large: kept off the stack
    keydecode::init(whole);
    keydecode::feed(whole, data, n, 0);
    keydecode::expire(whole, INT64_MAX / 2);
    if (keydecode::busy(whole)) return fail("bytes held after settling");
    Outcome a = take_all(whole);
    if (a.words.size() + a.dropped + a.breaks > n) return fail("more keys than bytes");
    for (uint16_t w : a.words) {
        if (w == 0) return fail("empty key word");
    }

    // Split into reads whose sizes come from the data itself (1 to 8 bytes).
    keydecode::init(split);
    for (size_t i = 0; i < n;) {
        size_t len = 1 + (data[i] * 7u + i) % 8;
        if (len > n - i) len = n - i;
        keydecode::feed(split, data + i, len, 0);
        i += len;
    }
    keydecode::expire(split, INT64_MAX / 2);
    if (!(take_all(split) == a)) return fail("split input decodes differently");

    keydecode::init(paced); // ESCDELAY 25, a byte every 20 ms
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
