#!/bin/sh
# size.sh BUILD - what a program carries for the X/Open profile: the same small program
# (bench/xopen/probe.c) on the terminal port in the library's own profile and in the X/Open
# profile, their text + data in bytes, linked as they are and with -Wl,--gc-sections (which
# leaves out the functions a program does not reach); and on MS-DOS PROBE.COM and XPROBE.COM,
# when built.  The same for the profile's wide characters: probe_wide.c (the probe written
# with a wide string, a cchar_t and wget_wch) against the probe in the profile, and
# WPROBE.COM.
set -eu
build=${1:-build}
b=$build/bench/xopen
size_of() {
    size "$1" | awk 'NR == 2 {print $1 + $2}'
}
# "N more than" or "N fewer than", for a difference of either sign.
than() {
    if [ "$1" -lt 0 ]; then echo "$((-$1)) fewer than"; else echo "$1 more than"; fi
}
d=$(size_of "$b/probe_default")
x=$(size_of "$b/probe_xopen")
echo "terminal program, library's own profile: $d bytes of text and data"
echo "terminal program, X/Open profile:        $x bytes ($((x - d)) more)"
d=$(size_of "$b/probe_default_gc")
x=$(size_of "$b/probe_xopen_gc")
echo "the same linked with -Wl,--gc-sections:   $d and $x bytes ($((x - d)) more)"
if [ -f "$build/dos/PROBE.COM" ] && [ -f "$build/dos/XPROBE.COM" ]; then
    pd=$(wc -c < "$build/dos/PROBE.COM")
    px=$(wc -c < "$build/dos/XPROBE.COM")
    echo "MS-DOS .COM, library's own profile:      $pd bytes"
    echo "MS-DOS .COM, X/Open profile:             $px bytes ($((px - pd)) more)"
fi
x=$(size_of "$b/probe_xopen_gc")
w=$(size_of "$b/probe_wide_gc")
echo "terminal, X/Open, --gc-sections, wide:    $w bytes ($(than $((w - x))) the narrow probe)"
if [ -f "$build/dos/XPROBE.COM" ] && [ -f "$build/dos/WPROBE.COM" ]; then
    px=$(wc -c < "$build/dos/XPROBE.COM")
    pw=$(wc -c < "$build/dos/WPROBE.COM")
    echo "MS-DOS .COM, X/Open profile, wide:       $pw bytes ($(than $((pw - px))) the narrow probe)"
fi
