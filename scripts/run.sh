#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bundled demo app (packaged mode). Arguments go to
# the program: "--debug" for the debug log, or an address for developer mode.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${KELVANE_BUILD_DIR:-build}
exec "$BUILD_DIR/src/runner/kelvane" "$@"
