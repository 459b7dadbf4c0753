#!/bin/sh
# wine-prefix.sh make|remove FILE WINE64 WINESERVER
#
# make: creates a Wine prefix in a fresh temporary folder (Wine's debug channels silent) and
# writes its path into FILE, for the tests of this run. remove: stops that prefix's
# wineserver and removes it, and FILE.
set -eu
what=$1 file=$2 wine=$3 server=$4
export WINEDEBUG=-all
case "$what" in
make)
    prefix=$(mktemp -d "${TMPDIR:-/tmp}/tq-wine-XXXXXX")
    WINEPREFIX=$prefix "$wine" wineboot --init >/dev/null 2>&1 </dev/null
    WINEPREFIX=$prefix "$server" -w
    echo "$prefix" >"$file"
    echo "Wine prefix $prefix"
    ;;
remove)
    [ -f "$file" ] || exit 0
    prefix=$(cat "$file")
    WINEPREFIX=$prefix "$server" -k 2>/dev/null || true
    case "$prefix" in */tq-wine-*) rm -rf "$prefix" ;; esac
    rm -f "$file"
    ;;
esac
