#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=ON >/dev/null
# One line a build step, so a first build is not half a minute of silence; errors go to stderr
# as they come.
cmake --build build --target quorvel -j"$(nproc)" | { grep --line-buffered -E '^\[ *[0-9]+(%|/[0-9]+)\] (Building|Linking)' || true; }
exec build/quorvel "$@"
