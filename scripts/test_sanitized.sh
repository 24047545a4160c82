#!/usr/bin/env bash
# The core, net and host test suites built with AddressSanitizer and UndefinedBehaviorSanitizer in
# a build directory of their own (build-asan), and run: any memory error, leak or undefined
# behaviour fails them. The UI layers are not built here. Run beside scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KELVANE_SANITIZE_BUILD_DIR:-build-asan}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_SANITIZE=ON \
    -DKELVANE_BUILD_BENCH=OFF
fi
ninja -C "$BUILD_DIR" -j"${KELVANE_JOBS:-2}" core_tests net_tests host_tests host_probe
# The embedded interpreter keeps its allocations until the process ends: those are no leaks of ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer_leaks.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for suite in core/core_tests net/net_tests host/host_tests; do
  echo "test_sanitized: $suite"
  (cd "$BUILD_DIR/tests/${suite%/*}" && "./${suite#*/}" --gtest_brief=1)
done
echo "test_sanitized: core, net and host passed under ASan and UBSan"
