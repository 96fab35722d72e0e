#!/usr/bin/env bash
# Installs what is missing, builds the ci preset (sanitizers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset ci
cmake --build --preset ci -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The software GL driver draws on the calling thread: its worker threads racing the leak
# checker at exit crash the checker now and then.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every test passes on its first run: tests wait for what the program says it has done, never
# for a fixed time, so a busy machine makes them slower, not red. No test is retried.
ctest --preset ci -j "$jobs" --timeout 600
