#!/usr/bin/env bash
# Phone photos in the maker's window (the packed SaverMaker.exe): Add photos... offers a HEIC
# photo stored on its side and a WebP photo (make-phone-photos.sh) under its Photos filter, takes
# them, and shows their thumbnails upright, each the photograph it was made from. Pictures of the
# dialog and the window are kept.
#
# Runs inside an X server (xvfb-run).
# Usage: maker-window-phone-photos-under-wine.sh PREFIX ARTIFACT_DIR WORK_DIR
#   The maker is the packed one of the width wine-harness/wine-env.sh picks (build/maker, or
#   build/maker64 for the twins).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
export WINEPREFIX=$1
artifacts=$2
work=$3
if [[ $SAVER_WINE_WIDTH == 64 ]]; then maker=$root/build/maker64/SaverMaker.exe; else maker=$root/build/maker/SaverMaker.exe; fi
suffix=""
[[ $SAVER_WINE_WIDTH == 64 ]] && suffix=-64
pictures=$root/samples/pictures

require_files "$maker" "$pictures/old.jpg" "$pictures/new.jpg"
require_prefix
stop_wine_on_exit
rm -rf "$work"
mkdir -p "$artifacts"
photos="$work/Phone photos"
bash "$root/tests/integration/make-phone-photos.sh" "$photos"

# Where the window shows a thumbnail of photograph $2 upright in picture $1: prints the
# thumbnail's box, or fails. A thumbnail is a photograph on the list's white, so each box of
# about 96 x 72 that is not white is compared, reduced to a quarter (which evens out the
# selection's dither), with the photograph reduced alike; normalized cross-correlation, 1 the
# same picture, leaves the selection's tint out. A photograph on its side would stand 54 x 72.
upright_thumbnail() {
  local shot=$1 photograph=$2 box width height x y similarity
  while read -r box; do
    IFS='x+' read -r width height x y <<<"$box"
    ((width >= 94 && width <= 98 && height >= 70 && height <= 76)) || continue
    box="96x72+$((x + (width - 96) / 2))+$((y + (height - 72) / 2))"
    similarity=$(convert \( "$shot" -crop "$box" +repage -filter box -resize 25% \) \
      \( "$photograph" -resize '96x72!' -filter box -resize 25% \) -metric NCC -compare -format '%[distortion]' info: 2>&1)
    if awk -v s="$similarity" 'BEGIN { exit !(s + 0 > 0.9) }'; then
      echo "$box (similarity $similarity)"
      return 0
    fi
  done < <(convert "$shot" -fuzz 8% -fill black -opaque white -fill white +opaque black \
    -define connected-components:verbose=true -define connected-components:area-threshold=2000 \
    -connected-components 4 null: | awk 'NR > 1 { print $2 }')
  return 1
}

echo "== $maker under $WINE"
"$WINE" "$maker" &
window=$(wait_for_window '^Screensaver Maker$') || fail "no window captioned Screensaver Maker appeared"

echo "== Add photos... lists the HEIC and the WebP photo under its Photos filter"
press "$window" alt+a
dialog=$(wait_for_window '^Add photos$' 20) || fail "Add photos... opened no dialog captioned Add photos"
focus "$dialog"
# The folder's path in the name field opens the folder.
timeout 30 xdotool type --delay 20 "$(windows_path "$photos")"
timeout 10 xdotool key --clearmodifiers Return
sleep 2
screenshot "$dialog" "$artifacts/maker-window-phone-photos-dialog$suffix.png" >/dev/null
echo "picture: $artifacts/maker-window-phone-photos-dialog$suffix.png"
timeout 30 xdotool type --delay 20 '"IMG_0001.heic" "IMG_0002.webp"'
timeout 10 xdotool key --clearmodifiers Return
wait_for_no_window '^Add photos$' || fail "the Add photos dialog did not close on the two photos"

echo "== their thumbnails, upright"
# The thumbnails come in from a thread of their own: pictures are taken until both show.
shot=$artifacts/maker-window-phone-photos$suffix.png
heic="" webp=""
for _ in $(seq 40); do
  screenshot "$window" "$shot" >/dev/null
  heic=$(upright_thumbnail "$shot" "$pictures/old.jpg") || heic=""
  webp=$(upright_thumbnail "$shot" "$pictures/new.jpg") || webp=""
  [[ -n $heic && -n $webp ]] && break
  sleep 0.5
done
echo "picture: $shot"
[[ -n $heic ]] || fail "the window shows no upright thumbnail of the HEIC photo (see $shot)"
[[ -n $webp ]] || fail "the window shows no thumbnail of the WebP photo (see $shot)"
echo "the HEIC photo's thumbnail at $heic, the WebP photo's at $webp"
# Closing the window (and what it asks about unsaved photos) is the window test's business; the
# maker ends with Wine on the way out.
echo "PASS"
