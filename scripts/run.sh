#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bundled demo app.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${KELVANE_BUILD_DIR:-build}
if [ -x "$BUILD_DIR/src/runner/kelvane" ]; then
  exec "$BUILD_DIR/src/runner/kelvane" "$@"
fi
echo "run: built the core model, the transports and the tests; the kelvane program itself"
echo "     (window, boot sequence, embedded Python) is not part of this build yet."
