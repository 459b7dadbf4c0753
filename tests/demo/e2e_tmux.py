#!/usr/bin/env python3
"""End-to-end runs of tarnquill-demo in a real terminal: tmux on a private
server, an 80 x 25 pane.

    e2e_tmux.py PROGRAM GOLDEN_DIR

Runs:
  typeahead       x, y and Escape typed before the program starts: status 0,
                  the terminal's settings as before, the cursor visible at the
                  start of the last line, and the pane's characters and
                  colours equal to golden/typeahead.screen
  break-letters   Ctrl-C typed ahead (with the terminal's ISIG off, so that it
                  stays in the input as the byte 3): the program reads it at
                  its first letter and ends there
  break-ticker    Ctrl-C typed while the ticker runs
  break-bounce    Ctrl-C typed while the characters bounce
  kill-ticker     SIGINT sent from outside (kill -INT) while the ticker runs
Every run that breaks must end with status 0, the terminal's settings as
before, the cursor visible, and the screen as it was drawn when the break
came (the scene still there, nothing drawn after it, no credits).

Every wait has a timeout; the tmux server is killed at the end whatever
happens.  Prints one line per run and a closing "N passed, N failed".
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import golden  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
GOLDEN = os.path.abspath(sys.argv[2])
WRAP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e_wrap.sh")
SERVER_BASE = "tq-demo-e2e-%d" % os.getpid()
SERVER = SERVER_BASE
ROWS, COLS = 25, 80
WIN_ROW, WIN_COL = 6, 16  # the demonstration window on an 80 x 25 screen

# ANSI colour number -> PC colour number (PC: blue is bit 0, ANSI: red).
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]


def tmux(*args, check=True):
    r = subprocess.run(["tmux", "-L", SERVER, *args], capture_output=True, text=True,
                       timeout=20)
    if check and r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def wait_for(what, test, timeout):
    end = time.time() + timeout
    while time.time() < end:
        v = test()
        if v:
            return v
        time.sleep(0.02)
    raise RuntimeError("timed out after %gs waiting for %s" % (timeout, what))


class Cell:
    __slots__ = ("ch", "fg", "bg", "blink")

    def __init__(self, ch, fg, bg, blink):
        self.ch, self.fg, self.bg, self.blink = ch, fg, bg, blink


def parse_sgr(params, state):
    """Applies one SGR sequence to state [fg, bg, blink, bold] (PC colours;
    the terminal's default colours count as the PC's light grey on black)."""
    p = [int(x) if x else 0 for x in params.split(";")] if params else [0]
    i = 0
    while i < len(p):
        n = p[i]
        if n == 0:
            state[:] = [7, 0, False, False]
        elif n == 1:
            state[3] = True
        elif n == 22:
            state[3] = False
        elif n == 5:
            state[2] = True
        elif n == 25:
            state[2] = False
        elif 30 <= n <= 37:
            state[0] = ANSI_TO_PC[n - 30]
        elif 90 <= n <= 97:
            state[0] = ANSI_TO_PC[n - 90] + 8
        elif n == 39:
            state[0] = 7
        elif 40 <= n <= 47:
            state[1] = ANSI_TO_PC[n - 40]
        elif 100 <= n <= 107:
            state[1] = ANSI_TO_PC[n - 100] + 8
        elif n == 49:
            state[1] = 0
        elif n in (38, 48) and i + 2 < len(p) and p[i + 1] == 5:
            c = p[i + 2]
            pc = ANSI_TO_PC[c % 8] + (8 if 8 <= c < 16 else 0) if c < 16 else -1
            state[0 if n == 38 else 1] = pc
            i += 2
        elif n in (38, 48) and i + 4 < len(p) and p[i + 1] == 2:
            state[0 if n == 38 else 1] = -1  # truecolor: not expected here
            i += 4
        i += 1


def capture():
    """The pane as ROWS x COLS cells."""
    out = tmux("capture-pane", "-p", "-e", "-N", "-t", "demo")
    lines = out.split("\n")[:ROWS]
    state = [7, 0, False, False]
    screen = []
    for line in lines:
        row = []
        for m in re.finditer(r"\x1b\[([0-9;]*)m|\x1b[^\[]|(.)", line, re.S):
            if m.group(2) is not None:
                fg = state[0] + (8 if state[3] and 0 <= state[0] < 8 else 0)
                row.append(Cell(m.group(2), fg, state[1], state[2]))
            elif m.group(1) is not None:
                parse_sgr(m.group(1), state)
        # tmux leaves out the cells after the last one written on a line:
        # cleared cells, which show the terminal's default paper (black).
        while len(row) < COLS:
            row.append(Cell(" ", 7, 0, False))
        screen.append(row[:COLS])
    while len(screen) < ROWS:
        screen.append([Cell(" ", 7, 0, False) for _ in range(COLS)])
    return screen


def text_of(screen, r, c0=0, c1=COLS):
    return "".join(cell.ch for cell in screen[r][c0:c1])


def load_golden(name):
    size, cursor, cells = golden.load(os.path.join(GOLDEN, name))
    assert size == (ROWS, COLS), size
    return cells, cursor


def compare_golden(screen, name):
    """Cell by cell: the character, the paper (background) and blink, and
    for a visible character its pen (foreground).  A blank shows only its
    paper, so a terminal need not set a blank's pen: it is not compared."""
    golden, _ = load_golden(name)
    faults = []
    for r in range(ROWS):
        for c in range(COLS):
            ch, a = golden[r][c]
            cell = screen[r][c]
            fg, bg, blink = a & 0x0F, a >> 4 & 7, bool(a & 0x80)
            if cell.ch != ch:
                faults.append("(%d,%d) %r, want %r" % (r, c, cell.ch, ch))
            elif cell.bg != bg:
                faults.append("(%d,%d) paper %d, want %d" % (r, c, cell.bg, bg))
            elif ch != " " and (cell.fg != fg or cell.blink != blink):
                faults.append("(%d,%d) pen %d%s, want %d%s" % (
                    r, c, cell.fg, " blink" if cell.blink else "", fg, " blink" if blink else ""))
    return faults


class Run:
    count = 0

    def __init__(self, name, noisig=False, wait=1):
        global SERVER
        Run.count += 1
        SERVER = "%s-%d" % (SERVER_BASE, Run.count)  # a fresh server for every run
        self.name = name
        self.dir = tempfile.mkdtemp(prefix="tq-demo-e2e-")
        env = "env -u COLORTERM -u NO_COLOR LANG=C.UTF-8 LC_ALL=C.UTF-8 WAIT=%s NOISIG=%d" % (
            wait, 1 if noisig else 0)
        tmux("-f", "/dev/null", "new-session", "-d", "-x", str(COLS), "-y", str(ROWS), "-s",
             "demo", "%s %s %s %s" % (env, WRAP, self.dir, PROGRAM))
        wait_for("the pane to start", lambda: os.path.exists(self.path("ready")), 10)

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def pid(self):
        wait_for("the program to start", lambda: os.path.exists(self.path("pid")), 10)
        return int(self.read("pid"))

    def keys(self, *keys):
        tmux("send-keys", "-t", "demo", *keys)

    def finish(self, timeout=30):
        wait_for("the program to end", lambda: os.path.exists(self.path("status")), timeout)
        status = int(self.read("status"))
        faults = []
        if self.read("before") != self.read("after"):
            faults.append("terminal settings not restored:\n  before %s  after  %s" % (
                self.read("before"), self.read("after")))
        cur = tmux("display", "-p", "-t", "demo", "#{cursor_x},#{cursor_y},#{cursor_flag}").strip()
        if cur != "0,24,1":
            faults.append("cursor x,y,visible = %s, want 0,24,1" % cur)
        return status, faults

    def close(self):
        tmux("kill-server", check=False)
        shutil.rmtree(self.dir, ignore_errors=True)


def shows(screen, text):
    return any(text in text_of(screen, r) for r in range(ROWS))


def run_typeahead():
    run = Run("typeahead", wait=2)  # time enough for the keys to arrive first
    try:
        run.keys("x", "y", "Escape")
        status, faults = run.finish()
        if status != 0:
            faults.append("status %d, want 0" % status)
        faults += compare_golden(capture(), "typeahead.screen")
        return faults
    finally:
        run.close()


def frame_drawn(screen):
    return text_of(screen, WIN_ROW, WIN_COL + 1, WIN_COL + 47) == "+" * 46


def check_broken(run, scene_check):
    status, faults = run.finish()
    if status != 0:
        faults.append("status %d, want 0" % status)
    screen = capture()
    if shows(screen, "Demo written by"):
        faults.append("the credits were written: the program went on after the break")
    faults += scene_check(screen)
    if faults:
        faults.append("pane:\n" + "\n".join("  |%s|" % text_of(screen, r) for r in range(ROWS)))
    return faults


def run_break_letters():
    run = Run("break-letters", noisig=True, wait=2)
    try:
        run.keys("C-c")

        def letters_left(screen):
            faults = []
            if not frame_drawn(screen):
                faults.append("the opening frame is not on the screen")
            inside = "".join(text_of(screen, WIN_ROW + y, WIN_COL + 1, WIN_COL + 47)
                             for y in range(1, 12))
            if inside.strip() != "a":
                faults.append("window holds %r, want the first letter alone" % inside.strip())
            return faults

        return check_broken(run, letters_left)
    finally:
        run.close()


def in_ticker(screen):
    return shows(screen, "Tarnquill for Ansi-C") and not shows(screen, "Type a key")


def ticker_left(screen):
    faults = []
    if not shows(screen, "Tarnquill for Ansi-C"):
        faults.append("the banner is not on the screen")
    if shows(screen, "Type a key"):
        faults.append("the first prompt was drawn: the break came too late")
    return faults


def run_break_ticker(by_kill):
    run = Run("kill-ticker" if by_kill else "break-ticker")
    try:
        run.keys("a")  # ends the letters; the sub-window wait takes it
        wait_for("the ticker", lambda: in_ticker(capture()), 20)
        time.sleep(0.5)
        if by_kill:
            os.kill(run.pid(), signal.SIGINT)
        else:
            run.keys("C-c")
        return check_broken(run, ticker_left)
    finally:
        run.close()


BALLS = set("@$*O<")


def balls_on(screen):
    inside = "".join(text_of(screen, WIN_ROW + y, WIN_COL + 1, WIN_COL + 47) for y in range(1, 12))
    return shows(screen, "Tarnquill for Ansi-C") is False and any(c in BALLS for c in inside)


def run_break_bounce():
    run = Run("break-bounce")
    try:
        # a ends the letters (taken by the sub-window wait), b the ticker's
        # first step, c answers the first prompt: the bounce begins.
        run.keys("a", "b", "c")
        wait_for("the bouncing characters", lambda: balls_on(capture()), 20)
        time.sleep(0.5)
        run.keys("C-c")

        def bounce_left(screen):
            faults = []
            if shows(screen, "Hit ESC"):
                faults.append("the second prompt was drawn: the break came too late")
            # The first prompt's text is still in the window, where no ball
            # covers it.
            prompt = " Type a key to continue "
            got = text_of(screen, WIN_ROW + 11, WIN_COL + 12, WIN_COL + 36)
            if any(g != p and g not in BALLS for g, p in zip(got, prompt)):
                faults.append("window row 11 shows %r, want the first prompt" % got)
            return faults

        return check_broken(run, bounce_left)
    finally:
        run.close()


def main():
    if not shutil.which("tmux"):
        print("tmux not found")
        return 1
    runs = [("typeahead", run_typeahead), ("break-letters", run_break_letters),
            ("break-ticker", lambda: run_break_ticker(False)),
            ("break-bounce", run_break_bounce), ("kill-ticker", lambda: run_break_ticker(True))]
    passed = failed = 0
    for name, fn in runs:
        t0 = time.time()
        try:
            faults = fn()
        except Exception as e:  # a timeout or a tmux failure fails the run
            faults = ["%s: %s" % (type(e).__name__, e)]
        if faults:
            failed += 1
            print("FAIL %s (%.1fs)" % (name, time.time() - t0))
            for f in faults[:40]:
                print("  " + f)
        else:
            passed += 1
            print("ok   %s (%.1fs)" % (name, time.time() - t0))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
