#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
# The browser build (scripts/web) is built too, and played in headless Chromium by ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap --web
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=ON \
  -DQUORVEL_WEB_BUILD="$PWD/build-web" >/dev/null
cmake --build build -j"$(nproc)"
scripts/web
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
