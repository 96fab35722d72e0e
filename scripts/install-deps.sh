#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with.
# Safe to re-run: apt-get update runs only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  # the second compiler and its libFuzzer runtime (scripts/build-clang.sh)
  clang-14 libclang-rt-14-dev
  libsqlite3-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcairo2-dev librsvg2-dev libpng-dev libimgui-dev libcurl4-openssl-dev
  # GL for SDL's accelerated renderer, offscreen through EGL (Mesa draws in software without a GPU)
  libegl1 libegl-mesa0 libgl1 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fontconfig
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
