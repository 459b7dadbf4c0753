#!/usr/bin/env python3
"""Write port/cp437.h: code page 437 and Unicode, both ways.

The glyphs.  Codes 0x80-0xFF come from Python's cp437 codec, which is
generated from the Unicode consortium's mapping file VENDORS/MICSFT/PC/CP437.TXT.
That file maps 0x01-0x1F and 0x7F to control characters; the PC shows glyphs
there, which VENDORS/MISC/IBMGRAPH.TXT lists and which are written out below.
Code 0x00 shows as a blank.  Codes 0x20-0x7E are ASCII.

The way back.  Every glyph's code point maps to its code.  A character the code
page lacks maps to the one cell that reads most like it (its fallback):
  - a letter with accents or other marks: the letter without them, or with the
    marks the code page has (Unicode's decompositions: ā -> a, Ǻ -> Å, ά -> α,
    Ｂ -> B); the letters with a stroke or bar, which have no decomposition,
    are listed below (Ł -> L, ø -> o, đ -> d, ı -> i);
  - punctuation and spaces: dashes and the minus sign -> '-', single quotes
    and primes -> ', double ones -> ", ‹ › -> < >, the ellipsis -> '.' (one
    cell, as every character is), the other spaces -> ' ';
  - box drawing: heavy, rounded and dashed lines as the light line of the
    same shape (┏ ╭ ┅ -> ┌ ┌ ─); a half line as the whole line;
  - a few shapes and symbols whose look the code page has (▶ -> ►, ✓ -> √,
    ♡ -> ♥, ⇒ -> →, ▁ -> _, ▆ -> █).
Everything else (other scripts, emoji, C1 control codes) is the replacement
glyph ■ (0xFE).  Combining marks and invisible format characters (zero-width
spaces and joiners, variation selectors, the byte order mark) take no cell.
A base letter followed by a combining mark whose composition the code page has
becomes that glyph (e + U+0301 -> é).

With the argument "ascii" it writes port/terminal/cp437ascii.h instead: the
ASCII character the terminal port shows for each code when the terminal does
not expect UTF-8.  Box drawing becomes '-' (horizontal lines), '|' (vertical
lines) or '+' (corners, tees and crosses), read from the Unicode names of the
glyphs; blanks stay blanks; every other code beyond ASCII becomes '?'.

The fallbacks are read from Python's unicodedata; decompositions of assigned
characters never change between Unicode versions, so another Python gives the
same table for the characters it covers.

Usage: tools/gen_cp437.py > port/cp437.h
       tools/gen_cp437.py ascii > port/terminal/cp437ascii.h
       tools/gen_cp437.py --check port/cp437.h [port/terminal/cp437ascii.h]
                                                 (exit 1 when one is stale)
"""

import io
import sys
import unicodedata

# IBMGRAPH.TXT: the glyphs of the control codes.
CONTROL_GLYPHS = {
    0x01: 0x263A, 0x02: 0x263B, 0x03: 0x2665, 0x04: 0x2666, 0x05: 0x2663,
    0x06: 0x2660, 0x07: 0x2022, 0x08: 0x25D8, 0x09: 0x25CB, 0x0A: 0x25D9,
    0x0B: 0x2642, 0x0C: 0x2640, 0x0D: 0x266A, 0x0E: 0x266B, 0x0F: 0x263C,
    0x10: 0x25BA, 0x11: 0x25C4, 0x12: 0x2195, 0x13: 0x203C, 0x14: 0x00B6,
    0x15: 0x00A7, 0x16: 0x25AC, 0x17: 0x21A8, 0x18: 0x2191, 0x19: 0x2193,
    0x1A: 0x2192, 0x1B: 0x2190, 0x1C: 0x221F, 0x1D: 0x2194, 0x1E: 0x25B2,
    0x1F: 0x25BC, 0x7F: 0x2302,
}

REPLACEMENT = 0xFE  # ■

# The blocks whose characters may have a fallback.
FALLBACK_BLOCKS = [
    (0x00A0, 0x024F),  # Latin-1 Supplement, Latin Extended-A and -B
    (0x02B0, 0x02FF),  # spacing modifier letters
    (0x0370, 0x03FF),  # Greek
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x214F),  # punctuation, super- and subscripts, currency, letterlike
    (0x2190, 0x22FF),  # arrows, mathematical operators
    (0x2500, 0x26FF),  # box drawing, blocks, shapes, symbols
    (0x2700, 0x27BF),  # dingbats
    (0xFF01, 0xFF5E),  # fullwidth ASCII
]

# Letters with a stroke, bar or other change that Unicode does not decompose.
LETTERS = {
    "Ł": "L", "ł": "l", "Đ": "D", "đ": "d", "Ð": "D", "ð": "d", "Ø": "O", "ø": "o",
    "Ħ": "H", "ħ": "h", "Ŧ": "T", "ŧ": "t", "ı": "i", "ȷ": "j", "Ŀ": "L", "ŀ": "l",
    "Ƀ": "B", "ƀ": "b", "Ɨ": "I", "ɨ": "i", "Ƶ": "Z", "ƶ": "z", "Ǥ": "G", "ǥ": "g",
    "Ȼ": "C", "ȼ": "c", "Ɇ": "E", "ɇ": "e", "Ɉ": "J", "ɉ": "j", "Ɍ": "R", "ɍ": "r",
    "Ɏ": "Y", "ɏ": "y", "Ƚ": "L", "ƚ": "l", "Ⱦ": "T", "Ɖ": "D", "ɖ": "d", "Ƒ": "ƒ",
    "ĸ": "k", "ẞ": "ß", "β": "ß", "∑": "Σ",
}

# Punctuation, spaces, symbols and shapes, by their look.
SYMBOLS = {
    # dashes, hyphens, minus
    "\u00AD": "-", "\u2010": "-", "\u2011": "-", "\u2012": "-", "\u2013": "-",
    "\u2014": "-", "\u2015": "-", "\u2043": "-", "\u2212": "-", "\u2796": "-",
    # quotes and primes
    "\u2018": "'", "\u2019": "'", "\u201A": "'", "\u201B": "'", "\u2032": "'",
    "\u2035": "'", "\u02B9": "'", "\u02BC": "'", "\u02C8": "'", "\u00B4": "'",
    "\u201C": '"', "\u201D": '"', "\u201E": '"', "\u201F": '"', "\u2033": '"',
    "\u2036": '"', "\u02BA": '"', "\u00A8": '"',
    "\u2039": "<", "\u203A": ">",
    # other punctuation
    "\u2026": ".", "\u2024": ".", "\u2027": "\u00B7", "\u2044": "/", "\u2215": "/",
    "\u2216": "\\", "\u2217": "*", "\u2223": "|", "\u00A6": "|", "\u2236": ":", "\u223C": "~",
    "\u02C6": "^", "\u02DC": "~", "\u02CB": "`", "\u02CA": "'", "\u02D0": ":",
    "\u2052": "%", "\u2030": "%", "\u00D7": "x", "\u2715": "x", "\u2716": "x",
    "\u2717": "x", "\u2718": "x", "\u2023": "\u2022", "\u22C5": "\u00B7", "\u2713": "\u221A", "\u2714": "\u221A",
    "\u00AF": "-", "\u2017": "_", "\u203E": "-", "\u2016": "\u2551",
    # spaces
    "\u2000": " ", "\u2001": " ", "\u2002": " ", "\u2003": " ", "\u2004": " ",
    "\u2005": " ", "\u2006": " ", "\u2007": " ", "\u2008": " ", "\u2009": " ",
    "\u200A": " ", "\u202F": " ", "\u205F": " ", "\u3000": " ",
    # the scan lines of the VT100's line-drawing set, as curses draws them on a PC
    "\u23BA": "\u2500", "\u23BB": "\u2500", "\u23BC": "\u2500", "\u23BD": "_",
    # arrows
    "\u21D0": "\u2190", "\u21D1": "\u2191", "\u21D2": "\u2192", "\u21D3": "\u2193",
    "\u21D4": "\u2194", "\u21D5": "\u2195", "\u27F5": "\u2190", "\u27F6": "\u2192",
    "\u27F7": "\u2194", "\u2794": "\u2192", "\u279C": "\u2192", "\u27A1": "\u2192",
    # blocks
    "\u2581": "_", "\u2582": "_", "\u2583": "\u2584", "\u2585": "\u2584",
    "\u2586": "\u2588", "\u2587": "\u2588", "\u2589": "\u2588", "\u258A": "\u2588",
    "\u258B": "\u258C", "\u258D": "\u258C", "\u258E": "\u258C", "\u258F": "\u258C",
    "\u2594": "\u2580", "\u2595": "\u2590",
    # shapes
    "\u25AA": "\u25A0", "\u25FC": "\u25A0", "\u25FE": "\u25A0", "\u2B1B": "\u25A0",
    "\u25B6": "\u25BA", "\u25B8": "\u25BA", "\u25B7": "\u25BA", "\u25B9": "\u25BA",
    "\u25BB": "\u25BA", "\u25C0": "\u25C4", "\u25C2": "\u25C4", "\u25C1": "\u25C4",
    "\u25C3": "\u25C4", "\u25C5": "\u25C4", "\u25B4": "\u25B2", "\u25B3": "\u25B2",
    "\u25B5": "\u25B2", "\u25BE": "\u25BC", "\u25BD": "\u25BC", "\u25BF": "\u25BC",
    "\u25C6": "\u2666", "\u25C7": "\u2666", "\u2756": "\u2666", "\u25CF": "\u2022",
    "\u25E6": "\u25CB", "\u25EF": "\u25CB", "\u26AA": "\u25CB", "\u26AB": "\u2022",
    # symbols
    "\u2661": "\u2665", "\u2662": "\u2666", "\u2664": "\u2660", "\u2667": "\u2663",
    "\u2669": "\u266A", "\u266C": "\u266B", "\u2764": "\u2665",
}

# Characters that take no cell: combining marks and invisible format characters.
NO_CELL = [
    (0x0300, 0x036F),    # combining diacritical marks
    (0x1AB0, 0x1AFF),    # their extension
    (0x1DC0, 0x1DFF),    # their supplement
    (0x200B, 0x200F),    # zero-width space, joiners, direction marks
    (0x202A, 0x202E),    # direction embeddings and overrides
    (0x2060, 0x2064),    # word joiner, invisible operators
    (0x20D0, 0x20FF),    # combining marks for symbols
    (0xFE00, 0xFE0F),    # variation selectors
    (0xFE20, 0xFE2F),    # combining half marks
    (0xFEFF, 0xFEFF),    # byte order mark, zero-width no-break space
    (0x1F3FB, 0x1F3FF),  # skin tone modifiers
    (0xE0000, 0xE007F),  # tags
    (0xE0100, 0xE01EF),  # variation selectors supplement
]


def code_point(code):
    if code == 0:
        return 0x20
    if code in CONTROL_GLYPHS:
        return CONTROL_GLYPHS[code]
    return ord(bytes([code]).decode("cp437"))


GLYPHS = [code_point(c) for c in range(256)]
# Each glyph's code (0x00, a second blank, is not the code of U+0020).
EXACT = {p: c for c, p in reversed(list(enumerate(GLYPHS))) if c != 0}


def no_cell(cp):
    return any(a <= cp <= b for a, b in NO_CELL)


def by_decomposition(cp):
    """The code of the character that cp's decompositions reduce to, if any:
    the composed form, else the letter without its marks (canonical, then
    compatibility decomposition)."""
    ch = chr(cp)
    composed = unicodedata.normalize("NFC", ch)
    if len(composed) == 1 and composed != ch and ord(composed) in EXACT:
        return EXACT[ord(composed)]
    if "\u0338" in unicodedata.normalize("NFD", ch):
        return None  # a negation (≠, ≮, ↛): the character without its stroke says the opposite
    # The letter with as many of its marks as the code page has, the last ones dropped first
    # (ế is e with circumflex and acute: ê), then the compatibility form (ﬁ is not one
    # letter; Ｂ and ¹ are).
    parts = unicodedata.normalize("NFD", ch)
    for keep in range(len(parts) - 1, 0, -1):
        fewer = unicodedata.normalize("NFC", parts[:keep])
        if len(fewer) == 1 and ord(fewer) in EXACT and ord(fewer) >= 0x20:
            return EXACT[ord(fewer)]
    base = "".join(p for p in unicodedata.normalize("NFKD", ch) if not no_cell(ord(p)))
    # A lone accent decomposes to a space and its mark: no letter there.
    if len(base) == 1 and base != ch and ord(base) >= 0x20 and ord(base) in EXACT and (
            base != " " or ch.isspace()):
        return EXACT[ord(base)]
    return None


# The light lines by the directions they go from the middle of the cell.
LIGHT_LINES = {
    "LR": 0xC4, "UD": 0xB3, "DR": 0xDA, "DL": 0xBF, "UR": 0xC0, "UL": 0xD9,
    "UDR": 0xC3, "UDL": 0xB4, "DLR": 0xC2, "ULR": 0xC1, "UDLR": 0xC5,
    "L": 0xC4, "R": 0xC4, "U": 0xB3, "D": 0xB3,
}
DIRECTIONS = {"UP": "U", "DOWN": "D", "LEFT": "L", "RIGHT": "R", "HORIZONTAL": "LR",
              "VERTICAL": "UD"}
DIAGONALS = {"UPPER RIGHT TO LOWER LEFT": "/", "UPPER LEFT TO LOWER RIGHT": "\\",
             "CROSS": "X"}


def by_box_name(cp):
    """Box drawing that the code page lacks (heavy, rounded, dashed, half
    lines, light and heavy mixed): the light line going the same ways."""
    name = unicodedata.name(chr(cp), "")
    if not name.startswith("BOX DRAWINGS "):
        return None
    rest = name[len("BOX DRAWINGS "):]
    if " DIAGONAL " in " " + rest:
        return ord(DIAGONALS[rest.split("DIAGONAL ")[1]])
    if "DOUBLE" in rest.split() and "DASH" not in rest.split():
        return None  # the double lines, mixed with single ones too, are glyphs of their own
    ways = "".join(DIRECTIONS.get(w, "") for w in rest.split())
    key = "".join(d for d in "UDLR" if d in ways)
    return LIGHT_LINES.get(key)


def fallback(cp):
    ch = chr(cp)
    for table in (LETTERS, SYMBOLS):
        if ch in table:
            return EXACT.get(ord(table[ch])) if len(table[ch]) == 1 else None
    if unicodedata.category(ch) in ("Cc", "Co", "Cs", "Cn"):
        return None
    return by_decomposition(cp) or by_box_name(cp)


def reverse_table():
    """{code point: code} for every non-ASCII character that has a cell of
    its own: the glyphs and the fallbacks."""
    table = {p: c for p, c in EXACT.items() if p >= 0x80}
    for a, b in FALLBACK_BLOCKS:
        for cp in range(a, b + 1):
            if cp in table or no_cell(cp):
                continue
            code = fallback(cp)
            if code is not None and code != REPLACEMENT:
                table[cp] = code
    for ch in list(LETTERS) + list(SYMBOLS):
        code = EXACT.get(ord(LETTERS.get(ch) or SYMBOLS[ch]))
        assert code is not None, "fallback of U+%04X has no glyph" % ord(ch)
        table.setdefault(ord(ch), code)
    assert all(p < 0x10000 for p in table), "the table holds 16-bit code points"
    return table


# Blocks where nearly every character has a cell: a byte a code point
# (CP437_REPLACEMENT for those that have none) is smaller there than a pair.
DENSE = [(0x00A0, 0x024F), (0x1E00, 0x1EFF), (0x2500, 0x259F)]
FULLWIDTH = (0xFF01, 0xFF5E)  # fullwidth ASCII: the code point less 0xFEE0


def split_table(table):
    """The dense blocks' bytes, and the sorted (code point, code) pairs of the
    rest."""
    dense = []
    for a, b in DENSE:
        dense.append([table.get(cp, REPLACEMENT) for cp in range(a, b + 1)])
    for cp in range(FULLWIDTH[0], FULLWIDTH[1] + 1):
        assert table.get(cp) == cp - 0xFEE0, "U+%04X is not its ASCII character" % cp
    rest = sorted((p, c) for p, c in table.items()
                  if not any(a <= p <= b for a, b in DENSE + [FULLWIDTH]))
    return dense, rest


def compositions():
    """(base letter, combining mark, code) for each glyph that is a letter and
    one mark, sorted by mark and letter."""
    out = []
    for code, point in enumerate(GLYPHS):
        parts = unicodedata.normalize("NFD", chr(point))
        if len(parts) == 2 and ord(parts[0]) < 0x80 and 0x300 <= ord(parts[1]) <= 0x3FF:
            out.append((ord(parts[1]) - 0x300, ord(parts[0]), code))
    return sorted(out)


def c_list(values, fmt, per_line, indent="    "):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append(indent + ", ".join(fmt % v for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


# make format leaves the generated tables as the generator wrote them.
FORMAT_OFF = "/* clang-format off */\n"

HEADER_DOC = """\
/*
 * cp437.h - code page 437 and Unicode, both ways, for the library, the ports
 * and programs.  Plain C, freestanding (stdint.h only).
 *
 *   cp437_glyph[code]      the code point that code page 437 shows for code,
 *                          control codes included (0x00 shows as a blank)
 *   cp437_from_unicode(cp) the code whose glyph is cp, or -1: exact, for the
 *                          256 glyphs (U+0020 is 0x20, not 0x00)
 *   cp437_nearest(cp)      the code of the cell that shows cp: its glyph's,
 *                          else its fallback's, else CP437_REPLACEMENT; ASCII
 *                          (control codes too) is itself; CP437_NO_CELL for a
 *                          character that takes no cell
 *   cp437_compose(code, mark)  the code of the glyph that is the ASCII letter
 *                          code with the combining mark on it, or -1
 *
 * The fallback of a character the code page lacks is the cell that reads
 * most like it: the letter without its accents (a for ā, L for Ł), plain
 * quotes, dashes, dots and spaces for the typographic ones, the light line
 * for heavy and rounded box drawing; tools/gen_cp437.py says which.  Combining
 * marks and invisible format characters (zero-width spaces and joiners,
 * variation selectors, the byte order mark) take no cell.
 *
 * The tables are static and reached only through the functions that read
 * them, so a program carries only the ones it uses: one that never maps
 * Unicode to the code page carries none of the way back.
 */"""


def write_header(out):
    dense, rest = split_table(reverse_table())
    comp = compositions()
    out.write("/* Generated by tools/gen_cp437.py; do not edit. */\n")
    out.write(HEADER_DOC + "\n")
    out.write("#ifndef TARNQUILL_CP437_H\n#define TARNQUILL_CP437_H\n\n")
    out.write("#include <stdint.h>\n\n")
    out.write(FORMAT_OFF)
    out.write("#define CP437_REPLACEMENT 0x%02X /* what has no cell of its own: \\u%04X */\n"
              % (REPLACEMENT, GLYPHS[REPLACEMENT]))
    out.write("#define CP437_NO_CELL (-1)     /* cp437_nearest: takes no cell */\n\n")
    out.write("static const uint16_t cp437_glyph[256] = {\n")
    for row in range(0, 256, 8):
        cells = ", ".join("0x%04X" % p for p in GLYPHS[row:row + 8])
        out.write("    %s, /* 0x%02X */\n" % (cells, row))
    out.write("};\n\n")
    out.write("/* The way back, in blocks where nearly every character has a cell: the\n"
              "   code of each code point from the block's first. */\n")
    for (a, b), codes in zip(DENSE, dense):
        out.write("static const uint8_t cp437_rev_%04X[%d] = {\n" % (a, len(codes)))
        out.write(c_list(codes, "0x%02X", 12) + "\n};\n")
    out.write("\n/* Elsewhere: the code points that have a cell, sorted, and their codes. */\n")
    out.write("static const uint16_t cp437_rev_point[%d] = {\n" % len(rest))
    out.write(c_list([p for p, _ in rest], "0x%04X", 10) + "\n};\n")
    out.write("static const uint8_t cp437_rev_code[%d] = {\n" % len(rest))
    out.write(c_list([c for _, c in rest], "0x%02X", 12) + "\n};\n\n")
    out.write("/* What takes no cell: ranges of code points. */\n")
    out.write("static const uint32_t cp437_no_cell[%d][2] = {\n" % len(NO_CELL))
    out.write(c_list(["{0x%04X, 0x%04X}" % r for r in NO_CELL], "%s", 4) + "\n};\n\n")
    out.write("/* Compositions: the combining mark less 0x300, the ASCII letter, the\n"
              "   glyph's code. */\n")
    out.write("static const uint8_t cp437_comp[%d][3] = {\n" % len(comp))
    out.write(c_list(["{0x%02X, '%s', 0x%02X}" % (m, chr(b), c) for m, b, c in comp], "%s", 4)
              + "\n};\n\n")
    out.write("/* The code of the cell of cp beyond ASCII: its glyph's or its fallback's,\n"
              "   CP437_REPLACEMENT when it has none. */\n")
    out.write("static inline int cp437_rev(uint32_t cp) {\n")
    out.write("    int lo = 0, hi = (int)(sizeof cp437_rev_point / sizeof cp437_rev_point[0]) - 1;\n")
    for (a, b), codes in zip(DENSE, dense):
        out.write("    if (cp - 0x%04Xu < %du) return cp437_rev_%04X[cp - 0x%04Xu];\n"
                  % (a, len(codes), a, a))
    out.write("    if (cp - 0x%04Xu < %du) return (int)(cp - 0xFEE0u);\n"
              % (FULLWIDTH[0], FULLWIDTH[1] - FULLWIDTH[0] + 1))
    out.write("""\
    while (lo <= hi && cp <= 0xFFFF) {
        int mid = (lo + hi) / 2;
        if (cp437_rev_point[mid] == cp) return cp437_rev_code[mid];
        if (cp437_rev_point[mid] < cp) lo = mid + 1;
        else hi = mid - 1;
    }
    return CP437_REPLACEMENT;
}

static inline int cp437_from_unicode(uint32_t cp) {
    int code;
    if (cp >= 0x20 && cp < 0x7F) return (int)cp;
    if (cp < 0x80) return -1;
    code = cp437_rev(cp);
    return cp437_glyph[code] == cp ? code : -1;
}

static inline int cp437_nearest(uint32_t cp) {
    unsigned k;
    int code;
    if (cp < 0x80) return (int)cp;
    code = cp437_rev(cp);
    if (code != CP437_REPLACEMENT) return code;
    for (k = 0; k < sizeof cp437_no_cell / sizeof cp437_no_cell[0]; k++)
        if (cp >= cp437_no_cell[k][0] && cp <= cp437_no_cell[k][1]) return CP437_NO_CELL;
    return CP437_REPLACEMENT;
}

static inline int cp437_compose(int code, uint32_t mark) {
    unsigned k;
    for (k = 0; k < sizeof cp437_comp / sizeof cp437_comp[0]; k++)
        if (cp437_comp[k][0] + 0x300u == mark && cp437_comp[k][1] == code)
            return cp437_comp[k][2];
    return -1;
}

/* clang-format on */
#endif
""")


def ascii_fallback(code):
    point = code_point(code)
    if 0x20 <= point < 0x7F:
        return chr(point)
    if point == 0x00A0:  # no-break space: a blank
        return " "
    name = unicodedata.name(chr(point), "")
    if name.startswith("BOX DRAWINGS "):
        parts = name[len("BOX DRAWINGS "):].split()
        if parts[-1] == "HORIZONTAL" and "AND" not in parts:
            return "-"
        if parts[-1] == "VERTICAL" and "AND" not in parts:
            return "|"
        return "+"
    return "?"


def write_ascii(out):
    chars = [ascii_fallback(c) for c in range(256)]
    out.write("/* Generated by tools/gen_cp437.py ascii; do not edit. */\n")
    out.write("/* cp437_ascii[code]: the ASCII character shown for code on a terminal\n")
    out.write("   that does not expect UTF-8: box drawing as - | +, blanks as blanks,\n")
    out.write("   everything else beyond ASCII as ?. */\n")
    out.write("#ifndef TARNQUILL_CP437ASCII_H\n#define TARNQUILL_CP437ASCII_H\n\n")
    out.write(FORMAT_OFF)
    out.write("static const char cp437_ascii[256] = {\n")
    for row in range(0, 256, 16):
        cells = ", ".join("'\\''" if ch == "'" else "'\\\\'" if ch == "\\" else "'%s'" % ch
                          for ch in chars[row:row + 16])
        out.write("    %s, /* 0x%02X */\n" % (cells, row))
    out.write("};\n\n/* clang-format on */\n#endif\n")


def check(paths):
    stale = 0
    for path in paths:
        made = io.StringIO()
        (write_ascii if path.endswith("cp437ascii.h") else write_header)(made)
        with open(path, encoding="utf-8") as f:
            if f.read() != made.getvalue():
                print("%s is not what tools/gen_cp437.py makes" % path)
                stale = 1
    return stale


def main():
    if sys.argv[1:2] == ["--check"] and len(sys.argv) > 2:
        return check(sys.argv[2:])
    if sys.argv[1:] == ["ascii"]:
        write_ascii(sys.stdout)
        return 0
    if sys.argv[1:]:
        sys.stderr.write(__doc__.split("Usage:")[1])
        return 2
    write_header(sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
