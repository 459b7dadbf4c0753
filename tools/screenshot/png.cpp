// png.cpp - PNG files of palette images, and the deflate compressor they use.
//
// The compressor reads the whole input at once.  Every position that starts
// three bytes is entered in a hash chain (head: the latest position of each
// hash, prev: the position before it with the same hash); at each position
// the chain is searched for the longest earlier match within the window, and
// the longest one wins, the nearest among equals.  A match of three or more
// bytes is sent as a length and a distance, anything else as a literal.
// Runs of one colour are matches at distance 1 that overlap themselves; a
// scan line like one above it is a match at one row's distance.  The search
// depends only on the input, so the output does too.

#include "png.h"

#include <array>

namespace shot {
namespace {

constexpr int window = 32768;
constexpr int min_match = 3;
constexpr int max_match = 258;
constexpr int max_chain = 128; // candidates looked at per position
constexpr int hash_bits = 15;

// Length codes 257-285 and distance codes 0-29: the first value of each and
// its count of extra bits (RFC 1951, 3.2.5).
constexpr uint16_t length_base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t distance_base[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr std::array<uint32_t, 256> crc_table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

// Bits in deflate's order: values from their lowest bit, Huffman codes from
// their highest.
struct BitWriter {
    std::vector<uint8_t> &out;
    uint32_t pending = 0;
    int count = 0;

    void bits(uint32_t value, int n) {
        pending |= value << count;
        count += n;
        while (count >= 8) {
            out.push_back(static_cast<uint8_t>(pending));
            pending >>= 8;
            count -= 8;
        }
    }
    void code(uint32_t value, int n) {
        uint32_t reversed = 0;
        for (int i = 0; i < n; i++) reversed |= (value >> i & 1) << (n - 1 - i);
        bits(reversed, n);
    }
    void finish() {
        if (count > 0) out.push_back(static_cast<uint8_t>(pending));
        pending = 0;
        count = 0;
    }
};

// A literal/length symbol in the fixed code (RFC 1951, 3.2.6).
void symbol(BitWriter &w, int s) {
    if (s < 144)
        w.code(static_cast<uint32_t>(0x30 + s), 8);
    else if (s < 256)
        w.code(static_cast<uint32_t>(0x190 + s - 144), 9);
    else if (s < 280)
        w.code(static_cast<uint32_t>(s - 256), 7);
    else
        w.code(static_cast<uint32_t>(0xC0 + s - 280), 8);
}

// The code whose range holds v: the last base not above it.
template <size_t N> int code_of(const uint16_t (&base)[N], int v) {
    int i = static_cast<int>(N) - 1;
    while (base[i] > v) i--;
    return i;
}

void match(BitWriter &w, int length, int distance) {
    int l = code_of(length_base, length);
    symbol(w, 257 + l);
    w.bits(static_cast<uint32_t>(length - length_base[l]), length_extra[l]);
    int d = code_of(distance_base, distance);
    w.code(static_cast<uint32_t>(d), 5);
    w.bits(static_cast<uint32_t>(distance - distance_base[d]), distance_extra[d]);
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t> &png, const char *type, const std::vector<uint8_t> &data) {
    put32(png, static_cast<uint32_t>(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, crc32(png.data() + start, png.size() - start));
}

} // namespace

uint32_t crc32(const uint8_t *data, size_t size, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < size; i++) crc = crc_table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const uint8_t *data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; i++) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::vector<uint8_t> zlib_compress(const uint8_t *data, size_t size) {
    std::vector<uint8_t> out = {0x78, 0x01}; // deflate, 32 KB window, fastest level
    BitWriter w{out};
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes

    const long n = static_cast<long>(size);
    std::vector<long> head(1 << hash_bits, -1), prev(size, -1);
    auto hash = [data](long p) {
        return (data[p] << 10 ^ data[p + 1] << 5 ^ data[p + 2]) & ((1 << hash_bits) - 1);
    };
    auto insert = [&](long p) {
        if (p + min_match > n) return;
        int h = hash(p);
        prev[static_cast<size_t>(p)] = head[static_cast<size_t>(h)];
        head[static_cast<size_t>(h)] = p;
    };

    for (long i = 0; i < n;) {
        int best = 0;
        long best_distance = 0;
        if (i + min_match <= n) {
            const int limit = n - i < max_match ? static_cast<int>(n - i) : max_match;
            long candidate = head[static_cast<size_t>(hash(i))];
            for (int chain = max_chain; candidate >= 0 && i - candidate <= window && chain > 0;
                 chain--, candidate = prev[static_cast<size_t>(candidate)]) {
                if (data[candidate + best] != data[i + best]) continue;
                int length = 0;
                while (length < limit && data[candidate + length] == data[i + length]) length++;
                if (length > best) {
                    best = length;
                    best_distance = i - candidate;
                    if (length == limit) break;
                }
            }
        }
        if (best >= min_match) {
            match(w, best, static_cast<int>(best_distance));
            for (long k = 0; k < best; k++) insert(i + k);
            i += best;
        } else {
            symbol(w, data[i]);
            insert(i);
            i++;
        }
    }
    symbol(w, 256); // end of block
    w.finish();
    put32(out, adler32(data, size));
    return out;
}

std::vector<uint8_t> png_encode(int width, int height, const Rgb (&palette)[16],
                                const std::vector<uint8_t> &pixels) {
    // Each row: filter type 0 (none), then two pixels a byte, the left one in
    // the high half.
    const size_t row_bytes = static_cast<size_t>(width + 1) / 2;
    std::vector<uint8_t> raw;
    raw.reserve((row_bytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; y++) {
        raw.push_back(0);
        const uint8_t *row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; x += 2) {
            uint8_t right = x + 1 < width ? row[x + 1] & 0x0F : 0;
            raw.push_back(static_cast<uint8_t>((row[x] & 0x0F) << 4 | right));
        }
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {4, 3, 0, 0, 0}); // 4 bits, palette, deflate, no filter choice,
                                                  // not interlaced
    chunk(png, "IHDR", header);
    std::vector<uint8_t> colours;
    for (const Rgb &c : palette) colours.insert(colours.end(), {c.r, c.g, c.b});
    chunk(png, "PLTE", colours);
    chunk(png, "IDAT", zlib_compress(raw.data(), raw.size()));
    chunk(png, "IEND", {});
    return png;
}

} // namespace shot
