#!/usr/bin/env bash
# The Windows saver-maker.exe as a person on Windows meets it: the packed maker alone, copied
# into a folder of its own, makes a setup program from photographs in a folder whose name has a
# space and a letter beyond ASCII. The first photograph is stored on its side with an EXIF
# orientation, the second is a portrait one.
#   1. The Windows maker and the native one make the same screensaver from the same photographs
#      and options: the same listing (entries, sizes as shown, settings, transition list), the
#      same settings files byte for byte, and pictures that decode to the same pixels.
#   2. The setup program it made installs the screensaver ("&Yes"); the show's first picture is
#      the sideways photograph upright (compared with it turned, fitted to the screen).
#   3. The portrait photograph after the landscape one: once its transition has ended, the
#      screen left and right of it is the background colour, not the photograph before.
# Keeps pictures of the show in ARTIFACT_DIR.
#
# Runs inside an X server (xvfb-run) of 1024 x 768.
# Usage: windows-maker-under-wine.sh NATIVE_MAKER NATIVE_JPEG_DIGEST PREFIX ARTIFACT_DIR WORK_DIR
#   NATIVE_MAKER is the built native saver-maker. The Windows maker is the packed one of the width
#   wine-harness/wine-env.sh picks (build/maker/saver-maker.exe, build/maker64/saver-maker.exe for
#   the twins), which carries the bare programs of that width.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
native_maker=$1
digest=$2
export WINEPREFIX=$3
artifacts=$4
work=$5
if [[ $SAVER_WINE_WIDTH == 64 ]]; then packed=$root/build/maker64; else packed=$root/build/maker; fi
# Wine names files on this system in UTF-8 only under a UTF-8 locale.
export LC_ALL=C.UTF-8

require_files "$native_maker" "$digest" "$packed/saver-maker.exe" "$SAVER_WINBUILD/bin/Saver.scr"
require_prefix
stop_wine_on_exit
rm -rf "$work"
mkdir -p "$artifacts" "$work/tool folder"

# The maker alone, away from the build tree.
maker="$work/tool folder/saver-maker.exe"
cp "$packed/saver-maker.exe" "$maker"

echo "== photographs in a folder whose name has a space"
photos="$work/Summer été"
mkdir -p "$photos"
# 1: a landscape photograph stored on its side, with the EXIF orientation "turn a quarter
# clockwise" (6), as a phone stores it; 1024 x 768 upright, whole blocks, so turned losslessly.
convert "$root/samples/pictures/old.jpg" -rotate -90 -quality 92 "$work/sideways.jpg"
# The EXIF block right behind the start marker: a big-endian TIFF header and one entry, tag 0x0112
# (orientation), a short, 6.
{
  head -c 2 "$work/sideways.jpg"
  printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08'
  printf '\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
  tail -c +3 "$work/sideways.jpg"
} >"$photos/1 beach.jpg"
# 2: a portrait photograph; 3: a PNG (encoded anew); 4: a photograph larger than --fit (scaled).
convert "$root/samples/pictures/new.jpg" -rotate 90 -quality 92 "$photos/2 portrait.jpg"
convert "$root/samples/pictures/new.jpg" -resize 640x480 "$photos/3 harbour.png"
convert "$root/samples/pictures/old.jpg" -resize 1600x1200 -quality 92 "$photos/4 large.jpg"
options=(--title "Été" --fit 1280x960 --quality 85 --hold 3 --order first --background blue --fill colour --motion still)

echo "== the Windows maker and the native one make the same screensaver"
mkdir -p "$work/native" "$work/windows"
(cd "$work/native" && "$native_maker" build "$photos" "${options[@]}" --scr-only --out Same.scr \
  --screensaver-program "$SAVER_WINBUILD/bin/Saver.scr") || fail "the native saver-maker failed"
status=0
(cd "$work/windows" && "$WINE" "$maker" build "$(windows_path "$photos")" "${options[@]}" --scr-only --out Same.scr \
  >build.out 2>build.log) || status=$?
((status == 0)) || fail "saver-maker.exe ended with exit code $status: $(cat "$work/windows/build.log" "$work/windows/build.out")"
tr -d '\r' <"$work/windows/build.out"
for side in native windows; do
  (cd "$work/$side" && "$native_maker" list Same.scr >listing.txt) || fail "the $side screensaver does not list"
done
diff "$work/native/listing.txt" "$work/windows/listing.txt" ||
  fail "the two makers' screensavers list differently (native < > Windows)"
grep -q '1 beach.jpg  (1024 x 768)' "$work/windows/listing.txt" || fail "the sideways photograph is not carried upright"
# Every entry's bytes, cut out of each screensaver by the offsets the listing gives: a 260-byte
# header before each entry's data.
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
for side in native windows; do extract_entries "$work/$side/Same.scr" "$work/$side/entries"; done
# Carried upright: its pixels turned, no orientation left for the show to apply again.
read -r stored_width stored_height orientation < <(identify -format '%w %h %[orientation]\n' "$work/windows/entries/1 beach.jpg")
[[ $stored_width == 1024 && $stored_height == 768 && $orientation != RightTop ]] ||
  fail "the sideways photograph is carried as $stored_width x $stored_height, orientation $orientation"
for settings in saver.dat saver.pic; do
  cmp "$work/native/entries/$settings" "$work/windows/entries/$settings" || fail "$settings differs between the makers"
done
pictures=("1 beach.jpg" "2 portrait.jpg" "3 harbour.jpg" "4 large.jpg")
for side in native windows; do
  (cd "$work/$side/entries" && "$digest" "${pictures[@]}" >../digests.txt) || fail "the $side pictures do not decode"
done
cat "$work/windows/digests.txt"
diff "$work/native/digests.txt" "$work/windows/digests.txt" || fail "the makers' pictures decode to other pixels"
same_bytes=0
for picture in "${pictures[@]}"; do
  cmp -s "$work/native/entries/$picture" "$work/windows/entries/$picture" && same_bytes=$((same_bytes + 1))
done
echo "the same entries and settings files; ${#pictures[@]} pictures decode to the same pixels ($same_bytes of them the same bytes)"

echo "== saver-maker.exe makes the setup program"
setup="$photos/Été-Setup.exe"
status=0
(cd "$photos" && "$WINE" "$maker" build . "${options[@]}" >"$work/setup-build.out" 2>&1) || status=$?
((status == 0)) || fail "saver-maker.exe ended with exit code $status: $(cat "$work/setup-build.out")"
[[ -f $setup ]] || fail "saver-maker.exe wrote no $setup"

system=$(system_dir_for "$setup")
installed="$system/Été.scr"
echo "== the setup program installs Été.scr into $system"
install_with_setup "$setup" "$installed"

echo "== the installed screensaver shows the sideways photograph upright"
find_temp_folder
clear_temp
"$WINE" "$installed" /s &
saver_pid=$!
show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
read -r width height < <(xdotool getdisplaygeometry)
shot=$work/show.png
colours=$(screenshot_until_colours "$shot" 5000)
((colours > 5000)) || fail "the screen shows only $colours colours, no photograph"
# RMSE (0 to 1) between the screen's rectangle W x H at X,Y and picture $1 resized to it.
difference() { fitted_difference "$1" "$shot" "${2}x${3}+${4}+${5}"; }
# The first picture fills the 4:3 screen when upright; on its side it would stand in the middle.
upright=$(difference "$root/samples/pictures/old.jpg" "$width" "$height" 0 0)
echo "difference from the photograph upright: $upright (RMSE, 0 to 1)"
close_enough "$upright" || fail "the first picture is not the photograph upright (difference $upright)"
cp "$shot" "$artifacts/windows-maker-first-upright.png"

echo "== the portrait photograph after it: the background colour left and right"
portrait_width=$((height * 768 / 1024))
left=$(((width - portrait_width) / 2))
band() { convert "$shot" -crop "$1" +repage -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b] %[fx:standard_deviation]\n' info:; }
# Whether the screen left and right of the portrait photograph is the background colour (blue);
# says what each band holds.
bands_are_background() {
  local crop red green blue spread sound=0
  for crop in "$((left - 2))x${height}+0+0" "$((left - 2))x${height}+$((left + portrait_width + 2))+0"; do
    read -r red green blue spread < <(band "$crop")
    bands="${bands:-}band $crop: mean red $red, green $green, blue $blue, spread $spread; "
    awk -v r="$red" -v g="$green" -v b="$blue" -v s="$spread" 'BEGIN { exit !(r < 0.02 && g < 0.02 && b > 0.98 && s < 0.02) }' ||
      sound=1
  done
  return $sound
}
# Three seconds later the portrait photograph comes in. While its transition runs the bands may
# still show the photograph before; once it has ended (the photograph whole) they must be the
# background, at the latest before the next photograph begins.
seen=0 background=0
for _ in $(seq 80); do
  screenshot root "$shot" >/dev/null
  bands=
  if close_enough "$(difference "$photos/2 portrait.jpg" "$portrait_width" "$height" "$left" 0)"; then
    seen=1
    cp "$shot" "$artifacts/windows-maker-portrait-bands.png"
    bands_are_background && background=1
    seen_bands=$bands
    ((background)) && break
  elif ((seen)); then
    break
  fi
  sleep 0.3
done
((seen)) || fail "the portrait photograph did not follow the first one"
echo "$seen_bands"
((background)) || fail "while the portrait photograph stood whole, the screen beside it was not the background colour (blue)"
echo "picture of the show: $artifacts/windows-maker-portrait-bands.png"
# A new screensaver steers with Space, Left and Right; any other key ends the show.
press "$show" Escape
expect_exit "$saver_pid" 0 "Escape"
expect_nothing_running "the show ended"
[[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
echo "PASS"
