#!/usr/bin/env bash
# The Windows build's frames against the native build's: frame-digest.exe under Wine prints the
# digest of every style's frames at five sizes and seven progress values, once for each vector
# instruction set the program chooses from (SAVER_INSTRUCTION_SET), and every line must equal the
# native frame-digest's. The 32-bit product computes with x87 floating point and 32-bit calling
# conventions where the native build and the 64-bit twin use SSE, so this is where a frame that
# depends on the width would show.
#
# Which sets a processor offers: qemu's emulated processor (QEMU_CPU, when the 32-bit loader runs
# through the emulator) is asked for its most capable model ("max"), so that every set can be
# chosen; a set the processor lacks is reported and not compared.
#
# Usage: frame-digest-under-wine.sh NATIVE_FRAME_DIGEST PREFIX WORK_DIR [PROGRAM_DIR]
#   PROGRAM_DIR holds frame-digest.exe; by default the one scripts/wine-env.sh picks.
set -euo pipefail
source "$(dirname "$0")/wine-helpers.sh"
native=$1
export WINEPREFIX=$2
work=$3
programs=${4:-$SAVER_WINBUILD/bin}
program=$programs/frame-digest.exe
export QEMU_CPU=${QEMU_CPU:-max}

require_files "$native" "$program"
require_prefix
stop_wine_on_exit
mkdir -p "$work"

"$native" >"$work/native.txt" 2>"$work/native.log"
frames=$(wc -l <"$work/native.txt")
echo "native: $frames frames, $(cat "$work/native.log")"

compared=0
for set in plain sse2 avx2; do
  digests=$work/windows-$set.txt
  SAVER_INSTRUCTION_SET=$set "$WINE" "$program" 2>"$work/windows-$set.log" | tr -d '\r' >"$digests" ||
    fail "$program ended with an error for $set: $(tr -d '\r' <"$work/windows-$set.log")"
  chosen=$(tr -d '\r' <"$work/windows-$set.log" | sed -n 's/^vector kernels: \([a-z0-9]*\) .*/\1/p')
  echo "$(basename "$programs")/frame-digest.exe, $set asked: $(tr -d '\r' <"$work/windows-$set.log")"
  if [[ $chosen != "$set" ]]; then
    echo "  the processor lacks $set; not compared"
    continue
  fi
  if ! cmp -s "$work/native.txt" "$digests"; then
    echo "frames that differ (style size progress handler digest), native < > Windows:"
    diff "$work/native.txt" "$digests" | head -20
    fail "the Windows build draws $(diff "$work/native.txt" "$digests" | grep -c '^>') of $frames frames differently with $set"
  fi
  echo "  all $frames frames equal the native ones"
  compared=$((compared + 1))
done
((compared > 0)) || fail "no instruction set could be compared"
echo "PASS"
