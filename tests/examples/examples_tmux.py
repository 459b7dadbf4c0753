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
import sys
import tempfile
import time

from tmuxtest import Checks, Server, wrapped_end

EXAMPLES = os.path.abspath(sys.argv[1])
WRAP = os.path.abspath(sys.argv[2])
SAMPLE = os.path.abspath(sys.argv[3])
SERVER = "tq-examples-%d" % os.getpid()


def shows(server, pane, text):
    return lambda: any(text in r for r in server.rows(pane))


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
    checks = Checks()
    check = checks.check
    for name, (args, steps) in RUNS.items():
        # Each program runs on a server of its own: one that has just ended its last session
        # may still be exiting when the next starts.
        server = Server("%s-%s" % (SERVER, name))
        work = tempfile.mkdtemp(prefix="tq-example-%s-" % name)
        try:
            command = " ".join(["WAIT=0", "sh", WRAP, work, os.path.join(EXAMPLES, name)] + args)
            server.run("new-session", "-d", "-s", name, "-x", "80", "-y", "25", "-c",
                       os.path.dirname(SAMPLE), command)
            for keys, text in steps:
                if keys and keys[0] == "-l":
                    server.run("send-keys", "-t", name, *keys)
                elif keys:
                    for k in keys:
                        server.run("send-keys", "-t", name, k)
                if name == "clock" and text == "lap":
                    time.sleep(1.2)  # a second on the watch, then a lap
                    server.run("send-keys", "-t", name, "l")
                    text = "lap 1  00:01"
                if text:
                    server.wait_until(text, shows(server, name, text), pane=name)
                    check("%s shows %r" % (name, text), True)
            status, same = wrapped_end(work)
            check("%s ends with status 0" % name, status == "0", "status %s" % status)
            check("%s leaves the terminal's settings as they were" % name, same)
        except Exception as e:  # a broken run fails, and the next one still runs
            check("%s runs" % name, False, str(e))
        finally:
            server.close()
            shutil.rmtree(work, ignore_errors=True)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
