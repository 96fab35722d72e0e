#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# With a display it opens a window; without one it plays a few minutes of game time headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  exec build/release/quillfen --fast --autoplay --seconds 300
fi
exec build/release/quillfen "$@"
