#!/usr/bin/env bash
# Shared set-up for scripts/run and scripts/test: install what is missing
# (Debian 12), then configure and build into build/.
# Usage: scripts/setup.sh [TARGET...]   (no target: everything, tests too)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n
          qt6-image-formats-plugins libx11-dev libbenchmark-dev
          xvfb xauth fonts-dejavu-core poppler-utils
          pkg-config liblz4-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installiere: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

BUILD="$ROOT/build"
if [ ! -f "$BUILD/build.ninja" ]; then
  echo "Richte den Build in $BUILD ein …"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Only what was asked for: the program alone is a few dozen files, the
# tests and benchmarks several hundred more.
ziele=()
for z in "$@"; do
  ziele+=(--target "$z")
done
cmake --build "$BUILD" --parallel "$(nproc)" "${ziele[@]}"
