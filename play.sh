#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=ON >/dev/null
cmake --build build --target quorvel -j"$(nproc)" >/dev/null
exec build/quorvel "$@"
