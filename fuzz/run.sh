#!/usr/bin/env bash
# The longer fuzz run of one target: net_frames (bytes → frames → messages → reducer), reducer
# (messages → reducer, the tree's invariants checked after each), decoders (attribute texts),
# archive (app archives unpacked) or markdown (Markdown rendered).
#   fuzz/run.sh TARGET [libFuzzer options…]
# Builds with clang 14, ASan and UBSan (the whole core instrumented) in build-fuzz, then fuzzes for
# FUZZ_SECONDS (default 600) starting from the committed corpus. New inputs go to
# build-fuzz/corpus-TARGET; merge the interesting ones back with:
#   build-fuzz/fuzz/TARGET_fuzz -merge=1 fuzz/corpus/TARGET build-fuzz/corpus-TARGET
# A crash is written to build-fuzz/crash-TARGET-*; once mended, add it to fuzz/corpus/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run.sh net_frames|reducer|decoders|archive|markdown [libFuzzer options]}
shift
BUILD_DIR=${KELVANE_FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CXX=clang++-14 CC=clang-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVANE_BUILD_FUZZ=ON -DKELVANE_BUILD_QT=OFF -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF \
    -DKELVANE_SANITIZE=ON "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined"
fi
ninja -C "$BUILD_DIR" -j"${KELVANE_JOBS:-2}" "${target}_fuzz"
work="$BUILD_DIR/corpus-$target"
mkdir -p "$work" fuzz/corpus/"$target"
# Bad input is logged to stderr by design; -close_fd_mask=2 keeps the run readable.
exec "$BUILD_DIR/fuzz/${target}_fuzz" "$work" fuzz/corpus/"$target" \
  -max_total_time="${FUZZ_SECONDS:-600}" -max_len="${FUZZ_MAX_LEN:-8192}" -close_fd_mask=2 -print_final_stats=1 \
  -artifact_prefix="$BUILD_DIR/crash-$target-" "$@"
