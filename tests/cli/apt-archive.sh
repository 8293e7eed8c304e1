#!/bin/sh
# scripts/apt-archive finds the Debian archive in apt's own sources, one-line and deb822 alike:
# the release's own suite (not -security or -updates), past options, comments and disabled
# stanzas; with none, it fails and says so. Usage: apt-archive.sh path/to/scripts/apt-archive TMPDIR
tool="$1"
tmp="$2"
failed=0
case_() {  # name, expected output ("" for a failure), then file=content pairs
  name="$1"; want="$2"; shift 2
  etc="$tmp/$name"
  rm -rf "$etc" && mkdir -p "$etc/sources.list.d"
  for pair in "$@"; do printf '%b' "${pair#*=}" > "$etc/${pair%%=*}"; done
  got=$(QUORVEL_APT_ETC="$etc" "$tool" bookworm 2>/dev/null) || got=""
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: got '$got', want '$want'"
    failed=1
  fi
}
case_ one-line http://mirror.example/debian \
  'sources.list=# a comment\ndeb [signed-by=/k.gpg arch=amd64] http://mirror.example/debian-security bookworm-security main\ndeb [ arch=amd64 ] http://mirror.example/debian/ bookworm main\n'
case_ deb822 https://m2.example/debian \
  'sources.list.d/debian.sources=Types: deb deb-src\nURIs: https://m1.example/debian\nSuites: bookworm-updates\n\nTypes: deb\nEnabled: no\nURIs: http://off.example/debian\nSuites: bookworm\n\nTypes: deb\nURIs: https://m2.example/debian https://m3.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\n'
case_ deb822-last-stanza-without-blank-line http://last.example/debian \
  'sources.list.d/a.sources=Types: deb\nURIs: http://last.example/debian\nSuites: bookworm'
case_ other-release-only "" 'sources.list=deb http://mirror.example/debian bullseye main\n'
case_ nothing ""
exit $failed
