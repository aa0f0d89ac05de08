#!/usr/bin/env bash
# The Windows programs decode JPEG pixels exactly as the native build does: jpeg-digest, built
# both ways, prints a digest of the decoded pixels of each test picture, whole, at 1/2, 1/4 and
# 1/8 and as the show decodes it for a 1920 x 1080 screen, or the error it is refused with; the
# two lists must be equal line for line. The pictures: every kind jpeg-test-pictures writes
# (baseline, progressive, restart markers, arithmetic coding, gray, CMYK, 4:2:0 and 4:4:4, odd
# sizes, truncated and damaged files, a 200-megapixel phone photograph's size and the largest
# picture a JPEG file can state, 65500 x 65500, which the 32-bit program holds at 1/8) and real
# photographs (the sample pictures and a desktop wallpaper).
#
# Usage: jpeg-decoding-under-wine.sh NATIVE_JPEG_DIGEST PICTURE_TOOL PREFIX WORK_DIR [PROGRAM_DIR]
#   PICTURE_TOOL is the native jpeg-test-pictures; PROGRAM_DIR holds jpeg-digest.exe, by default
#   the one wine-harness/wine-env.sh picks.
set -euo pipefail
source "$(dirname "$0")/../../wine-harness/wine-helpers.sh"
native=$1
picture_tool=$2
export WINEPREFIX=$3
work=$4
programs=${5:-$SAVER_WINBUILD/bin}
program=$programs/jpeg-digest.exe
root=$(cd "$(dirname "$0")/../.." && pwd)

require_files "$native" "$picture_tool" "$program"
require_prefix
stop_wine_on_exit
rm -rf "$work"
mkdir -p "$work/pictures"
"$picture_tool" "$work/pictures" || fail "jpeg-test-pictures failed"
cp "$root/samples/pictures/old.jpg" "$root/samples/pictures/new.jpg" "$work/pictures/"
wallpaper=/usr/share/wallpapers/Path/contents/images/2560x1600.jpg
if [[ -f $wallpaper ]]; then cp "$wallpaper" "$work/pictures/wallpaper-path.jpg"; fi

pictures=("$work"/pictures/*.jpg)
windows_paths=()
for picture in "${pictures[@]}"; do windows_paths+=("$(windows_path "$picture")"); done

"$native" "${pictures[@]}" >"$work/native.txt" || fail "the native jpeg-digest failed"
status=0
"$WINE" "$program" "${windows_paths[@]}" >"$work/windows.out" 2>"$work/windows.log" || status=$?
((status == 0)) || fail "$program ended with exit code $status: $(tr -d '\r' <"$work/windows.log")"
tr -d '\r' <"$work/windows.out" >"$work/windows.txt"

echo "${#pictures[@]} pictures, $(wc -l <"$work/native.txt") decodings, $(grep -c ' error: ' "$work/native.txt" || true) of them refused"
cat "$work/native.txt"
[[ $(wc -l <"$work/native.txt") -ge ${#pictures[@]} ]] || fail "too few lines from the native jpeg-digest"
if ! cmp -s "$work/native.txt" "$work/windows.txt"; then
  echo "decodings that differ (picture decoding size digest), native < > Windows:"
  diff "$work/native.txt" "$work/windows.txt" | head -40
  fail "$(basename "$programs")/jpeg-digest.exe decodes $(diff "$work/native.txt" "$work/windows.txt" | grep -c '^>') lines differently"
fi
echo "$(basename "$programs")/jpeg-digest.exe: every picture decodes to the same pixels, and the refused ones fail with the same messages"
echo "PASS"
