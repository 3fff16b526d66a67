# A private X server for the window tests and benchmarks, sourced by the
# scripts: `starte_xserver` starts Xvfb on the first free display number with a
# German keyboard, kept across clients (-noreset), exports DISPLAY and waits
# until the server answers; `stoppe_xserver` ends it again.
# shellcheck shell=bash

# An argument sets the screen ("2048x1536x24"; 1024x768x24 without one).
starte_xserver() {
  local n bildschirm="${1:-1024x768x24}"
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then XSERVER_NR=$n; break; fi
  done
  Xvfb ":$XSERVER_NR" -screen 0 "$bildschirm" -nolisten tcp -noreset >/dev/null 2>&1 &
  XSERVER_PID=$!
  export DISPLAY=":$XSERVER_NR"
  for _ in $(seq 100); do
    if command -v xdpyinfo >/dev/null; then xdpyinfo >/dev/null 2>&1 && break
    else [ -e "/tmp/.X11-unix/X$XSERVER_NR" ] && break; fi
    sleep 0.1
  done
  setxkbmap de 2>/dev/null || true
}

stoppe_xserver() {
  [ -n "${XSERVER_PID:-}" ] && kill "$XSERVER_PID" 2>/dev/null || true
  XSERVER_PID=
}
