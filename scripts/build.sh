#!/usr/bin/env bash
# Builds the native tree (portable core, tools, tests, benchmarks), the Windows programs
# (32-bit, the products) and their 64-bit twins (for Wine on machines without 32-bit support),
# then packs the demo programs and the makers that carry the bare programs. Output: build/native,
# build/windows/bin, build/windows64/bin, build/demo, build/demo64, build/maker, build/maker64.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in native windows windows64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
bash scripts/pack-demo.sh
bash scripts/pack-makers.sh
