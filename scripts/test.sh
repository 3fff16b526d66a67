#!/usr/bin/env bash
# Builds everything and runs every test: installs what is missing, starts an X
# server (Xvfb) for the window tests and a CUPS scheduler with a PDF queue for
# the printing test, and stops both again afterwards.
# With --sanitize: the same tests in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (CMake preset "sanitize"), the package test left out.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
scripts/install-deps.sh test

if [ "${1:-}" = --sanitize ]; then
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j"$(nproc)"
  CTEST=(ctest --preset sanitize -j"$(nproc)")
else
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)"
  CTEST=(ctest --preset default -j"$(nproc)")
fi

source scripts/xserver.sh
cleanup() {
  stoppe_xserver
  [ -n "${CUPSD_STARTED:-}" ] && "$ROOT/scripts/print-queue.sh" stop || true
}
trap cleanup EXIT

# A real X server of our own, kept across clients, with a German keyboard.
starte_xserver

# A CUPS queue that prints to PDF, where we may start one (root); a scheduler
# that was running before is left running.
if [ "$(id -u)" -eq 0 ]; then
  lpstat -r 2>/dev/null | grep -qx "scheduler is running" || CUPSD_STARTED=1
  scripts/print-queue.sh start || CUPSD_STARTED=
fi

"${CTEST[@]}"
