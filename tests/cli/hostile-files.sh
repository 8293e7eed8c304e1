#!/bin/sh
# Outside files as a hostile or careless machine leaves them, given to the whole game: none
# may hang it (every run here is bounded by timeout), write through a link, flood memory or
# cost the player's progress. Usage: hostile-files.sh path/to/quorvel DIR [sanitized]
game="$1"
dir="$2"
build="${3:-plain}"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
run() { timeout 60 "$game" --headless "$@"; }

mkfifo "$dir/fifo" || exit 1
echo "keep me" > "$dir/victim"
ln -s "$dir/victim" "$dir/link"

# Refused at once with one line naming the file, exit code 2.
refused() {  # what it must say, then the arguments
  says="$1"; shift
  err=$(run --frames 1 "$@" 2>&1 >/dev/null)
  rc=$?
  case "$rc:$err" in
    2:*"$says"*) ;;
    *) fail "$* -> exit $rc: $err" ;;
  esac
}
refused "$dir/fifo is not a regular file (a FIFO)" --ads "$dir/fifo"
refused "/dev/zero is not a regular file (a device)" --ads /dev/zero
refused "$dir/fifo is not a regular file (a FIFO)" --replay "$dir/fifo"
head='QUORVEL REPLAY 1
{"game":"0.1.0","seed":1,"frameTime":0.016666666666666666,"size":[405,720],"setup":{"edition":"","level":null,"save":null}}'
printf '%s\n60 h 0000000000000001\nend 90000000000 0000000000000001\n' "$head" > "$dir/long.replay"
refused "claims 90000000000 frames, but its state hashes stop at frame 60" --replay "$dir/long.replay"
echo "$head" | sed 's/"seed":1/"seed":-1/' > "$dir/seed.replay" && echo "end 1 0000000000000001" >> "$dir/seed.replay"
refused "the seed must be a whole number" --replay "$dir/seed.replay"
echo "$head" | sed 's/"level":null/"level":-4/' > "$dir/level.replay" && echo "end 1 0000000000000001" >> "$dir/level.replay"
refused "the level must be null or a whole number" --replay "$dir/level.replay"

# A recording is written only as a regular file of its own.
for target in fifo link; do
  err=$(run --frames 1 --data-dir "$dir/data" --record "$dir/$target" 2>&1 >/dev/null)
  rc=$?
  case "$rc:$err" in
    1:*"cannot write the replay $dir/$target: it is not a regular file"*) ;;
    *) fail "--record $target -> exit $rc: $err" ;;
  esac
done
[ "$(cat "$dir/victim")" = "keep me" ] || fail "--record wrote through a link"

# Queue files: a FIFO and a link to /dev/zero are named, left as they are, and the run goes on.
mkdir -p "$dir/queue/analytics"
mkfifo "$dir/queue/analytics/AppMetrica.jsonl"
ln -s /dev/zero "$dir/queue/analytics/Facebook.jsonl"
out=$(run --autoplay --frames 1800 --data-dir "$dir/queue" 2>&1)
for service in AppMetrica Facebook; do
  echo "$out" | grep -q "queue file $dir/queue/analytics/$service.jsonl is not a regular file" ||
    fail "the $service queue in the wrong kind of file went unnamed: $out"
done
echo "$out" | tail -n 1 | grep -q '"levelsWon":1' || fail "the run did not play on: $out"
[ -p "$dir/queue/analytics/AppMetrica.jsonl" ] && [ -L "$dir/queue/analytics/Facebook.jsonl" ] ||
  fail "a refused queue file was not left as it was"

# Out of file descriptors wherever the limit falls: the save stays as it was, where it was.
# (A sanitizer's checks need descriptors of their own and misreport without them.)
if [ "$build" != sanitized ]; then
  run --autoplay=expert --runs 2 --accept-consent --frames 6000 --data-dir "$dir/fd" >/dev/null
  cp "$dir/fd/data.dat" "$dir/saved"
  left=no
  for n in 4 5 6 7 8 9 10 11 12 13 14 15 16; do
    out=$( (ulimit -n "$n" && exec timeout 60 "$game" --headless --frames 60 --data-dir "$dir/fd") 2>&1)
    case "$out" in *"this run starts from default progress without saving"*) left=yes ;; esac
    cmp -s "$dir/saved" "$dir/fd/data.dat" || fail "ulimit -n $n changed the save: $out"
    [ ! -e "$dir/fd/data.dat.bad" ] || fail "ulimit -n $n moved a good save aside: $out"
  done
  [ "$left" = yes ] || fail "no limit from 4 to 16 met the save file's read"
  run --frames 60 --data-dir "$dir/fd" | tail -n 1 | grep -q '"currentLevel":2}' || fail "the progress was not kept"
fi

[ "$failed" -eq 0 ] && echo ok
exit $failed
