#!/usr/bin/env bash
# The transition demo under Wine: for a few styles of every family it holds the transition
# halfway (/pause-at 50) and keeps a picture of the window; then it drives the keys (the
# background and placement modes, pause, next and previous style) and closes the window.
#
# Runs inside an X server (xvfb-run).
# Usage: transition-demo-under-wine.sh PREFIX ARTIFACT_DIR [PROGRAM_DIR]
#   PROGRAM_DIR holds TransitionDemo.exe and its pictures; by default the one that
#   wine-harness/wine-env.sh picks for this machine's Wine.
set -euo pipefail
source "$(dirname "$0")/../../wine-harness/wine-helpers.sh"
export WINEPREFIX=$1
artifacts=$2
programs=${3:-$SAVER_WINBUILD/bin}
demo=$programs/TransitionDemo.exe

require_files "$demo" "$programs/old.jpg" "$programs/new.jpg"
require_prefix
stop_wine_on_exit
mkdir -p "$artifacts"

# The names of the styles the test looks at, as the caption shows them.
declare -A names=(
  [14]="Unroll from left" [20]="Slide in from bottom" [21]="Slide in from top" [62]="Bars left then right"
  [80]="Curved reveal from top left" [104]="Uneven shred from horiz and right"
  [116]="Starburst clockwise from center" [118]="Fade" [121]="Pivot from top right"
  [127]="Random squares appear"
)

start_demo() {
  "$WINE" "$demo" "$@" &
  demo_pid=$!
  window=$(wait_for_window '^Transition [0-9]+: ') ||
    fail "no window captioned Transition N: ... appeared"
}

# Waits until the caption names the style.
expect_caption() {
  local wanted="Transition $1: ${names[$1]}"
  for _ in $(seq 100); do
    [[ $(xdotool getwindowname "$window") == "$wanted" ]] && return 0
    sleep 0.1
  done
  fail "the caption is '$(xdotool getwindowname "$window")', not '$wanted'"
}

press_in_demo() { press "$window" "$1"; }

# Keeps a picture of the window, which must show more than a few colours.
picture() {
  local file=$artifacts/transition-demo-$1.png
  local colours
  colours=$(screenshot "$window" "$file")
  ((colours > 200)) || fail "$file shows only $colours colours"
  echo "picture: $file ($colours colours)"
}

# The pixels of one exact colour in a picture.
count_colour() {
  convert "$1" txt:- | grep -ci "$2" || true
}

close_demo() {
  press_in_demo alt+F4
  expect_exit "$demo_pid" 0 alt+F4
}

echo "== $demo under $WINE"

for style in 14 62 80 104 116 118 121 127; do
  echo "== style $style held halfway"
  start_demo /first "$style" /pause-at 50
  expect_caption "$style"
  sleep 2  # the intro, then half a transition at Step 4 and Delay 40
  picture "$style-halfway"
  close_demo
done

echo "== keys: background, placement, pause, next and previous"
start_demo /first 20 /pause-at 50
expect_caption 20
sleep 2
press_in_demo b  # tiled background beside the fitted picture
sleep 0.5
picture 20-tiled-background
tiles=$(count_colour "$artifacts/transition-demo-20-tiled-background.png" '#1E326E')
((tiles > 10000)) || fail "the tiled background does not show ($tiles pixels of its colour)"
press_in_demo s  # filled: no background left
sleep 0.5
picture 20-filled
tiles=$(count_colour "$artifacts/transition-demo-20-filled.png" '#1E326E')
((tiles < 100)) || fail "the filled picture leaves the background showing ($tiles pixels)"
press_in_demo s  # centred
sleep 0.5
picture 20-centred
press_in_demo space  # goes on: style 20 ends, 21 starts and holds halfway
expect_caption 21
press_in_demo Left
expect_caption 20
press_in_demo Right
expect_caption 21
close_demo

echo "PASS"
