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
# Usage: jpeg-decoding-under-wine.sh PREFIX DIGEST_TOOL PICTURE_TOOL WORK_DIR [PROGRAM_DIR]
#   DIGEST_TOOL and PICTURE_TOOL are the native jpeg-digest and jpeg-test-pictures, WORK_DIR a
#   folder for the pictures and lists, PROGRAM_DIR the Windows programs (default: the ones
#   scripts/wine-env.sh picks).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
export WINEPREFIX=$1
digest_tool=$2
picture_tool=$3
work=$4
programs=${5:-$SAVER_WINBUILD/bin}
wineserver=$(dirname "$WINE")/wineserver

fail() {
  echo "FAIL: $*"
  exit 1
}
[[ -f $WINEPREFIX/system.reg ]] || fail "no Wine prefix at $WINEPREFIX"
[[ -f $programs/JpegDigest.exe ]] || fail "no $programs/JpegDigest.exe; build the Windows programs first (scripts/build.sh)"
trap '"$wineserver" -k 2>/dev/null || true' EXIT

rm -rf "$work"
mkdir -p "$work/pictures"
"$picture_tool" "$work/pictures" || fail "jpeg-test-pictures failed"
cp "$root/samples/pictures/old.jpg" "$root/samples/pictures/new.jpg" "$work/pictures/"
wallpaper=/usr/share/wallpapers/Path/contents/images/2560x1600.jpg
if [[ -f $wallpaper ]]; then cp "$wallpaper" "$work/pictures/wallpaper-path.jpg"; fi

pictures=("$work"/pictures/*.jpg)
windows_paths=()
for picture in "${pictures[@]}"; do windows_paths+=("Z:${picture//\//\\}"); done

"$digest_tool" "${pictures[@]}" >"$work/native.txt" || fail "the native jpeg-digest failed"
"$WINE" "$programs/JpegDigest.exe" "${windows_paths[@]}" 2>/dev/null | tr -d '\r' >"$work/windows.txt" ||
  fail "JpegDigest.exe failed under Wine"

echo "== ${#pictures[@]} pictures, $(wc -l <"$work/native.txt") decodings, $(grep -c ' error: ' "$work/native.txt" || true) of them refused"
cat "$work/native.txt"
[[ $(wc -l <"$work/native.txt") -ge ${#pictures[@]} ]] || fail "too few lines from the native jpeg-digest"
if ! diff -u "$work/native.txt" "$work/windows.txt"; then
  fail "the Windows build ($programs) decodes differently from the native one (lines above: - native, + Windows)"
fi
echo "== the Windows build decodes every picture to the same pixels, and refuses the same ones with the same messages"
