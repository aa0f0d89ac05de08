#!/usr/bin/env bash
# A setup program made by saver-maker from the demo photographs, under Wine, as a user meets
# it: it unpacks the screensaver it carries into the system directory and asks; "&Yes" leaves
# it installed there; the installed screensaver's show fills the screen with the first
# photograph and then the second, and a key ends it, leaving no program running and no unpacked file behind.
# Keeps pictures of the show.
#
# Runs inside an X server (xvfb-run).
# Usage: saver-maker-under-wine.sh MAKER PREFIX ARTIFACT_DIR WORK_DIR [PROGRAM_DIR]
#   MAKER is the built saver-maker, WORK_DIR a folder for the setup program it makes,
#   PROGRAM_DIR the bare programs (default: the ones wine-harness/wine-env.sh picks).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
maker=$1
export WINEPREFIX=$2
artifacts=$3
work=$4
programs=${5:-$SAVER_WINBUILD/bin}
pictures=$root/build/demo-pictures

[[ -f $pictures/1.jpg ]] || fail "no demo photographs in $pictures; build and pack first (scripts/build.sh)"
require_prefix
stop_wine_on_exit
mkdir -p "$artifacts" "$work"

echo "== saver-maker builds the setup program from $pictures"
setup=$work/Garden-Setup.exe
rm -f "$setup"
# Still pictures: the screen is compared with the photographs as they stand.
"$maker" build "$pictures" --title Garden --motion still --out "$setup" \
  --setup-program "$programs/Setup.exe" --screensaver-program "$programs/Saver.scr" || fail "saver-maker failed"

# The system directory as the program sees it: a 32-bit program in a 64-bit prefix writes into
# the 32-bit layer's folder.
system=$(system_dir_for "$setup")
installed=$system/Garden.scr

echo "== the setup program installs Garden.scr into $system"
install_with_setup "$setup" "$installed"
"$maker" list "$installed" | grep -q ': 10 files behind' || fail "the installed Garden.scr does not carry ten files"

echo "== the installed screensaver shows the photographs"
find_temp_folder
clear_temp
"$WINE" "$installed" /s &
saver_pid=$!
show=$(wait_for_window '^Saver$') ||
  fail "no window captioned Saver appeared"
read -r width height < <(xdotool getdisplaygeometry)
shot=$work/show.png
colours=$(screenshot_until_colours "$shot" 5000)
((colours > 5000)) || fail "the screen shows only $colours colours, no photograph"
echo "picture of the show: $shot ($colours colours)"
# How far the screen is from photograph $1 (1920 x 1200) fitted to its width, centred: RMSE, 0 to 1.
difference_from() {
  local fitted_height=$((width * 1200 / 1920))
  fitted_difference "$pictures/$1" "$shot" "${width}x$fitted_height+0+$(((height - fitted_height) / 2))"
}
difference=$(difference_from 1.jpg)
echo "difference from 1.jpg fitted to the screen: $difference (RMSE, 0 to 1)"
close_enough "$difference" || fail "the screen does not show 1.jpg fitted to the screen (difference $difference)"
cp "$shot" "$artifacts/saver-maker-show.png"
# Two seconds later the second photograph comes in; its transition takes a moment more.
for _ in $(seq 40); do
  sleep 0.5
  screenshot root "$shot" >/dev/null
  difference=$(difference_from 2.jpg)
  close_enough "$difference" && break
done
echo "difference from 2.jpg fitted to the screen: $difference"
close_enough "$difference" || fail "the second photograph did not follow (difference $difference)"
cp "$shot" "$artifacts/saver-maker-show-second.png"
# A new screensaver steers with Space, Left and Right; any other key ends the show.
press "$show" Escape
expect_exit "$saver_pid" 0 "Escape"
expect_nothing_running "the show ended"
[[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
echo "PASS"
