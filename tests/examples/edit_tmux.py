#!/usr/bin/env python3
"""The UTF-8 editor example in a real terminal: tmux on a private server, an 80 x 25 pane,
a UTF-8 locale, a file of the test's own with characters the code page has (é, ß, ☺),
characters it lacks (Ł, ź, “, …, €, 中, an emoji), rounded box drawing, a letter with a
combining accent, malformed bytes, a tab, a CR before a newline (shown as ^M), a line longer
than the screen and no newline at the end.

    edit_tmux.py EDIT WRAPPER

The screen must show each character in one cell as the code page shows it (the fallback
of a character it lacks, ■ for one without); saving what was not changed must give the file
back byte for byte; characters typed and pasted (also those the code page lacks) must reach
the file as the UTF-8 they were; Ctrl-Q ends with status 0 and the terminal's settings as
they were.  Prints one line per check and a closing "N passed, N failed".
"""
import os
import sys
import tempfile

from tmuxtest import Checks, Server, wrapped_end

EDIT = os.path.abspath(sys.argv[1])
WRAP = os.path.abspath(sys.argv[2])
SERVER = Server("tq-edit-%d" % os.getpid(), utf8=True)
PANE = "edit"

LINES = [
    "Größe: 12 €, 中文, 😀".encode(),
    "Łódź — “quoted” … ☺".encode(),
    "╭──╮ combining: e\u0301".encode(),
    b"bad: \xff\xc3(",
    b"tab:\tend\r",
    b"x" * 200,
    b"last line, no newline",
]
ORIGINAL = b"\n".join(LINES)
# What the screen shows of each line: one cell a character, as the code page has it.
SHOWN = [
    "Größe: 12 ■, ■■, ■",
    "Lódz - \"quoted\" . ☺",
    "┌──┐ combining: é",
    "bad: ■■(",
    "tab:    end^M",
    "x" * 80,
    "last line, no newline",
]


def tmux(*args):
    return SERVER.run(*args)


def rows():
    return [r.rstrip() for r in SERVER.rows(PANE)]


def status():
    return rows()[24]


def cursor():
    x, y = tmux("display", "-p", "-t", PANE, "#{cursor_x},#{cursor_y}").strip().split(",")
    return int(x), int(y)


def main():
    checks = Checks()
    work = tempfile.mkdtemp(prefix="tq-edit-")
    path = os.path.join(work, "sample.txt")
    with open(path, "wb") as f:
        f.write(ORIGINAL)

    def file_is(want, what):
        with open(path, "rb") as f:
            got = f.read()
        checks.check(what, got == want, "\n got  %r\n want %r" % (got[:300], want[:300]))

    def after(keys, what, test, literal=False):
        if keys:
            tmux("send-keys", "-t", PANE, *(["-l"] if literal else []), *keys)
        try:
            SERVER.wait_until(what, test, pane=PANE)
            return True
        except RuntimeError as e:
            checks.check(what, False, str(e))
            return False

    command = " ".join(["WAIT=0", "sh", WRAP, work, "env", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                        EDIT, path])
    try:
        tmux("new-session", "-d", "-s", PANE, "-x", "80", "-y", "25", command)
        if after(None, "the file on the screen", lambda: rows()[:7] == SHOWN):
            checks.check("each character in one cell, as the code page shows it", True)
        checks.check("the status line names the file and its 7 lines",
                     "sample.txt  line 1/7" in status(), status())
        if after(["C-s"], "the save", lambda: "saved %d bytes" % len(ORIGINAL) in status()):
            file_is(ORIGINAL, "saving an unchanged file writes it back byte for byte")

        # Typed: at the end of line 2, characters the code page lacks; Backspace takes two.
        shown2 = SHOWN[1] + "aA■■"
        after(["Down", "End"], "the cursor at the end of line 2",
              lambda: cursor() == (len(SHOWN[1]), 1))
        if after(["āĀ€😀"], "the typed characters", lambda: rows()[1] == shown2, literal=True):
            checks.check("typed characters show as their fallbacks, or ■",
                         "modified" in status() and cursor() == (len(shown2), 1), status())
        after(["BSpace", "BSpace"], "two characters erased", lambda: rows()[1] == SHOWN[1] + "aA")
        after(["Home"], "the start of the line", lambda: cursor() == (0, 1))
        after(["ß"], "ß typed at the start", lambda: rows()[1] == "ß" + SHOWN[1] + "aA",
              literal=True)
        edited = list(LINES)
        edited[1] = "ß".encode() + LINES[1] + "āĀ".encode()
        if after(["C-s"], "the second save", lambda: "saved" in status()):
            file_is(b"\n".join(edited), "the typed characters are in the file as UTF-8, the "
                    "other lines as they were")

        # Pasted: a long text of characters the code page lacks, with a line break, at the end
        # of line 4; it arrives whole.
        paste = "Ōđě ☃ ⇒ “π” " * 150 + "\n" + "second Ŕ line €"
        tmux("set-buffer", "-b", "tq", paste)
        after(["Down", "Down", "End"], "the cursor at the end of line 4",
              lambda: cursor() == (len(SHOWN[3]), 3))
        tmux("paste-buffer", "-b", "tq", "-t", PANE)
        after(None, "the paste's second line", lambda: rows()[4] == "second R line ■")
        first, second = paste.split("\n")
        edited[3] = LINES[3] + first.encode()
        edited[4:4] = [second.encode()]
        if after(["C-s"], "the save after the paste", lambda: "saved" in status()):
            file_is(b"\n".join(edited), "the pasted text is in the file whole, as UTF-8")
        checks.check("the lines after the paste move down one, as they were", rows()[5:8] ==
                     SHOWN[4:], "\n".join(rows()[:9]))

        # Unsaved changes: the first Ctrl-Q warns, the second quits; the file keeps the last save.
        after(["z"], "a change", lambda: "modified" in status())
        after(["C-q"], "the warning", lambda: "Ctrl-Q again to quit" in status())
        tmux("send-keys", "-t", PANE, "C-q")
        code, same = wrapped_end(work)
        checks.check("the second Ctrl-Q ends it with status 0", code == "0", "status %s" % code)
        checks.check("the terminal's settings are as they were", same)
        file_is(b"\n".join(edited), "quitting without saving leaves the file as last saved")
    finally:
        SERVER.close()
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
