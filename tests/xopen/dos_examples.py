#!/usr/bin/env python3
"""The X/Open profile's examples as MS-DOS programs: LIGHTS.COM, LIFE.COM and PAGER.COM
under DOSBox, their keys typed ahead (TYPEKEYS.COM), the screen each leaves read back
(SNAPSHOT.COM) and checked: the same games as on a terminal, in the PC's own colours.

    dos_examples.py DOSBOX_RUN DOS_DIR WORK

Prints one line per check and a closing "N passed, N failed".
"""
import os
import struct
import subprocess
import sys

RUN, DOS, WORK = (os.path.abspath(a) for a in sys.argv[1:4])
ROWS, COLS = 25, 80

# Each program, the BIOS words typed ahead for it (scan code high, character low).
PROGRAMS = [
    ("LIGHTS", "3920 4D00 1C0D 1071"),  # Space, Right, Enter, q
    ("LIFE", "3920 3920 3920 1071"),    # three generations, q
    ("PAGER", "5100 4F00 1071"),        # PgDn, End, q
]


def screen(path):
    """The rows of a dump as text and as cells."""
    data = open(path, "rb").read()
    assert data[:2] == b"TQ", "not a screen dump"
    cells = struct.unpack("<%dH" % (ROWS * COLS), data[12:12 + 2 * ROWS * COLS])
    rows = [cells[r * COLS:(r + 1) * COLS] for r in range(ROWS)]
    text = ["".join(chr(c & 0xFF) if 32 <= (c & 0xFF) < 127 else "?" for c in row)
            for row in rows]
    return text, rows


def main():
    passed = failed = 0

    def check(name, ok, detail=""):
        nonlocal passed, failed
        if ok:
            passed += 1
            print("ok - " + name)
        else:
            failed += 1
            print("not ok - %s %s" % (name, detail))

    args = [RUN, "-w", WORK, "-t", "120", "-f", os.path.join(DOS, "TYPEKEYS.COM"),
            "-f", os.path.join(DOS, "SNAPSHOT.COM")]
    for name, keys in PROGRAMS:
        args += ["-f", os.path.join(DOS, name + ".COM"), "-c", "TYPEKEYS " + keys, "-c", name,
                 "-c", "SNAPSHOT", "-c", "copy SCREEN.DMP %s.DMP" % name]
    r = subprocess.run(args, capture_output=True, text=True, timeout=300)
    check("the three programs run to their end under DOSBox", r.returncode == 0,
          r.stdout + r.stderr)
    if r.returncode != 0:
        print("%d passed, %d failed" % (passed, failed))
        return 1
    c = os.path.join(WORK, "c")

    text, cells = screen(os.path.join(c, "LIGHTS.DMP"))
    check("LIGHTS.COM counts two moves", "Moves: 2" in text[3], text[3])
    board = [cells[3 + y][5:15] for y in range(5)]
    lit = sum(1 for row in board for cell in row if cell & 0xFF == ord("#"))
    shown = int(text[3].split("Lights on:")[1].split()[0])
    check("LIGHTS.COM shows the lights it counts", lit == shown, "%d shown, %d counted" % (lit, shown))
    # Pair 1 with A_BOLD is bright yellow on red (4Eh); the selection, in reverse, bright red
    # on brown (6Ch).
    lit_bytes = sorted(set(cell >> 8 for row in board for cell in row if cell & 0xFF == ord("#")))
    check("a lit cell is bold yellow on red, as the PC shows pair 1 with A_BOLD",
          0x4E in lit_bytes and set(lit_bytes) <= {0x4E, 0x6C}, repr(lit_bytes))
    check("the title in bright cyan (pair 4 with A_BOLD)", cells[0][4] == 0x0B00 | ord("L"),
          "%04X" % cells[0][4])

    text, cells = screen(os.path.join(c, "LIFE.DMP"))
    check("LIFE.COM reads three generations back from its window",
          "Generation 3      population 16" in text[0], text[0])
    check("a live cell is a bold O on blue", cells[9][14] == 0x1F00 | ord("O") or
          cells[10][14] == 0x1F00 | ord("O"), "%04X %04X" % (cells[9][14], cells[10][14]))

    text, cells = screen(os.path.join(c, "PAGER.DMP"))
    check("PAGER.COM shows the pad's last rows after End", "rows 38-60 of 60" in text[0],
          text[0])
    check("the pad's last row at the bottom of the page", text[23].startswith("  60"), text[23])
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
