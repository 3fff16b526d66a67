#!/usr/bin/env bash
# Builds the program and starts it in ~/Budgetlotsenbuch, as the desktop menu
# does: the month files are kept there, never in the source tree. Another
# folder: BLB_MONATE=/path/to/months scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target budgetlotsenbuch
program="$(pwd)/build/budgetlotsenbuch"
monate=${BLB_MONATE:-$HOME/Budgetlotsenbuch}
mkdir -p "$monate"
echo "Month files are kept in $monate"
cd "$monate"
exec "$program"
