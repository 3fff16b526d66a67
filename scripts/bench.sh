#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks: the amount conversions and
# one recomputation of a full sheet; a booking in the real window with and
# without its recovery copy (under a private Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target blb_bench blb_bench_fenster
build-release/blb_bench
if [ -n "${DISPLAY:-}" ]; then
  build-release/blb_bench_fenster
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a build-release/blb_bench_fenster
else
  QT_QPA_PLATFORM=offscreen build-release/blb_bench_fenster
fi
