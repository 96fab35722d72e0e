#!/usr/bin/env bash
# The second compiler: builds the game and its fuzz programs with clang (-O0, warnings as errors),
# then gives each fuzz program its short run. The test suite itself runs with gcc (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake --preset ci-clang
cmake --build --preset ci-clang -j "$jobs"
ctest --test-dir build/ci-clang -R '\.ShortRun$' -j "$jobs" --output-on-failure --no-tests=error
