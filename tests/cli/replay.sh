#!/bin/sh
# An autoplayed run of three levels, recorded, replays to the same state hash headless and
# offscreen; with another seed it diverges and names the frame. Usage: replay.sh quorvel DIR
game="$1"
dir="$2"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
hash_of() { sed -n 's/.*"stateHash":"\([0-9a-f]*\)".*/\1/p'; }

recorded=$("$game" --headless --autoplay --size 108x192 --frames 5400 --data-dir "$dir/data" \
  --record "$dir/run.replay" | tail -n 1)
echo "recorded: $recorded"
case "$recorded" in *'"levelsWon":'[3-9]*) ;; *) fail "the autopilot did not win three levels" ;; esac
want=$(echo "$recorded" | hash_of)
[ -n "$want" ] || fail "no stateHash in the exit line"

line=$("$game" --headless --replay "$dir/run.replay" | tail -n 1)
echo "replayed headless: $line"
[ "$(echo "$line" | hash_of)" = "$want" ] || fail "the headless replay ended on another state"
case "$line" in *'"replay":"matches"'*) ;; *) fail "the headless replay does not say it matches" ;; esac

# Rendering costs far more than the simulation: offscreen is checked on the hashes of the
# first level (the recording keeps one every 60 frames), which covers its win and the reload.
line=$("$game" --offscreen --replay "$dir/run.replay" --frames 1500 | tail -n 1)
echo "replayed offscreen: $line"
case "$line" in *'"replay":"matches up to frame 1500 of 5400"'*) ;; *) fail "the offscreen replay went another way" ;; esac

# The player's own progress is not touched by a replay: it plays in a folder of its own.
before=$(cksum < "$dir/data/data.dat")
"$game" --headless --replay "$dir/run.replay" --data-dir "$dir/other" >/dev/null || fail "replay into a folder failed"
[ "$(cksum < "$dir/data/data.dat")" = "$before" ] || fail "a replay changed the recorded run's save file"

out=$("$game" --headless --replay "$dir/run.replay" --seed 7 2>&1)
rc=$?
[ "$rc" -eq 3 ] || fail "a replay with another seed exited $rc, not 3"
echo "$out" | grep -q 'replay diverges from its recording after frame [0-9]' || fail "divergence names no frame: $out"
head -c 300 "$dir/run.replay" > "$dir/cut.replay"
err=$("$game" --headless --replay "$dir/cut.replay" 2>&1 >/dev/null)
rc=$?
[ "$rc" -eq 2 ] || fail "a cut-short replay exited $rc, not 2"
case "$err" in *"cut.replay is damaged"*) ;; *) fail "a cut-short replay is not named as damaged: $err" ;; esac
echo "ok"
