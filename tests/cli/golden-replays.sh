#!/bin/sh
# Replays every golden replay in tests/replays/ headless; each must end as recorded.
# Usage: golden-replays.sh path/to/quorvel folder-of-replays
game="$1"
failed=0
for file in "$2"/*.replay; do
  line=$("$game" --headless --replay "$file" 2>&1 | tail -n 3)
  case "$line" in
    *'"replay":"matches"'*) echo "ok: $file" ;;
    *)
      echo "FAIL: $file: $line"
      failed=1
      ;;
  esac
done
if [ "$failed" -ne 0 ]; then
  echo "Gameplay went another way from the recordings. If the change is meant, record them anew"
  echo "with scripts/record-replays and commit tests/replays/."
fi
exit $failed
