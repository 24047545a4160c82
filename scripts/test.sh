#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: C++ (CTest) and Python (pytest).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${KELVANE_BUILD_DIR:-build}
# Qt tests draw offscreen with the software renderer; real-window tests start their own Xvfb.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 --timeout 300
if [ -d python/tests ]; then
  /usr/bin/python3 -m pytest -q python/tests
fi
# The core, net and host suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
if [ -z "${KELVANE_SKIP_SANITIZED:-}" ]; then
  scripts/test_sanitized.sh
fi
echo "test: all passed"
