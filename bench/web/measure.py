#!/usr/bin/env python3
"""The web port's figures, in headless Chromium (tests/web/browser.py):

  frame cost   the letters scene (letters.html: 4 x 5000 passes, a letter and
               a refresh each) in ms per pass, and the frames the page drew
  idle         the processor time while the demonstration waits at its first
               prompt (x and y typed ahead, so that it gets there at once), while
               a program waits for a key in io_getkey (keytest.html) in its first
               seconds (the cursor blinking) and once the page rests (10 seconds
               after the last key or change: the cursor shown steadily), and
               after the demonstration has ended (x, y and Escape typed ahead):
               the page's main thread (the DevTools TaskDuration) and every
               process of the browser (/proc), against the same browser showing
               an empty page for as long
  size         the files the page loads (index.html, demo.js, demo.wasm; the
               font is inside demo.wasm), as served and gzip-compressed

    measure.py WEB_DIR WEB_TEST_DIR
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import figures  # noqa: E402
from browser import Browser, Server  # noqa: E402

WEB, WEB_TEST = sys.argv[1:3]
TICK = os.sysconf("SC_CLK_TCK")
REST_S = 10  # the page's cursor blinks this long after the last key or change (web.js)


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
        time.sleep(max(0, REST_S - 0.2 - seconds) + 0.3)
        rests = page.evaluate("tarnquillInternals.cursorBox().getAnimations().length") == 0
        still_thread, still_whole, _ = quiet(browser, page, seconds)
        browser.close_pages()
    with Server(WEB) as server:
        page = browser.open(server.url("index.html"))
        page.send("Performance.enable")
        page.type_text("xy")
        page.key("Escape", "Escape", vk=27)
        page.wait_for("tarnquillStatus().state === 'ended'", 60, "the demonstration to end")
        time.sleep(0.5)
        end_thread, end_whole, _ = quiet(browser, page, seconds)
        browser.close_pages()
    blank = browser.open("about:blank")
    blank.send("Performance.enable")
    time.sleep(0.5)
    empty_thread, empty, _ = quiet(browser, blank, seconds)
    browser.close_pages()
    print("idle at the first prompt (%.1f s%s): the page's main thread %.2f%% of a processor; "
          "the whole browser %.2f%%, against %.2f%% showing an empty page" % (
              took, "" if still else ", the prompt ended early", thread, whole, empty))
    print("idle in io_getkey (keytest.html), the cursor blinking: the page's main thread "
          "%.2f%% of a processor, the whole browser %.2f%%" % (key_thread, key_whole))
    print("idle in io_getkey at rest (%d s after the last change%s): the page's main thread "
          "%.2f%% of a processor, the whole browser %.2f%%" % (
              REST_S, "" if rests else ", but the cursor still blinked", still_thread,
              still_whole))
    print("idle after the demonstration ended: the page's main thread %.2f%% of a processor, "
          "the whole browser %.2f%%" % (end_thread, end_whole))
    print("an empty page: its main thread %.2f%% of a processor, the whole browser %.2f%%"
          % (empty_thread, empty))


def sizes():
    page = figures.web(os.path.dirname(os.path.abspath(WEB)))
    print("page size: %s bytes as served, %s gzip-compressed: index.html %s (%s), demo.js %s "
          "(%s), demo.wasm %s (%s); goal under 150 KB (153600 bytes)" % tuple(
              page[k] for k in ("web.page", "web.page_gzip", "web.index_html",
                                "web.index_html_gzip", "web.demo_js", "web.demo_js_gzip",
                                "web.demo_wasm", "web.demo_wasm_gzip")))


def main():
    sizes()
    with Browser() as browser:
        frame_cost(browser)
        browser.close_pages()
        idle(browser)
    return 0


if __name__ == "__main__":
    sys.exit(main())
