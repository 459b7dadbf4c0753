"""What the tmux tests of the examples share: a private tmux server, the
text of its panes, waits with a timeout, and the count of checks.

A server that ended with its last session leaves its socket behind, so
close() removes it with the server."""
import os
import subprocess
import time


class Server:
    """The tmux server started with -L NAME (no configuration file)."""

    def __init__(self, name, utf8=False):
        self.name = name
        self.utf8 = utf8

    def run(self, *args):
        """Runs one tmux command on this server; its output, or RuntimeError.  The server's
        programs get no LINES or COLUMNS from the tests' environment: the pane's size is
        theirs (curses programs take a smaller size from those)."""
        command = ["tmux"] + (["-u"] if self.utf8 else []) + ["-L", self.name, "-f", "/dev/null"]
        env = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
        r = subprocess.run(command + list(args), capture_output=True, text=True, timeout=20,
                           env=env)
        if r.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def rows(self, pane):
        """The text of the pane, one string a row."""
        return self.run("capture-pane", "-p", "-t", pane).split("\n")

    def wait_until(self, what, test, pane=None, timeout=10):
        """test()'s first true value within timeout seconds, else RuntimeError
        (with the pane's text, when a pane is given)."""
        end = time.time() + timeout
        while time.time() < end:
            value = test()
            if value:
                return value
            time.sleep(0.02)
        shown = "; the screen:\n" + "\n".join(self.rows(pane)) if pane else ""
        raise RuntimeError("timed out after %gs waiting for %s%s" % (timeout, what, shown))

    def close(self):
        """Kills the server, if it runs, and removes its socket."""
        subprocess.run(["tmux", "-L", self.name, "kill-server"], capture_output=True, timeout=20)
        base = os.environ.get("TMUX_TMPDIR") or "/tmp"
        try:
            os.unlink(os.path.join(base, "tmux-%d" % os.getuid(), self.name))
        except OSError:
            pass


def wrapped_end(work, timeout=10):
    """How a program run by tests/demo/e2e_wrap.sh in the folder work ended: its exit status
    ("?" when it has not ended within timeout seconds) and whether the terminal's settings
    after it are those before it."""
    status_file = os.path.join(work, "status")
    end = time.time() + timeout
    while not os.path.exists(status_file) and time.time() < end:
        time.sleep(0.05)
    if not os.path.exists(status_file):
        return "?", False
    status = open(status_file).read().strip()
    same = open(os.path.join(work, "before")).read() == open(os.path.join(work, "after")).read()
    return status, same


class Checks:
    """One line a check, and the closing "N passed, N failed"."""

    def __init__(self):
        self.passed = self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print("ok - %s" % name)
        else:
            self.failed += 1
            print("not ok - %s %s" % (name, detail))

    def summary(self):
        """Prints the counts; the exit status, 1 when a check failed."""
        print("%d passed, %d failed" % (self.passed, self.failed))
        return 1 if self.failed else 0
