#!/bin/sh
# breaktest.sh RUNNER WORKDIR BREAKS.COM TYPEKEYS.COM - Ctrl-C and Ctrl-Break on DOSBox
# (breaktest.cpp): BREAKS.COM's check log, then three runs that the break must end with
# status 0 before they write AFTER.TXT: with no SIGINT handler, after a Ctrl-C and after a
# Ctrl-Break typed ahead, and with a handler of the program's own that returns with RETF
# and the carry set.  The batch writes a file for each run that ended with status 0.
set -eu
run=$1
work=$2
com=$3
typekeys=$4
"$run" -w "$work" -t 120 -f "$com" -f "$typekeys" -l BREAK.TXT -c "BREAKS" \
    -c "TYPEKEYS 2E03" -c "BREAKS DFL" -c "if errorlevel 1 goto dflc" -c "echo 0> DFLC.TXT" \
    -c ":dflc" \
    -c "TYPEKEYS 0000" -c "BREAKS DFL" -c "if errorlevel 1 goto dflb" -c "echo 0> DFLB.TXT" \
    -c ":dflb" \
    -c "TYPEKEYS 2E03" -c "BREAKS RETF" -c "if errorlevel 1 goto retf" -c "echo 0> RETF.TXT" \
    -c ":retf"
status=0
for case in "DFLC no handler, Ctrl-C" "DFLB no handler, Ctrl-Break" \
            "RETF the program's own handler, RETF with the carry set"; do
    file=${case%% *}.TXT
    if [ -f "$work/c/$file" ]; then
        echo "ok - ${case#* }: the break ended it with status 0"
    else
        echo "not ok - ${case#* }: it did not end with status 0"
        status=1
    fi
done
if [ -f "$work/c/AFTER.TXT" ]; then
    echo "not ok - a program went on after the break that should have ended it"
    status=1
fi
exit $status
