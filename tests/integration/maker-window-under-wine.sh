#!/usr/bin/env bash
# The maker's window under Wine: started with three photographs on its command line (from a
# folder whose name has a space), it shows them with their thumbnails; a picture of the window
# is kept. Then it closes with Alt+F4 and leaves nothing running.
#
# Runs inside an X server (xvfb-run).
# Usage: maker-window-under-wine.sh PREFIX ARTIFACT_DIR [PROGRAM_DIR]
#   PROGRAM_DIR holds SaverMaker.exe; by default the one scripts/wine-env.sh picks for this
#   machine's Wine.
set -euo pipefail
source "$(dirname "$0")/wine-helpers.sh"
export WINEPREFIX=$1
artifacts=$2
programs=${3:-$SAVER_WINBUILD/bin}
maker=$programs/SaverMaker.exe
samples=$saver_root/samples

require_files "$maker" "$samples/pictures/old.jpg" "$samples/pictures/new.jpg" "$samples/banner/banner.jpg"
require_prefix
stop_wine_on_exit
mkdir -p "$artifacts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
photos="$work/Holiday photos"
mkdir -p "$photos"
cp "$samples/pictures/old.jpg" "$photos/1 old.jpg"
cp "$samples/pictures/new.jpg" "$photos/2 new.jpg"
cp "$samples/banner/banner.jpg" "$photos/3 banner.jpg"

echo "== $maker under $WINE"
"$WINE" "$maker" "$(windows_path "$photos/1 old.jpg")" "$(windows_path "$photos/2 new.jpg")" \
  "$(windows_path "$photos/3 banner.jpg")" &
maker_pid=$!
window=$(wait_for_window '^Screensaver Maker$') || fail "no window captioned Screensaver Maker appeared"

# The thumbnails come in from a thread of their own: pictures are taken until they show.
picture=$artifacts/maker-window-three-photos.png
for _ in $(seq 30); do
  colours=$(screenshot "$window" "$picture")
  ((colours > 2000)) && break
  sleep 0.5
done
((colours > 2000)) || fail "$picture shows only $colours colours: no thumbnails"
# The other thumbnails and the rest of the window paint meanwhile.
sleep 3
colours=$(screenshot "$window" "$picture")
echo "picture: $picture ($colours colours)"

press "$window" alt+F4
expect_exit "$maker_pid" 0 alt+F4
expect_nothing_running "the maker closed"
echo "PASS: the maker's window showed the three photographs and closed"
