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
  CTEST=(ctest --test-dir build --output-on-failure -j"$(nproc)")
fi

cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${CUPSD_STARTED:-}" ] && "$ROOT/scripts/print-queue.sh" stop || true
}
trap cleanup EXIT

# A real X server of our own, kept across clients (-noreset) with a German keyboard.
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISPLAY_NR=$n; break; fi
done
Xvfb ":$DISPLAY_NR" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NR"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
setxkbmap de 2>/dev/null || true

# A CUPS queue that prints to PDF, where we may start one (root); a scheduler
# that was running before is left running.
if [ "$(id -u)" -eq 0 ]; then
  lpstat -r 2>/dev/null | grep -qx "scheduler is running" || CUPSD_STARTED=1
  scripts/print-queue.sh start || CUPSD_STARTED=
fi

"${CTEST[@]}"
