#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks: the amount conversions and
# one recomputation of a full sheet; the learned targets (replayed households,
# speed beside ten years of journals, the fixed costs, the forecast and the
# import beside large folders); a booking in the real window with and
# without its recovery copy (under a private Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target blb_bench blb_bench_lernen blb_bench_fenster
build-release/blb_bench
build-release/blb_bench_lernen
if [ -z "${DISPLAY:-}" ]; then
  scripts/install-deps.sh test
  source scripts/xserver.sh
  trap stoppe_xserver EXIT
  starte_xserver
fi
build-release/blb_bench_fenster
