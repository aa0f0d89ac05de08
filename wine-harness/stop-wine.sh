#!/usr/bin/env bash
# Ends every Wine process of the tests' prefix at the end of a test run.
# Usage: stop-wine.sh PREFIX
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
WINEPREFIX=$1 "$WINESERVER" -k 2>/dev/null
exit 0
