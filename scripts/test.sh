#!/usr/bin/env bash
# Installs what is missing, builds the ci preset (sanitizers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake --preset ci
cmake --build --preset ci -j "$jobs"
scripts/build-clang.sh  # the second compiler: clang builds the game and runs the fuzz programs briefly
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The software GL driver draws on the calling thread: its worker threads racing the leak
# checker at exit crash the checker now and then.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
# On a fresh machine the leak checker crashed at the exit of a test that draws, scanning a range
# that lies outside memory; the ranges it can get wrong are those of its own tracking of
# thread-local blocks made at run time (the GL driver's libraries), so that tracking is off. The
# blocks come from the dynamic linker, whose allocations the checker counts as reachable anyway.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every test passes on its first run: tests wait for what the program says it has done, never
# for a fixed time, so a busy machine makes them slower, not red. No test is retried, but one:
# when the leak checker itself crashes at a test's exit ("Tracer caught signal"), it could not
# check that test, and only that test runs once more, with a line saying so.
if ! ctest --preset ci -j "$jobs" --timeout 600; then
  runs=build/ci/Testing/Temporary
  failed=$(grep -c . "$runs/LastTestsFailed.log" || true)
  crashed=$(awk '/^[0-9]+\/[0-9]+ Testing: /{n = $1; sub(/\/.*/, "", n); hit = 0}
                 /Tracer caught signal/{hit = 1}
                 /^Test Failed/{if (hit) print n}' "$runs/LastTest.log" | sort -un)
  [ "$failed" -gt 0 ] && [ "$(echo "$crashed" | grep -c .)" -eq "$failed" ] || exit 1
  for n in $crashed; do
    echo "the leak checker crashed at the exit of test $n ($(grep "^$n:" "$runs/LastTestsFailed.log" | cut -d: -f2-)); it runs once more"
    ctest --preset ci --timeout 600 -I "$n,$n"
  done
fi
