#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for the given
# number of seconds (default 60) on a copy of its seed corpus in fuzz/corpus.
# Prints the executions per target; a finding stops it with the crashing input
# saved as build-fuzz/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-60}
scripts/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null

korpus=$(mktemp -d)
trap 'rm -rf "$korpus"' EXIT
declare -A maxlen=([fuzz_monatsdatei]=1048576 [fuzz_namensdatei]=65536 [fuzz_rtf]=16384
                   [fuzz_camt]=65536 [fuzz_zip]=65536 [fuzz_bankcsv]=65536 [fuzz_journal]=65536 [fuzz_regeln]=65536)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
for ziel in fuzz_lesebetrag fuzz_jahrmonat fuzz_namensdatei fuzz_monatsdatei fuzz_rtf fuzz_camt fuzz_zip fuzz_bankcsv fuzz_plandatei fuzz_journal fuzz_regeln; do
  cp -r "fuzz/corpus/$ziel" "$korpus/$ziel"
  log="build-fuzz/$ziel.log"
  if ! build-fuzz/fuzz/$ziel -max_total_time="$sekunden" -max_len="${maxlen[$ziel]:-4096}" -rss_limit_mb=4096 \
       -artifact_prefix="build-fuzz/$ziel-" "$korpus/$ziel" >"$log" 2>&1; then
    tail -40 "$log"
    echo "FUZZ FINDING in $ziel (see $log)"
    exit 1
  fi
  printf '%-18s %s\n' "$ziel" "$(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
done
echo "fuzzing: no findings"
