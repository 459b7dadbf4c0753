#!/usr/bin/env python3
"""The reference manual covers the public headers: every function declared in
curses/curses.h, curses/xopen.h (the X/Open profile) and port/cursesio.h is given in docs/api.md and in the manual
page docs/tarnquill.3 by its declaration as the header has it (so that a
changed argument or result shows up as a stale manual), every macro is named
there as code, and the manual page is the one tools/gen_man.py makes of
docs/api.md.

    check_api.py SOURCE_DIR

Prints one line per header and a closing "N passed, N failed".
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1])
HEADERS = ["curses/curses.h", "curses/xopen.h", "port/cursesio.h"]


def declared(path):
    """The functions a header declares, name -> declaration (whitespace made single,
    the format-checking attribute and the profile's entry-point names left out), and the macros it defines."""
    text = open(path, encoding="utf-8").read()
    macros = [m for m in re.findall(r"^#\s*define\s+(\w+)", text, re.M)
              if not re.fullmatch(r"TARNQUILL_\w+_H", m)]
    code = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    code = re.sub(r"//[^\n]*", " ", code)
    code = re.sub(r"^\s*#.*$", " ", code, flags=re.M)
    code = re.sub(r'extern\s*"C"\s*\{|^\s*\}\s*$', " ", code, flags=re.M)
    code = re.sub(r"(typedef\s+)?struct\s+\w*\s*\{[^{}]*\}\s*\w*\s*;", " ", code)  # records
    functions = {}
    for statement in " ".join(code.split()).split(";"):
        if "(" not in statement or "typedef" in statement:
            continue
        statement = re.sub(r"\s*TARNQUILL_PRINTF\([^)]*\)", "", statement)
        statement = re.sub(r"\s*TQ_XOPEN\w*\([^)]*\)", "", statement).strip()
        m = re.search(r"(\w+)\s*\(", statement)
        if m:
            functions[m.group(1)] = statement + ";"
    return functions, sorted(set(macros))


def code_of_api(api):
    """What docs/api.md shows as code: its inline code spans and fenced blocks."""
    spans = re.findall(r"`([^`\n]*)`", re.sub(r"```.*?```", " ", api, flags=re.S))
    blocks = re.findall(r"```(.*?)```", api, flags=re.S)
    return [" ".join(s.split()) for s in spans + blocks]


def code_of_page(page):
    """What the manual page shows in bold (its code) and in its examples, as man shows it."""
    spans = re.findall(r"\\fB(.*?)\\f[RP]", page)
    blocks = re.findall(r"^\.nf$(.*?)^\.fi$", page, flags=re.S | re.M)
    unescape = lambda s: " ".join(s.replace("\\-", "-").replace("\\e", "\\")
                                  .replace("\\&", "").split())
    return [unescape(s) for s in spans + blocks]


def missing_from(code, functions, macros):
    text = "\n".join(code)
    gone = [d for d in functions.values() if d not in code]
    gone += [m for m in macros if not re.search(r"\b%s\b" % re.escape(m), text)]
    return gone


def main():
    api = code_of_api(open(os.path.join(ROOT, "docs/api.md"), encoding="utf-8").read())
    page = code_of_page(open(os.path.join(ROOT, "docs/tarnquill.3"), encoding="utf-8").read())
    passed = failed = 0
    for header in HEADERS:
        functions, macros = declared(os.path.join(ROOT, header))
        for name, code in (("docs/api.md", api), ("docs/tarnquill.3", page)):
            missing = missing_from(code, functions, macros)
            if functions and not missing:
                passed += 1
                print("ok - %s: %d functions and %d macros, each in %s" %
                      (header, len(functions), len(macros), name))
            else:
                failed += 1
                print("not ok - %s: not in %s as the header has it: %s" %
                      (header, name, "; ".join(missing) or "(no functions found)"))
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
