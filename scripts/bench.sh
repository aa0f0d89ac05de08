#!/usr/bin/env bash
# Builds the benchmarks optimised (the native preset) and runs them. draw_frame_bench ends with
# a table of every style's frame cost as a multiple of one full-frame copy measured in the same
# run, against its target. Arguments go to the benchmark program, for example
#   scripts/bench.sh --benchmark_filter='DrawFrame/(118|127)/|FullFrameCopy' --benchmark_min_time=0.2
# BUILD_DIR chooses another build folder (configured like the native preset).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/bench-build-folder.sh  # sets build_dir
cmake --build "$build_dir" --target draw_frame_bench

"$build_dir/bench/draw_frame_bench" "$@"
