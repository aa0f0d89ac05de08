#!/usr/bin/env bash
# Phone photos through the Windows saver-maker.exe: a HEIC photo stored on its side with the
# rotation a phone gives it, and a lossy WebP photo (make-phone-photos.sh).
#   1. The Windows maker and the native one make the same screensaver of them: the same listing
#      (the HEIC photo upright, both carried as JPEG) and pictures that decode to the same pixels.
#   2. The show of the screensaver the Windows maker made shows the HEIC photo upright, then the
#      WebP photo (each compared with the photograph it was made from, fitted to the screen).
# Keeps pictures of the show in ARTIFACT_DIR.
#
# Runs inside an X server (xvfb-run) of 1024 x 768.
# Usage: phone-photos-under-wine.sh NATIVE_MAKER NATIVE_JPEG_DIGEST PREFIX ARTIFACT_DIR WORK_DIR
#   The Windows maker is the packed one of the width wine-harness/wine-env.sh picks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
native_maker=$1
digest=$2
export WINEPREFIX=$3
artifacts=$4
work=$5
if [[ $SAVER_WINE_WIDTH == 64 ]]; then packed=$root/build/maker64; else packed=$root/build/maker; fi
suffix=""
[[ $SAVER_WINE_WIDTH == 64 ]] && suffix=-64

require_files "$native_maker" "$digest" "$packed/saver-maker.exe" "$SAVER_WINBUILD/bin/Saver.scr"
require_prefix
stop_wine_on_exit
rm -rf "$work"
mkdir -p "$artifacts" "$work/phone"
photos=$work/phone

echo "== a HEIC photo on its side and a WebP photo"
bash "$root/tests/integration/make-phone-photos.sh" "$photos"
options=(--title Phone --hold 3 --order first --background blue --motion still)

echo "== the Windows maker and the native one make the same screensaver"
mkdir -p "$work/native" "$work/windows"
(cd "$work/native" && "$native_maker" build "$photos" "${options[@]}" --scr-only --out Phone.scr \
  --screensaver-program "$SAVER_WINBUILD/bin/Saver.scr") || fail "the native saver-maker failed"
status=0
(cd "$work/windows" && "$WINE" "$packed/saver-maker.exe" build "$(windows_path "$photos")" "${options[@]}" \
  --scr-only --out Phone.scr >build.out 2>build.log) || status=$?
((status == 0)) || fail "saver-maker.exe ended with exit code $status: $(tr -d '\r' <"$work/windows/build.log")"
tr -d '\r' <"$work/windows/build.out"
for side in native windows; do
  (cd "$work/$side" && "$native_maker" list Phone.scr >listing.txt) || fail "the $side screensaver does not list"
done
cat "$work/windows/listing.txt"
diff "$work/native/listing.txt" "$work/windows/listing.txt" ||
  fail "the two makers' screensavers list differently (native < > Windows)"
grep -q 'IMG_0001.jpg  (1024 x 768)' "$work/windows/listing.txt" || fail "the HEIC photo is not carried upright as JPEG"
grep -q 'IMG_0002.jpg  (1024 x 768)' "$work/windows/listing.txt" || fail "the WebP photo is not carried as JPEG"
# Each carried picture's bytes, cut out of the screensaver by the offsets the listing gives: a
# 260-byte header before each entry's data.
extract_entries() {
  local file=$1 into=$2 offset size name
  offset=$(sed -n 's/.*files behind \([0-9]*\) bytes of program/\1/p' "$(dirname "$file")/listing.txt" | head -n1)
  mkdir -p "$into"
  while read -r size name; do
    offset=$((offset + 260))
    dd if="$file" of="$into/$name" iflag=skip_bytes,count_bytes skip="$offset" count="$size" bs=64K status=none
    offset=$((offset + size))
  done < <(sed -n '2,/^$/p' "$(dirname "$file")/listing.txt" | sed -n 's/^ *\([0-9][0-9]*\)  \(.*[^)]\)\(  (.*)\)\{0,1\}$/\1 \2/p')
}
pictures=(IMG_0001.jpg IMG_0002.jpg)
for side in native windows; do
  extract_entries "$work/$side/Phone.scr" "$work/$side/entries"
  (cd "$work/$side/entries" && "$digest" "${pictures[@]}" >../digests.txt) || fail "the $side pictures do not decode"
done
diff "$work/native/digests.txt" "$work/windows/digests.txt" || fail "the makers' pictures decode to other pixels"
echo "both pictures decode to the same pixels in either maker's screensaver"

echo "== the show of the Windows maker's screensaver"
find_temp_folder
clear_temp
"$WINE" "$work/windows/Phone.scr" /s &
saver_pid=$!
show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
read -r width height < <(xdotool getdisplaygeometry)
shot=$work/show.png
colours=$(screenshot_until_colours "$shot" 5000)
((colours > 5000)) || fail "the screen shows only $colours colours, no photograph"
# Both photographs fill the 4:3 screen upright; the HEIC one on its side would stand in the middle.
upright=$(fitted_difference "$root/samples/pictures/old.jpg" "$shot" "${width}x${height}+0+0")
echo "difference of the first picture from the HEIC photograph upright: $upright (RMSE, 0 to 1)"
close_enough "$upright" || fail "the first picture is not the HEIC photograph upright (difference $upright)"
cp "$shot" "$artifacts/phone-photos-heic$suffix.png"
# Three seconds later the WebP photograph follows.
seen=0
for _ in $(seq 60); do
  screenshot root "$shot" >/dev/null
  webp=$(fitted_difference "$root/samples/pictures/new.jpg" "$shot" "${width}x${height}+0+0")
  if close_enough "$webp"; then
    seen=1
    break
  fi
  sleep 0.3
done
((seen)) || fail "the WebP photograph did not follow the HEIC one (last difference $webp)"
echo "difference of the next picture from the WebP photograph: $webp"
cp "$shot" "$artifacts/phone-photos-webp$suffix.png"
press "$show" Escape
expect_exit "$saver_pid" 0 "Escape"
expect_nothing_running "the show ended"
[[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
echo "PASS"
