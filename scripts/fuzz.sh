#!/usr/bin/env bash
# Runs the fuzz targets for as long as asked, one after the other, and prints how many inputs
# each tried.
#
#   scripts/fuzz.sh [SECONDS-PER-TARGET] [TARGET...]      (default: 60 seconds, every target)
#
# Targets: container bmp jpeg settings command_line draw_frame heif webp song. Builds the `fuzz` preset first
# (FUZZ_BUILD_DIR names another build folder configured with BUILD_FUZZERS=ON). The corpus
# grows in build/fuzz-corpus/<target> (outside the repository; the committed seeds in
# tests/fuzz/corpus are read, never written), and an input that fails is kept in
# build/fuzz-findings/<target>/ with the run's log beside it. Runs at low priority. Exits
# non-zero when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(container bmp jpeg settings command_line draw_frame heif webp song)

build=${FUZZ_BUILD_DIR:-build/fuzz}
if [ -z "${FUZZ_BUILD_DIR:-}" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
else
  cmake --build "$build" --target fuzzers
fi

# The container target writes and removes files for every input: a memory file system, where
# there is one, makes that cheaper.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

failed=()
printf '%-14s %12s %9s %8s %s\n' target executions seconds corpus result
for target in "${targets[@]}"; do
  program="$build/tests/fuzz/${target}_fuzz"
  [ -x "$program" ] || { echo "no fuzz target named $target" >&2; exit 2; }
  corpus="build/fuzz-corpus/$target"
  findings="build/fuzz-findings/$target"
  mkdir -p "$corpus" "$findings"
  log="$findings/last-run.log"
  result=ok
  nice -n 10 "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || result="FAULT (see $log)"
  [ "$result" = ok ] || failed+=("$target")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  printf '%-14s %12s %9s %8s %s\n' "$target" "${executions:-?}" "${took:-?}" "$(ls "$corpus" | wc -l)" "$result"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Faults found by: ${failed[*]}" >&2
  exit 1
fi
