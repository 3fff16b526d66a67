#!/usr/bin/env bash
# Static analysis of the project's code: the names (docs/architecture.md, Names),
# clang-format (the code follows .clang-format), clang-tidy (.clang-tidy) and
# cppcheck. Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "names"
python3 scripts/namen.py
scripts/install-deps.sh check
cmake --preset default >/dev/null # compile_commands.json, and the generated moc files
cmake --build --preset default -j"$(nproc)" >/dev/null

mapfile -t quellen < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#quellen[@]} files"
clang-format --dry-run --Werror "${quellen[@]}"

mapfile -t einheiten < <(git ls-files '*.cpp' | grep -v '^fuzz/')
echo "clang-tidy: ${#einheiten[@]} files"
run-clang-tidy -quiet -p build -j "$(nproc)" "${einheiten[@]/#/$PWD/}" >build/clang-tidy.log 2>&1 \
  || { grep -E 'warning:|error:' build/clang-tidy.log || tail -30 build/clang-tidy.log; exit 1; }

echo "cppcheck"
cppcheck --enable=warning,performance,portability --std=c++20 --library=qt --inline-suppr --error-exitcode=1 -q \
  -I . --suppress=missingIncludeSystem ledger period storage report bank base buch ui tests fuzz bench
echo "static analysis: no findings"
