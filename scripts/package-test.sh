#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies, its desktop entry and
# AppStream metadata, unpacks it into a throw-away root and starts the
# installed program there: from a shell in a folder of months, and through the
# menu launcher. The program must show the names of the installed names file.
# Needs an X server in DISPLAY; exits 77 (skipped) without one.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${DISPLAY:-}" ] || { echo "no X server (DISPLAY): skipped"; exit 77; }

bau=$(realpath -m "${PAKET_BUILD:-build-paket}")
cmake -S . -B "$bau" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build "$bau" -j"$(nproc)" --target budgetlotsenbuch >/dev/null
rm -f "$bau"/budgetlotsenbuch_*.deb
(cd "$bau" && cpack -G DEB >/dev/null)
paket=$(ls "$bau"/budgetlotsenbuch_*.deb)
echo "package: $paket"

fehler() { echo "FAILED: $*" >&2; exit 1; }

abh=$(dpkg-deb -f "$paket" Depends)
for p in fonts-liberation qt6-qpa-plugins libqt6widgets6 libqt6printsupport6; do
  grep -q "$p" <<<"$abh" || fehler "Depends lacks $p: $abh"
done
apt-get install -s "$paket" >/dev/null || fehler "the package does not install on this system"

wurzel=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$wurzel"' EXIT
dpkg-deb -x "$paket" "$wurzel"
desktop-file-validate "$wurzel"/usr/share/applications/*.desktop || fehler "desktop entry"
appstreamcli validate --no-net "$wurzel"/usr/share/metainfo/*.metainfo.xml >/dev/null || fehler "AppStream metadata"
for g in 16 32 48 64 128 256; do [ -f "$wurzel/usr/share/icons/hicolor/${g}x$g/apps/budgetlotsenbuch.png" ] || fehler "icon $g"; done
[ "$(readlink -f "$wurzel/usr/lib/budgetlotsenbuch/kassenwaage.ini")" = "$wurzel/etc/budgetlotsenbuch/kassenwaage.ini" ] \
  || fehler "names file link"

# The window sits wherever it was centred; clicks are relative to it.
klicke() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

# 1. From a shell, in a folder of months: Neu, then the report saved as RTF.
monate=$(mktemp -d -p "$wurzel")
vormonat=$(date -d "$(date +%Y-%m-15) -2 month" +%Y%m)
monat=$(date -d "$(date +%Y-%m-15) -1 month" +%Y%m)
{ echo Ausgaben; for _ in $(seq 20); do echo 0; done; echo Einnahmen; for _ in $(seq 20); do echo 0; done
  for k in $(seq 6); do echo "Konto$k"; echo 0; done; } | sed 's/$/\r/' > "$monate/$vormonat.kbl"
(cd "$monate" && exec env LC_ALL=de_DE.UTF-8 "$wurzel/usr/bin/budgetlotsenbuch") &
pid=$!
fenster=$(xdotool search --sync --onlyvisible --pid $pid --name "^Budgetlotsenbuch" | head -1)
klicke "$fenster" 28 452    # Neu
klicke "$fenster" 20 544    # Druck in Datei
klicke "$fenster" 244 452   # Druck
for _ in $(seq 100); do [ -s "$monate/$monat.rtf" ] && break; sleep 0.1; done
[ -s "$monate/$monat.rtf" ] || fehler "no report $monat.rtf written"
grep -q "Lebensmitte" "$monate/$monat.rtf" || fehler "the report lacks the installed names"
grep -q "Girokonto" "$monate/$monat.rtf" || fehler "the report lacks the installed account names"
kill $pid; wait $pid 2>/dev/null || true

# 2. Through the menu launcher: the months go to a folder of their own under home.
heim=$(mktemp -d -p "$wurzel")
HOME=$heim "$wurzel/usr/lib/budgetlotsenbuch/budgetlotsenbuch-menu" &
pid=$!
xdotool search --sync --onlyvisible --pid $pid --name "^Budgetlotsenbuch" >/dev/null
[ "$(readlink -f /proc/$pid/cwd)" = "$(readlink -f "$heim/Budgetlotsenbuch")" ] || fehler "the menu start does not work in ~/Budgetlotsenbuch"
kill $pid; wait $pid 2>/dev/null || true
echo "package test passed"
