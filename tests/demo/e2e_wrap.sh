#!/bin/sh
# e2e_wrap.sh DIR PROGRAM - what the tmux pane runs: records the terminal's
# settings before and after PROGRAM, and PROGRAM's exit status, in DIR, then
# keeps the pane open so that its screen can be read.
#
#   DIR/before, DIR/after   stty -g around the program
#   DIR/ready               written before a pause of $WAIT seconds (1) in
#                           which keys typed ahead reach the terminal
#   DIR/pid                 the program's process id (it keeps the pid of
#                           the shell that execs it)
#   DIR/status              its exit status, written last
#
# With NOISIG=1 the pause and the program run with the terminal's ISIG off,
# so that a Ctrl-C typed ahead stays in the input as the byte 3 instead of
# ending the pause; ISIG comes back afterwards.
dir=$1
shift
trap : INT
[ "${NOISIG:-0}" = 1 ] && stty -isig
stty -g >"$dir/before"
echo ready >"$dir/ready"
sleep "${WAIT:-1}"
sh -c 'echo $$ >"$0/pid"; exec "$@"' "$dir" "$@"
status=$?
stty -g >"$dir/after"
[ "${NOISIG:-0}" = 1 ] && stty isig
echo "$status" >"$dir/status.tmp"
mv "$dir/status.tmp" "$dir/status"
exec sleep 600
