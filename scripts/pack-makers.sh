#!/usr/bin/env bash
# Packs the makers people are given: each one file that carries the bare programs it packs
# pictures onto (Setup.exe and Saver.scr, appended behind its own program), so that it works
# wherever it is copied.
#   build/maker/saver-maker      the Linux maker, carrying the 32-bit Windows programs
#   build/maker/saver-maker.exe  the Windows maker (32-bit), carrying the same
#   build/maker64/saver-maker.exe  its 64-bit twin, carrying the 64-bit twins of the programs
#   build/maker/SaverMaker.exe   the maker as a window (32-bit), carrying the same as saver-maker.exe
#   build/maker64/SaverMaker.exe its 64-bit twin
# Run after the native and both Windows builds (scripts/build.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."

pack=build/native/tools/pack-files

pack_maker() {
  local maker=$1 programs=$2 out=$3
  mkdir -p "$(dirname "$out")"
  rm -f "$out"
  "$pack" append --exe "$maker" --out "$out" "$programs/Setup.exe" "$programs/Saver.scr"
  "$pack" list "$out"
}

pack_maker build/native/tools/saver-maker build/windows/bin build/maker/saver-maker
pack_maker build/windows/bin/saver-maker.exe build/windows/bin build/maker/saver-maker.exe
pack_maker build/windows64/bin/saver-maker.exe build/windows64/bin build/maker64/saver-maker.exe
pack_maker build/windows/bin/SaverMaker.exe build/windows/bin build/maker/SaverMaker.exe
pack_maker build/windows64/bin/SaverMaker.exe build/windows64/bin build/maker64/SaverMaker.exe
