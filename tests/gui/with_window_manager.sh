#!/bin/sh
# Runs a program beside openbox on the X server of DISPLAY, so its windows get real frames with
# title bars. Start it under xvfb-run. The program starts once openbox manages the screen.
ready=$(mktemp -u)
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 300); do
    [ -e "$ready" ] && break
    sleep 0.1
done
rm -f "$ready"
"$@"
status=$?
kill "$wm"
exit "$status"
