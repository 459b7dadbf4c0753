#!/usr/bin/env python3
"""The Windows console port's figures under Wine (see measure.sh).

    measure.py WINDOWS_DIR WINE64

Prints the sizes of the .exe programs, then runs winbench.exe in an 80 x 25
pseudo-terminal (its output read continuously, as a terminal would) and prints
the letters scene's cost per step and, for a prompt waiting with no key, the
processor time of the program itself and of every process of the Wine prefix
(the program, Wine's console host that draws on the terminal, the wineserver),
and of the prefix while the program sleeps, for comparison.
"""
import fcntl
import os
import pty
import select
import shutil
import subprocess
import struct
import sys
import tempfile
import termios
import time

WINDIR, WINE = sys.argv[1], sys.argv[2]
HZ = os.sysconf("SC_CLK_TCK")


def prefix_cpu(prefix):
    """Seconds of processor time of every process running in the Wine prefix."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("WINEPREFIX=" + prefix).encode() not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            continue
    return total / HZ


def main():
    for name in sorted(os.listdir(WINDIR)):
        if name.endswith(".exe") and not name.startswith(("wine_", "winbench")):
            print("%-22s %8d bytes" % (name, os.path.getsize(os.path.join(WINDIR, name))))
    prefix = tempfile.mkdtemp(prefix="tq-wine-bench-")
    work = tempfile.mkdtemp(prefix="tq-wine-bench-run-")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
    try:
        subprocess.run([WINE, "wineboot", "--init"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=300)
        program = os.path.join(os.path.abspath(WINDIR), "winbench.exe")
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(work)
            os.execve(WINE, [WINE, program, "report.txt"], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        report = os.path.join(work, "report.txt")
        marks = {}
        end = time.time() + 300
        while time.time() < end:
            r, _, _ = select.select([fd], [], [], 0.01)
            if r:
                try:
                    os.read(fd, 65536)
                except OSError:
                    break
            text = open(report).read() if os.path.exists(report) else ""
            for mark in ("prompt-start", "prompt-end", "sleep-start", "sleep-end"):
                if mark in text and mark not in marks:
                    marks[mark] = (time.time(), prefix_cpu(prefix))
                    if mark == "prompt-end":
                        open(os.path.join(work, "measured"), "w").close()
            if "sleep-end" in marks:
                open(os.path.join(work, "measured2"), "w").close()
                break
        os.waitpid(pid, 0)
        lines = {l.split()[0]: l.split()[1:] for l in open(report).read().splitlines() if l}
        steps, ms, cpu = lines["letters"]
        print("letters scene: %s steps, %.1f us per step, %.1f us processor (the program's own)"
              % (steps, float(ms) * 1000 / int(steps), float(cpu) * 1000 / int(steps)))
        wall, cpu = lines["prompt"]
        def share(start, end):
            (t0, c0), (t1, c1) = marks[start], marks[end]
            return (c1 - c0) * 100 / (t1 - t0)
        print("prompt waiting %.1f s: the program %.2f%% of a processor, all of Wine %.2f%% "
              "(%.2f%% while the program sleeps)"
              % (float(wall) / 1000, float(cpu) * 100 / float(wall),
                 share("prompt-start", "prompt-end"), share("sleep-start", "sleep-end")))
    finally:
        server = os.path.join(os.path.dirname(WINE), "wineserver")
        try:
            subprocess.run([server if os.path.exists(server) else "wineserver", "-k"],
                           env=env, stderr=subprocess.DEVNULL)
        except OSError:
            pass
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
