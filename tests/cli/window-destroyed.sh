#!/bin/sh
# A window destroyed from outside ends the game cleanly: exit code 0 and the exit line, not an
# X error. Needs Xvfb and xdotool; skipped (exit 77) without them.
# Usage: window-destroyed.sh path/to/quorvel data-folder
game="$1"
data="$2"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x1000x24 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=":$display"
out=$(mktemp)
rm -rf "$data"
"$game" --data-dir "$data" >"$out" 2>/dev/null &
pid=$!
# The save file is written once the window, its GL context and the game scene exist: from
# then on the game is running in its window, as a player's is.
window=""
tries=0
while { [ -z "$window" ] || [ ! -f "$data/data.dat" ]; } && [ $tries -lt 300 ]; do  # up to 30 s
  window=$(xdotool search --name Quorvel 2>/dev/null | head -n 1)
  sleep 0.1
  tries=$((tries + 1))
done
[ -n "$window" ] && [ -f "$data/data.dat" ] || { echo "the game did not come up in a window"; kill $pid; exit 1; }
xdotool windowclose "$window"
tries=0
while kill -0 $pid 2>/dev/null && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
kill -0 $pid 2>/dev/null && { echo "still running after its window was destroyed"; kill $pid; exit 1; }
wait $pid
rc=$?
line=$(tail -n 1 "$out")
rm -f "$out"
[ $rc -eq 0 ] || { echo "exit code $rc"; exit 1; }
case "$line" in
  *'"mode":"window"'*) exit 0 ;;
  *) echo "no exit line: $line"; exit 1 ;;
esac
