#!/usr/bin/env python3
"""The key-codes example in a real terminal: tmux on a private server, an
80 x 25 pane, the program on the terminal port.

    keycodes_tmux.py PROGRAM WRAPPER

Checks:
  keys      letters, control codes, function and cursor keys sent with
            send-keys come back with the library's codes, and nothing typed
            is echoed: the screen holds exactly what the program wrote
  resize    tmux resize-window gives KEY_RESIZE, and the program then shows
            the new LINES and COLS; twice, larger and smaller
  line      Enter, then a line typed with Ctrl-U and Backspace: wgetnstr
            returns the edited text
  end       Escape ends the program with status 0 and the terminal's
            settings as they were

Every wait has a timeout; the tmux server is killed at the end whatever
happens, and its socket removed.  Prints one line per check and a closing
"N passed, N failed".
"""
import os
import shutil
import sys
import tempfile

from tmuxtest import Checks, Server

PROGRAM = os.path.abspath(sys.argv[1])
WRAP = os.path.abspath(sys.argv[2])
SERVER = Server("tq-keycodes-%d" % os.getpid())
TITLE = "Key codes: Enter reads a line, Escape ends."


def tmux(*args):
    return SERVER.run(*args)


def screen():
    return SERVER.rows("k")


def wait_for(what, test, timeout=10):
    return SERVER.wait_until(what, test, pane="k", timeout=timeout)


def rows_are(expected):
    """The screen shows exactly these rows (row number -> text, rest blank)."""
    rows = screen()
    for y, text in enumerate(rows):
        if text.rstrip() != expected.get(y, ""):
            return False
    return True


def expected_rows(key_text, count, size, line=None):
    rows = {0: TITLE, 2: "key: " + key_text, 3: "keys read: %d" % count, 4: "screen: " + size}
    if line is not None:
        rows[6] = "line: " + line
        rows[7] = "you typed: " + line
    return rows


def main():
    work = tempfile.mkdtemp(prefix="tq-keycodes-")
    checks = Checks()
    check = checks.check

    try:
        tmux("new-session", "-d", "-s", "k", "-x", "80", "-y", "25",
             "WAIT=0 sh %s %s %s" % (WRAP, work, PROGRAM))
        wait_for("the title", lambda: rows_are({0: TITLE, 2: "key: (none yet)",
                                                 4: "screen: 25 x 80"}))
        # tmux key name, code, name shown
        keys = [("a", 97, "'a'"), ("Z", 90, "'Z'"), ("F1", 265, "KEY_F(1)"),
                ("S-F1", 275, "KEY_F(11)"), ("C-F10", 294, "KEY_F(30)"), ("Up", 259, "KEY_UP"),
                ("Left", 260, "KEY_LEFT"), ("Home", 262, "KEY_HOME"), ("End", 347, "KEY_END"),
                ("NPage", 338, "KEY_NPAGE"), ("DC", 330, "KEY_DC"), ("C-a", 1, "^A"),
                ("BSpace", 8, "^H"), ("Tab", 9, "^I")]
        count = 0
        for name, code, shown in keys:
            count += 1
            tmux("send-keys", "-t", "k", name)
            want = expected_rows("%d  %s" % (code, shown), count, "25 x 80")
            try:
                wait_for("key %s" % name, lambda: rows_are(want), timeout=5)
                check("key %s gives %d, not echoed" % (name, code), True)
            except RuntimeError as e:
                check("key %s gives %d, not echoed" % (name, code), False, str(e))

        size = "25 x 80"
        for cols, lines in ((100, 30), (60, 20)):
            count += 1
            size = "%d x %d" % (lines, cols)
            tmux("resize-window", "-t", "k", "-x", str(cols), "-y", str(lines))
            want = expected_rows("410  KEY_RESIZE", count, size)
            try:
                wait_for("KEY_RESIZE", lambda: rows_are(want), timeout=5)
                check("resize to %s gives KEY_RESIZE with the new LINES and COLS" % size, True)
            except RuntimeError as e:
                check("resize to %s gives KEY_RESIZE with the new LINES and COLS" % size, False,
                      str(e))

        tmux("send-keys", "-t", "k", "Enter")
        wait_for("the line prompt", lambda: screen()[6].rstrip() == "line:")
        tmux("send-keys", "-t", "k", "-l", "junk")
        tmux("send-keys", "-t", "k", "C-u")
        tmux("send-keys", "-t", "k", "-l", "helo")
        tmux("send-keys", "-t", "k", "BSpace", "BSpace")
        tmux("send-keys", "-t", "k", "-l", "llo world")
        tmux("send-keys", "-t", "k", "F1", "Enter")  # F1 is ignored
        want = expected_rows("410  KEY_RESIZE", count, size, line="hello world")
        try:
            wait_for("the line", lambda: rows_are(want), timeout=5)
            check("wgetnstr with Ctrl-U and Backspace returns the edited line", True)
        except RuntimeError as e:
            check("wgetnstr with Ctrl-U and Backspace returns the edited line", False, str(e))

        tmux("send-keys", "-t", "k", "Escape")
        status_file = os.path.join(work, "status")
        try:
            wait_for("the end", lambda: os.path.exists(status_file), timeout=10)
            status = open(status_file).read().strip()
            before = open(os.path.join(work, "before")).read()
            after = open(os.path.join(work, "after")).read()
            check("Escape ends with status 0", status == "0", "status %s" % status)
            check("the terminal's settings as they were", before == after)
        except RuntimeError as e:
            check("Escape ends the program", False, str(e))
    except Exception as e:  # a broken run fails, and still cleans up
        check("run", False, str(e))
    finally:
        SERVER.close()
        shutil.rmtree(work, ignore_errors=True)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
