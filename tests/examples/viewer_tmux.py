#!/usr/bin/env python3
"""The text viewer in a real terminal: tmux on a private server, an 80 x 25
pane, a file of 60 lines (short, empty, longer than the window, with a
tab).  After every key the pane's text must be the screen the viewer is to
show: the frame with the file's name, the file's lines from the top line
the keys lead to (cut to 78 columns, the rest of a short line blank), and
the status line.  q ends it with status 0.

    viewer_tmux.py VIEWER

Every wait has a timeout; the tmux server is killed at the end whatever
happens.  Prints one line per step and a closing "N passed, N failed".
"""
import os
import sys
import tempfile

from tmuxtest import Checks, Server

VIEWER = os.path.abspath(sys.argv[1])
SERVER = Server("tq-viewer-%d" % os.getpid(), utf8=True)
ROWS, COLS = 25, 80
HEIGHT, WIDTH = ROWS - 3, COLS - 2  # the text window inside the frame


def tmux(*args):
    return SERVER.run(*args)


def pane():
    return SERVER.rows("v")[:ROWS]


def sample_lines():
    lines = []
    for i in range(60):
        n = i + 1
        if n % 10 == 0:
            lines.append("")
        elif n % 7 == 0:
            lines.append("%3d long: " % n + "".join(chr(ord("a") + k % 26) for k in range(120)))
        elif n == 3:
            lines.append("  3\ttab")
        else:
            lines.append("%3d %s" % (n, "word " * (n % 12)))
    return lines


def shown(line):
    """A line as the viewer shows it: tabs expanded, cut to the width."""
    out = ""
    for c in line:
        out += " " * (8 - len(out) % 8) if c == "\t" else c
    return out[:WIDTH]


def expected(lines, top, name):
    title = " %s " % name
    rows = ["\u250c\u2500" + title + "\u2500" * (WIDTH - 1 - len(title)) + "\u2510"]
    for y in range(HEIGHT):
        text = shown(lines[top + y]) if top + y < len(lines) else ""
        rows.append("\u2502" + text.ljust(WIDTH) + "\u2502")
    rows.append("\u2514" + "\u2500" * WIDTH + "\u2518")
    last = min(top + HEIGHT, len(lines))
    rows.append(" lines %d-%d of %d  |  Up Down PgUp PgDn Home End: move, q: quit"
                % (top + 1, last, len(lines)))
    return [r.rstrip() for r in rows]


def main():
    checks = Checks()
    lines = sample_lines()
    last_top = len(lines) - HEIGHT
    # Key, and the top line the viewer is to show after it.
    steps = [(None, 0), ("Down", 1), ("Down", 2), ("Down", 3), ("Up", 2), ("NPage", 24),
             ("NPage", last_top), ("Down", last_top), ("PPage", last_top - HEIGHT),
             ("Home", 0), ("Up", 0), ("End", last_top), ("Up", last_top - 1)]
    with tempfile.TemporaryDirectory(prefix="tq-viewer-") as tmp:
        path = os.path.join(tmp, "sample.txt")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        status = os.path.join(tmp, "status")
        command = ("env -u COLORTERM -u NO_COLOR LANG=C.UTF-8 LC_ALL=C.UTF-8 "
                   "sh -c '\"$0\" \"$1\"; echo $? >\"$2\"; exec sleep 600' %s %s %s"
                   % (VIEWER, path, status))
        try:
            tmux("new-session", "-d", "-x", str(COLS), "-y", str(ROWS), "-s", "v", command)
            for key, top in steps:
                want = expected(lines, top, "sample.txt")
                if key:
                    tmux("send-keys", "-t", "v", key)
                step = "%-6s top line %d" % (key or "start", top + 1)
                try:
                    SERVER.wait_until("the screen after %s" % (key or "the start"),
                                      lambda: [r.rstrip() for r in pane()] == want)
                    checks.check(step, True)
                except RuntimeError as e:
                    checks.check(step, False, str(e))
                    got = pane()
                    for y, (g, w) in enumerate(zip(got, want)):
                        if g.rstrip() != w:
                            print("  row %2d got  |%s|\n         want |%s|" % (y, g, w))
                    break
            tmux("send-keys", "-t", "v", "q")
            try:
                SERVER.wait_until("the viewer to end", lambda: os.path.exists(status))
                with open(status) as f:
                    code = f.read().strip()
                checks.check("q ends with status 0", code == "0", "status %s" % code)
            except RuntimeError as e:
                checks.check("q ends the viewer", False, str(e))
        finally:
            SERVER.close()
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
