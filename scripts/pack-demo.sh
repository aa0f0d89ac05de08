#!/usr/bin/env bash
# Packs the demo programs from the bare ones: the setup program with the screensaver it
# carries. Until the screensaver exists, it carries a placeholder named as such.
set -euo pipefail
cd "$(dirname "$0")/.."

pack=build/native/tools/pack-files

pack_demo() {
  local bin=$1 demo=$2
  mkdir -p "$demo"
  rm -f "$demo/Setup.exe"
  "$pack" append --exe "$bin/Setup.exe" --out "$demo/Setup.exe" "$bin/Placeholder.scr"
  "$pack" list "$demo/Setup.exe"
}

pack_demo build/windows/bin build/demo
pack_demo build/windows64/bin build/demo64
