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
stripped=$(mktemp -d)
trap 'rm -rf "$stripped"' EXIT

# The maker given to people leaves out the build's symbols and debugging information.
pack_maker() {
  local strip=$1 maker=$2 programs=$3 out=$4
  mkdir -p "$(dirname "$out")"
  rm -f "$out"
  "$strip" -o "$stripped/$(basename "$maker")" "$maker"
  "$pack" append --exe "$stripped/$(basename "$maker")" --out "$out" "$programs/Setup.exe" "$programs/Saver.scr"
  "$pack" list "$out"
}

pack_maker strip build/native/tools/saver-maker build/windows/bin build/maker/saver-maker
pack_maker i686-w64-mingw32-strip build/windows/bin/saver-maker.exe build/windows/bin build/maker/saver-maker.exe
pack_maker x86_64-w64-mingw32-strip build/windows64/bin/saver-maker.exe build/windows64/bin build/maker64/saver-maker.exe
pack_maker i686-w64-mingw32-strip build/windows/bin/SaverMaker.exe build/windows/bin build/maker/SaverMaker.exe
pack_maker x86_64-w64-mingw32-strip build/windows64/bin/SaverMaker.exe build/windows64/bin build/maker64/SaverMaker.exe
