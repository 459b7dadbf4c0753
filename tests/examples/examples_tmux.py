#!/usr/bin/env python3
"""The interactive examples end to end in a real terminal: tmux on a private
server, an 80 x 25 pane, each program on the terminal port.

    examples_tmux.py EXAMPLES_DIR WRAPPER SAMPLE

For each of hello, menu, clock and view: it starts, shows its screen, takes
its keys as a user types them, and ends with status 0 and the terminal's
settings as they were.  Every wait has a timeout; each tmux server is killed
at the end whatever happens, and its socket removed.  Prints one line per
check and a closing "N passed, N failed".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from tmux_socket import remove_socket

EXAMPLES = os.path.abspath(sys.argv[1])
WRAP = os.path.abspath(sys.argv[2])
SAMPLE = os.path.abspath(sys.argv[3])
SERVER = "tq-examples-%d" % os.getpid()
server = SERVER  # each program runs on a server of its own: one that has just ended
                 # its last session may still be exiting when the next starts


def tmux(*args):
    r = subprocess.run(["tmux", "-L", server, "-f", "/dev/null", *args], capture_output=True,
                       text=True, timeout=20)
    if r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def screen(pane):
    return tmux("capture-pane", "-p", "-t", pane).split("\n")


def wait_for(pane, what, test, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if test(screen(pane)):
            return
        time.sleep(0.02)
    raise RuntimeError("timed out waiting for %s; the screen:\n%s" %
                       (what, "\n".join(screen(pane))))


def shows(text):
    return lambda rows: any(text in r for r in rows)


# Each run: the program and its arguments, then steps of (keys to send, text the screen
# then shows).
RUNS = {
    "hello": ([], [(None, "Hello from Tarnquill!"), (["x"], None)]),
    "menu": ([], [(None, "Menu"), (["Down", "Enter"], "Colour 2 of 4"),
                  (["n", "Enter"], "Your name"), (["-l", "Ada"], "> Ada"),
                  (["Enter"], "Hello, Ada!"), (["Escape"], None)]),
    "clock": ([], [(None, "Stopwatch"), (["Space"], "running"),
                   (None, "lap"), (["Space"], "stopped"), (["q"], None)]),
    "view": ([os.path.basename(SAMPLE)], [(None, "lines 1-23 of 60"), (["NPage"], "lines 23-45 of 60"),
                        (["End"], "lines 38-60 of 60"), (["q"], None)]),
}


def main():
    passed = failed = 0

    def check(name, ok, detail=""):
        nonlocal passed, failed
        if ok:
            passed += 1
            print("ok - %s" % name)
        else:
            failed += 1
            print("not ok - %s %s" % (name, detail))

    try:
        for name, (args, steps) in RUNS.items():
            global server
            server = "%s-%s" % (SERVER, name)
            work = tempfile.mkdtemp(prefix="tq-example-%s-" % name)
            try:
                command = " ".join(["WAIT=0", "sh", WRAP, work, os.path.join(EXAMPLES, name)] +
                                   args)
                tmux("new-session", "-d", "-s", name, "-x", "80", "-y", "25", "-c",
                     os.path.dirname(SAMPLE), command)
                for keys, text in steps:
                    if keys and keys[0] == "-l":
                        tmux("send-keys", "-t", name, *keys)
                    elif keys:
                        for k in keys:
                            tmux("send-keys", "-t", name, k)
                    if name == "clock" and text == "lap":
                        time.sleep(1.2)  # a second on the watch, then a lap
                        tmux("send-keys", "-t", name, "l")
                        text = "lap 1  00:01"
                    if text:
                        wait_for(name, text, shows(text))
                        check("%s shows %r" % (name, text), True)
                status_file = os.path.join(work, "status")
                end = time.time() + 10
                while not os.path.exists(status_file) and time.time() < end:
                    time.sleep(0.05)
                status = open(status_file).read().strip() if os.path.exists(status_file) else "?"
                before = open(os.path.join(work, "before")).read()
                after = open(os.path.join(work, "after")).read() if status != "?" else ""
                check("%s ends with status 0" % name, status == "0", "status %s" % status)
                check("%s leaves the terminal's settings as they were" % name, before == after)
            except Exception as e:  # a broken run fails, and the next one still runs
                check("%s runs" % name, False, str(e))
            finally:
                subprocess.run(["tmux", "-L", server, "kill-server"], capture_output=True,
                               timeout=20)
                remove_socket(server)
                shutil.rmtree(work, ignore_errors=True)
    finally:
        subprocess.run(["tmux", "-L", server, "kill-server"], capture_output=True, timeout=20)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
