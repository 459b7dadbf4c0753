#!/bin/sh
# Prints the side-by-side table: Tarnquill, termbox and libtickit on the same workloads in a
# pseudo-terminal of 25 x 80 and of 60 x 200 (and 255 x 255 for one changed cell): bytes,
# writes, calls and CPU per frame, peak memory above a program with no library, and with
# valgrind the instructions per frame.  The peers are in the table when their Debian packages
# were there at the build (tools/install-deps.sh bench installs them).
# Usage: bench/terminal/peers/peers.sh BUILD_DIR [peers_run options: --only W,W --size RxC]
#   (a Release build with the benchmarks: make bench; PEERS_REPS runs of each, 7 by default)
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
dir="$build/bench/terminal/peers"
if [ ! -x "$dir/peers_run" ]; then
    echo "no $dir/peers_run (a Release build with the benchmarks: make bench)" >&2
    exit 1
fi
for p in termbox tickit; do
    [ -x "$dir/peer_$p" ] || echo "(peer_$p not built: its Debian package was missing at the build)"
done
if command -v valgrind >/dev/null 2>&1; then
    exec "$dir/peers_run" --reps "${PEERS_REPS:-7}" --callgrind "$@" "$dir"
fi
exec "$dir/peers_run" --reps "${PEERS_REPS:-7}" "$@" "$dir"
