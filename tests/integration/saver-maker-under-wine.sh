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
#   PROGRAM_DIR the bare programs (default: the ones scripts/wine-env.sh picks).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
maker=$1
export WINEPREFIX=$2
artifacts=$3
work=$4
programs=${5:-$SAVER_WINBUILD/bin}
wineserver=$(dirname "$WINE")/wineserver
pictures=$root/build/demo-pictures

fail() {
  echo "FAIL: $*"
  exit 1
}
[[ -f $pictures/1.jpg ]] || fail "no demo photographs in $pictures; build and pack first (scripts/build.sh)"
[[ -f $WINEPREFIX/system.reg ]] || fail "no Wine prefix at $WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
mkdir -p "$artifacts" "$work"

echo "== saver-maker builds the setup program from $pictures"
setup=$work/Garden-Setup.exe
rm -f "$setup"
"$maker" build "$pictures" --title Garden --out "$setup" \
  --setup-program "$programs/Setup.exe" --screensaver-program "$programs/Saver.scr" || fail "saver-maker failed"

# The system directory as the program sees it: a 32-bit program in a win64 prefix is shown
# syswow64 under that name.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}
if [[ $(pe_machine "$setup") == 014c ]] && grep -q '^#arch=win64' "$WINEPREFIX/system.reg"; then
  system=$WINEPREFIX/drive_c/windows/syswow64
else
  system=$WINEPREFIX/drive_c/windows/system32
fi
installed=$system/Garden.scr

# Waits up to 30 seconds for process $1 to end and fails unless its exit code is 0.
expect_exit() {
  for _ in $(seq 150); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$1" 2>/dev/null && fail "the program still runs after $2"
  local status=0
  wait "$1" || status=$?
  [[ $status == 0 ]] || fail "the program ended with exit code $status after $2"
}

press() {
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers "$2"
}

echo "== the setup program installs Garden.scr into $system"
rm -f "$installed"
"$WINE" "$setup" &
setup_pid=$!
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Setup$' | head -n1) ||
  fail "no window captioned Setup appeared"
[[ -f $installed ]] || fail "the setup program did not unpack Garden.scr into $system"
"$maker" list "$installed" | grep -q ': 10 files behind' || fail "the unpacked Garden.scr does not carry ten files"
press "$dialog" Return
expect_exit "$setup_pid" "Enter (Yes)"
[[ -f $installed ]] || fail "Yes did not leave $installed"

echo "== the installed screensaver shows the photographs"
temp=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 4 -type d -name Temp -not -path '*/Public/*' | head -n1)
[[ -d $temp ]] || fail "no temporary folder in $WINEPREFIX"
rm -f "$temp"/\$*
"$WINE" "$installed" /s &
saver_pid=$!
show=$(timeout 60 xdotool search --sync --onlyvisible --name '^Saver$' | head -n1) ||
  fail "no window captioned Saver appeared"
read -r width height < <(xdotool getdisplaygeometry)
shot=$work/show.png
for _ in $(seq 50); do
  import -window root "$shot"
  colours=$(identify -format %k "$shot")
  ((colours > 5000)) && break
  sleep 0.2
done
((colours > 5000)) || fail "the screen shows only $colours colours, no photograph"
echo "picture of the show: $shot ($colours colours)"
# How far the screen is from photograph $1 (1920 x 1200) fitted to its width, centred: RMSE, 0 to 1.
difference_from() {
  local fitted_height=$((width * 1200 / 1920))
  convert "$pictures/$1" -resize "${width}x${fitted_height}!" "$work/expected.png"
  compare -metric RMSE "$work/expected.png" \
    \( "$shot" -crop "${width}x$fitted_height+0+$(((height - fitted_height) / 2))" +repage \) \
    null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}
close_enough() { awk -v d="$1" 'BEGIN { exit !(d + 0 < 0.08 && d != "") }'; }
difference=$(difference_from 1.jpg)
echo "difference from 1.jpg fitted to the screen: $difference (RMSE, 0 to 1)"
close_enough "$difference" || fail "the screen does not show 1.jpg fitted to the screen (difference $difference)"
cp "$shot" "$artifacts/saver-maker-show.png"
# Two seconds later the second photograph comes in; its transition takes a moment more.
for _ in $(seq 40); do
  sleep 0.5
  import -window root "$shot"
  difference=$(difference_from 2.jpg)
  close_enough "$difference" && break
done
echo "difference from 2.jpg fitted to the screen: $difference"
close_enough "$difference" || fail "the second photograph did not follow (difference $difference)"
cp "$shot" "$artifacts/saver-maker-show-second.png"
press "$show" space
expect_exit "$saver_pid" "a key"
timeout 30 "$wineserver" -w || fail "Wine processes still run after the show ended"
left=$(find "$temp" -maxdepth 1 -name '$*' -printf '%f ')
[[ -z $left ]] || fail "the show left unpacked files behind: $left"
echo "PASS"
