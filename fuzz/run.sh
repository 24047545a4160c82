#!/usr/bin/env bash
# The longer fuzz run of the frame reader → decoder → reducer path. Builds with clang 14, ASan and
# UBSan (the whole core instrumented) in build-fuzz, then fuzzes for FUZZ_SECONDS (default 600)
# starting from the committed corpus. New inputs go to build-fuzz/corpus-net_frames; merge the
# interesting ones back with: build-fuzz/fuzz/net_frames_fuzz -merge=1 fuzz/corpus/net_frames <dir>
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KELVANE_FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CXX=clang++-14 CC=clang-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVANE_BUILD_FUZZ=ON -DKELVANE_BUILD_QT=OFF -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF \
    -DKELVANE_SANITIZE=ON "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined"
fi
ninja -C "$BUILD_DIR" -j"${KELVANE_JOBS:-2}" net_frames_fuzz
work="$BUILD_DIR/corpus-net_frames"
mkdir -p "$work"
# Bad messages are logged to stderr by design; -close_fd_mask=2 keeps the run readable.
exec "$BUILD_DIR/fuzz/net_frames_fuzz" "$work" fuzz/corpus/net_frames \
  -max_total_time="${FUZZ_SECONDS:-600}" -max_len=8192 -close_fd_mask=2 -print_final_stats=1 "$@"
