#!/bin/sh
# The web port's figures (measure.py): frame cost, idle processor time at a
# prompt and in io_getkey, the size of the page.  Skipped when the page or
# Chromium is missing.
set -eu
build=${1:-build}
here=$(dirname "$0")
if [ ! -f "$build/web/index.html" ] || [ ! -f "$build/web-test/letters.html" ] ||
   ! command -v chromium >/dev/null 2>&1; then
    echo "web figures: no page in $build/web (emscripten) or no chromium; skipped"
    exit 0
fi
python3 "$here/measure.py" "$build/web" "$build/web-test"
