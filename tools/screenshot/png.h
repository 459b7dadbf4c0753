// png.h - PNG files of palette images, with a compressor of the tool's own.
//
// The file holds the signature, IHDR, PLTE, one IDAT and IEND: nothing that
// depends on the time, the machine or a library version, so the same image
// always gives the same bytes.  The image data is a zlib stream of one
// deflate block with the fixed Huffman codes (RFC 1950, RFC 1951).
#ifndef TARNQUILL_SHOT_PNG_H
#define TARNQUILL_SHOT_PNG_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace shot {

struct Rgb {
    uint8_t r, g, b;
};

// A PNG of width x height pixels, each a palette index 0-15 (one per byte,
// rows top to bottom), stored four bits a pixel with palette (16 colours).
std::vector<uint8_t> png_encode(int width, int height, const Rgb (&palette)[16],
                                const std::vector<uint8_t> &pixels);

// The zlib stream of data: LZ77 matches over a 32 KB window, found by hash
// chains, in a single fixed-code deflate block, then the Adler-32.
std::vector<uint8_t> zlib_compress(const uint8_t *data, size_t size);

uint32_t crc32(const uint8_t *data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t *data, size_t size);

} // namespace shot

#endif
