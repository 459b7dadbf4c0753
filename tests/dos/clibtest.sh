#!/bin/sh
# clibtest.sh RUNNER WORKDIR CLIBTEST.COM - runs CLIBTEST.COM in DOSBox with two arguments
# and its standard output redirected, then checks on the host what it left: its check log
# (CLIB.TXT, through the runner), standard output in OUT.TXT (text mode: CR LF line ends),
# and FLUSH.TXT, a file it left open, which exit must have written out.
set -eu
run=$1
work=$2
com=$3
"$run" -w "$work" -t 120 -f "$com" -c "CLIBTEST one  two > OUT.TXT" -l CLIB.TXT
status=0
expect() { # FILE TEXT: the file holds exactly TEXT (printf's escapes)
    want=$(mktemp)
    trap 'rm -f "$want"' EXIT
    printf "$2" > "$want"
    if cmp -s "$want" "$work/c/$1"; then
        echo "ok - $1"
    else
        echo "not ok - $1 holds:"
        od -c "$work/c/$1" | head -n 10
        status=1
    fi
}
expect OUT.TXT 'printf 7|x\r\nputs\r\n!\r\nraw'
expect FLUSH.TXT 'written by exit\r\n'
exit $status
