#!/usr/bin/env python3
"""Classic curses programs, written for the X/Open interface and built unchanged with the
profile on the terminal port, played end to end in tmux (a private server, an 80 x 25 pane).

    programs_tmux.py PROGRAM_DIR WRAPPER [known]

Each program is started after a line of the shell's own, typed at as a user would, and its
screen read back: the text, the colours and attributes of chosen cells (from capture-pane -e,
whose SGR stream is decoded into cells here), the cursor.  Each ends with its status, the
terminal's settings as they were, the cursor shown, the alternate screen left and its own text
gone from the shell's screen, and what it prints on standard output after endwin.

With "known", the checks of the faults a new user's check once found are run (the shell's
cursor after endwin, a line read that shows its prompt first, reversed blanks in the terminal's
own colours, raw mode's Ctrl-C and cbreak's Ctrl-Z, a key's bytes with the keypad off, the
repaint of a damaged display), so that each stays mended.  Prints one line per check and a
closing "N passed, N failed"; the status is 1 when a check failed.
"""
import collections
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples"))
from tmuxtest import Checks, Server, wrapped_end  # noqa: E402

PROGRAMS = os.path.abspath(sys.argv[1])
WRAP = os.path.abspath(sys.argv[2])
KNOWN = len(sys.argv) > 3 and sys.argv[3] == "known"
SERVER = "tq-xprog-%d" % os.getpid()
BEFORE = "a line of the shell before the program"

# SGR colours as capture-pane -e gives them: 30-37 and 90-97 foregrounds, 39 the default;
# 40-47 backgrounds, 49 the default.
Cell = collections.namedtuple("Cell", "ch fg bg bold blink reverse")


def decode(text):
    """The pane's rows as lists of Cells, from capture-pane -e's text and SGR sequences
    (attributes carry over from row to row, as tmux writes them)."""
    fg, bg, bold, blink, reverse = 39, 49, False, False, False
    rows = []
    for line in text.split("\n"):
        row = []
        i = 0
        while i < len(line):
            m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                k = 0
                while k < len(params):
                    p = params[k]
                    if p == 0:
                        fg, bg, bold, blink, reverse = 39, 49, False, False, False
                    elif p == 1:
                        bold = True
                    elif p == 22:
                        bold = False
                    elif p == 5:
                        blink = True
                    elif p == 25:
                        blink = False
                    elif p == 7:
                        reverse = True
                    elif p == 27:
                        reverse = False
                    elif 30 <= p <= 37 or 90 <= p <= 97 or p == 39:
                        fg = p
                    elif 40 <= p <= 47 or 100 <= p <= 107 or p == 49:
                        bg = p
                    elif p in (38, 48):  # 38;5;n or 38;2;r;g;b: not used by the 16 colours
                        k += 2 if params[k + 1:k + 2] == [5] else 4
                    k += 1
                i += m.end()
                continue
            if line[i] == "\x1b":  # another sequence: skip it
                m = re.match(r"\x1b[^a-zA-Z]*[a-zA-Z]", line[i:])
                i += m.end() if m else 1
                continue
            row.append(Cell(line[i], fg, bg, bold, blink, reverse))
            i += 1
        rows.append(row)
    return rows


class Pane:
    """One program in its tmux session."""

    def __init__(self, name, args=(), env=()):
        self.name = name
        self.server = Server("%s-%s" % (SERVER, name), utf8=True)
        self.work = tempfile.mkdtemp(prefix="tq-xprog-%s-" % name)
        command = " ".join(["printf '%s\\n';" % BEFORE, "LANG=C.UTF-8", "WAIT=0"] + list(env) +
                           ["sh", WRAP, self.work, os.path.join(PROGRAMS, name)] + list(args))
        self.server.run("new-session", "-d", "-s", name, "-x", "80", "-y", "25", command)

    def rows(self):
        return self.server.rows(self.name)

    def cells(self):
        return decode(self.server.run("capture-pane", "-p", "-e", "-t", self.name))

    def cell(self, y, x):
        row = self.cells()[y]
        return row[x] if x < len(row) else Cell(" ", 39, 49, False, False, False)

    def keys(self, *keys):
        self.server.run("send-keys", "-t", self.name, *keys)

    def text(self, text):
        self.server.run("send-keys", "-t", self.name, "-l", text)

    def show(self, key):
        return self.server.run("display", "-p", "-t", self.name, "#{%s}" % key).strip()

    def cursor(self):
        return int(self.show("cursor_y")), int(self.show("cursor_x"))

    def wait(self, what, test, timeout=10):
        return self.server.wait_until(what, test, pane=self.name, timeout=timeout)

    def wait_started(self):
        """Until the program has the terminal (initscr switched to the alternate screen)."""
        return self.wait("the program's start", lambda: self.show("alternate_on") == "1")

    def wait_text(self, text, timeout=10):
        return self.wait(repr(text), lambda: any(text in r for r in self.rows()), timeout)

    def find(self, pattern):
        """(row, match) of the first row matching the regular expression, or None."""
        for y, r in enumerate(self.rows()):
            m = re.search(pattern, r)
            if m:
                return y, m
        return None

    def end(self, check, status="0", output=None, gone=()):
        """The checks every program's end gets: its status, the terminal given back, the
        shell's screen back without the program's text, what it printed after endwin."""
        got, same = wrapped_end(self.work)
        check("%s ends with status %s" % (self.name, status), got == status, "status " + got)
        check("%s leaves the terminal's settings as they were" % self.name, same)
        check("%s shows the cursor again and leaves the alternate screen" % self.name,
              self.show("cursor_flag") == "1" and self.show("alternate_on") == "0")
        rows = self.rows()
        check("%s gives the shell's screen back" % self.name,
              not any(g in r for g in gone for r in rows), "\n".join(rows[:5]))
        if output:
            found = [r for r in rows if re.search(output, r)]
            check("%s prints %r after endwin" % (self.name, output), found, "\n".join(rows[:5]))
            return re.search(output, found[0]) if found else None
        return None

    def close(self):
        self.server.close()
        shutil.rmtree(self.work, ignore_errors=True)


def worm(p, check):
    p.wait_text("Score: 0  Length: 5")
    rows = p.rows()
    check("worm frames the field with the line characters, the last corner too",
          rows[1][0] == "┌" and rows[1][79] == "┐" and rows[24][0] == "└" and
          rows[24][79] == "┘" and rows[2][0] == "│" and set(rows[1][1:79]) == {"─"},
          "\n".join(rows[:3] + rows[24:]))
    y, m = p.find(r"o+@")
    head = p.cell(y, m.end() - 1)
    body = p.cell(y, m.start())
    check("worm's head is bold green (bright), its body green",
          head.fg == 92 and body.fg == 32, "%s %s" % (head, body))
    check("worm hides the cursor on the alternate screen",
          p.show("cursor_flag") == "0" and p.show("alternate_on") == "1")
    x0 = m.end()
    p.wait("the worm moving on its own", lambda: (p.find(r"o+@") or (0, m))[1].end() > x0 + 2)
    check("the worm moves on its own (timed reads give ERR)", True)
    p.keys("Down")
    p.wait_text("Game over", timeout=15)
    y, m = p.find(r"Game over: score (\d+)")
    score = m.group(1)
    over = p.cell(y, m.start())
    check("the worm turned down and ran into the wall", p.find(r"@")[0] == 23, p.rows()[23])
    check("game over is shown bright white on red", over.fg == 97 and over.bg == 41, str(over))
    p.keys("x")
    out = p.end(check, output=r"worm: score (\d+), length (\d+)", gone=["Score:"])
    check("worm's score after endwin is the one it showed", out and out.group(1) == score)


def blocks(p, check):
    p.wait_text("Lines: 0")
    rows = p.rows()
    check("blocks shows the falling I in the well and the next one in its box",
          "[][][][]" in rows[3][2:24] and "[][][][]" in rows[3][26:36] and "Next" in rows[1],
          "\n".join(rows[:5]))
    piece = p.cell(3, rows[3].index("[]", 2))
    check("the falling piece is bold cyan (bright)", piece.fg == 96, str(piece))
    p.keys("Left", "Left", "Left", "Space")
    p.wait("the I at the bottom left", lambda: p.rows()[21][3:11] != " . . . .")
    cell = p.cell(21, 3)
    check("a piece that has landed is a reversed cyan block", cell.bg == 46 and cell.ch == " ",
          str(cell))
    p.keys("Right", "Space")
    p.wait("the second I", lambda: p.rows()[21][11:19] != " . . . .")
    p.keys("Right", "Right", "Right", "Right", "Space")
    p.wait_text("Lines: 1")
    rows = p.rows()
    check("the full row went: one line, 130 points, the O's top half left at the right",
          "Score: 130" in rows[7] and rows[21][3:19] == " . . . . . . . ." and
          p.cell(21, 19).bg == 43 and p.cell(21, 22).bg == 43, "\n".join(rows[18:23]))
    p.keys("q")
    p.wait_text("GAME  OVER")
    y, m = p.find("GAME  OVER")
    check("game over blinks", p.cell(y, m.start()).blink, str(p.cell(y, m.start())))
    p.keys("x")
    p.end(check, output=r"blocks: 1 lines, score 130", gone=["B L O C K S"])


def maze_path(rows):
    """The shortest way from the @ to the > through the maze on the screen, as arrow keys."""
    start = goal = None
    for y, r in enumerate(rows):
        if "@" in r:
            start = (y, r.index("@"))
        if ">" in r:
            goal = (y, r.index(">"))
    seen = {start: None}
    todo = collections.deque([start])
    steps = {(-1, 0): "Up", (1, 0): "Down", (0, -1): "Left", (0, 1): "Right"}
    while todo:
        y, x = todo.popleft()
        if (y, x) == goal:
            break
        for (dy, dx) in steps:
            n = (y + dy, x + dx)
            if n not in seen and 0 <= n[0] < len(rows) and 0 <= n[1] < len(rows[n[0]]) and \
                    rows[n[0]][n[1]] in " .>" and n[0] > 0:
                seen[n] = (y, x)
                todo.append(n)
    keys, at = [], goal
    while seen.get(at):
        prev = seen[at]
        keys.append(steps[(at[0] - prev[0], at[1] - prev[1])])
        at = prev
    return start, keys[::-1]


def maze(p, check):
    p.wait_text("Moves: 0")
    rows = p.rows()
    start, path = maze_path(rows)
    wall = p.cell(start[0] - 1, start[1])
    me = p.cell(*start)
    check("maze draws blue block walls around a bold yellow @",
          rows[start[0] - 1][start[1]] == "█" and wall.fg == 34 and me.fg == 93,
          "%s %s" % (wall, me))
    check("the cursor is on the @", p.cursor() == start, "%s, @ at %s" % (p.cursor(), start))
    check("the way out is open (a path of %d steps)" % len(path), len(path) > 20)
    p.keys("Left")  # into the wall
    time.sleep(0.3)
    check("a step into a wall is not taken", "Moves: 0" in p.rows()[0] and
          p.rows()[start[0]][start[1]] == "@")
    p.keys(*path[:3])
    p.wait_text("Moves: 3")
    trail = p.cell(*start)
    check("the way walked is dotted in dark grey (A_DIM)", trail.ch == "." and trail.fg == 90,
          str(trail))
    p.server.run("resize-window", "-t", p.name, "-x", "100", "-y", "30")
    p.wait_text("screen 100x30")
    moved, _ = maze_path(p.rows())
    check("KEY_RESIZE: the maze keeps the middle of the larger screen",
          p.rows()[moved[0]][moved[1]] == "@" and p.cursor() == moved and
          p.rows()[moved[0] - 1].count("█") > 10, "%s %s" % (moved, p.cursor()))
    rest = maze_path(p.rows())[1]
    for i in range(0, len(rest), 20):
        p.keys(*rest[i:i + 20])
    p.wait_text("You escaped in %d moves!" % (3 + len(rest)))
    y, m = p.find("You escaped")
    said = p.cell(y, m.start())
    check("the escape is said in standout", said.bg == 47, str(said))
    p.keys("x")
    p.end(check, output=r"maze: escaped after %d moves" % (3 + len(rest)), gone=["Moves:"])


def frame_of(p):
    m = p.find(r"rain: frame (\d+)")
    return int(m[1].group(1)) if m else -1


def rain(p, check):
    p.wait("the rain running", lambda: frame_of(p) > 5)
    drops = sum(r.count(c) for r in p.rows()[1:] for c in ".oO|-")
    check("rain draws drops", drops > 5, "\n".join(p.rows()))
    grid = p.cells()
    shown = [c for r in grid[1:] for c in r if c.ch != " "]
    check("the drops are in blue, cyan and light grey on the terminal's own background",
          {c.fg for c in shown} <= {34, 36, 37, 39, 94, 96, 97} and {c.bg for c in shown} == {49}
          and {34, 94} & {c.fg for c in shown}, str({(c.fg, c.bg) for c in shown}))
    check("the status bar is in reverse video", all(c.reverse for c in grid[0][1:5]),
          str(grid[0][:6]))
    p.keys("Space")
    p.wait_text("(paused)")
    first = frame_of(p)
    time.sleep(0.5)
    check("Space pauses (the frames stop)", frame_of(p) == first)
    p.keys("Space")
    p.wait("frames again", lambda: frame_of(p) > first + 3)
    check("Space again goes on", True)
    p.keys("x")
    out = p.end(check, output=r"rain: (\d+) frames", gone=["rain: frame"])
    check("rain counted its frames", out and int(out.group(1)) > first)


def hexview(p, check):
    p.wait_text("958 bytes")
    rows = p.rows()
    check("hexview dumps the first bytes and their text",
          rows[1] == "00000000  00 01 02 03 04 05 06 07  08 09 0a 0b 0c 0d 0e 0f  "
          "│................│" and rows[4].endswith("│0123456789:;<=>?│"),
          "\n".join(rows[:5]))
    dot = p.cell(1, 61)
    title = p.cell(0, 0)
    status = p.cell(24, 3)
    check("unprintable bytes as dim dots, the title bold, the status line in standout",
          dot.ch == "." and dot.fg == 90 and title.fg == 97 and status.bg == 47 and
          status.fg == 30, "%s %s %s" % (dot, title, status))
    check("hexview hides the cursor", p.show("cursor_flag") == "0")
    p.keys("NPage")
    p.wait_text("lines 24-46 of 60")
    check("PgDn shows the pad's next screenful", p.rows()[1].startswith("00000170  70 71"))
    p.keys("End")
    p.wait_text("lines 38-60 of 60")
    check("End shows the pad's last rows", p.rows()[23].startswith("000003b0  2c 20 68 65 78"),
          p.rows()[23])
    p.keys("Up", "Home")
    p.wait_text("lines 1-23 of 60")
    p.keys("q")
    p.end(check, gone=["958 bytes"])


def menu(p, check):
    p.wait_text("Main menu")
    rows = p.rows()
    y, m = p.find("Main menu")
    title = p.cell(y, m.start())
    corner = p.cell(y, m.start() - 4)
    check("menu frames its box with a bold yellow title on blue",
          rows[y][m.start() - 4] == "┌" and title.fg == 93 and title.bg == 44 and corner.bg == 44,
          "%s %s" % (title, corner))
    first = p.find("Open a file")
    second = p.find("Save it")
    check("the chosen item is reversed, the others white on blue",
          p.cell(first[0], first[1].start() + 2).bg == 47 and
          p.cell(second[0], second[1].start() + 2).bg == 44)
    hot = p.cell(second[0], second[1].start())
    check("each item's hot letter is underlined red (shown bright)", hot.fg == 91 and hot.bg == 44,
          str(hot))
    # (tmux leaves out the blanks after a row's last character: these are before the box)
    check("stdscr has the blue background (bkgd)", p.cell(y, 5).bg == 44 and
          p.cell(second[0], 20).bg == 44, "%s %s" % (p.cell(y, 5), p.cell(second[0], 20)))
    bar = p.cell(24, 5)
    check("the help line is in standout", bar.fg == 34 and bar.bg == 47, str(bar))
    p.keys("Down", "Down")
    third = p.find("Print it")
    p.wait("Print it chosen", lambda: p.cell(third[0], third[1].start() + 2).bg == 47)
    check("Down moves the highlight", p.cell(first[0], first[1].start() + 2).bg == 44)
    p.keys("e", "Enter")
    p.end(check, output=r'menu: you chose "Exit"', gone=["Main menu"])


def menu_cancel(p, check):
    p.wait_text("Main menu")
    p.keys("Escape")
    p.end(check, status="1", output=r"menu: cancelled", gone=["Main menu"])


def form(p, check):
    p.wait_started()
    p.text("Bobx")
    p.keys("BSpace")
    p.text("by")
    p.wait_text("Your name: Bobby")
    check("the name is echoed with its Backspace taken",
          p.rows()[3].rstrip() == "  Your name: Bobby")
    p.keys("Enter")
    p.text("old")
    p.keys("Enter")
    p.text("42")
    p.wait_text("Please type a number from 0 to 150.")
    y, m = p.find("Please type a number")
    check("scanw of a word is no number: the form says so in bold red",
          p.cell(y, m.start()).fg == 91 and p.rows()[4].rstrip() == "  Your age:  42",
          str(p.cell(y, m.start())))
    p.keys("Enter")
    p.text("Paris")
    p.wait_text("Paris")
    y, m = p.find("Paris")
    cell = p.cell(y, m.start())
    check("the city is typed into its field, black on cyan in a frame",
          (y, m.start()) == (8, 3) and cell.fg == 30 and cell.bg == 46 and
          p.rows()[7].startswith("  ┌─ Your city"), "%s %s" % ((y, m.start()), cell))
    p.keys("Enter")
    p.wait_text("Bobby, 42, from Paris.")
    p.keys("y")
    p.end(check, output=r'form: name="Bobby" age=42 city="Paris" confirmed',
          gone=["Your name"])


def readback(p, check):
    p.wait_text("Press a key.")
    rows = p.rows()
    m = p.find(r"(\d+) passed, (\d+) failed")
    check("every answer read back is as the interface promises",
          m and m[1].group(2) == "0" and int(m[1].group(1)) >= 28,
          "\n".join(r for r in rows if "FAIL" in r) or str(m and m[1].group(0)))
    check("the text written is on the screen, edited as the program edited it",
          rows[1].startswith("Hello, big world") and rows[4].startswith("abcdef"))
    x = p.cell(2, 0)
    ok = p.cell(23, 42)
    check("the bold red X and the green answers", x.ch == "X" and x.fg == 91 and ok.fg == 32,
          "%s %s" % (x, ok))
    p.keys("x")
    p.end(check, output=r"readback: \d+ passed, 0 failed", gone=["Press a key."])


def windows(p, check):
    p.wait_text("front: C at 14,10 size 6x24")
    rows = p.rows()
    check("three framed windows with their titles on the checked desktop",
          rows[2][3:8] == "┌─ A " and rows[6][30:35] == "┌─ B " and
          rows[14][10:15] == "┌─ C " and rows[0] == "▒" * 80, "\n".join(rows[:16]))
    check("A's derived window has its own frame and text, B's sub-window its text",
          rows[5][7:27] == "+" + "-" * 18 + "+" and rows[6][9:21] == "derived text" and
          rows[9][34:46] == "a sub-window", "\n".join(rows[4:10]))
    sub = p.cell(9, 34)
    desk = p.cell(0, 0)
    front = p.cell(14, 10)
    check("the sub-window is reversed white on magenta, the desktop blue, the front frame bold"
          " yellow", sub.fg == 35 and sub.bg == 47 and p.cell(9, 50).bg == 45 and desk.fg == 34
          and front.fg == 93, "%s %s %s" % (sub, desk, front))
    p.keys("Up", "Up")
    p.wait_text("front: C at 12,10")
    rows = p.rows()
    check("mvwin moves C up and the desktop shows again where it was",
          rows[12][10] == "┌" and rows[18][10:34] == "▒" * 24 and rows[19][10:34] == "▒" * 24,
          "\n".join(rows[11:20]))
    p.keys("Tab")
    p.wait_text("front: B at 6,30")
    check("Tab brings B to the front", p.cell(6, 30).fg == 93 and p.cell(12, 10).fg == 37)
    p.keys("Left", "Left", "Left", "Left", "Left")
    p.wait_text("front: B at 6,25")
    rows = p.rows()
    check("B moves left with its sub-window, and A shows where B was",
          rows[9][29:41] == "a sub-window" and rows[6][25] == "┌" and rows[3][32] == "│" and
          rows[7][53:57] == "▒▒▒▒", "\n".join(rows[5:11]))
    p.keys("Tab", "Tab", "+")
    p.wait_text("front: C at 12,10 size 7x26")
    check("wresize makes C larger", p.rows()[18][10] == "└" and p.rows()[18][35] == "┘")
    p.keys("-", "Up", "Up", "Up", "Up")
    p.wait_text("front: C at 8,10 size 6x24")
    p.keys("o")
    p.wait("A's frame copied into C", lambda: p.rows()[10][11:32] == "─" * 21)
    check("overwrite copies A's cells over C where they overlap", "third window" not in
          "".join(p.rows()), "\n".join(p.rows()[7:14]))
    p.keys("q")
    p.end(check, gone=["front:"])


def keys(p, check):
    p.wait_text("keys: type keys")
    first = int(p.find(r"idle (\d+)")[1].group(1))
    p.wait("idle reads", lambda: int(p.find(r"idle (\d+)")[1].group(1)) >= first + 3)
    check("halfdelay: reads without a key give ERR a few times a second", True)
    head = p.cell(0, 0)
    check("the header is bold cyan on the terminal's own background",
          head.fg == 96 and head.bg == 49, str(head))
    typed = ["Up", "F5", "BTab", "Home", "End", "NPage", "DC", "IC", "BSpace", "Enter", "a", "C-a",
             "M-x", "F12"]
    names = ["KEY_UP", "KEY_F(5)", "KEY_BTAB", "KEY_HOME", "KEY_END", "KEY_NPAGE", "KEY_DC",
             "KEY_IC", "KEY_BACKSPACE", "^J", "a", "^A", "M-x", "KEY_F(12)"]
    for k in typed:
        p.keys(k)
        time.sleep(0.05)
    p.wait("the last key", lambda: p.rows()[24].startswith("KEY_F(12)"))
    got = [r.split()[0] for r in p.rows()[24 - len(names) + 1:25]]
    check("each key by its name, Alt as M-", got == names, str(got))
    name = p.cell(24, 0)
    check("the names in green on the terminal's background", name.fg == 32 and name.bg == 49,
          str(name))
    for i in range(12):
        p.text("z")
    p.wait("the log scrolled", lambda: p.rows()[13].startswith("z"))
    rows = p.rows()
    check("the log scrolls in its region; the header stays", rows[0].startswith("keys: type") and
          rows[1].startswith("screen 80x25") and rows[2].strip() == "" and
          rows[3].startswith("KEY_"), "\n".join(rows[:5]))
    p.server.run("resize-window", "-t", p.name, "-x", "100", "-y", "30")
    p.wait_text("resized      30100")
    check("KEY_RESIZE with the new size", "screen 100x30" in p.rows()[1] and
          p.rows()[29].startswith("resized"))
    p.keys("q")
    p.end(check, output=r"keys: ended after \d+ idle reads", gone=["keys: type"])


def chat(p, check):
    p.wait_text("0 lines said")
    bar = p.cell(23, 3)
    check("chat's status bar is black on light grey", bar.fg == 30 and bar.bg == 47, str(bar))
    for line in ("hello there", "/color 3", "second"):
        p.text(line)
        p.keys("Enter")
    p.wait_text("<parrot> SECOND")
    rows = p.rows()
    check("each line in the log with the parrot's answer", rows[:4] == [
        "<you> hello there", "<parrot> HELLO THERE", "<you> second", "<parrot> SECOND"],
        "\n".join(rows[:4]))
    you, text, parrot, second = p.cell(0, 0), p.cell(0, 6), p.cell(1, 0), p.cell(2, 6)
    check("wattr_set and wcolor_set: bold then plain, pair 2 brown, pair 3 magenta",
          you.fg == 97 and text.fg == 37 and parrot.fg == 33 and second.fg == 35 and
          p.cell(2, 0).fg == 95, "%s %s %s %s" % (you, text, parrot, second))
    check("the status bar counts the lines", "2 lines said" in rows[23])
    for i in range(24):
        p.text("line %d" % i)
        p.keys("Enter")
    p.wait_text("<parrot> LINE 23")
    rows = p.rows()
    check("the log scrolls (scrollok) above the bar", rows[21] == "<parrot> LINE 23" and
          rows[20] == "<you> line 23" and "26 lines said" in rows[23], "\n".join(rows[18:24]))
    p.text("/clear")
    p.keys("Enter")
    p.wait("the log cleared", lambda: not any("parrot" in r for r in p.rows()))
    p.text("/quit")
    p.keys("Enter")
    p.end(check, output=r"chat: 26 lines said, isendwin true", gone=["/quit to end"])


RUNS = [("worm", worm, ["150"]), ("blocks", blocks, ["2000", "IIO"]), ("maze", maze, []),
        ("rain", rain, ["40"]), ("hexview", hexview, ["sample.bin"]), ("menu", menu, []),
        ("menu", menu_cancel, []), ("form", form, []), ("readback", readback, []),
        ("windows", windows, []), ("keys", keys, []), ("chat", chat, [])]


# The faults once found (see the file's docstring).
def known_shell_cursor(p, check):
    p.wait_text("Main menu")
    p.keys("Enter")
    wrapped_end(p.work)
    rows = p.rows()
    check("the shell's cursor comes back where it was: the line before the program stays and"
          " the program's output follows it", rows[0] == BEFORE and
          rows[1].startswith('menu: you chose "Open a file"'), "\n".join(rows[:3]))


def known_prompt_first(p, check):
    p.wait_started()
    time.sleep(0.5)
    check("getnstr shows the prompt (and the cursor after it) before the first key",
          any("Your name:" in r for r in p.rows()) and p.cursor() == (3, 13),
          "%s %s" % (p.rows()[3], p.cursor()))
    p.text("Al")
    p.keys("Enter")
    time.sleep(0.5)
    check("scanw shows its prompt before the first key", "Your age:" in p.rows()[4],
          p.rows()[4])
    p.text("3")
    p.keys("Enter")
    time.sleep(0.5)
    y, x = p.cursor()
    check("mvwgetnstr shows its field and puts the cursor in it before the first key",
          (y, x) == (8, 3) and p.cell(8, 10).bg == 46, "%s %s" % ((y, x), p.cell(8, 10)))
    p.text("Oslo")
    p.keys("Enter", "y")


def known_reverse_blanks(p, check):
    p.wait("the rain running", lambda: frame_of(p) > 5)
    bar = p.cells()[0]
    blanks = [c for c in bar[:20] if c.ch == " "]
    check("a reversed bar on the terminal's own colours is reversed in its blanks too",
          blanks and all(c.reverse for c in blanks), str(blanks[:3]))
    p.keys("x")


def known_modes(p, check):
    def first_words(y0, y1):
        return [(r.split() or [""])[0] for r in p.rows()[y0:y1]]

    p.wait_text("keypad on")
    p.keys("k")
    p.wait_text("keypad off")
    p.keys("Up")
    p.keys("C-a")  # a key after it, so that a key that vanished shows
    p.wait("^A", lambda: p.rows()[24].startswith("^A"))
    check("with the keypad off, Up arrives as its bytes (ESC, then [ and A)",
          first_words(22, 24) == ["M-[", "A"], str(first_words(22, 25)))
    p.keys("k", "r")
    p.wait_text("raw on")
    p.keys("C-c", "C-a")
    time.sleep(0.5)
    check("in raw mode Ctrl-C is a key (3)", p.rows()[23].split()[:2] == ["^C", "3"],
          "\n".join(p.rows()[22:25]))
    if not wrapped_end(p.work, timeout=0)[0] == "?":
        return  # it ended (by the interrupt)
    p.keys("r")
    p.wait_text("raw off")
    p.keys("C-z")
    time.sleep(0.5)
    check("in cbreak mode Ctrl-Z stops the program (job control)",
          not p.rows()[24].startswith("^Z"), p.rows()[24])
    p.server.run("kill-session", "-t", p.name)


def known_repaint(p, check):
    p.wait_text("958 bytes")
    tty = p.show("pane_tty")
    with open(tty, "w") as t:  # another program writes on the terminal
        t.write("\x1b[H\x1b[2JDAMAGED")
    p.wait_text("DAMAGED")
    p.keys("C-l")
    time.sleep(0.5)
    rows = p.rows()
    check("Ctrl-L (wrefresh(curscr)) repaints a display damaged from outside",
          "DAMAGED" not in rows[0] and rows[1].startswith("00000000  00 01 02"), rows[0])
    p.keys("q")


KNOWN_RUNS = [("menu", known_shell_cursor, []), ("form", known_prompt_first, []),
              ("rain", known_reverse_blanks, ["40"]), ("keys", known_modes, []),
              ("hexview", known_repaint, ["sample.bin"])]


def main():
    checks = Checks()
    sample = os.path.join(tempfile.mkdtemp(prefix="tq-xprog-"), "sample.bin")
    with open(sample, "wb") as f:
        f.write(bytes(range(256)) * 3 + b"Hello, hex viewer!\n" * 10)
    for name, play, args in (KNOWN_RUNS if KNOWN else RUNS):
        args = [sample if a == "sample.bin" else a for a in args]
        p = Pane(name, args)
        try:
            play(p, checks.check)
        except Exception as e:  # a broken run fails, and the next one still runs
            checks.check("%s runs (%s)" % (name, play.__name__), False, str(e))
        finally:
            p.close()
    shutil.rmtree(os.path.dirname(sample), ignore_errors=True)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
