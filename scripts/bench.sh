#!/usr/bin/env bash
# Builds in release mode and runs the benchmark of the amount conversions and
# of one recomputation of a full sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target blb_bench
build-release/blb_bench
