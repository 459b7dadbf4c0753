#!/usr/bin/env python3
"""The documentation's figures of what the build makes, measured from the build.

    figures.py BUILD --check    (the test docs_figures) every marked figure in the
                                documents equals what BUILD measures; names each one
                                that differs
    figures.py BUILD --write    writes the measured figures into the documents
    figures.py BUILD --show     prints them (make bench does)

A figure in a document is marked where it stands, <!--figure NAME-->VALUE<!--/figure-->,
so that it is written from the build and never by hand.  The figures are the sizes of
the files the build makes: the web page's (and gzip-compressed, as a server would send
them), the Windows programs', and the MS-DOS programs' with the parts of DEMO.COM and
of the mouse from their link maps.  A figure whose part of the build is not there (no
emscripten, no MinGW-w64, no 16-bit g++) is neither checked nor written; the documents
are in the source tree beside this script.
"""
import gzip
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCUMENTS = ["README.md", "docs/web.md", "docs/windows.md", "docs/dos.md"]
MARK = re.compile(r"<!--figure ([\w.]+)-->(.*?)<!--/figure-->", re.S)


def number(n):
    return "{:,}".format(n)


def kib(n):
    return "%d" % round(n / 1024)


def size(path):
    return os.path.getsize(path) if os.path.isfile(path) else None


def web(build):
    folder = os.path.join(build, "web")
    files = ["index.html", "demo.js", "demo.wasm"]
    if not all(os.path.isfile(os.path.join(folder, f)) for f in files):
        return {}
    data = [open(os.path.join(folder, f), "rb").read() for f in files]
    packed = [len(gzip.compress(d, 9)) for d in data]
    total, zipped = sum(len(d) for d in data), sum(packed)
    figures = {"web.page": number(total), "web.page_gzip": number(zipped),
               "web.page_kb": kib(total), "web.page_gzip_kb": kib(zipped)}
    for f, d, z in zip(files, data, packed):
        key = "web." + f.replace(".", "_")
        figures[key] = number(len(d))
        figures[key + "_gzip"] = number(z)
    return figures


def windows(build):
    figures = {}
    for name in ("tarnquill-demo", "hello", "keycodes"):
        n = size(os.path.join(build, "windows", name + ".exe"))
        if n is not None:
            figures["windows.%s_exe" % name.replace("-", "_")] = number(n)
    return figures


def map_sections(path):
    """(section, bytes, source) for every input section the link kept (a link map of ld)."""
    pending, started = None, False
    for line in open(path):
        # Before this line the map lists the sections the link threw away.
        if line.startswith("Linker script and memory map"):
            started = True
        if not started:
            continue
        m = re.match(r"^ (\.\S+)\s*$", line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r"^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)", line)
        name, pending = ((m.group(1) or pending) if m else None), None
        if not name or name.startswith((".comment", ".note", ".debug", ".eh_frame")):
            continue
        yield name, int(m.group(3), 16), m.group(4)


def dos(build):
    folder = os.path.join(build, "dos")
    com, link_map = os.path.join(folder, "DEMO.COM"), os.path.join(folder, "DEMO.map")
    if not os.path.isfile(com) or not os.path.isfile(link_map):
        return {}
    parts = {"library": 0, "port": 0, "runtime": 0, "demo": 0}
    bss = 0
    for name, n, source in map_sections(link_map):
        if name.startswith(".bss"):
            bss += n
        elif "dos_curses" in source:
            parts["library"] += n
        elif "dos_port" in source:
            parts["port"] += n
        elif "dos_rt" in source:
            parts["runtime"] += n
        elif source.endswith(".obj"):
            parts["demo"] += n
    total = os.path.getsize(com)
    figures = {"dos.demo_com": number(total), "dos.demo_com_kb": kib(total),
               "dos.demo_padding": number(total - sum(parts.values())),
               "dos.demo_bss": number(bss)}
    for k, v in parts.items():
        figures["dos.demo_" + k] = number(v)
    view = size(os.path.join(folder, "VIEW.COM"))
    if view is not None:
        figures["dos.view_com_kb"] = kib(view)
    mouse_map = os.path.join(folder, "MOUSE.map")
    if os.path.isfile(mouse_map):
        mouse = {"library": [0, 0], "port": [0, 0]}
        for name, n, source in map_sections(mouse_map):
            part = ("library" if "dos_curses.a(mouse.cpp" in source else
                    "port" if "dosmouse" in source else None)
            if part:
                mouse[part][1 if name.startswith(".bss") else 0] += n
        for k, (code, b) in mouse.items():
            figures["dos.mouse_" + k] = number(code)
            figures["dos.mouse_%s_bss" % k] = number(b)
    return figures


def measure(build):
    figures = {}
    for part in (web, windows, dos):
        figures.update(part(build))
    return figures


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("--check", "--write", "--show"):
        print(__doc__.strip().split("\n\n")[1])
        return 2
    build, what = sys.argv[1], sys.argv[2]
    figures = measure(build)
    if what == "--show":
        for name in sorted(figures):
            print("%-28s %s" % (name, figures[name]))
        return 0
    stale, unknown, checked = [], [], 0
    for document in DOCUMENTS:
        path = os.path.join(ROOT, document)
        text = open(path, encoding="utf-8").read()

        def replace(m):
            nonlocal checked
            name, value = m.group(1), m.group(2)
            if name not in figures:
                if not any(name.startswith(p + ".") for p in ("web", "windows", "dos")):
                    unknown.append("%s: %s" % (document, name))
                return m.group(0)
            checked += 1
            if value != figures[name]:
                stale.append("%s: %s is %s in the document, %s in %s"
                             % (document, name, value, figures[name], build))
            return "<!--figure %s-->%s<!--/figure-->" % (name, figures[name])

        written = MARK.sub(replace, text)
        if what == "--write" and written != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(written)
    for u in unknown:
        print("not ok - no such figure: " + u)
    if what == "--write":
        print("%d figures written from %s" % (checked, build))
        return 1 if unknown else 0
    for s in stale:
        print("not ok - " + s)
    if stale:
        print("# the build makes other figures than the documents say: "
              "tools/figures.py %s --write" % build)
    print("%d figures checked, %d stale" % (checked, len(stale)))
    return 1 if stale or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
