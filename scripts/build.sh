#!/usr/bin/env bash
# Builds the native tree (portable core, tools, tests, benchmarks) and the Windows programs,
# then packs the demo programs. Output: build/native, build/windows/bin, build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset native >/dev/null
cmake --build --preset native
cmake --preset windows >/dev/null
cmake --build --preset windows
bash scripts/pack-demo.sh
