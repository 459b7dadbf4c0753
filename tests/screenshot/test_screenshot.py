#!/usr/bin/env python3
"""The screenshot tool, checked from outside: its PNG files are read back by
a decoder of this test's own on Python's zlib, and every pixel is compared
with what the cell must look like, from the font table port/font8x16.h and
the VGA's 16 colours.

    test_screenshot.py render SCREENSHOT SOURCE_DIR
        small screens of known cells: the file's chunks and header, glyphs'
        set and clear pixels in the right colours, blink, the cursor's
        shapes; a full screen of random cells pixel for pixel; screen files
        the tool must refuse
    test_screenshot.py pictures SCREENSHOT SOURCE_DIR
        the pictures in docs/images are what the tool makes now, byte for
        byte, and each reads back as a well-formed picture of whole cells

Prints one line per check and a closing "N passed, N failed".
"""
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

TOOL = os.path.abspath(sys.argv[2])
ROOT = os.path.abspath(sys.argv[3])
VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]

passed = failed = 0


def check(ok, what, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok - " + what)
    else:
        failed += 1
        print("not ok - " + what + (": " + detail if detail else ""))


def load_font():
    text = open(os.path.join(ROOT, "port/font8x16.h"), encoding="utf-8").read()
    body = text[text.index("font8x16[256 * 16] = {"):]
    body = body[body.index("{") + 1:body.index("};")]
    body = re.sub(r"/\*.*?\*/", " ", body, flags=re.S)
    values = [int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]+", body)]
    assert len(values) == 4096, "font8x16.h: %d values" % len(values)
    return values


FONT = load_font()


class Picture:
    """A PNG read back: its chunks in order, size, palette and pixels (rows of RGB)."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("no PNG signature")
        self.chunks, at, idat = [], 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
            if zlib.crc32(kind + body) != crc:
                raise ValueError("bad CRC in " + kind.decode())
            self.chunks.append(kind.decode())
            if kind == b"IHDR":
                self.header = struct.unpack(">IIBBBBB", body)
            elif kind == b"PLTE":
                self.palette = [int.from_bytes(body[i:i + 3], "big") for i in range(0, length, 3)]
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        self.width, self.height, depth, colour_type = self.header[:4]
        if (depth, colour_type) != (4, 3):
            raise ValueError("not 4-bit palette: depth %d, type %d" % (depth, colour_type))
        raw = zlib.decompress(idat)  # checks the Adler-32 too
        stride = (self.width + 1) // 2
        if len(raw) != self.height * (stride + 1):
            raise ValueError("%d bytes of image data for %d x %d" % (len(raw), self.width,
                                                                    self.height))
        self.pixels, previous = [], bytes(stride)
        for y in range(self.height):
            row = unfilter(raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)],
                           previous)
            previous = row
            indices = [v for b in row for v in (b >> 4, b & 15)][:self.width]
            self.pixels.append([self.palette[i] for i in indices])

    def at(self, x, y):
        return self.pixels[y][x]


def unfilter(kind, row, above):
    out = bytearray(len(row))
    for i, b in enumerate(row):
        left = out[i - 1] if i else 0
        up, corner = above[i], above[i - 1] if i else 0
        if kind == 0:
            out[i] = b
        elif kind == 1:
            out[i] = (b + left) & 255
        elif kind == 2:
            out[i] = (b + up) & 255
        elif kind == 3:
            out[i] = (b + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            near = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                       (abs(p - corner), 2, corner))[2]
            out[i] = (b + near) & 255
        else:
            raise ValueError("filter type %d" % kind)
    return bytes(out)


def screen_file(rows, cols, cells, cursor=None):
    lines = ["# written by test_screenshot.py", "size %d %d" % (rows, cols)]
    if cursor:
        lines.append("cursor %d %d %04X" % cursor)
    for r in range(rows):
        lines.append(" ".join("%04X" % c for c in cells[r * cols:(r + 1) * cols]))
    return "\n".join(lines) + "\n"


def render(work, text, name="screen"):
    """Runs the tool on a screen file; (status, stderr, Picture or None)."""
    src, out = os.path.join(work, name + ".txt"), os.path.join(work, name + ".png")
    with open(src, "w") as f:
        f.write(text)
    if os.path.exists(out):
        os.remove(out)
    r = subprocess.run([TOOL, "render", src, out], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        return r.returncode, r.stderr, None
    try:
        return 0, r.stderr, Picture(open(out, "rb").read())
    except (ValueError, zlib.error) as e:
        return 0, "the picture does not read back: %s" % e, None


def expected_cell(cell):
    """The 16 x 8 colours of a cell without the cursor, from the font table."""
    fg, bg, glyph = VGA[cell >> 8 & 15], VGA[cell >> 12 & 7], FONT[(cell & 255) * 16:][:16]
    return [[fg if bits & (0x80 >> x) else bg for x in range(8)] for bits in glyph]


def differences(picture, rows, cols, cells, cursor_lines=None, cursor_at=None):
    """The pixels that differ from the screen's cells (and cursor), as (x, y, got, want)."""
    out = []
    for r in range(rows):
        for c in range(cols):
            want = expected_cell(cells[r * cols + c])
            if cursor_at == (r, c) and cursor_lines:
                for y in range(cursor_lines[0], cursor_lines[1] + 1):
                    want[y] = [VGA[cells[r * cols + c] >> 8 & 15]] * 8
            for y in range(16):
                for x in range(8):
                    got = picture.at(c * 8 + x, r * 16 + y)
                    if got != want[y][x]:
                        out.append((c * 8 + x, r * 16 + y, got, want[y][x]))
    return out


def first_point(code, set_bit):
    """A pixel (x, y) of the glyph of code whose bit is set (or clear)."""
    for y in range(16):
        for x in range(8):
            if bool(FONT[code * 16 + y] & (0x80 >> x)) == set_bit:
                return x, y
    raise ValueError("glyph %02X has no such pixel" % code)


def test_render(work):
    # A 2 x 3 screen: 'A' yellow on blue; 'A' blinking white on red; a full block in light
    # grey; a blank; the cursor's cell, a space yellow on green; code 0 on magenta.
    cells = [0x1E41, 0xCF41, 0x07DB, 0x0720, 0x2E20, 0x5000]
    status, err, p = render(work, screen_file(2, 3, cells, (1, 1, 0x0607)))
    check(status == 0, "a 2 x 3 screen renders", err)
    if not p:
        return
    check(p.chunks == ["IHDR", "PLTE", "IDAT", "IEND"], "chunks IHDR, PLTE, IDAT, IEND",
          str(p.chunks))
    check(p.header == (24, 32, 4, 3, 0, 0, 0), "IHDR: 24 x 32, 4-bit palette, not interlaced",
          str(p.header))
    check(p.palette == VGA, "the palette is the VGA's 16 colours in the PC's order",
          " ".join("%06X" % c for c in p.palette))
    on, off = first_point(0x41, True), first_point(0x41, False)
    check(p.at(*on) == 0xFFFF55 and p.at(*off) == 0x0000AA,
          "a glyph's set pixel in the foreground, its clear one in the background",
          "%06X %06X" % (p.at(*on), p.at(*off)))
    blink = (p.at(8 + on[0], on[1]), p.at(8 + off[0], off[1]))
    check(blink == (0xFFFFFF, 0xAA0000),
          "blinking text in its visible phase; bit 7 is not background intensity",
          "%06X %06X" % blink)
    rest = differences(p, 2, 3, cells, (12, 15), (1, 1))
    check(not rest, "every pixel of the screen, the cursor on scan lines 12-15 in the "
          "cell's foreground", "%d differ, first %s" % (len(rest), rest[:3]))

    # The cursor's shapes, on a 1 x 2 screen: the lines each covers (None: hidden).
    shapes = [(0x0607, (12, 15), "the BIOS's underline, doubled from the CGA's 8 lines"),
              (0x0007, (0, 15), "a block"),
              (0x0C0D, (12, 13), "a shape in the 16-line cell, as it is"),
              (0x0708, (7, 8), "an end line of 8: in the 16-line cell"),
              (0x0A1F, (10, 15), "an end beyond the cell, cut at line 15"),
              (0x2607, None, "start line bit 5: hidden"),
              (0x0706, None, "start below the end: hidden")]
    cells = [0x1E20, 0x1E20]
    for shape, lines, what in shapes:
        status, err, p = render(work, screen_file(1, 2, cells, (0, 1, shape)))
        rest = differences(p, 1, 2, cells, lines, (0, 1)) if p else ["not rendered: " + err]
        check(not rest, "cursor %04X: %s" % (shape, what), str(rest[:3]))
    status, err, p = render(work, screen_file(1, 2, cells, (3, 0, 0x0607)))
    check(p is not None and not differences(p, 1, 2, cells),
          "a cursor outside the screen is not drawn")

    # A whole 25 x 80 screen of random cells (every character, every attribute), the cursor
    # hidden: long enough that the compressor's matches reach far back.
    rng = random.Random(437)
    cells = [rng.randrange(65536) for _ in range(25 * 80)]
    status, err, p = render(work, screen_file(25, 80, cells))
    rest = differences(p, 25, 80, cells) if p else ["not rendered: " + err]
    check(not rest and p.width == 640 and p.height == 400,
          "25 x 80 random cells: 640 x 400, every pixel", str(rest[:3]))

    # Screen files the tool refuses, each with a message that says why.
    bad = [("size 2 2\n0720 0720 0720\n", "3 cells for a 2 x 2 screen", "too few cells"),
           ("size 1 2\n0720 0720 0720\n", "3 cells for a 1 x 2 screen", "too many cells"),
           ("size 1 1\n07G0\n", '"07G0" is not a cell', "a word that is not hex"),
           ("size 1 1\n10720\n", '"10720" is not a cell', "more than four digits"),
           ("0720\n", "cells before the size line", "no size first"),
           ("# nothing\n", "no size line", "no size at all"),
           ("size 0 5\n", "1 to 255 each", "an empty screen"),
           ("size 1 1\ncursor 0 0\n0720\n", "cursor wants ROW COL SHAPE", "a cursor without "
            "its shape")]
    for text, message, what in bad:
        status, err, _ = render(work, text, "bad")
        check(status == 1 and message in err and not os.path.exists(os.path.join(work, "bad.png")),
              "refused: " + what, "status %d, %r" % (status, err))
    r = subprocess.run([TOOL, "render", os.path.join(work, "missing.txt"),
                        os.path.join(work, "x.png")], capture_output=True, text=True)
    check(r.returncode == 1 and "missing.txt" in r.stderr, "a screen file that is not there",
          r.stderr)
    r = subprocess.run([TOOL, "draw"], capture_output=True, text=True)
    check(r.returncode == 2 and "usage" in r.stderr, "a wrong command: usage, status 2")


def test_pictures(work):
    images = os.path.join(ROOT, "docs/images")
    r = subprocess.run([TOOL, "pictures", os.path.join(ROOT, "tools/screenshot"), work],
                       capture_output=True, text=True, timeout=300)
    check(r.returncode == 0, "the tool makes every picture", r.stderr)
    made = sorted(f for f in os.listdir(work) if f.endswith(".png"))
    committed = sorted(f for f in os.listdir(images) if f.endswith(".png"))
    check(made == committed, "docs/images holds exactly the pictures the tool makes",
          "made %s, committed %s" % (made, committed))
    for name in made:
        new = open(os.path.join(work, name), "rb").read()
        path = os.path.join(images, name)
        old = open(path, "rb").read() if os.path.exists(path) else b""
        check(new == old, "docs/images/%s is what the tool makes now" % name,
              "it differs: run make screenshots, look at the pictures and commit them")
        try:
            p = Picture(new)
            whole = p.width % 8 == 0 and p.height % 16 == 0 and p.palette == VGA
            check(whole, "%s reads back: %d x %d, whole cells, the VGA's colours"
                  % (name, p.width, p.height))
        except (ValueError, zlib.error) as e:
            check(False, name + " reads back", str(e))


def main():
    work = tempfile.mkdtemp(prefix="tq-screenshot-")
    try:
        {"render": test_render, "pictures": test_pictures}[sys.argv[1]](work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
