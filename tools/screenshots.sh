#!/bin/sh
# screenshots.sh [BUILD] - makes the documentation's pictures anew in docs/images.
#
# Builds the screenshot tool in BUILD (default build/), which plays the demonstration and the
# examples on the emulated screen and writes a PNG of each moment the README and the reference
# manual show.  The same pictures, byte for byte, every run; the test screenshot_pictures fails
# while the committed ones differ from what this makes.  Look at the pictures before committing
# them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target screenshot -j "$(nproc)"
made=$(mktemp -d "${TMPDIR:-/tmp}/tq-pictures-XXXXXX")
trap 'rm -rf "$made"' EXIT
"$build/tools/screenshot/screenshot" pictures "$root/tools/screenshot" "$made"
# Only when every picture was made: replace them all, so that none no longer made lingers.
mkdir -p "$root/docs/images"
rm -f "$root/docs/images/"*.png
cp "$made"/*.png "$root/docs/images/"
echo "pictures in docs/images:" $(cd "$root/docs/images" && ls *.png)
