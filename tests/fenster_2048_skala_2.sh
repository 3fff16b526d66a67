#!/bin/bash
# Runs a window test ("$@") on an X server of its own, 2048x1536 at scale 2:
# Xvfb on the first free display number with a German keyboard, ended again
# when the test has run; the test's exit status is the script's.
set -u
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
done
Xvfb ":$n" -screen 0 2048x1536x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xserver=$!
trap 'kill "$xserver" 2>/dev/null' EXIT
export DISPLAY=":$n" QT_SCALE_FACTOR=2
for _ in $(seq 100); do
  if command -v xdpyinfo >/dev/null; then xdpyinfo >/dev/null 2>&1 && break
  else [ -e "/tmp/.X11-unix/X$n" ] && break; fi
  sleep 0.1
done
setxkbmap de 2>/dev/null || true
"$@"
