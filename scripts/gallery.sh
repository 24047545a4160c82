#!/usr/bin/env bash
# Renders the style's themed samples (colour roles, the 15 text styles, the shell's pieces; two
# seeds, light and dark) to PNG files under out/gallery/ (or the directory given), on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KELVANE_BUILD_DIR:-build}
OUT_DIR=${1:-out/gallery}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  scripts/build.sh
fi
ninja -C "$BUILD_DIR" -j"${KELVANE_JOBS:-2}" kelvane_gallery
xvfb-run -a "$BUILD_DIR/tools/gallery/kelvane_gallery" "$OUT_DIR"
