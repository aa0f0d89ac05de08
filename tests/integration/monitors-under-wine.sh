#!/usr/bin/env bash
# The demo screensaver's show on a desktop of two monitors under Wine: an X server with the
# dummy video driver, one screen large enough for both, and two RandR outputs side by side,
# which Wine reports as two monitors (1280 x 1024 primary at (0, 0), 1024 x 768 at (1280, 0)).
# Checks that a photograph shows on both monitors, that both change picture together, that a
# key ends the show on both and that nothing is left running or unpacked. Keeps the pictures of
# the whole desktop in the artifact folder (monitors-first.png, monitors-second.png).
#
# Starts its own X server: needs no DISPLAY, and must not run inside xvfb-run.
# Usage: monitors-under-wine.sh PREFIX ARTIFACT_DIR [DEMO_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
export WINEPREFIX=$(realpath "$1")
artifacts=$2
demo=${3:-$SAVER_DEMO}
saver=$demo/Saver.scr

require_files "$saver"
require_prefix
command -v Xorg >/dev/null || fail "no Xorg: install xserver-xorg-core and xserver-xorg-video-dummy"
command -v xrandr >/dev/null || fail "no xrandr: install x11-xserver-utils"
mkdir -p "$artifacts"
scratch=$(mktemp -d)

# A free display number.
display=40
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
export DISPLAY=:$display

xorg_pid=
cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  [[ -n $xorg_pid ]] && kill "$xorg_pid" 2>/dev/null && wait "$xorg_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# One screen whose virtual size holds both monitors side by side.
cat >"$scratch/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2304 1024
  EndSubSection
EndSection
CONF
Xorg "$DISPLAY" -config "$scratch/xorg.conf" -noreset -nolisten tcp -logfile "$scratch/xorg.log" \
  >"$scratch/xorg.out" 2>&1 &
xorg_pid=$!
for _ in $(seq 50); do
  xrandr >/dev/null 2>&1 && break
  sleep 0.2
done
xrandr >/dev/null 2>&1 || fail "the X server with the dummy driver did not start: $(tail -n 5 "$scratch/xorg.log")"
xrandr --output DUMMY0 --mode 1280x1024 --pos 0x0 --primary >/dev/null 2>&1 ||
  xrandr --output DUMMY0 --mode 1280x1024 >/dev/null
xrandr --addmode DUMMY1 1024x768
xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0
xrandr --listmonitors

find_temp_folder
clear_temp

shot() { xwd -root -silent | convert xwd:- "$1"; }
# The mean brightness (0 to 1) and its spread over a part of the desktop: WxH+X+Y.
mean_of() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]\n' info:; }
# A photograph: not black, and not one flat colour.
is_photograph() { awk -v m="$1" -v s="$2" 'BEGIN { exit !(m > 0.05 && s > 0.03) }'; }
# How much two pictures of the same part differ, 0 to 1 (the normalised RMSE).
difference() {
  convert "$1" -crop "$3" +repage "$scratch/a.png"
  convert "$2" -crop "$3" +repage "$scratch/b.png"
  picture_difference "$scratch/a.png" "$scratch/b.png"
}
primary=1280x1024+0+0
second=1024x768+1280+0

echo "== the show on two monitors"
"$WINE" "$saver" /s &
saver_pid=$!
# The first photograph comes in at once (the start under Wine takes a few seconds).
photograph_on() {
  local mean spread
  read -r mean spread < <(mean_of "$1" "$2")
  is_photograph "$mean" "$spread"
}
for _ in $(seq 60); do
  sleep 0.5
  shot "$scratch/now.png"
  photograph_on "$scratch/now.png" $primary && photograph_on "$scratch/now.png" $second && break
done
cp "$scratch/now.png" "$artifacts/monitors-first.png"
for part in $primary $second; do
  read -r mean spread < <(mean_of "$artifacts/monitors-first.png" "$part")
  is_photograph "$mean" "$spread" || fail "no photograph on the monitor at $part (mean $mean, spread $spread)"
done
# The next one after two seconds and a transition: both monitors change, and stay in step.
for _ in $(seq 40); do
  sleep 0.5
  shot "$scratch/now.png"
  changed_primary=$(difference "$artifacts/monitors-first.png" "$scratch/now.png" $primary)
  changed_second=$(difference "$artifacts/monitors-first.png" "$scratch/now.png" $second)
  awk -v a="$changed_primary" -v b="$changed_second" 'BEGIN { exit !(a + 0 > 0.05 || b + 0 > 0.05) }' && break
done
# Past the transition (steps of 22: five frames), both show the second photograph.
sleep 1.5
shot "$artifacts/monitors-second.png"
changed_primary=$(difference "$artifacts/monitors-first.png" "$artifacts/monitors-second.png" $primary)
changed_second=$(difference "$artifacts/monitors-first.png" "$artifacts/monitors-second.png" $second)
echo "changed: primary $changed_primary, second $changed_second"
[[ $changed_primary =~ ^[0-9.e-]+$ && $changed_second =~ ^[0-9.e-]+$ ]] ||
  fail "the pictures could not be compared: $changed_primary / $changed_second"
awk -v a="$changed_primary" -v b="$changed_second" 'BEGIN { exit !(a + 0 > 0.05 && b + 0 > 0.05) }' ||
  fail "the monitors did not both change picture (primary $changed_primary, second $changed_second)"
for part in $primary $second; do
  photograph_on "$artifacts/monitors-second.png" $part || fail "no photograph on the monitor at $part later"
done

echo "== a key ends the show on both"
timeout 10 xdotool key space
expect_exit "$saver_pid" 0 "the key" 20
shot "$artifacts/monitors-after.png"
for part in $primary $second; do
  read -r mean spread < <(mean_of "$artifacts/monitors-after.png" "$part")
  awk -v m="$mean" 'BEGIN { exit !(m < 0.02) }' || fail "the monitor at $part still shows something (mean $mean)"
done
[[ -z $(unpacked) ]] || fail "unpacked files left behind: $(unpacked)"
expect_nothing_running "the show ended"
echo "PASS: the show on two monitors"
