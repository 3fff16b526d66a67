#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need. Runs apt only for what is missing.
# Usage: scripts/install-deps.sh [build|test|check|bench]  (fuzz: the same as check)
set -euo pipefail

# libminizip-dev: the ZIP reader; libzip-dev: the tests write their archives with it.
build_pkgs=(cmake g++ make pkg-config libminizip-dev libzip-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev fonts-liberation qt6-translations-l10n)
test_pkgs=(xvfb xauth xdotool x11-xkb-utils x11-utils imagemagick cups printer-driver-cups-pdf poppler-utils
           desktop-file-utils appstream dpkg-dev lintian
           libreoffice-writer-nogui)

check_pkgs=(clang libclang-rt-14-dev clang-tidy cppcheck clang-format)
# The start-up benchmark: the program it is compared with, and the X client library of its clock.
bench_pkgs=(xvfb xauth libxcb1-dev pkg-config dbus-daemon homebank)

want=("${build_pkgs[@]}")
case "${1:-build}" in
  test) want+=("${test_pkgs[@]}") ;;
  fuzz|check) want+=("${test_pkgs[@]}" "${check_pkgs[@]}") ;;
  bench) want+=("${bench_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
