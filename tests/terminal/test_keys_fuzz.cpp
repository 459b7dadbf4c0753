// test_keys_fuzz.cpp - the key decoder on seeded random input (the same properties as the
// libFuzzer target, keys_fuzz_check.h): inputs built from the pieces key sequences are made
// of, so that most of them come close to real sequences, and long runs of raw random bytes.
// Deterministic: a fixed seed.
#include "keys_fuzz_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string hex(const std::string &s) {
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        snprintf(buf, sizeof buf, "%02x ", c);
        out += buf;
    }
    return out;
}

// With the mouse off and on: reports dropped whole, or made into events.
bool check(const std::string &in, std::string *why) {
    const auto *p = reinterpret_cast<const uint8_t *>(in.data());
    return keys_fuzz::check(p, in.size(), why, false) && keys_fuzz::check(p, in.size(), why, true);
}

TEST(KeysFuzz, SequenceLikeInputs) {
    static const char *const pieces[] = {
        "\x1b", "\x1b", "\x1b[", "\x1bO", "[", "O", "1", "2", "5", "9", "27", "200", ";", ":", "~",
        "^", "$", "@", "?", ">", "<", " ", "A", "D", "H", "P", "Z", "u", "y", "a", "x", "\x03",
        "\x7f", "\x08", "\r", "\x00", "\xc3", "\xa9", "\xe2", "\x96", "\x91", "\xf0", "\x9f",
        "\x80", "\xbf", "\xff", "\xed", "\xa0", "\xf4", "\x90",
        // mouse reports: SGR, X10, 1015
        "\x1b[<", "M", "m", "32", "35", "64", "66", "128", "\x1b[M", "\x1b[<0;", "\x1b[<32;",
        "\x1b[M #", "!!", "\x1b[32;"};
    constexpr size_t npieces = sizeof pieces / sizeof pieces[0];
    std::mt19937 rng(20261220);
    std::string why;
    for (int i = 0; i < 30000; i++) {
        std::string in;
        int len = 1 + static_cast<int>(rng() % 40);
        for (int k = 0; k < len; k++) {
            if (rng() % 10 == 0) {
                in += static_cast<char>(rng() & 0xFF);
            } else {
                size_t p = rng() % npieces;
                // "\x00" is one NUL byte, which a C string cannot say.
                if (pieces[p][0] == 0)
                    in += '\0';
                else
                    in += pieces[p];
            }
        }
        ASSERT_TRUE(check(in, &why)) << why << " for input " << hex(in);
    }
}

TEST(KeysFuzz, LongRandomBytes) {
    std::mt19937 rng(4370);
    std::string why;
    for (int i = 0; i < 8; i++) {
        std::string in(4096 + rng() % 8192, '\0');
        for (char &c : in) c = static_cast<char>(rng() & 0xFF);
        ASSERT_TRUE(check(in, &why)) << why << " for long input " << i;
    }
}

// Random reads at random times, the decoder asked to settle between them as the port does:
// whatever the timing, nothing is held once the input has been quiet for ESCDELAY.
TEST(KeysFuzz, RandomTiming) {
    std::mt19937 rng(99);
    static keydecode::Decoder d;
    keydecode::init(d);
    int64_t t = 0;
    for (int i = 0; i < 20000; i++) {
        uint8_t buf[6];
        size_t n = 1 + rng() % sizeof buf;
        for (size_t k = 0; k < n; k++) {
            uint32_t r = rng();
            buf[k] = static_cast<uint8_t>(r % 3 == 0   ? 0x1B
                                          : r % 3 == 1 ? "[O1;5~A\x03\xc3"[r % 9]
                                                       : (r >> 8) & 0xFF);
        }
        keydecode::feed(d, buf, n, t);
        t += rng() % 40;
        keydecode::expire(d, t);
        while (keydecode::key_waiting(d)) keydecode::take_key(d);
        keydecode::take_breaks(d);
    }
    keydecode::expire(d, t + 25);
    EXPECT_FALSE(keydecode::busy(d));
}

} // namespace
