#!/usr/bin/env bash
# Shows whether the working tree draws every transition frame byte for byte as revision REV does
# (default HEAD): builds dev-tools/frame-digest from both and compares their output.
#   scripts/frame-digest-compare.sh [REV [FIRST_STYLE [LAST_STYLE]]]
# BUILD_DIR chooses the build folder of the working tree (default build/frame-digest); the
# revision is built in <BUILD_DIR>-base from a copy made by git archive. Exit status 1 when any
# frame differs (the first differing lines are printed), 2 when a build fails.
set -euo pipefail
cd "$(dirname "$0")/.."

revision=${1:-HEAD}
first_style=${2:-1}
last_style=${3:-127}
work_build=${BUILD_DIR:-build/frame-digest}
base_build=$work_build-base
base_source=$work_build-base-source

configure_and_build() {  # SOURCE BUILD
  mkdir -p "$2"
  if ! { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=OFF &&
         nice -n 5 cmake --build "$2" --target frame-digest; } > "$2/digest-build.log" 2>&1; then
    grep -m 10 -E 'error|Error' "$2/digest-build.log" || tail -20 "$2/digest-build.log"
    echo "frame-digest could not be built from $1 (log: $2/digest-build.log)" >&2
    exit 2
  fi
}

# The revision's sources; the digest program is always today's, so that older revisions can be compared.
rm -rf "$base_source" && mkdir -p "$base_source"
git archive "$revision" | tar -x -C "$base_source"
rm -rf "$base_source/dev-tools/frame-digest" && mkdir -p "$base_source/dev-tools"
cp -r dev-tools/frame-digest dev-tools/bitmap_digest.h "$base_source/dev-tools/"
if ! grep -qs 'add_subdirectory(frame-digest' "$base_source/dev-tools/CMakeLists.txt"; then
  # A revision from before the developers' programs had a folder of their own, or without the
  # digest program: today's is added at the top.
  printf '\nadd_subdirectory(dev-tools/frame-digest)\n' >> "$base_source/CMakeLists.txt"
fi

configure_and_build "$base_source" "$base_build"
configure_and_build . "$work_build"

"$base_build/tools/frame-digest" "$first_style" "$last_style" > "$base_build/digests.txt"
"$work_build/tools/frame-digest" "$first_style" "$last_style" > "$work_build/digests.txt"

frames=$(wc -l < "$work_build/digests.txt")
if cmp -s "$base_build/digests.txt" "$work_build/digests.txt"; then
  echo "identical: $frames frames of styles $first_style-$last_style drawn alike by $revision and the working tree"
else
  echo "DIFFERENT: frames of styles $first_style-$last_style differ between $revision and the working tree" \
       "(style size progress handler digest):"
  diff "$base_build/digests.txt" "$work_build/digests.txt" | head -20
  exit 1
fi
