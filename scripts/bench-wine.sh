#!/usr/bin/env bash
# Measures what ships: bench/frame_ratios (every style's frame and the view's pipeline of one
# frame, each as a multiple of one whole-frame copy timed in the same run) built natively and as
# Windows programs, the 64-bit twin run under wine64 beside the native one on the same pictures
# and sizes, and one table of both ratios side by side. The 32-bit product is built and its
# imports checked; it runs too where this machine's Wine starts 32-bit programs natively (not
# through qemu's emulation, whose speed is the emulator's, not the program's).
#
# Usage: scripts/bench-wine.sh [frame_ratios options]
#   --filter=TEXT[,TEXT...]  only the cases whose name holds one of the texts,
#                            e.g. --filter=DrawFrame/118/,Pipeline/
#   --min-time=SECONDS       the least time spent on each case and its baseline (0.3)
# Build folders: NATIVE_BUILD (build/bench-native), WIN64_BUILD (build/bench-win64),
# WIN32_BUILD (build/bench-win32); Wine prefix: WINEPREFIX (build/bench-wine).
# SAVER_INSTRUCTION_SET=plain|sse2|avx2 makes every run's pixel kernels use that set.
# A full run takes about ten minutes; run it with nice on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

native_build=${NATIVE_BUILD:-build/bench-native}
win64_build=${WIN64_BUILD:-build/bench-win64}
win32_build=${WIN32_BUILD:-build/bench-win32}
export WINEPREFIX=${WINEPREFIX:-$root/build/bench-wine}

# What a plain Windows installation has: the benchmark program may need nothing beyond it.
allowed_dlls=" KERNEL32 USER32 GDI32 SHELL32 ADVAPI32 COMCTL32 COMDLG32 OLE32 OLEAUT32 WINDOWSCODECS SHLWAPI WINMM
  VERSION MSVCRT "

build() {  # folder, cmake options...
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja -DBUILD_BENCHMARKS=ON "$@" >/dev/null
  cmake --build "$folder" --target frame_ratios
}

# A console program for the named machine that needs no DLL beyond the system's own.
check_program() {  # program, objdump, expected format
  local program=$1 objdump=$2 format=$3 headers dll status=0
  headers=$("$objdump" -p "$program")
  grep -q "file format $format" <<<"$headers" || { echo "FAIL: $program is not a $format program"; status=1; }
  while read -r dll; do
    if [[ $allowed_dlls != *" $(tr '[:lower:]' '[:upper:]' <<<"${dll%.*}") "* ]]; then
      echo "FAIL: $program needs $dll, which a plain Windows lacks"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  echo "$program ($format) imports: $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
  return $status
}

echo "== building frame_ratios: native (as the benchmarks are built), 64-bit twin and 32-bit product (as they ship)"
build "$native_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
build "$win64_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
build "$win32_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
check_program "$win64_build/bin/frame_ratios.exe" x86_64-w64-mingw32-objdump pei-x86-64
check_program "$win32_build/bin/frame_ratios.exe" i686-w64-mingw32-objdump pei-i386

source wine-harness/wine-env.sh  # WINEDEBUG and the DLL overrides
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
if [[ ! -d $WINEPREFIX/drive_c ]]; then
  echo "== creating the Wine prefix $WINEPREFIX"
  DISPLAY='' WINEARCH=win64 timeout 300 "$wine64" wineboot --init >/dev/null 2>&1
  "$(dirname "$wine64")/wineserver" -w
fi

# Every run's table goes to a file in its build folder; the table below joins them.
results=()
labels=()
run() {  # label, output file, program...
  local label=$1 output=$2
  shift 2
  echo "== $label: $*"
  "$@" | tr -d '\r' | tee "$output" | grep '^#'
  results+=("$output")
  labels+=("$label")
}

run native "$native_build/frame_ratios.txt" "$native_build/bench/frame_ratios" "$@"
run wine64 "$win64_build/frame_ratios-wine64.txt" "$wine64" "$win64_build/bin/frame_ratios.exe" "$@"
if [[ $WINE == "$wine32" && $SAVER_WINE_EMULATED == 0 ]]; then  # 32-bit programs run natively here
  run wine32 "$win32_build/frame_ratios-wine32.txt" "$wine32" "$win32_build/bin/frame_ratios.exe" "$@"
  product_note="The 32-bit product ran under 32-bit Wine (column wine32)."
else
  product_note="The 32-bit product was built and its imports checked, but not timed: this machine's kernel refuses
32-bit executables (32-bit Wine runs only through qemu's emulation, whose speed says nothing of the product's). Its 64-bit twin, built from the same sources by the same
compiler, stands in for it; the twin's plain code may use SSE2, which the product's plain code (i686) may not,
while the vector kernels are chosen at run time in both."
fi

echo
echo "Each cell: the case's cost as a multiple of copying one whole frame of the same size, measured in the same"
echo "run (for Pipeline, two frames against two copies). target: the ratio a frame may cost (DrawFrame), or the"
echo "milliseconds one pipeline frame may take (Pipeline; the ms columns hold each run's fastest frame)."
echo "$product_note"
echo "The view runs on the headless backend in every run: the frame, the composition and the scaling are the"
echo "program's own code; only the last copy to a window, the system's on Windows, is left out."
echo
for i in "${!results[@]}"; do
  sed -n "s/^# \(program\|vector kernels\): /${labels[i]}: \1: /p" "${results[i]}"
done
echo
awk -v labels="${labels[*]}" '
  FNR == 1 { file++ }
  /^#/ || /^case / || NF < 6 { next }
  {
    if (!($1 in target)) { order[++count] = $1; target[$1] = $2 }
    ratio[$1, file] = $5
    ms[$1, file] = $3 / 1000
    spread[$1, file] = $6
  }
  function over(c, r) {
    return (c ~ /^DrawFrame/ && ratio[c, r] > target[c]) || (c ~ /^Pipeline/ && ms[c, r] > target[c])
  }
  END {
    runs = split(labels, name, " ")
    printf "%-26s %6s", "case", "target"
    for (r = 1; r <= runs; r++) printf " %9s", name[r]
    for (r = 2; r <= runs; r++) printf " %14s", name[r] "/" name[1]
    for (r = 1; r <= runs; r++) printf " %10s", "ms:" name[r]
    printf "\n"
    for (i = 1; i <= count; i++) {
      c = order[i]
      printf "%-26s %6.1f", c, target[c]
      # (Comparisons in a printf list stay in parentheses: a bare ">" would redirect the output.)
      for (r = 1; r <= runs; r++) printf " %7.2f%s%s", ratio[c, r], (over(c, r) ? "!" : " "), (spread[c, r] > 1.5 ? "~" : " ")
      for (r = 2; r <= runs; r++) printf " %14.2f", (ratio[c, 1] > 0 ? ratio[c, r] / ratio[c, 1] : 0)
      for (r = 1; r <= runs; r++) printf " %10.3f", ms[c, r]
      printf "\n"
      # Per kind and size: how many cases miss the target, and how the runs compare.
      split(c, part, "/")
      group = part[1] "/" part[3]
      if (!(group in cases)) groupOrder[++groupCount] = group
      cases[group]++
      for (r = 1; r <= runs; r++) {
        if (over(c, r)) missed[group, r]++
        if (spread[c, r] > 1.5) disturbed[group, r]++
        if (r > 1 && ratio[c, 1] > 0 && ratio[c, r] > 0) logSum[group, r] += log(ratio[c, r] / ratio[c, 1])
      }
    }
    printf "\n!: over the target; ~: a disturbed measurement (the median block more than 1.5 times the fastest).\n"
    printf "Per kind and size: cases over the target and disturbed cases in each run; the geometric mean over\n"
    printf "the cases of the Windows ratio divided by the native one.\n\n"
    printf "%-22s %6s", "kind/size", "cases"
    for (r = 1; r <= runs; r++) printf " %11s %11s", "over:" name[r], "~:" name[r]
    for (r = 2; r <= runs; r++) printf " %14s", name[r] "/" name[1]
    printf "\n"
    for (g = 1; g <= groupCount; g++) {
      group = groupOrder[g]
      printf "%-22s %6d", group, cases[group]
      for (r = 1; r <= runs; r++) printf " %11d %11d", missed[group, r], disturbed[group, r]
      for (r = 2; r <= runs; r++) printf " %14.2f", exp(logSum[group, r] / cases[group])
      printf "\n"
    }
  }' "${results[@]}"
