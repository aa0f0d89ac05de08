#!/usr/bin/env bash
# Compares our frame cost with ffmpeg's xfade filter on the same two pictures at 1920 x 1080,
# both single-threaded and measured in the same run, and prints milliseconds per frame:
#   ffmpeg fade        ~ style 118 "Fade"
#   ffmpeg wipeleft    ~ style 6   "Reveal from right"
#   ffmpeg slideleft   ~ style 3   "Slide in from right"
#   ffmpeg circleopen  ~ style 84  "Circular reveal from centre"
# The target is ours at least 5 times faster on each pair.
#
# ffmpeg's cost per frame: the CPU time (user + system, from -benchmark) of a run that makes
# FRAMES frames through xfade, minus that of the same run without xfade (reading the pictures,
# converting them once to planar RGB, passing frames on), divided by FRAMES; the fastest of
# RUNS runs each. Ours: xfade_pairs_bench, CPU time per frame averaged over progress 1..99,
# the median of RUNS repetitions.
#
# Usage: scripts/bench-ffmpeg.sh [OLD NEW]   (default: the demo pictures)
# Environment: FRAMES (default 200), RUNS (default 3), BUILD_DIR (default: the native preset).
set -euo pipefail
cd "$(dirname "$0")/.."

old=${1:-samples/pictures/old.jpg}
new=${2:-samples/pictures/new.jpg}
frames=${FRAMES:-200}
runs=${RUNS:-3}
for picture in "$old" "$new"; do
  [ -r "$picture" ] || { echo "bench-ffmpeg: cannot read $picture" >&2; exit 1; }
done
command -v ffmpeg >/dev/null || { echo "bench-ffmpeg: ffmpeg is not installed" >&2; exit 1; }

source scripts/bench-build-folder.sh  # sets build_dir
cmake --build "$build_dir" --target xfade_pairs_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both sides get the very same 1920 x 1080 pictures, 24-bit BMP.
for name in old new; do
  source=$old
  [ "$name" = new ] && source=$new
  ffmpeg -hide_banner -nostdin -v error -i "$source" -vf scale=1920:1080 -pix_fmt bgr24 -y "$work/$name.bmp"
done

# One picture repeated as a stream of $frames frames at 25 per second, held in memory.
stream="format=gbrp,loop=loop=-1:size=1,settb=1/25,setpts=N,trim=end_frame=$frames"
duration=$(awk -v n="$frames" 'BEGIN { printf "%.6f", n / 25 }')

# Prints the CPU seconds of the fastest of $runs runs of ffmpeg with the filter graph $1.
ffmpeg_seconds() {
  local best="" run seconds output
  for ((run = 0; run < runs; run++)); do
    output=$(ffmpeg -hide_banner -nostdin -benchmark -threads 1 -filter_threads 1 -filter_complex_threads 1 \
      -i "$work/old.bmp" -i "$work/new.bmp" -filter_complex "$1" -map '[out]' -f null - 2>&1 | tr '\r' '\n')
    made=$(echo "$output" | sed -n 's/^frame= *\([0-9]*\).*/\1/p' | tail -1)
    if [ "$made" != "$frames" ]; then
      echo "bench-ffmpeg: ffmpeg made ${made:-no} frames instead of $frames:" >&2
      echo "$output" | tail -5 >&2
      exit 1
    fi
    seconds=$(echo "$output" | sed -n 's/^bench: utime=\([0-9.]*\)s stime=\([0-9.]*\)s.*/\1 \2/p' |
      awk '{ printf "%.6f", $1 + $2 }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
  done
  echo "$best"
}

echo "Measuring ffmpeg without xfade ($frames frames, $runs runs) ..."
base=$(ffmpeg_seconds "[0:v]$stream[a];[1:v]$stream,nullsink;[a]null[out]")

declare -A ffmpeg_ms
for transition in fade wipeleft slideleft circleopen; do
  echo "Measuring ffmpeg xfade=$transition ..."
  seconds=$(ffmpeg_seconds "[0:v]$stream[a];[1:v]$stream[b];[a][b]xfade=transition=$transition:duration=$duration:offset=0[out]")
  ffmpeg_ms[$transition]=$(awk -v t="$seconds" -v b="$base" -v n="$frames" 'BEGIN { printf "%.3f", (t - b) * 1000 / n }')
done

echo "Measuring our styles ..."
ours_csv=$("$build_dir/bench/xfade_pairs_bench" --old "$work/old.bmp" --new "$work/new.bmp" \
  --benchmark_format=csv --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null)

echo
echo "Milliseconds per 1920 x 1080 frame, one thread. ffmpeg: (CPU time with xfade - CPU time without) / $frames"
echo "frames, planar RGB; ours: median CPU time per frame over progress 1..99, 24-bit (Fade) or 32-bit frames."
printf '%-11s %-34s %12s %10s %9s  %s\n' "ffmpeg" "our style" "ffmpeg ms" "ours ms" "speed-up" "target >= 5x"
status=0
while IFS=, read -r style transition label; do
  ours=$(echo "$ours_csv" | awk -F, -v name="\"Frame/$style/${transition}_median\"" '$1 == name { print $4 }')
  theirs=${ffmpeg_ms[$transition]}
  speedup=$(awk -v a="$theirs" -v b="$ours" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
  verdict=$(awk -v s="$speedup" 'BEGIN { print (s + 0 >= 5 ? "ok" : "MISS") }')
  [ "$verdict" = ok ] || status=1
  printf '%-11s %-34s %12s %10.3f %8sx  %s\n' "$transition" "$style $label" "$theirs" "$ours" "$speedup" "$verdict"
done <<'PAIRS'
118,fade,"Fade"
6,wipeleft,"Reveal from right"
3,slideleft,"Slide in from right"
84,circleopen,"Circular reveal from centre"
PAIRS
exit $status
