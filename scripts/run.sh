#!/usr/bin/env bash
# Builds the program and starts it in the current directory, where its month
# files are kept.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
BUILD=${BUILD:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target budgetlotsenbuch
program="$(pwd)/$BUILD/budgetlotsenbuch"
cd "$here"
exec "$program"
