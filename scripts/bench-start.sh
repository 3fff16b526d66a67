#!/usr/bin/env bash
# Start-up of Budgetlotsenbuch against a bare Qt Widgets window of the same
# size (bench/leeresfenster.cpp: what any Qt program of that window pays) and
# against HomeBank, another desktop program for a household's money (GTK), in
# one run on a private Xvfb: the time from exec to the first window mapped, and
# the private dirty memory once it has settled. The three start in turn, RUNS
# times each after one start of each to warm the caches; medians and the
# program's ratios to the other two are printed. HomeBank is installed from
# Debian's packages. All share a session bus, as on a desktop, with no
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
cmake --build --preset release -j"$(nproc)" --target budgetlotsenbuch blb_startuhr blb_leeresfenster >/dev/null
uhr="$PWD/build-release/blb_startuhr"
leer="$PWD/build-release/blb_leeresfenster"
programm="${BLB_PROGRAMM:-$PWD/build-release/budgetlotsenbuch}"
# The pages of a file just written stay dirty in the page cache until written
# back (minutes on some machines), and smaps counts those a process alone maps
# as its private dirty memory: the programs are written out first.
sync "$programm" "$leer"

work="$(mktemp -d)"
source scripts/xserver.sh
trap 'stoppe_xserver; rm -rf "$work"' EXIT
starte_xserver

# A home of their own for all, no accessibility bridge.
mkdir -p "$work/home" "$work/monate"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/home/run" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1 GTK_A11Y=none

eigen() { (cd "$work/monate" && "$uhr" 1500 400 "$programm"); }
nackt() { (cd "$work/monate" && "$uhr" 1500 400 "$leer"); }
fremd() { (cd "$work/home" && "$uhr" 1500 400 homebank); }

eigen >/dev/null; nackt >/dev/null; fremd >/dev/null # warm-up: font caches, first-run files
: >"$work/eigen" && : >"$work/nackt" && : >"$work/fremd"
for _ in $(seq "$runs"); do
  eigen >>"$work/eigen"
  nackt >>"$work/nackt"
  fremd >>"$work/fremd"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
ms() { cut -d' ' -f1 "$work/$1" | median; }
kb() { cut -d' ' -f2 "$work/$1" | median; }
zeile() { printf '%-40s %10.1f %12.0f\n' "$1" "$(ms "$2")" "$(kb "$2")"; }
verhaeltnis() { awk -v a="$(ms eigen)" -v b="$(ms "$2")" -v c="$(kb eigen)" -v d="$(kb "$2")" \
  -v t="$1" 'BEGIN {printf "%-40s %10.3f %12.3f\n", t, a / b, c / d}'; }
printf '%-40s %10s %12s\n' "start-up, median of $runs" "mapped ms" "dirty kB"
zeile "Budgetlotsenbuch" eigen
zeile "bare Qt window $(pkg-config --modversion Qt6Core 2>/dev/null || true)" nackt
zeile "HomeBank $(dpkg-query -W -f='${Version}' homebank)" fremd
verhaeltnis "ratio Budgetlotsenbuch / bare Qt window" nackt
verhaeltnis "ratio Budgetlotsenbuch / HomeBank" fremd
