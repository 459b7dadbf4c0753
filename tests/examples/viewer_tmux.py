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
import subprocess
import sys
import tempfile
import time

VIEWER = os.path.abspath(sys.argv[1])
SERVER = "tq-viewer-%d" % os.getpid()
ROWS, COLS = 25, 80
HEIGHT, WIDTH = ROWS - 3, COLS - 2  # the text window inside the frame


def tmux(*args):
    r = subprocess.run(["tmux", "-u", "-L", SERVER, *args], capture_output=True, text=True,
                       timeout=20)
    if r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def pane():
    return tmux("capture-pane", "-p", "-t", "v").split("\n")[:ROWS]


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


def wait_for(what, test, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        v = test()
        if v:
            return v
        time.sleep(0.02)
    raise RuntimeError("timed out after %gs waiting for %s" % (timeout, what))


def main():
    passed = failed = 0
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
            tmux("-f", "/dev/null", "new-session", "-d", "-x", str(COLS), "-y", str(ROWS),
                 "-s", "v", command)
            for key, top in steps:
                want = expected(lines, top, "sample.txt")
                if key:
                    tmux("send-keys", "-t", "v", key)
                try:
                    wait_for("the screen after %s" % (key or "the start"),
                             lambda: [r.rstrip() for r in pane()] == want, timeout=10)
                    passed += 1
                    print("ok   %-6s top line %d" % (key or "start", top + 1))
                except RuntimeError as e:
                    failed += 1
                    print("FAIL %-6s top line %d: %s" % (key or "start", top + 1, e))
                    got = pane()
                    for y, (g, w) in enumerate(zip(got, want)):
                        if g.rstrip() != w:
                            print("  row %2d got  |%s|\n         want |%s|" % (y, g, w))
                    break
            tmux("send-keys", "-t", "v", "q")
            try:
                wait_for("the viewer to end", lambda: os.path.exists(status))
                with open(status) as f:
                    code = f.read().strip()
                if code == "0":
                    passed += 1
                    print("ok   q      ends with status 0")
                else:
                    failed += 1
                    print("FAIL q      ended with status %s" % code)
            except RuntimeError as e:
                failed += 1
                print("FAIL q: %s" % e)
        finally:
            socket = subprocess.run(["tmux", "-L", SERVER, "display-message", "-p",
                                     "#{socket_path}"], capture_output=True, text=True,
                                    timeout=20).stdout.strip()
            subprocess.run(["tmux", "-L", SERVER, "kill-server"], capture_output=True, timeout=20)
            if socket and os.path.exists(socket):
                os.remove(socket)
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
