#!/usr/bin/env bash
# The hardening checks that CI runs after the tests: every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each fuzz
# target on its seed corpus, and the static analysis.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/test.sh --sanitize
scripts/fuzz.sh "${FUZZ_SEKUNDEN:-20}"
scripts/lint.sh
