#!/usr/bin/env bash
# Start-up of Budgetlotsenbuch against HomeBank, another desktop program for a
# household's money (GTK), in one run on a private Xvfb: the time from exec to
# the first window mapped, and the private dirty memory once it has settled.
# The two programs start in turn, RUNS times each after one start of each to
# warm the caches; medians and their ratios are printed. HomeBank is installed
# from Debian's packages. Both share a session bus, as on a desktop, with no
# accessibility bus on it: HomeBank is told not to look for one (NO_AT_BRIDGE),
# Qt's bridge finds none and stays idle. A window counts from 400 by 400 pixels on:
# HomeBank shows a splash screen (484 by 299) before its main window.
# Usage: scripts/bench-start.sh [RUNS]   (default 15)
# BLB_PROGRAMM=path measures another build of the program instead.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
scripts/install-deps.sh bench
# Measured inside a session bus of its own.
if [ -z "${BLB_SITZUNG:-}" ]; then
  exec env BLB_SITZUNG=1 dbus-run-session -- "$0" "$@"
fi
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target budgetlotsenbuch blb_startuhr >/dev/null
uhr="$PWD/build-release/blb_startuhr"
programm="${BLB_PROGRAMM:-$PWD/build-release/budgetlotsenbuch}"

work="$(mktemp -d)"
source scripts/xserver.sh
trap 'stoppe_xserver; rm -rf "$work"' EXIT
starte_xserver

# A home of their own for both, no accessibility bridge.
mkdir -p "$work/home" "$work/monate"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/home/run" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1 GTK_A11Y=none

eigen() { (cd "$work/monate" && "$uhr" 1500 400 "$programm"); }
fremd() { (cd "$work/home" && "$uhr" 1500 400 homebank); }

eigen >/dev/null; fremd >/dev/null # warm-up: font caches, first-run files
: >"$work/eigen" && : >"$work/fremd"
for _ in $(seq "$runs"); do
  eigen >>"$work/eigen"
  fremd >>"$work/fremd"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
e_ms=$(cut -d' ' -f1 "$work/eigen" | median); f_ms=$(cut -d' ' -f1 "$work/fremd" | median)
e_kb=$(cut -d' ' -f2 "$work/eigen" | median); f_kb=$(cut -d' ' -f2 "$work/fremd" | median)
printf '%-40s %10s %12s\n' "start-up, median of $runs" "mapped ms" "dirty kB"
printf '%-40s %10.1f %12d\n' "Budgetlotsenbuch" "$e_ms" "$e_kb"
printf '%-40s %10.1f %12d\n' "HomeBank $(dpkg-query -W -f='${Version}' homebank)" "$f_ms" "$f_kb"
awk -v a="$e_ms" -v b="$f_ms" -v c="$e_kb" -v d="$f_kb" 'BEGIN {printf "%-40s %10.3f %12.3f\n", "ratio", a / b, c / d}'
