#!/bin/bash
# Runs a window test ("$@") on an X server of its own, 2048x1536 at scale 2,
# ended again when the test has run; the test's exit status is the script's.
set -u
# shellcheck source=scripts/xserver.sh
source "$(dirname "$0")/../scripts/xserver.sh"
starte_xserver 2048x1536x24
trap stoppe_xserver EXIT
export QT_SCALE_FACTOR=2
"$@"
