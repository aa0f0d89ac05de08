#!/usr/bin/env bash
# A show that pairs portrait photographs and blurs the bands, under Wine, from a screensaver the
# native saver-maker makes with its defaults for a new screensaver (portraits pair, fill blur; pictures held still):
#   1. two portrait photographs side by side, each fitted into its half of the 4:3 screen;
#   2. a panorama after them, with the bands above and below it a blurred, darkened copy of it:
#      no sharp edge, darker than the photograph, and nothing left of the pair before;
# then a key ends the show, leaving no program running and no unpacked file behind.
# Keeps pictures of the show in ARTIFACT_DIR.
#
# Runs inside an X server (xvfb-run) of 1024 x 768.
# Usage: framed-show-under-wine.sh MAKER PREFIX ARTIFACT_DIR WORK_DIR [PROGRAM_DIR]
#   MAKER is the built native saver-maker, PROGRAM_DIR the bare programs (default: the ones
#   wine-harness/wine-env.sh picks).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
maker=$1
export WINEPREFIX=$2
artifacts=$3
work=$4
programs=${5:-$SAVER_WINBUILD/bin}

require_files "$maker" "$programs/Saver.scr"
require_prefix
stop_wine_on_exit
rm -rf "$work"
mkdir -p "$artifacts" "$work/photos"

echo "== two portrait photographs and a panorama"
photos=$work/photos
convert "$root/samples/pictures/old.jpg" -resize 1200x900^ -gravity center -crop 600x800+0+0 +repage -quality 92 \
  "$photos/1 left.jpg"
convert "$root/samples/pictures/new.jpg" -resize 1200x900^ -gravity center -crop 600x800+0+0 +repage -quality 92 \
  "$photos/2 right.jpg"
convert "$root/samples/pictures/new.jpg" -resize 1600x600! -quality 92 "$photos/3 panorama.jpg"
saver=$work/Framed.scr
"$maker" build "$photos" --title Framed --hold 3 --order first --motion still --scr-only --out "$saver" \
  --screensaver-program "$programs/Saver.scr" || fail "saver-maker failed"
"$maker" list "$saver" | tee "$work/listing.txt" | grep -E 'Portraits|Fill'
grep -q 'Portraits.*pair' "$work/listing.txt" || fail "a new screensaver does not pair portraits"
grep -q 'Fill.*blur' "$work/listing.txt" || fail "a new screensaver does not blur the bands"

echo "== the show"
find_temp_folder
clear_temp
"$WINE" "$saver" /s &
saver_pid=$!
show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
read -r width height < <(xdotool getdisplaygeometry)
((width == 1024 && height == 768)) || fail "the screen is ${width}x$height, not 1024x768"
shot=$work/show.png

# The halves of the screen, 8 pixels apart; a 600 x 800 photograph fills its half's width.
half=$(((width - width / 120) / 2))
fitted_height=$((800 * half / 600))
top=$(((height - fitted_height) / 2))
left_part="${half}x$fitted_height+0+$top"
right_part="${half}x$fitted_height+$((width - half))+$top"
echo "== 1. the pair: $left_part and $right_part"
paired=0
for _ in $(seq 40); do
  screenshot root "$shot" >/dev/null
  left_difference=$(fitted_difference "$photos/1 left.jpg" "$shot" "$left_part")
  right_difference=$(fitted_difference "$photos/2 right.jpg" "$shot" "$right_part")
  if close_enough "$left_difference" && close_enough "$right_difference"; then
    paired=1
    break
  fi
  sleep 0.3
done
echo "difference from the left photograph in its half: $left_difference, from the right one: $right_difference"
((paired)) || fail "the two portrait photographs were not shown side by side"
cp "$shot" "$artifacts/framed-show-pair.png"
cp "$shot" "$work/pair.png"

echo "== 2. the panorama after it, with blurred bands"
panorama_height=$((600 * width / 1600))
panorama_top=$(((height - panorama_height) / 2))
band="${width}x$((panorama_top - 2))+0+0"
seen=0
for _ in $(seq 60); do
  screenshot root "$shot" >/dev/null
  if close_enough "$(fitted_difference "$photos/3 panorama.jpg" "$shot" "${width}x$panorama_height+0+$panorama_top")"; then
    seen=1
    # Once the transition has ended: the band no longer changes between two pictures.
    sleep 0.5
    screenshot root "$shot" >/dev/null
    break
  fi
  sleep 0.3
done
((seen)) || fail "the panorama did not follow the pair"
cp "$shot" "$artifacts/framed-show-blurred-bands.png"
stats() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]\n' info:; }
# How sharp a part is: the mean difference between neighbouring pixels across it.
sharpness() {
  convert "$1" -crop "$2" +repage -colorspace Gray \( +clone -roll +1+0 \) -compose difference -composite \
    -crop "$(( ${2%%x*} - 2 ))x$(( $(echo "$2" | sed -E 's/^[0-9]+x([0-9]+).*/\1/') ))+1+0" +repage -format '%[fx:mean]' info:
}
read -r band_mean band_spread < <(stats "$shot" "$band")
read -r photo_mean photo_spread < <(stats "$photos/3 panorama.jpg" "1600x600+0+0")
band_sharpness=$(sharpness "$shot" "$band")
photo_sharpness=$(sharpness "$shot" "${width}x$panorama_height+0+$panorama_top")
stale=$(picture_difference \( "$work/pair.png" -crop "$band" +repage \) \( "$shot" -crop "$band" +repage \))
echo "band above: mean $band_mean, spread $band_spread, sharpness $band_sharpness;" \
  "photograph: mean $photo_mean, spread $photo_spread, sharpness $photo_sharpness; difference from the pair there: $stale"
awk -v m="$band_mean" -v p="$photo_mean" 'BEGIN { exit !(m > 0.02 && m < p * 0.7) }' ||
  fail "the band is not a darkened copy (mean $band_mean against the photograph's $photo_mean)"
awk -v s="$band_spread" 'BEGIN { exit !(s > 0.005) }' || fail "the band is one flat colour (spread $band_spread)"
awk -v b="$band_sharpness" -v p="$photo_sharpness" 'BEGIN { exit !(b < p / 4) }' ||
  fail "the band is not blurred (sharpness $band_sharpness against the photograph's $photo_sharpness)"
awk -v d="$stale" 'BEGIN { exit !(d != "" && d > 0.05) }' || fail "the band still shows the pair (difference $stale)"

press "$show" Escape  # Space pauses a show that steers, the default
expect_exit "$saver_pid" 0 "a key"
expect_nothing_running "the show ended"
[[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
echo "PASS"
