#!/usr/bin/env python3
"""The web port in a real browser: headless Chromium (browser.py) showing the
pages of the browser build, served from 127.0.0.1 at a free port.

    test_web.py SUITE WEB_DIR WEB_TEST_DIR GOLDEN_DIR ARTIFACT_DIR

Suites:
  demo   the demonstration with x, y and Escape typed as soon as the page is
         up: it reaches the credits and ends with status 0, and
         tarnquillScreen() and tarnquillCursor() equal golden/typeahead.screen
         cell for cell (a screenshot is saved in ARTIFACT_DIR); Ctrl-C while
         the ticker runs ends it at once with status 0, the scene left as drawn
  port   the port's random call sequences against the emulated screen
         (porttest.cpp, check.js) at the sizes the terminal port is tested at
  keys   keyboard events as keystroke words (a table of keys with Shift, Ctrl
         and Alt), the DOS read's two halves, the break with and without a
         handler and with Ctrl-Break checking on and off (refreshes deliver it
         only while it is on, a delay always), io_waitkey, and the
         mouse over the canvas (presses, a drag, the wheel, modifiers) as
         mouse words with their events, in order with the keys; three seeds
         of 1500 random keys and mouse events dispatched while the program
         takes none (more than the key queue holds), then read back whole

  pages  C programs built as users build theirs (tarnquill_add_web_program),
         given what they need by the page: the text viewer with its argument
         and its file from the address (fetched from beside the page), its
         keys and its end; with a file the user chooses; without arguments
         (its usage, status 2); with a file that is not there (said on the
         page, not started); a page opened from file:// (says what to do) and
         a single-file page that runs from there; and the page at rest: no
         blink and no timer left when the program has ended, and none either
         10 seconds into a wait for a key, until the next key

Prints a line per case and a closing "N passed, N failed"; exits 1 on a
failure.  Everything it starts (the browser, the server) it stops.
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo"))
import golden  # noqa: E402
from browser import Browser, Server  # noqa: E402

SUITE, WEB, WEB_TEST, GOLDEN, ARTIFACTS = sys.argv[1:6]

# Modifier bits of the DevTools protocol's key events.
ALT, CTRL, SHIFT = 1, 2, 8


def screen_text(screen):
    return "\n".join("|%s|" % "".join(chr(c & 0xFF) if 32 <= c & 0xFF < 127 else "." for c in row)
                     for row in screen)


# --- demo -------------------------------------------------------------------------


def demo_typeahead(browser, server):
    page = browser.open(server.url("index.html"))
    page.type_text("xy")
    page.key("Escape", "Escape", vk=27)
    status = page.wait_for("tarnquillStatus().state !== 'running' && "
                           "tarnquillStatus().state !== 'loading' && tarnquillStatus()", 60,
                           "the program to end")
    page.evaluate("tarnquillInternals.setTick(0)")  # blink phase: shown
    os.makedirs(ARTIFACTS, exist_ok=True)
    shot = os.path.join(ARTIFACTS, "web-demo-typeahead.png")
    page.screenshot(shot)
    faults = []
    if status != {"state": "ended", "exitStatus": 0}:
        faults.append("status %s, want ended with 0" % status)
    size, cursor, cells = golden.load(os.path.join(GOLDEN, "typeahead.screen"))
    screen = page.evaluate("tarnquillScreen()")
    if [len(screen), len(screen[0]) if screen else 0] != list(size):
        return faults + ["screen is %dx%d, want %dx%d" % (len(screen), len(screen[0]), *size)]
    for r in range(size[0]):
        for c in range(size[1]):
            glyph, attr = cells[r][c]
            want = attr << 8 | glyph.encode("cp437")[0]
            if screen[r][c] != want and len(faults) < 20:
                faults.append("(%d,%d) %04x, want %04x" % (r, c, screen[r][c], want))
    got = page.evaluate("tarnquillCursor()")
    if got != {"row": cursor[0], "col": cursor[1], "visible": True}:
        faults.append("cursor %s, want %s visible" % (got, cursor))
    if faults:
        faults.append("screen:\n" + screen_text(screen))
    print("     screenshot: %s" % shot)
    return faults


def demo_break_ticker(browser, server):
    page = browser.open(server.url("index.html"))
    page.type_text("a")  # ends the letters; the sub-window scene's wait takes it
    text = "tarnquillScreen().map(r => r.map(c => String.fromCharCode(c & 255)).join('')).join('\\n')"
    page.wait_for("(%s).includes('Tarnquill for Ansi-C')" % text, 30, "the ticker")
    time.sleep(0.5)
    page.key("c", "KeyC", "c", 67, CTRL)
    status = page.wait_for("tarnquillStatus().state !== 'running' && tarnquillStatus()", 10,
                           "the program to end")
    shown = page.evaluate(text)
    faults = []
    if status != {"state": "ended", "exitStatus": 0}:
        faults.append("status %s, want ended with 0" % status)
    if "Demo written by" in shown:
        faults.append("the credits were written: the program went on after the break")
    if "Type a key" in shown:
        faults.append("the first prompt was drawn: the break came too late")
    if "Tarnquill for Ansi-C" not in shown:
        faults.append("the banner is not on the screen")
    if faults:
        faults.append("screen:\n" + shown)
    return faults


# --- port -------------------------------------------------------------------------

SIZES = [(25, 80), (7, 13), (1, 1), (43, 132), (3, 200)]


def port_run(rows, cols, seed):
    def run(browser, server):
        page = browser.open(server.url("porttest.html?rows=%d&cols=%d&seed=%d&runs=3&steps=1500"
                                       % (rows, cols, seed)), 1800, 1000)
        result = page.wait_for("globalThis.tqResult", 240, "the port test's result")
        if result["runs"] != 3:
            return ["%s runs, want 3" % result["runs"]]
        return result["messages"] if result["faults"] else []
    return run


# --- keys -------------------------------------------------------------------------

# (what is typed: key, code, text, virtual key code, modifiers), the word read.
KEY_TABLE = [
    (("a", "KeyA", "a", 65, 0), 0x1E61),
    (("A", "KeyA", "A", 65, SHIFT), 0x1E41),
    (("1", "Digit1", "1", 49, 0), 0x0231),
    (("!", "Digit1", "!", 49, SHIFT), 0x0221),
    ((" ", "Space", " ", 32, 0), 0x3920),
    (("é", "KeyE", "é", 0, 0), 0x0082),  # a character beyond ASCII: its code page 437 code
    (("£", "Digit3", "£", 0, SHIFT), 0x009C),
    (("Enter", "Enter", "\r", 13, 0), 0x1C0D),
    (("Enter", "Enter", None, 13, CTRL), 0x1C0A),
    (("Tab", "Tab", None, 9, 0), 0x0F09),
    (("Tab", "Tab", None, 9, SHIFT), 0x0F00),
    (("Backspace", "Backspace", None, 8, 0), 0x0E08),
    (("Escape", "Escape", None, 27, 0), 0x011B),
    (("a", "KeyA", None, 65, CTRL), 0x1E01),
    (("z", "KeyZ", None, 90, CTRL), 0x2C1A),
    (("x", "KeyX", None, 88, ALT), 0x2D00),
    (("1", "Digit1", None, 49, ALT), 0x7800),
    (("F1", "F1", None, 112, 0), 0x3B00),
    (("F10", "F10", None, 121, 0), 0x4400),
    (("F1", "F1", None, 112, SHIFT), 0x5400),
    (("F5", "F5", None, 116, CTRL), 0x6200),
    (("F10", "F10", None, 121, ALT), 0x7100),
    (("ArrowUp", "ArrowUp", None, 38, 0), 0x4800),
    (("ArrowLeft", "ArrowLeft", None, 37, CTRL), 0x7300),
    (("ArrowRight", "ArrowRight", None, 39, CTRL), 0x7400),
    (("Home", "Home", None, 36, CTRL), 0x7700),
    (("End", "End", None, 35, 0), 0x4F00),
    (("PageUp", "PageUp", None, 33, CTRL), 0x8400),
    (("PageDown", "PageDown", None, 34, 0), 0x5100),
    (("Insert", "Insert", None, 45, 0), 0x5200),
    (("Delete", "Delete", None, 46, 0), 0x5300),
    (("Delete", "Delete", None, 46, CTRL), 0x9300),
    (("7", "Numpad7", "7", 103, 0), 0x4737),  # the keypad's own scan codes
    (("+", "NumpadAdd", "+", 107, 0), 0x4E2B),
]


def keys_page(browser, server, query):
    page = browser.open(server.url("keytest.html?" + query))
    page.wait_for("globalThis.tqReading", 10, "the program to read")
    return page


def read_keys(page, count, timeout=10):
    return page.wait_for("(globalThis.tqKeys || []).length >= %d && tqKeys" % count, timeout,
                         "%d keys" % count)


def keys_table(browser, server):
    page = keys_page(browser, server, "read=bios")
    for (key, code, text, vk, mods), _ in KEY_TABLE:
        page.key(key, code, text, vk, mods)
    got = read_keys(page, len(KEY_TABLE))
    faults = []
    for ((key, code, _, _, mods), want), word in zip(KEY_TABLE, got):
        if word != (want & 0xFF if want & 0xFF else want):
            faults.append("%s%s%s%s: %04x, want %04x" % (
                "Alt-" if mods & ALT else "", "Ctrl-" if mods & CTRL else "",
                "Shift-" if mods & SHIFT else "", code, word, want))
    return faults


def keys_dos_read(browser, server):
    page = keys_page(browser, server, "read=dos")
    page.key("F1", "F1", None, 112)
    page.type_text("q")
    got = read_keys(page, 3)
    return [] if got[:3] == [0, 0x3B, ord("q")] else ["read %s, want 0, 0x3b, 'q'" % got]


def keys_break(browser, server):
    faults = []
    page = keys_page(browser, server, "read=bios&handler=1")
    page.type_text("a")
    page.key("c", "KeyC", None, 67, CTRL)
    page.type_text("b")
    page.key("Cancel", "Pause", None, 3, CTRL)  # Ctrl-Break
    page.type_text("d")
    got = read_keys(page, 5)
    # The break is never a key: the handler saw it while the next key was awaited.
    if got[:5] != [ord("a"), -1, ord("b"), -1, ord("d")]:
        faults.append("with a handler: %s, want a, break, b, break, d" % got)
    page = keys_page(browser, server, "read=bios")
    page.key("c", "KeyC", None, 67, CTRL)
    status = page.wait_for("tarnquillStatus().state === 'ended' && tarnquillStatus()", 10,
                           "the program to end")
    if status["exitStatus"] != 130:
        faults.append("without a handler: status %s, want 130" % status["exitStatus"])
    for checking, want in ((1, [1, 1]), (0, [0, 1])):
        page = keys_page(browser, server, "read=screen&checking=%d" % checking)
        page.key("c", "KeyC", None, 67, CTRL)
        got = page.wait_for("tarnquillStatus().state === 'ended' && tqKeys", 10,
                            "the program to end")
        if got != want:
            faults.append("checking %d: breaks seen %s, want %s (by the refreshes, then by a "
                          "delay)" % (checking, got, want))
    return faults


def keys_waitkey(browser, server):
    page = keys_page(browser, server, "read=wait")
    time.sleep(0.2)
    page.type_text("k")
    got = read_keys(page, 4, 30)
    faults = []
    if got[0] != -2 or got[1] < 250:
        faults.append("io_waitkey(250) with no key: %s, want 0 after at least 250 ms" % got[:2])
    if got[2:4] != [-3, ord("k")]:
        faults.append("io_waitkey(60000) and a key: %s, want it to return 1 and keep the key"
                      % got[2:4])
    return faults


def keys_mouse(browser, server):
    page = keys_page(browser, server, "read=mouse")
    left, top, width, height = page.evaluate(
        "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")

    def mouse(kind, row, col, **more):
        event = {"type": kind, "x": left + (col + 0.5) * width / 80,
                 "y": top + (row + 0.5) * height / 25}
        event.update(more)
        page.send("Input.dispatchMouseEvent", event)

    mouse("mousePressed", 4, 9, button="left", buttons=1, clickCount=1)
    mouse("mouseMoved", 4, 12, button="left", buttons=1)
    mouse("mouseReleased", 4, 12, button="left", buttons=0, clickCount=1)
    mouse("mouseWheel", 2, 3, deltaX=0, deltaY=100)
    mouse("mousePressed", 10, 20, button="right", buttons=2, clickCount=1, modifiers=SHIFT)
    mouse("mouseReleased", 10, 20, button="right", buttons=0, clickCount=1, modifiers=SHIFT)
    page.type_text("q")
    M = 0xFE00
    want = [1,
            M, 0x0409, 0x0100, 0,   # left pressed at (4, 9)
            M, 0x040C, 0x0102, 0,   # moved to (4, 12), held
            M, 0x040C, 0x0101, 0,   # released there
            M, 0x0203, 0x0500, 0,   # the wheel turned down a notch at (2, 3)
            M, 0x0A14, 0x0300, 1,   # right pressed with Shift at (10, 20)
            M, 0x0A14, 0x0301, 1,   # and released
            ord("q")]
    got = read_keys(page, len(want))
    return [] if got[:len(want)] == want else ["read %s, want %s" % (
        [hex(w) for w in got], [hex(w) for w in want])]


def keys_torture(seed, events):
    """Random keys (the key table) and mouse events over the canvas (presses and releases of
    the three buttons, one or two held, moves with a button held, the wheel, Shift) dispatched
    as fast as the browser takes them while the program takes no key, more than the key queue
    holds; then the program reads them all: every key and event, in order, nothing else."""
    import random

    def run(browser, server):
        rng = random.Random(seed)
        page = keys_page(browser, server, "read=torture&seed=%d" % seed)
        left, top, width, height = page.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        M = 0xFE00
        want = [1]  # io_mousemode's result
        held = []  # buttons held, in the order pressed: "left", "middle", "right"
        bits = {"left": 1, "right": 2, "middle": 4}
        code = {"left": 0, "middle": 1, "right": 2}
        last_move = None
        sent = 0
        for _ in range(events):
            row, col = rng.randrange(25), rng.randrange(80)
            shift = rng.random() < 0.3
            event = {"x": left + (col + 0.5) * width / 80, "y": top + (row + 0.5) * height / 25,
                     "modifiers": SHIFT if shift else 0}
            kind = rng.random()
            if kind < 0.5:
                (key, kcode, text, vk, mods), word = KEY_TABLE[rng.randrange(len(KEY_TABLE))]
                page.key(key, kcode, text, vk, mods)
                want.append(word & 0xFF if word & 0xFF else word)
                last_move = None
            elif kind < 0.62 and held and last_move is None:
                # Moves right behind each other would be one event (as designed): one at a
                # time, to a cell of its own.
                mask = sum(bits[b] for b in held)
                event.update(type="mouseMoved", button=held[0], buttons=mask)
                first = "left" if mask & 1 else "middle" if mask & 4 else "right"
                page.send("Input.dispatchMouseEvent", event)
                want += [M, row << 8 | col, (code[first] + 1) << 8 | 2, 1 if shift else 0]
                last_move = (row, col)
            elif kind < 0.9:
                free = [b for b in ("left", "middle", "right") if b not in held]
                if held and (len(held) == 2 or not free or rng.random() < 0.6):
                    b = held.pop(rng.randrange(len(held)))
                    action, kind_name = 1, "mouseReleased"
                else:
                    b = free[rng.randrange(len(free))]
                    held.append(b)
                    action, kind_name = 0, "mousePressed"
                mask = sum(bits[h] for h in held)
                event.update(type=kind_name, button=b, buttons=mask, clickCount=1)
                page.send("Input.dispatchMouseEvent", event)
                want += [M, row << 8 | col, (code[b] + 1) << 8 | action, 1 if shift else 0]
                last_move = None
            else:
                down = rng.random() < 0.5
                event.update(type="mouseWheel", deltaX=0, deltaY=100 if down else -100)
                page.send("Input.dispatchMouseEvent", event)
                want += [M, row << 8 | col, (5 if down else 4) << 8, 1 if shift else 0]
                last_move = None
            sent += 1
        for b in held:  # nothing left held
            event.update(type="mouseReleased", button=b, buttons=0, clickCount=1, modifiers=0,
                         x=left + 0.5 * width / 80, y=top + 0.5 * height / 25)
            page.send("Input.dispatchMouseEvent", event)
            want += [M, 0, (code[b] + 1) << 8 | 1, 0]
        page.evaluate("globalThis.tqGo = true")
        try:
            got = read_keys(page, len(want), 60)
        except Exception:
            got = page.evaluate("globalThis.tqKeys || []")
        faults = []
        if len(got) < len(want):
            faults.append("%d of %d keys and events read" % (len(got), len(want)))
        for i, (g, w) in enumerate(zip(got, want)):
            if g != w:
                faults.append("entry %d of %d: %s, want %s" % (i, len(want), hex(g), hex(w)))
                break
        print("     seed %d: %d events dispatched, %d entries read" % (seed, sent, len(got)))
        return faults
    return run


# --- pages ------------------------------------------------------------------------

# Counts the timers and animation frames the page has asked for and not yet had, so
# that a test can see whether the page is at rest (tqTimers()).
TIMERS = """(() => {
    const live = new Set(), intervals = new Set();
    let frames = 0;
    const st = setTimeout, ct = clearTimeout, si = setInterval, ci = clearInterval;
    const raf = requestAnimationFrame;
    window.setTimeout = (f, ms, ...a) => {
        const id = st(() => { live.delete(id); f(...a); }, ms);
        live.add(id);
        return id;
    };
    window.clearTimeout = id => { live.delete(id); ct(id); };
    window.setInterval = (f, ms, ...a) => { const id = si(f, ms, ...a); intervals.add(id); return id; };
    window.clearInterval = id => { intervals.delete(id); ci(id); };
    window.requestAnimationFrame = f => { frames++; return raf(t => { frames--; f(t); }); };
    window.tqTimers = () => ({timeouts: live.size, intervals: intervals.size, frames: frames});
})();"""
AT_REST = {"timeouts": 0, "intervals": 0, "frames": 0}
BLINKS = "tarnquillInternals.cursorBox().getAnimations().length"
TEXT = "tarnquillScreen().map(r => r.map(c => String.fromCharCode(c & 255)).join(''))"
STATUS_LINE = "document.getElementById('status').textContent"


def at_rest(page, when):
    """Faults of a page that should be at rest: the cursor blinking, timers left."""
    faults = []
    if page.evaluate(BLINKS) != 0:
        faults.append("the cursor still blinks %s" % when)
    timers = page.evaluate("tqTimers()")
    if timers != AT_REST:
        faults.append("timers left %s: %s" % (when, timers))
    return faults


def sample_line(n):
    """Line n of SAMPLE.TXT (programs.cmake) as the viewer shows it: the tab to column
    8, the code page 437 letters as their codes."""
    text = "line %d:" % n
    text += " " * (8 - len(text) % 8) + "the quick brown fox \x82\x85 \xc4\xc4\xb4 jumps over " \
        "the lazy dog %d" % n
    return text.ljust(80)


def screen_rows(page):
    return [bytes(c & 0xFF for c in row).decode("latin-1")
            for row in page.evaluate("tarnquillScreen()")]


def shows_sample(page, first, name="SAMPLE.TXT"):
    """Faults in the viewer's screen with line first (1-based) at its top."""
    rows = screen_rows(page)
    faults = []
    last = min(first + 22, 60)
    title = " %s  lines %d-%d of 60" % (name, first, last)
    if not rows[0].startswith(title):
        faults.append("title %r, want %r" % (rows[0].rstrip(), title))
    attrs = page.evaluate("tarnquillScreen()[0].map(c => c >> 8)")
    if set(attrs) != {0x70}:
        faults.append("title's attributes %s, want 70h (black on light grey)" % sorted(set(attrs)))
    for r in range(1, 24):
        want = sample_line(first + r - 1) if first + r - 1 <= 60 else " " * 80
        if rows[r] != want:
            faults.append("row %d %r, want %r" % (r, rows[r], want))
    return faults


def pages_view(browser, server):
    page = browser.open(server.url("view.html?arg=SAMPLE.TXT&file=SAMPLE.TXT"), before=TIMERS)
    page.wait_for("(%s)[0].includes('SAMPLE.TXT')" % TEXT, 20, "the viewer's first screen")
    faults = shows_sample(page, 1)
    page.key("PageDown", "PageDown", None, 34)
    page.wait_for("(%s)[0].includes('lines 23-')" % TEXT, 10, "the second screen")
    faults += shows_sample(page, 23)
    page.key("End", "End", None, 35)
    page.wait_for("(%s)[0].includes('lines 38-')" % TEXT, 10, "the last screen")
    faults += shows_sample(page, 38)
    page.type_text("q")
    status = page.wait_for("tarnquillStatus().state !== 'running' && tarnquillStatus()", 10,
                           "the viewer to end")
    if status != {"state": "ended", "exitStatus": 0}:
        faults.append("status %s, want ended with 0" % status)
    time.sleep(0.5)
    return faults + at_rest(page, "after the program ended")


def pages_view_chosen(browser, server):
    page = browser.open(server.url("view.html?choose"))
    page.wait_for("!!document.getElementById('tarnquill-files')", 10, "the file chooser")
    faults = []
    if "Choose" not in page.evaluate(STATUS_LINE):
        faults.append("the page does not ask for a file: %r" % page.evaluate(STATUS_LINE))
    document = page.send("DOM.getDocument")
    chooser = page.send("DOM.querySelector", {"nodeId": document["root"]["nodeId"],
                                              "selector": "#tarnquill-files"})
    page.send("DOM.setFileInputFiles", {"nodeId": chooser["nodeId"],
                                        "files": [os.path.abspath(os.path.join(WEB_TEST, "SAMPLE.TXT"))]})
    page.wait_for("(%s)[0].includes('SAMPLE.TXT')" % TEXT, 20, "the viewer's first screen")
    faults += shows_sample(page, 1)
    if page.evaluate("!!document.getElementById('tarnquill-files')"):
        faults.append("the file chooser stays on the page")
    if "Choose" in page.evaluate(STATUS_LINE):
        faults.append("the page still asks for a file: %r" % page.evaluate(STATUS_LINE))
    return faults


def pages_view_usage(browser, server):
    page = browser.open(server.url("view.html"))
    status = page.wait_for("tarnquillStatus().state === 'ended' && tarnquillStatus()", 20,
                           "the viewer to end")
    messages = page.evaluate("document.getElementById('messages').textContent")
    faults = [] if status["exitStatus"] == 2 else ["status %s, want 2" % status["exitStatus"]]
    if "usage: view FILE" not in messages:
        faults.append("the usage is not on the page: %r" % messages)
    return faults


def pages_view_missing(browser, server):
    page = browser.open(server.url("view.html?arg=NONE.TXT&file=NONE.TXT"))
    status = page.wait_for("tarnquillStatus().state !== 'loading' && tarnquillStatus()", 20,
                           "the page to give up")
    said = page.evaluate(STATUS_LINE)
    faults = [] if status["state"] == "crashed" else ["status %s, want not started" % status]
    if "could not fetch NONE.TXT (404" not in said:
        faults.append("the page says %r" % said)
    return faults


def pages_from_file(browser, server):
    faults = []
    page = browser.open("file://" + os.path.join(os.path.abspath(WEB), "index.html"))
    page.wait_for("tarnquillStatus().state !== 'loading'", 20, "the page to give up")
    said = page.evaluate(STATUS_LINE)
    if "python3 -m http.server" not in said or "demo.wasm" not in said:
        faults.append("the demonstration's page from file:// says %r" % said)
    browser.close_pages()
    page = browser.open("file://" + os.path.join(os.path.abspath(WEB_TEST), "hello.html"))
    page.wait_for("(%s).some(r => r.includes('Hello from Tarnquill!'))" % TEXT, 20,
                  "the single-file page's greeting")
    page.type_text("k")
    status = page.wait_for("tarnquillStatus().state !== 'running' && tarnquillStatus()", 10,
                           "the greeting to end")
    if status != {"state": "ended", "exitStatus": 0}:
        faults.append("the single-file page from file://: %s, want ended with 0" % status)
    return faults


def pages_rest_waiting(browser, server):
    page = browser.open(server.url("keytest.html?read=bios"), before=TIMERS)
    page.wait_for("globalThis.tqReading", 10, "the program to read")
    faults = []
    if page.evaluate(BLINKS) != 1:
        faults.append("the cursor does not blink while the program has just started waiting")
    time.sleep(10.8)
    faults += at_rest(page, "10 seconds into a wait for a key")
    page.type_text("a")
    read_keys(page, 1)
    if page.evaluate(BLINKS) != 1:
        faults.append("a key does not start the cursor's blink again")
    return faults


def main():
    if SUITE == "demo":
        folder, cases = WEB, [("typeahead", demo_typeahead), ("break-ticker", demo_break_ticker)]
    elif SUITE == "port":
        folder = WEB_TEST
        cases = [("random %dx%d" % s, port_run(*s, seed=1 + 3 * i)) for i, s in enumerate(SIZES)]
    elif SUITE == "pages":
        folder = WEB_TEST
        cases = [("view", pages_view), ("view chosen", pages_view_chosen),
                 ("view usage", pages_view_usage), ("view missing", pages_view_missing),
                 ("from file", pages_from_file), ("rest waiting", pages_rest_waiting)]
    elif SUITE == "keys":
        folder = WEB_TEST
        cases = [("key table", keys_table), ("dos read", keys_dos_read), ("break", keys_break),
                 ("waitkey", keys_waitkey), ("mouse", keys_mouse)]
        cases += [("torture %d" % seed, keys_torture(seed, 1500)) for seed in (1, 2, 3)]
    else:
        print("unknown suite %s" % SUITE)
        return 2
    passed = failed = 0
    with Server(folder) as server, Browser() as browser:
        for name, case in cases:
            t0 = time.time()
            try:
                faults = case(browser, server)
            except Exception as e:  # a timeout or a browser failure fails the case
                faults = ["%s: %s" % (type(e).__name__, e)]
            browser.close_pages()
            if faults:
                failed += 1
                print("FAIL %s (%.1fs)" % (name, time.time() - t0))
                for f in faults[:40]:
                    print("  " + f)
            else:
                passed += 1
                print("ok   %s (%.1fs)" % (name, time.time() - t0))
            sys.stdout.flush()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
