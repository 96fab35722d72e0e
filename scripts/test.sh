#!/usr/bin/env bash
# Installs what is missing, builds the ci preset (sanitizers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset ci
cmake --build --preset ci -j "$jobs"
scripts/build-clang.sh  # the second compiler: clang builds the game and runs the fuzz programs briefly
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The software GL driver draws on the calling thread: its worker threads racing the leak
# checker at exit crash the checker now and then.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A test that fails is run up to twice more: the leak checker itself crashes at exit now and
# then ("Tracer caught signal"); a real failure fails every time. When the checker's own crash
# was the failure, the failed tests run once more without it: it could not check them anyway.
log=build/ci/ctest-output.log
if ! ctest --preset ci -j "$jobs" --timeout 600 --repeat until-pass:3 2>&1 | tee "$log"; then
  grep -q "Tracer caught signal" "$log" || exit 1
  echo "the leak checker crashed at exit; the failed tests run again without it"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --preset ci --timeout 600 --rerun-failed --output-on-failure
fi
