#!/bin/sh
# Every bad command-line value is refused with exit code 2 and one line that names the option
# and what was given. Usage: bad-options.sh path/to/quorvel
game="$1"
failed=0
check() {  # option, value given, then the arguments
  option="$1"; given="$2"; shift 2
  err=$("$game" --headless --frames 1 "$@" 2>&1 >/dev/null)
  rc=$?
  lines=$(printf '%s\n' "$err" | wc -l)
  case "$err" in
    *"$option"*"$given"*) named=yes ;;
    *) named=no ;;
  esac
  if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || [ "$named" = no ]; then
    echo "FAIL: $* -> exit $rc, message: $err"
    failed=1
  fi
}
check --frames abc --frames abc
check --frames 99999999999 --frames 99999999999
check --frames -5 --frames -5
check --level -1 --level -1
check --level 2x --level 2x
check --fixed-dt 0 --fixed-dt 0
check --fixed-dt nan --fixed-dt nan
check --fixed-dt inf --fixed-dt inf
check --fixed-dt -0.1 --fixed-dt -0.1
check --shot-every 0 --shot-every 0
check --size 405x720x3 --size 405x720x3
check --size 1x1 --size 1x1
check --size 405 --size 405
check --seed -3 --seed -3
check --edition plain --edition plain
check --log-level loud --log-level loud
check --analytics-url file:///etc/passwd --analytics-url file:///etc/passwd
check --analytics-url http:// --analytics-url http://
check --offscreen "" --offscreen
check --shot "" --shot /tmp/never.png
check --shots "" --shots /tmp/never
check --ads fillRate --ads '{"fillRate": 2}'
check --ads interstitial.loads --ads '{"interstitial": {"loads": ["maybe"]}}'
check --ads /no/such/ads.json --ads /no/such/ads.json
check --ads JSON --ads '{"latency": '
exit $failed
