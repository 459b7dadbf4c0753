#!/usr/bin/env python3
"""Write port/font8x16.h: the 8 x 16 bitmap of every code page 437 glyph.

The glyphs come from the Terminus bitmap font in IBM 437 encoding that
Debian's xfonts-terminus-dos package installs (a PCF file whose code n is
code page 437's code n, control codes included).  Each glyph becomes 16
bytes, the top scan line first, the leftmost pixel in bit 7: the layout of
a PC's character generator, so that a renderer or a screenshot tool draws
a cell as the VGA would.  Code 0 and 0xFF are blanks on a PC (0xFF is the
no-break space) whatever the font has there.

The font is under the SIL Open Font License 1.1; the generated file carries
the font's copyright notice and the licence, as the licence asks of every
copy.  A converted font is a "Modified Version" in the licence's terms and
may not use the reserved name, so the table is called the Tarnquill PC
font, derived from Terminus Font.

Usage: tools/gen_font.py > port/font8x16.h
       tools/gen_font.py --check port/font8x16.h   (exit 1 when stale)
Needs: xfonts-terminus-dos (FONT, and its copyright file LICENCE below) and
console-setup-linux (CONSOLE_FONT).
"""

import gzip
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from gen_cp437 import CONTROL_GLYPHS  # noqa: E402

FONT = "/usr/share/fonts/X11/misc/ter-u16b_ibm437.pcf.gz"
# The IBM 437 build of Terminus has no glyph for codes 7 (bullet) and 14
# (beamed eighth notes); the same font's Linux console build has them,
# found there by their Unicode code points.
CONSOLE_FONT = "/usr/share/consolefonts/FullCyrSlav-TerminusBold16.psf.gz"
FROM_CONSOLE = {0x07: 0x2022, 0x0E: 0x266B}
LICENCE = "/usr/share/doc/xfonts-terminus-dos/copyright"
WIDTH, HEIGHT = 8, 16

# PCF table types.
PCF_ACCELERATORS, PCF_METRICS, PCF_BITMAPS = 1 << 1, 1 << 2, 1 << 3
PCF_BDF_ENCODINGS, PCF_BDF_ACCELERATORS = 1 << 5, 1 << 8
# Format bits.
PCF_COMPRESSED_METRICS = 0x100
PCF_BYTE_MASK, PCF_BIT_MASK = 1 << 2, 1 << 3


class Table:
    """One PCF table: its format word and a reader in its byte order."""

    def __init__(self, data, offset):
        self.data = data
        self.format = struct.unpack_from("<I", data, offset)[0]
        self.pos = offset + 4
        self.big = bool(self.format & PCF_BYTE_MASK)

    def read(self, fmt):
        fmt = (">" if self.big else "<") + fmt
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]


def parse_pcf(data):
    """Returns {code: 16 row bytes} for every encoded code 0-255."""
    if data[:4] != b"\x01fcp":
        sys.exit("gen_font: %s is not a PCF font" % FONT)
    count = struct.unpack_from("<I", data, 4)[0]
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<4I", data, 8 + 16 * i)
        tables[kind] = offset

    acc = Table(data, tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS)))
    acc.read("8B")  # the flags
    font_ascent, font_descent = acc.read("ii")
    if font_ascent + font_descent != HEIGHT:
        sys.exit("gen_font: the font is %d lines high, not %d" % (font_ascent + font_descent,
                                                                  HEIGHT))

    m = Table(data, tables[PCF_METRICS])
    metrics = []
    if m.format & PCF_COMPRESSED_METRICS:
        for _ in range(m.read("H")):
            lb, rb, w, asc, desc = (b - 0x80 for b in m.read("5B"))
            metrics.append((lb, rb, w, asc, desc))
    else:
        for _ in range(m.read("I")):
            lb, rb, w, asc, desc, _attr = m.read("5hH")
            metrics.append((lb, rb, w, asc, desc))

    b = Table(data, tables[PCF_BITMAPS])
    nglyphs = b.read("I")
    offsets = [b.read("I") for _ in range(nglyphs)]
    b.read("4I")  # the bitmap sizes for each padding
    bitmaps = b.pos
    pad = 1 << (b.format & 3)
    msb_bit_first = bool(b.format & PCF_BIT_MASK)
    unit = 1 << (b.format >> 4 & 3)
    if unit != 1 and b.big != msb_bit_first:
        sys.exit("gen_font: PCF scan units of %d bytes are not supported" % unit)

    e = Table(data, tables[PCF_BDF_ENCODINGS])
    min2, max2, min1, max1, _default = e.read("5h")
    if min1 != 0 or max1 != 0:
        sys.exit("gen_font: expected a single-byte encoding")
    glyph_of = {}
    for code in range(min2, max2 + 1):
        g = e.read("H")
        if g != 0xFFFF and code < 256:
            glyph_of[code] = g

    def bitmap(g):
        lb, rb, _w, asc, desc = metrics[g]
        stride = ((rb - lb + 7) // 8 + pad - 1) // pad * pad
        rows = [0] * HEIGHT
        base = bitmaps + offsets[g]
        for y in range(asc + desc):
            row = font_ascent - asc + y
            bits = 0
            for x in range(rb - lb):
                byte = data[base + y * stride + x // 8]
                on = byte >> (7 - x % 8) & 1 if msb_bit_first else byte >> (x % 8) & 1
                bits |= on << x
            for x in range(rb - lb):
                col = lb + x
                if 0 <= row < HEIGHT and 0 <= col < WIDTH and bits >> x & 1:
                    rows[row] |= 0x80 >> col
        return rows

    return {code: bitmap(g) for code, g in glyph_of.items()}


def parse_psf(data):
    """Returns {code point: 16 row bytes} of a PSF 1 or 2 font of 8 x 16
    glyphs with a Unicode table."""
    if data[:2] == b"\x36\x04":
        mode, size = data[2], data[3]
        count, header, glyph_size, width = (512 if mode & 1 else 256), 4, size, 8
        if not mode & 2:
            sys.exit("gen_font: %s has no Unicode table" % CONSOLE_FONT)
        table, utf8 = data[header + count * size:], False
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, _, header, flags, count, glyph_size, size, width = struct.unpack_from("<8I", data)
        if not flags & 1:
            sys.exit("gen_font: %s has no Unicode table" % CONSOLE_FONT)
        table, utf8 = data[header + count * glyph_size:], True
    else:
        sys.exit("gen_font: %s is not a PSF font" % CONSOLE_FONT)
    if width != WIDTH or size != HEIGHT:
        sys.exit("gen_font: %s is not 8 x 16" % CONSOLE_FONT)
    points = {}
    if utf8:  # per glyph: UTF-8 code points, sequences after FEh, FFh ends
        for g, entry in enumerate(table.split(b"\xff")[:count]):
            for ch in entry.split(b"\xfe")[0].decode("utf-8"):
                points.setdefault(ord(ch), g)
    else:  # per glyph: 16-bit code points, sequences after FFFEh, FFFFh ends
        g = 0
        for (u,) in struct.iter_unpack("<H", table[: len(table) // 2 * 2]):
            if u == 0xFFFF:
                g += 1
            elif u != 0xFFFE and g < count:
                points.setdefault(u, g)
    start = lambda g: header + g * glyph_size
    return {u: list(data[start(g):start(g) + HEIGHT]) for u, g in points.items()}


def licence_text():
    with open(LICENCE, encoding="utf-8") as f:
        text = f.read()
    start = text.index("Copyright")
    return text[start:].rstrip().replace("*/", "* /")


def generate():
    glyphs = parse_pcf(gzip.open(FONT).read())
    console = parse_psf(gzip.open(CONSOLE_FONT).read())
    for code, point in FROM_CONSOLE.items():
        if code not in glyphs and point in console:
            glyphs[code] = console[point]
    missing = [c for c in range(1, 255) if c not in glyphs]
    if missing:
        sys.exit("gen_font: the font has no glyph for codes %s" % missing)
    glyphs[0] = glyphs[0xFF] = [0] * HEIGHT
    out = []
    out.append("/* Generated by tools/gen_font.py; do not edit.  From %s," % FONT.split("/")[-1])
    out.append("   codes %s from %s. */" % (" and ".join("%d" % c for c in FROM_CONSOLE),
                                            CONSOLE_FONT.split("/")[-1]))
    out.append("/*")
    out.append(" * font8x16.h - the Tarnquill PC font: the 8 x 16 bitmap of every code")
    out.append(" * page 437 glyph, derived from Terminus Font (bold, 16 lines).")
    out.append(" *")
    out.append(" * font8x16[code * 16 + line]: scan line `line` (0 at the top) of the")
    out.append(" * glyph of `code`, the leftmost pixel in bit 7, as a PC's character")
    out.append(" * generator holds it.  Codes 0x00 and 0xFF are blank.")
    out.append(" *")
    out.append(" * The font's licence, which this table is under:")
    out.append(" *")
    for line in licence_text().split("\n"):
        out.append((" * " + line).rstrip())
    out.append(" */")
    # The table keeps the shape written here (a glyph a line): make format leaves it alone.
    out.append("/* clang-format off */")
    out.append("#ifndef TARNQUILL_FONT8X16_H")
    out.append("#define TARNQUILL_FONT8X16_H")
    out.append("")
    out.append("#include <stdint.h>")
    out.append("")
    out.append("#define FONT8X16_WIDTH 8")
    out.append("#define FONT8X16_HEIGHT 16")
    out.append("")
    out.append("static const uint8_t font8x16[256 * 16] = {")
    for code in range(256):
        rows = ", ".join("0x%02X" % r for r in glyphs[code])
        out.append("    %s, /* 0x%02X */" % (rows, code))
    out.append("};")
    out.append("")
    out.append("/* clang-format on */")
    out.append("#endif /* TARNQUILL_FONT8X16_H */")
    return "\n".join(out) + "\n"


def main():
    text = generate()
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="utf-8") as f:
            if f.read() != text:
                print("%s is not what tools/gen_font.py makes" % sys.argv[2])
                return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
