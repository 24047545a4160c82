#!/usr/bin/env bash
# Configures and builds Kelvane (Release) into build/. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KELVANE_BUILD_DIR:-build}
# Paths below the checkout are hashed relative to it, so that other checkouts share the compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${KELVANE_BUILD_TYPE:-Release} "$@"
elif [ $# -gt 0 ]; then
  cmake "$BUILD_DIR" "$@"
fi
ninja -C "$BUILD_DIR" -j"${KELVANE_JOBS:-2}"
