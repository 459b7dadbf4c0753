#!/usr/bin/env python3
"""The X/Open profile's examples end to end in a real terminal: tmux on a private
server, an 80 x 25 pane, each program built with tarnquill::xopen on the terminal port.

    xopen_tmux.py EXAMPLES_DIR WRAPPER

lights: the board and its count, the cursor hidden while it runs, the lit cells in their
colour pair, a press changing five lights, the selection in reverse video; life: the
generations read back from its own window (a blinker turns, a beacon's population goes
6 -> 8 -> 6), running on a timer until a key; pager: a pad larger than the screen shown a
screenful at a time, by rows and by columns; each ends with status 0, the terminal's
settings as they were, the cursor shown again and the shell's screen given back (the
profile uses the terminal's alternate screen; TARNQUILL_NO_ALTSCREEN keeps it off).  Prints
one line per check and a closing "N passed, N failed".
"""
import os
import re
import shutil
import sys
import tempfile
import time

from tmuxtest import Checks, Server, wrapped_end

EXAMPLES = os.path.abspath(sys.argv[1])
WRAP = os.path.abspath(sys.argv[2])
SERVER = "tq-xopen-%d" % os.getpid()


def start(server, name, work):
    command = " ".join(["WAIT=0", "sh", WRAP, work, os.path.join(EXAMPLES, name)])
    server.run("new-session", "-d", "-s", name, "-x", "80", "-y", "25", command)


def shows(server, pane, text):
    return lambda: any(text in r for r in server.rows(pane))


def lights(server, check):
    name = "lights"
    server.wait_until("the board", shows(server, name, "Moves: 0"), pane=name)
    rows = server.rows(name)
    board = rows[3:8]
    lit = sum(r[5:15].count("#") for r in board)
    count = int(re.search(r"Lights on: (\d+)", rows[3]).group(1))
    check("lights shows its title and a 5 x 5 board", "Lights Out" in rows[0] and
          all(len(r[5:15].replace(" ", "")) == 5 for r in board), "\n".join(rows))
    check("lights counts the lights it shows", lit == count, "%d shown, %d counted" % (lit, count))
    check("lights hides the cursor", server.run("display", "-p", "-t", name,
                                                "#{cursor_flag}").strip() == "0")
    check("lights has the terminal's alternate screen", server.run(
        "display", "-p", "-t", name, "#{alternate_on}").strip() == "1")
    coloured = server.run("capture-pane", "-p", "-e", "-t", name).split("\n")[3]
    check("lights shows a lit cell bold yellow on red (pair 1, A_BOLD)", "\x1b[41m" in coloured
          and "93m#" in coloured, repr(coloured))
    # use_default_colors: the default rendition and the pairs with -1 in the terminal's own
    # colours (39 and 49), not in light grey on black (37, 40).
    check("lights draws in the terminal's own colours (SGR 39, 49)", "\x1b[37m" not in coloured
          and "\x1b[40m" not in coloured and "\x1b[34m." in coloured, repr(coloured))
    server.run("send-keys", "-t", name, "Space")
    server.wait_until("a move", shows(server, name, "Moves: 1"), pane=name)
    after = server.rows(name)[3:8]
    changed = sum(1 for y in range(5) for x in range(5)
                  if board[y][6 + 2 * x] != after[y][6 + 2 * x])
    check("a press in the middle changes five lights", changed == 5, "%d changed" % changed)
    centre = server.run("capture-pane", "-p", "-e", "-t", name).split("\n")[5]
    # (bold yellow on red reversed is brown behind bright red; blue on black, blue behind black)
    check("the selection shows in reverse video", "43m" in centre or "44m" in centre,
          repr(centre))
    server.run("send-keys", "-t", name, "Right")
    server.run("send-keys", "-t", name, "Enter")
    server.wait_until("a second move", shows(server, name, "Moves: 2"), pane=name)
    check("lights takes the arrow keys and Enter", True)
    server.run("send-keys", "-t", name, "q")


def life(server, check):
    name = "life"
    server.wait_until("generation 0", shows(server, name, "Generation 0      population 14"),
                      pane=name)
    rows = server.rows(name)
    check("life shows its seed: a blinker across", rows[10][13:16] == "OOO", rows[10])
    server.run("send-keys", "-t", name, "Space")
    server.wait_until("generation 1", shows(server, name, "Generation 1      population 16"),
                      pane=name)
    rows = server.rows(name)
    check("the blinker turns upright, read back from the window",
          [rows[9][14], rows[10][13:16], rows[11][14]] == ["O", " O ", "O"],
          "\n".join(rows[8:13]))
    server.run("send-keys", "-t", name, "Space")
    server.wait_until("generation 2", shows(server, name, "Generation 2      population 14"),
                      pane=name)
    check("the beacon goes back to 6 cells", True)
    server.run("send-keys", "-t", name, "r")
    server.wait_until("running", lambda: int(re.search(r"Generation (\d+)",
                                                       server.rows(name)[0]).group(1)) >= 6,
                      pane=name)
    server.run("send-keys", "-t", name, "x")  # a key stops it
    time.sleep(0.4)
    first = server.rows(name)[0]
    time.sleep(0.4)
    check("running generations on a timer, and a key stops them", server.rows(name)[0] == first,
          first)
    server.run("send-keys", "-t", name, "q")


def pager(server, check):
    name = "pager"
    server.wait_until("the first page", shows(server, name, "rows 1-23 of 60, columns 1-80"),
                      pane=name)
    rows = server.rows(name)
    check("pager shows the pad's first rows under its title",
          rows[1].startswith("   1") and rows[23].startswith("  23"), "\n".join(rows[:3]))
    server.run("send-keys", "-t", name, "NPage")
    server.wait_until("the next page", shows(server, name, "rows 24-46 of 60"), pane=name)
    check("PgDn shows the pad's next screenful", server.rows(name)[1].startswith("  24"))
    server.run("send-keys", "-t", name, "End")
    server.wait_until("the last page", shows(server, name, "rows 38-60 of 60"), pane=name)
    for _ in range(20):
        server.run("send-keys", "-t", name, "Right")
    server.wait_until("the right edge", shows(server, name, "columns 21-100 of 100"), pane=name)
    rows = server.rows(name)
    check("the pad's columns beyond the screen come into view",
          rows[23].rstrip().endswith("|   60^2 = 3600"), rows[23])
    server.run("send-keys", "-t", name, "q")


def without_alternate(server, check):
    name = "lights"
    server.wait_until("the board", shows(server, name, "Moves: 0"), pane=name)
    check("TARNQUILL_NO_ALTSCREEN keeps the program on the shell's screen", server.run(
        "display", "-p", "-t", name, "#{alternate_on}").strip() == "0")
    server.run("send-keys", "-t", name, "q")


def main():
    checks = Checks()
    for name, play in (("lights", lights), ("life", life), ("pager", pager)):
        server = Server("%s-%s" % (SERVER, name))
        work = tempfile.mkdtemp(prefix="tq-xopen-%s-" % name)
        try:
            start(server, name, work)
            play(server, checks.check)
            status, same = wrapped_end(work)
            checks.check("%s ends with status 0" % name, status == "0", "status " + status)
            checks.check("%s leaves the terminal's settings as they were" % name, same)
            checks.check("%s shows the cursor again" % name, server.run(
                "display", "-p", "-t", name, "#{cursor_flag}").strip() == "1")
            checks.check("%s gives the shell's screen back" % name, server.run(
                "display", "-p", "-t", name, "#{alternate_on}").strip() == "0" and
                not any("Generation" in r or "Lights Out" in r or "Squares" in r
                        for r in server.rows(name)))
        except Exception as e:  # a broken run fails, and the next one still runs
            checks.check("%s runs" % name, False, str(e))
        finally:
            server.close()
            shutil.rmtree(work, ignore_errors=True)
    server = Server("%s-plain" % SERVER)
    work = tempfile.mkdtemp(prefix="tq-xopen-plain-")
    try:
        command = " ".join(["TARNQUILL_NO_ALTSCREEN=1", "WAIT=0", "sh", WRAP, work,
                            os.path.join(EXAMPLES, "lights")])
        server.run("new-session", "-d", "-s", "lights", "-x", "80", "-y", "25", command)
        without_alternate(server, checks.check)
        status, same = wrapped_end(work)
        checks.check("without the alternate screen the game's screen stays after it",
                     status == "0" and any("Lights Out" in r for r in server.rows("lights")))
    except Exception as e:
        checks.check("lights runs without the alternate screen", False, str(e))
    finally:
        server.close()
        shutil.rmtree(work, ignore_errors=True)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
