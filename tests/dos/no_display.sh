#!/bin/sh
# no_display.sh SOURCE - make dos-demo where there is no display: it says so at once and
# fails, before it installs or builds anything (DOSBox would have no window to play the
# demonstration in, and the demonstration never ends by itself).
set -u
src=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tq-no-display-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
out=$(env -u DISPLAY timeout 60 make -s -C "$src" dos-demo BUILD="$tmp/build" 2>&1)
status=$?
fail=0
if [ $status -eq 0 ] || [ $status -eq 124 ]; then
    echo "not ok - make dos-demo without a display ended with status $status"
    fail=1
else
    echo "ok - make dos-demo without a display fails (status $status)"
fi
case $out in
*"no display (DISPLAY is not set)"*) echo "ok - it says that there is no display" ;;
*) echo "not ok - it did not say that there is no display:"; echo "$out"; fail=1 ;;
esac
if [ -e "$tmp/build" ]; then
    echo "not ok - it began to build first"
    fail=1
else
    echo "ok - it built nothing"
fi
exit $fail
