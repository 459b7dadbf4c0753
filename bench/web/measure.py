#!/usr/bin/env python3
"""The web port's figures, in headless Chromium (tests/web/browser.py):

  frame cost   the letters scene (letters.html: 4 x 5000 passes, a letter and
               a refresh each) in ms per pass, and the frames the page drew
  idle         the processor time while the demonstration waits at its first
               prompt (x and y typed ahead, so that it gets there at once), and
               while a program waits for a key in io_getkey (keytest.html): the
               page's main thread (the DevTools TaskDuration) and every process
               of the browser (/proc), against the same browser showing an empty
               page for as long
  size         the files the page loads (index.html, demo.js, demo.wasm; the
               font is inside demo.wasm), as served and gzip-compressed

    measure.py WEB_DIR WEB_TEST_DIR
"""
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "web"))
from browser import Browser, Server  # noqa: E402

WEB, WEB_TEST = sys.argv[1:3]
TICK = os.sysconf("SC_CLK_TCK")


def tree_cpu(pid):
    """User and system seconds of pid and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append((int(entry), fields))
            except OSError:
                pass
    total, todo = 0.0, [pid]
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    total += (int(fields[11]) + int(fields[12])) / TICK
    while todo:
        for child, fields in children.get(todo.pop(), []):
            total += (int(fields[11]) + int(fields[12])) / TICK
            todo.append(child)
    return total


def task_seconds(page):
    metrics = page.send("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def frame_cost(browser):
    with Server(WEB_TEST) as server:
        page = browser.open(server.url("letters.html?rounds=4"))
        result = page.wait_for("globalThis.tqResult", 120, "the letters")
        frames = page.evaluate("tarnquillInternals.frames()")
    print("frame cost: %d letters passes in %d ms: %.4f ms per pass (%.0f passes a second); "
          "%d frames drawn" % (result["steps"], result["ms"], result["ms"] / result["steps"],
                               1000 * result["steps"] / max(result["ms"], 1), frames))


def quiet(browser, page, seconds):
    """The page's main thread and the whole browser over seconds, in % of a processor."""
    c0, t0, w0 = tree_cpu(browser.process.pid), task_seconds(page), time.time()
    time.sleep(seconds)
    c1, t1, w1 = tree_cpu(browser.process.pid), task_seconds(page), time.time()
    return 100 * (t1 - t0) / (w1 - w0), 100 * (c1 - c0) / (w1 - w0), w1 - w0


PROMPT = ("tarnquillScreen().some(r => r.map(c => String.fromCharCode(c & 255)).join('')"
          ".includes('Type a key to continue'))")


def idle(browser, seconds=2.5):
    with Server(WEB) as server:
        page = browser.open(server.url("index.html"))
        page.send("Performance.enable")
        page.type_text("xy")
        page.wait_for(PROMPT, 30, "the first prompt")
        time.sleep(0.2)
        thread, whole, took = quiet(browser, page, seconds)
        still = page.evaluate(PROMPT)
        browser.close_pages()
    with Server(WEB_TEST) as server:
        page = browser.open(server.url("keytest.html?read=bios"))
        page.send("Performance.enable")
        page.wait_for("globalThis.tqReading", 10, "the key test to read")
        time.sleep(0.2)
        key_thread, key_whole, _ = quiet(browser, page, seconds)
        page.evaluate("tarnquillInternals.cursorBox().style.animation = 'none'")
        still_thread, still_whole, _ = quiet(browser, page, seconds)
        browser.close_pages()
    blank = browser.open("about:blank")
    blank.send("Performance.enable")
    time.sleep(0.5)
    empty_thread, empty, _ = quiet(browser, blank, seconds)
    browser.close_pages()
    print("idle at the first prompt (%.1f s%s): the page's main thread %.2f%% of a processor; "
          "the whole browser %.2f%%, against %.2f%% showing an empty page" % (
              took, "" if still else ", the prompt ended early", thread, whole, empty))
    print("idle in io_getkey (keytest.html): the page's main thread %.2f%% of a processor, "
          "the whole browser %.2f%%; with the cursor's blink stopped %.2f%% and %.2f%%; "
          "an empty page's main thread %.2f%%" % (key_thread, key_whole, still_thread,
                                                  still_whole, empty_thread))


def sizes():
    total = packed = 0
    parts = []
    for name in ("index.html", "demo.js", "demo.wasm"):
        with open(os.path.join(WEB, name), "rb") as f:
            data = f.read()
        z = len(gzip.compress(data, 9))
        total += len(data)
        packed += z
        parts.append("%s %d (%d)" % (name, len(data), z))
    print("page size: %d bytes as served, %d gzip-compressed: %s; goal under 150 KB "
          "(153600 bytes)" % (total, packed, ", ".join(parts)))


def main():
    sizes()
    with Browser() as browser:
        frame_cost(browser)
        browser.close_pages()
        idle(browser)
    return 0


if __name__ == "__main__":
    sys.exit(main())
