#!/usr/bin/env python3
"""names.c names every function and every macro of the X/Open profile's header, so that
the compilation of names.c in each language finds them all.

    check_names.py SOURCE_DIR

Prints one line and a closing "N passed, N failed".
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1])
HELPERS = {"TARNQUILL_XOPEN_H", "TQ_XOPEN_STR2", "TQ_XOPEN_STR", "TQ_XOPEN", "TQ_XOPEN_PRINTF",
           "TQ_XOPEN_SCANF"}


def declared(text):
    macros = set(re.findall(r"^#\s*define\s+(\w+)", text, re.M)) - HELPERS
    code = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    code = re.sub(r"^\s*#.*$", " ", code, flags=re.M)
    functions = set()
    for statement in " ".join(code.split()).split(";"):
        if "(" not in statement or "typedef" in statement:
            continue
        statement = re.sub(r"\s*TQ_XOPEN\w*\([^)]*\)", "", statement)
        m = re.search(r"(\w+)\s*\(", statement)
        if m:
            functions.add(m.group(1))
    return functions, macros


def main():
    functions, macros = declared(open(os.path.join(ROOT, "curses/xopen.h")).read())
    names = open(os.path.join(ROOT, "tests/xopen/names.c")).read()
    missing = sorted(n for n in functions | macros if not re.search(r"\b%s\b" % n, names))
    if missing:
        print("not ok - tests/xopen/names.c does not name: " + " ".join(missing))
        print("0 passed, 1 failed")
        return 1
    print("ok - tests/xopen/names.c names the %d functions and %d macros of curses/xopen.h" %
          (len(functions), len(macros)))
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
