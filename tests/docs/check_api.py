#!/usr/bin/env python3
"""The reference manual covers the public headers: every function and macro
declared in curses/curses.h and port/cursesio.h is named in docs/api.md and
in the manual page docs/tarnquill.3, and the manual page is the one
tools/gen_man.py makes of docs/api.md.

    check_api.py SOURCE_DIR

Prints one line per header and a closing "N passed, N failed".
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1])
HEADERS = ["curses/curses.h", "port/cursesio.h"]


def declared(path):
    """The functions and macros a header declares."""
    text = open(path, encoding="utf-8").read()
    macros = [m for m in re.findall(r"^#\s*define\s+(\w+)", text, re.M)
              if not re.fullmatch(r"TARNQUILL_\w+_H", m)]
    code = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    code = re.sub(r"//[^\n]*", " ", code)
    code = re.sub(r"^\s*#.*$", " ", code, flags=re.M)
    code = re.sub(r'extern\s*"C"\s*\{|^\s*\}\s*$', " ", code, flags=re.M)
    code = re.sub(r"(typedef\s+)?struct\s+\w*\s*\{[^{}]*\}\s*\w*\s*;", " ", code)  # records
    functions = []
    for statement in " ".join(code.split()).split(";"):
        if "(" not in statement or "typedef" in statement:
            continue
        m = re.search(r"(\w+)\s*\(", statement)
        if m:
            functions.append(m.group(1))
    return functions, sorted(set(macros))


def main():
    api = open(os.path.join(ROOT, "docs/api.md"), encoding="utf-8").read()
    page = open(os.path.join(ROOT, "docs/tarnquill.3"), encoding="utf-8").read()
    page = re.sub(r"\\f[BIRP]|\\&", "", page).replace("\\-", "-")  # as man shows it
    passed = failed = 0
    for header in HEADERS:
        functions, macros = declared(os.path.join(ROOT, header))
        missing = [n for n in functions + macros
                   if not re.search(r"\b%s\b" % re.escape(n), api)
                   or not re.search(r"\b%s\b" % re.escape(n), page)]
        if functions and not missing:
            passed += 1
            print("ok - %s: %d functions and %d macros, each in docs/api.md and tarnquill(3)"
                  % (header, len(functions), len(macros)))
        else:
            failed += 1
            print("not ok - %s: not in docs/api.md or docs/tarnquill.3: %s"
                  % (header, " ".join(missing) or "(no functions found)"))
    stale = subprocess.run([sys.executable, os.path.join(ROOT, "tools/gen_man.py"), "--check",
                            os.path.join(ROOT, "docs/tarnquill.3")], capture_output=True,
                           text=True)
    if stale.returncode == 0:
        passed += 1
        print("ok - docs/tarnquill.3 is made from docs/api.md")
    else:
        failed += 1
        print("not ok - " + stale.stdout.strip())
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
