"""The golden screens of tests/demo/golden (the format is in its README.md),
for the tests that run the demonstration outside the C++ test programs: a
real terminal (e2e_tmux.py) and a browser (tests/web)."""


def load(path):
    """Returns (size, cursor, cells): size and cursor as (row, col) pairs,
    cells as rows of (glyph, attribute byte) pairs."""
    legend, text, attr, size, cursor = {}, [], [], None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            key = line.split(" ", 1)[0]
            if key == "size":
                size = tuple(int(x) for x in line.split()[1:3])
            elif key == "cursor":
                cursor = tuple(int(x) for x in line.split()[1:3])
            elif key == "legend":
                _, sym, hexa = line.split()[:3]
                legend[sym] = int(hexa, 16)
            elif key in ("text", "attr"):
                body = line[line.index("|") + 1:line.rindex("|")]
                (text if key == "text" else attr).append(body)
    rows, cols = size
    cells = [[(text[r][c], legend[attr[r][c]]) for c in range(cols)] for r in range(rows)]
    return size, cursor, cells
