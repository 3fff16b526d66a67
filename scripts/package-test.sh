#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (no error, no warning),
# checks its dependencies, its desktop entry and AppStream metadata, unpacks it
# into a throw-away root and starts the installed program there: from a shell
# in a folder of months, and as the desktop menu starts it. The program must
# show the names of the installed names file.
# Needs an X server in DISPLAY; exits 77 (skipped) without one.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${DISPLAY:-}" ] || { echo "no X server (DISPLAY): skipped"; exit 77; }

bau=$(realpath -m "${PAKET_BUILD:-build-paket}")
cmake --preset paket -B "$bau" >/dev/null
cmake --build "$bau" -j"$(nproc)" --target budgetlotsenbuch >/dev/null
rm -f "$bau"/budgetlotsenbuch_*.deb
(cd "$bau" && cpack -G DEB >/dev/null)
paket=$(ls "$bau"/budgetlotsenbuch_*.deb)
echo "package: $paket"

fehler() { echo "FAILED: $*" >&2; exit 1; }

# The package build builds neither tests nor benchmarks.
[ -z "$(find "$bau" -maxdepth 2 -type f -executable \( -name 'test_*' -o -name 'blb_bench*' \) -print -quit)" ] \
  || fehler "the package build built tests or benchmarks"
# lintian: no error and no warning (informational notes are allowed).
lintian --fail-on error,warning "$paket" || fehler "lintian reports errors or warnings"

abh=$(dpkg-deb -f "$paket" Depends)
for p in fonts-liberation libqt6gui6 libqt6widgets6 libqt6printsupport6 libminizip1; do
  grep -q "$p" <<<"$abh" || fehler "Depends lacks $p: $abh"
done
# The ZIP reader needs no cryptography library.
! grep -qE 'libzip4|libssl|libcrypto' <<<"$abh" || fehler "Depends names libzip or a cryptography library: $abh"
# The X11 plugin comes with libqt6gui6; qt6-qpa-plugins holds none of ours.
! grep -q qt6-qpa-plugins <<<"$abh" || fehler "Depends names qt6-qpa-plugins: $abh"
grep -q qt6-wayland <<<"$(dpkg-deb -f "$paket" Recommends)" || fehler "Recommends lacks qt6-wayland"
apt-get install -s "$paket" >/dev/null || fehler "the package does not install on this system"

wurzel=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$wurzel"' EXIT
dpkg-deb -x "$paket" "$wurzel"
desktop-file-validate "$wurzel"/usr/share/applications/*.desktop || fehler "desktop entry"
appstreamcli validate --no-net "$wurzel"/usr/share/metainfo/*.metainfo.xml >/dev/null || fehler "AppStream metadata"
# The licence, Debian's copyright and changelog, a stripped program.
doku="$wurzel/usr/share/doc/budgetlotsenbuch"
grep -q '^License: GPL-3.0-or-later' "$doku/copyright" || fehler "copyright lacks the licence"
# No invented addresses where a user or a software centre reads them.
! grep -rlE '(@|://)[^ ]*example' "$doku/copyright" "$wurzel"/usr/share/metainfo "$wurzel"/usr/share/applications \
  || fehler "placeholder addresses in the copyright file, the AppStream data or the desktop entry"
# The manual page, in German.
zcat "$wurzel/usr/share/man/man1/budgetlotsenbuch.1.gz" | grep -q '^\.SH OPTIONEN' || fehler "manual page"
gzip -t "$doku/changelog.gz" && zcat "$doku/changelog.gz" | head -1 | grep -q '^budgetlotsenbuch (' || fehler "changelog.gz"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$wurzel"/usr/share/metainfo/*.metainfo.xml \
  || fehler "AppStream data lacks the licence"
programm="$wurzel/usr/libexec/budgetlotsenbuch/budgetlotsenbuch"
! readelf -S "$programm" | grep -qE '\.symtab|\.debug_' || fehler "the program is not stripped"
# The tests' stops at the steps of saving are no part of the package.
! grep -qaF BLB_HALT_BEI "$programm" || fehler "the program holds the tests' stops (BLB_HALT_BEI)"
wmklasse=$(sed -n 's/^StartupWMClass=//p' "$wurzel"/usr/share/applications/*.desktop)
[ -n "$wmklasse" ] || fehler "the desktop entry lacks StartupWMClass"
for g in 16 32 48 64 128 256; do [ -f "$wurzel/usr/share/icons/hicolor/${g}x$g/apps/budgetlotsenbuch.png" ] || fehler "icon $g"; done
[ "$(readlink "$wurzel/usr/libexec/budgetlotsenbuch/kassenwaage.ini")" = /etc/budgetlotsenbuch/kassenwaage.ini ] \
  || fehler "names file link"
# In the throw-away root the link points into it instead.
ln -sfn "$wurzel/etc/budgetlotsenbuch/kassenwaage.ini" "$wurzel/usr/libexec/budgetlotsenbuch/kassenwaage.ini"

[ -f "$wurzel/usr/libexec/budgetlotsenbuch/budgetlotsenbuch_jahr.so" ] || fehler "the year overview's plugin"
grep -q '^Exec=.*budgetlotsenbuch --menue$' "$wurzel"/usr/share/applications/*.desktop || fehler "the desktop entry's start"
grep -q '^Exec=.* --menue --jahresuebersicht$' "$wurzel"/usr/share/applications/*.desktop \
  || fehler "the desktop action of the year overview"
"$wurzel/usr/bin/budgetlotsenbuch" --help | grep -q -- '--ordner ORDNER' || fehler "--help"
"$wurzel/usr/bin/budgetlotsenbuch" --version | grep -q '^Budgetlotsenbuch [0-9]' || fehler "--version"

# Every step waits for a condition, up to 30 s, instead of racing the program;
# a failure names the step that did not take effect.
warte() { # warte "step" command...: until the command succeeds
  local schritt=$1; shift
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fehler "$schritt: no effect within 30 s"
}
# The window of a process, once it is mapped.
fenster_von() { timeout 30 xdotool search --sync --all --onlyvisible --pid "$1" --name "^Budgetlotsenbuch" | head -1; }
# The window has run its start (its title names the month) and stands still
# where it was centred, so clicks relative to it land where they are meant.
bereit() {
  xdotool getwindowname "$1" | grep -q -- ' - ' || return 1
  local a b; a=$(xdotool getwindowgeometry "$1"); sleep 0.2; b=$(xdotool getwindowgeometry "$1")
  [ "$a" = "$b" ]
}
# A checksum of a rectangle of the window's pixels.
bild() { import -window "$1" -crop "$2" +repage rgb:- 2>/dev/null | md5sum; }
anders() { [ "$(bild "$1" "$2")" != "$3" ]; }
# Clicks at x,y and waits until the rectangle shows the click took effect.
klicke_bis() { # klicke_bis "step" window x y rectangle
  local vorher; vorher=$(bild "$2" "$5")
  xdotool windowraise "$2" mousemove --window "$2" "$3" "$4" click 1
  warte "$1" anders "$2" "$5" "$vorher"
}

# 1. From a shell, in a folder of months: Neu, then the report saved as RTF.
monate=$(mktemp -d -p "$wurzel")
vormonat=$(date -d "$(date +%Y-%m-15) -2 month" +%Y%m)
monat=$(date -d "$(date +%Y-%m-15) -1 month" +%Y%m)
{ echo Ausgaben; for _ in $(seq 20); do echo 0; done; echo Einnahmen; for _ in $(seq 20); do echo 0; done
  for k in $(seq 6); do echo "Konto$k"; echo 0; done; } | sed 's/$/\r/' > "$monate/$vormonat.kbl"
(cd "$monate" && exec env LC_ALL=de_DE.UTF-8 "$wurzel/usr/bin/budgetlotsenbuch") &
pid=$!
fenster=$(fenster_von $pid)
[ -n "$fenster" ] || fehler "start: no window within 30 s"
warte "start: window ready" bereit "$fenster"
xprop -id "$fenster" WM_CLASS | grep -q "\"$wmklasse\"\$" || fehler "WM_CLASS $(xprop -id "$fenster" WM_CLASS) does not match StartupWMClass=$wmklasse"
klicke_bis "Neu: the names shown" "$fenster" 28 452 89x289+8+8
klicke_bis "Druck in Datei: ticked" "$fenster" 20 544 177x17+8+536
xdotool windowraise "$fenster" mousemove --window "$fenster" 244 452 click 1
warte "Druck: report $monat.rtf written" test -s "$monate/$monat.rtf"
warte "Druck: report $monat.rtf complete" grep -q "Girokonto" "$monate/$monat.rtf"
grep -q "Nahrung" "$monate/$monat.rtf" || fehler "the report lacks the installed names"
kill $pid; wait $pid 2>/dev/null || true

# The installed program gives the year as CSV without a window, and shows the
# overview alone through the desktop action (Qt Charts loaded from the plugin).
(cd "$monate" && LC_ALL=de_DE.UTF-8 "$wurzel/usr/bin/budgetlotsenbuch" --csv "${vormonat:0:4}") > "$monate/jahr.csv" \
  || fehler "--csv"
grep -q "^Nahrung;" "$monate/jahr.csv" || fehler "the CSV lacks the installed names"
(cd "$monate" && exec env LC_ALL=de_DE.UTF-8 "$wurzel/usr/bin/budgetlotsenbuch" --jahresuebersicht 2004) &
pid=$!
uebersicht=$(timeout 30 xdotool search --sync --all --onlyvisible --pid $pid --name " 2004$" | head -1)
[ -n "$uebersicht" ] || fehler "--jahresuebersicht: no overview window within 30 s"
kill $pid; wait $pid 2>/dev/null || true

# 2. As the desktop menu starts it: the months go to a folder of their own
# under home; after a start with --ordner, the menu finds that folder.
heim=$(mktemp -d -p "$wurzel")
menuestart() { # menuestart [options]: the program as the desktop entry starts it, in home
  (cd "$heim" && exec env HOME="$heim" XDG_CONFIG_HOME="$heim/.config" "$programm" --menue "$@") &
  pid=$!
  [ -n "$(fenster_von $pid)" ] || fehler "menu start $*: no window within 30 s"
}
menuestart
[ "$(readlink -f /proc/$pid/cwd)" = "$(readlink -f "$heim/Budgetlotsenbuch")" ] || fehler "the menu start does not work in ~/Budgetlotsenbuch"
kill $pid; wait $pid 2>/dev/null || true
(cd "$heim" && exec env HOME="$heim" XDG_CONFIG_HOME="$heim/.config" "$programm" --ordner "$monate") &
pid=$!
[ -n "$(fenster_von $pid)" ] || fehler "--ordner: no window within 30 s"
[ "$(readlink -f /proc/$pid/cwd)" = "$(readlink -f "$monate")" ] || fehler "--ordner does not start in its folder"
kill $pid; wait $pid 2>/dev/null || true
menuestart
[ "$(readlink -f /proc/$pid/cwd)" = "$(readlink -f "$monate")" ] || fehler "the menu start does not find the folder last used"
kill $pid; wait $pid 2>/dev/null || true
echo "package test passed"
