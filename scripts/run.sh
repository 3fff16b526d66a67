#!/usr/bin/env bash
# Builds the program and starts it as the desktop menu does (--menue): in the
# folder last used, at first ~/Budgetlotsenbuch, never in the source tree.
# Another folder: BLB_MONATE=/path/to/months scripts/run.sh (remembered for the
# menu from then on).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target budgetlotsenbuch
program="$(pwd)/build/budgetlotsenbuch"
if [ -n "${BLB_MONATE:-}" ]; then
  echo "Month files are kept in $BLB_MONATE"
  exec "$program" --ordner "$BLB_MONATE"
fi
exec "$program" --menue
