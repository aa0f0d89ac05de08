#!/usr/bin/env bash
# The Windows build's frames against the native build's: frame-digest.exe under Wine prints the
# digest of every style's frames at five sizes and seven progress values, once for each vector
# instruction set the program chooses from (SAVER_INSTRUCTION_SET), and every line must equal the
# native frame-digest's. The 32-bit product computes with x87 floating point and 32-bit calling
# conventions where the native build and the 64-bit twin use SSE, so this is where a frame that
# depends on the width would show.
#
# Where the 32-bit loader runs through qemu's emulation, each set runs on an emulated processor
# that offers no more than that set (QEMU_CPU): "pentium3" has no SSE2, "qemu32" SSE2 but no AVX2,
# "max" AVX2; so the product finds the set by itself, as it would on such a processor. Elsewhere
# SAVER_INSTRUCTION_SET lowers the choice. A set the processor lacks is reported and not compared.
# The three runs go side by side.
#
# Usage: frame-digest-under-wine.sh NATIVE_FRAME_DIGEST PREFIX WORK_DIR [PROGRAM_DIR]
#   PROGRAM_DIR holds frame-digest.exe; by default the one wine-harness/wine-env.sh picks.
set -euo pipefail
source "$(dirname "$0")/../../wine-harness/wine-helpers.sh"
native=$1
export WINEPREFIX=$2
work=$3
programs=${4:-$SAVER_WINBUILD/bin}
program=$programs/frame-digest.exe
declare -A processor_model=([plain]=pentium3 [sse2]=qemu32 [avx2]=max)

require_files "$native" "$program"
require_prefix
stop_wine_on_exit
mkdir -p "$work"
declare -A pids

"$native" >"$work/native.txt" 2>"$work/native.log"
frames=$(wc -l <"$work/native.txt")
echo "native: $frames frames, $(cat "$work/native.log")"

for set in plain sse2 avx2; do
  QEMU_CPU=${processor_model[$set]} SAVER_INSTRUCTION_SET=$set "$WINE" "$program" >"$work/windows-$set.out" \
    2>"$work/windows-$set.log" &
  pids[$set]=$!
done

compared=0
for set in plain sse2 avx2; do
  digests=$work/windows-$set.txt
  status=0
  wait "${pids[$set]}" || status=$?
  report=$(tr -d '\r' <"$work/windows-$set.log")
  ((status == 0)) || fail "$program ended with exit code $status for $set: $report"
  tr -d '\r' <"$work/windows-$set.out" >"$digests"
  echo "$(basename "$programs")/frame-digest.exe, $set asked: $report"
  if [[ $(sed -n 's/^vector kernels: \([a-z0-9]*\) .*/\1/p' <<<"$report") != "$set" ]]; then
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
