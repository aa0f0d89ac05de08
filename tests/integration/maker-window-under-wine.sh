#!/usr/bin/env bash
# The maker's window under Wine, as a user meets it: started with three photographs on its
# command line (from a folder whose name has a space), it shows them with their thumbnails; the
# second photograph selected and given the last style of the list at step 2, the preview plays
# its transition; Build without a title says so and puts the focus in the title, where the
# title typed next goes (its letters press no button: "Holiday" holds the underlined letters of
# Add photos, Open list, Apply to all and Undo); a speed of 500 is refused when its field is
# left, and what is typed next replaces the speed put back; the second photograph gets a caption
# typed, which its preview shows, and a song is added through Add music (a damaged one is refused
# with a message, nothing added); Build asks where to save, builds into a folder
# whose name has a space and ends with the window that tells of it (the first photograph held
# 30 seconds). Sized down to nothing, the window keeps its smallest size. The setup program it
# made installs the screensaver ("&Yes"), whose show fills the screen with the first photograph.
# At last the window is started again at 144 DPI and pictured at its smallest size there too.
# Pictures of each step are kept.
#
# Runs inside an X server (xvfb-run).
# Usage: maker-window-under-wine.sh PREFIX ARTIFACT_DIR [MAKER_DIR]
#   MAKER_DIR holds the packed SaverMaker.exe (scripts/pack-makers.sh); by default build/maker, or
#   build/maker64 where wine-harness/wine-env.sh picks the twins.
set -euo pipefail
source "$(dirname "$0")/../../wine-harness/wine-helpers.sh"
export WINEPREFIX=$1
artifacts=$2
default_makers=$saver_root/build/maker
[[ $SAVER_WINE_WIDTH == 64 ]] && default_makers=$saver_root/build/maker64
maker=${3:-$default_makers}/SaverMaker.exe
samples=$saver_root/samples

songs=$saver_root/tests/support/songs
require_files "$maker" "$samples/pictures/old.jpg" "$samples/pictures/new.jpg" "$samples/banner/banner.jpg" \
  "$songs/tone-440-3s.ogg" "$songs/damaged/damaged-setup.ogg"
require_prefix
stop_wine_on_exit
mkdir -p "$artifacts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
photos="$work/Holiday photos"
out="$work/Built screensavers"
music="$work/Our music"
mkdir -p "$photos" "$out" "$music"
cp "$songs/tone-440-3s.ogg" "$music/tone.ogg"
cp "$songs/damaged/damaged-setup.ogg" "$music/broken.ogg"
cp "$samples/pictures/old.jpg" "$photos/1 old.jpg"
cp "$samples/pictures/new.jpg" "$photos/2 new.jpg"
# A phone-sized photograph: the build scales it to fit and encodes it anew, long enough for its
# progress to show.
convert "$samples/banner/banner.jpg" -resize '6000x4000!' -quality 90 "$photos/3 banner.jpg"

# The client area's place in the window: Wine's frame and title bar (no window manager runs).
frame_x=3 frame_y=23
# Clicks at a point of window $1's client area.
click_at() {
  timeout 10 xdotool mousemove --window "$1" $(($2 + frame_x)) $(($3 + frame_y)) click 1
  sleep 0.3
}

# The window starts at its first size, whatever an earlier run left.
"$WINE" reg delete 'HKCU\Software\PictureSaver\Screensaver Maker' /v WindowSize /f >/dev/null 2>&1 || true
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

# The places below are the window's layout at its first size (1000 x 680 at 96 DPI).
echo "== the second photograph, the last style, speed 2: the preview"
click_at "$window" 188 76          # the second thumbnail
click_at "$window" 516 37          # the transition box opens
timeout 10 xdotool key --clearmodifiers End Return
click_at "$window" 430 64          # the speed
timeout 10 xdotool key --clearmodifiers End BackSpace BackSpace BackSpace 2
# The transition runs again at once, 50 steps: a few pictures of it on the way.
for frame in 1 2 3; do
  picture=$artifacts/maker-window-preview-$frame.png
  colours=$(screenshot "$window" "$picture")
  echo "picture: $picture ($colours colours)"
done

echo "== the first photograph stays 30 seconds, so that the show is met on it"
click_at "$window" 68 76           # the first thumbnail
click_at "$window" 430 91          # its hold
timeout 10 xdotool key --clearmodifiers End BackSpace BackSpace BackSpace 3 0

# Windows captioned so, the main one and a message box over it.
makers_shown() { xdotool search --onlyvisible --name '^Screensaver Maker$' 2>/dev/null | wc -l; }
echo "== Build without a title: the message, then the title typed goes into the title"
click_at "$window" 946 660         # Build...
for _ in $(seq 50); do (($(makers_shown) >= 2)) && break; sleep 0.2; done
(($(makers_shown) >= 2)) || fail "Build without a title showed no message"
screenshot root "$artifacts/maker-window-no-title-message.png" >/dev/null
echo "picture: $artifacts/maker-window-no-title-message.png (the message centred over the window)"
timeout 10 xdotool key --clearmodifiers Return
for _ in $(seq 50); do (($(makers_shown) == 1)) && break; sleep 0.2; done
timeout 10 xdotool type --delay 60 "Holiday"
sleep 1
for dialog in '^Add photos$' '^Open a photo list$' '^Add the photos of a folder$'; do
  window_shown "$dialog" && fail "a letter of the title typed after the message pressed a button ($dialog)"
done
(($(makers_shown) == 1)) || fail "a letter of the title typed after the message opened a window"
colours=$(screenshot "$window" "$artifacts/maker-window-title-typed.png")
echo "picture: $artifacts/maker-window-title-typed.png (the title typed, the three photos still there)"

echo "== a speed of 500 is refused when the field is left; the 7 typed next is the speed"
click_at "$window" 430 64          # the first photograph's speed
timeout 10 xdotool key --clearmodifiers End BackSpace BackSpace BackSpace 5 0 0
click_at "$window" 860 37          # the title: the speed is left
for _ in $(seq 50); do (($(makers_shown) >= 2)) && break; sleep 0.2; done
(($(makers_shown) >= 2)) || fail "a speed of 500 was taken without a word"
screenshot root "$artifacts/maker-window-speed-refused.png" >/dev/null
echo "picture: $artifacts/maker-window-speed-refused.png (the message about the speed)"
timeout 10 xdotool key --clearmodifiers Return
for _ in $(seq 50); do (($(makers_shown) == 1)) && break; sleep 0.2; done
timeout 10 xdotool type --delay 60 "7"
sleep 0.5
screenshot "$window" "$artifacts/maker-window-speed-typed.png" >/dev/null
echo "picture: $artifacts/maker-window-speed-typed.png (the speed back in its field, 7 typed over it)"

echo "== the second photograph's caption typed: the preview writes it over the photograph"
click_at "$window" 188 76          # the second thumbnail
click_at "$window" 500 118         # its caption
timeout 10 xdotool type --delay 40 "Harbour at noon"
sleep 4                            # its transition again, then the caption over it
colours=$(screenshot "$window" "$artifacts/maker-window-caption.png")
echo "picture: $artifacts/maker-window-caption.png (the caption in the preview's lower left)"

# Add music: the file named in its dialog. $1: the song's path.
add_song() {
  click_at "$window" 350 627       # Add music...
  local dialog
  dialog=$(wait_for_window '^Add music$' 20) || fail "Add music showed no dialog"
  focus "$dialog"
  timeout 30 xdotool type --delay 20 "$(windows_path "$1")"
  timeout 10 xdotool key --clearmodifiers Return
  wait_for_no_window '^Add music$' || fail "the Add music dialog stayed"
}
echo "== a damaged song is refused with a message, a good one is added with its length"
add_song "$music/broken.ogg"
for _ in $(seq 50); do (($(makers_shown) >= 2)) && break; sleep 0.2; done
(($(makers_shown) >= 2)) || fail "the damaged song was taken without a word"
screenshot root "$artifacts/maker-window-song-refused.png" >/dev/null
echo "picture: $artifacts/maker-window-song-refused.png (the message naming broken.ogg)"
timeout 10 xdotool key --clearmodifiers Return
for _ in $(seq 50); do (($(makers_shown) == 1)) && break; sleep 0.2; done
add_song "$music/tone.ogg"
sleep 1
screenshot "$window" "$artifacts/maker-window-song.png" >/dev/null
echo "picture: $artifacts/maker-window-song.png (the song with its length, 0:03)"

echo "== Build into a folder whose name has a space"
click_at "$window" 946 660         # Build...
dialog=$(wait_for_window '^Save the setup program$' 20) || fail "Build asked for no place to save"
screenshot "$dialog" "$artifacts/maker-window-save-dialog.png" >/dev/null
setup="$out/Holiday-Setup.exe"
focus "$dialog"
timeout 10 xdotool key --clearmodifiers ctrl+a
timeout 30 xdotool type --delay 20 "$(windows_path "$setup")"
timeout 10 xdotool key --clearmodifiers Return
# Pictures while it builds, until the window that tells of the end shows.
for frame in $(seq 8); do
  window_shown '^Screensaver built$' && break
  screenshot "$window" "$artifacts/maker-window-building-$frame.png" >/dev/null
done
echo "pictures: $artifacts/maker-window-building-*.png (the build's progress)"
built=$(wait_for_window '^Screensaver built$' 60) || fail "the build did not end with the window that tells of it"
colours=$(screenshot "$built" "$artifacts/maker-window-built.png")
echo "picture: $artifacts/maker-window-built.png"
[[ -f $setup ]] || fail "no $setup was written"
press "$built" Escape
wait_for_no_window '^Screensaver built$' || fail "Esc did not close the window that tells of the build"

# Sized far below its smallest size by a drag of its corner, the window keeps that size, with
# nothing overlapping. $1: the window, $2: its smallest client size at this scale ("WxH"), $3:
# the picture.
window_size() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { print $2 }'; }
check_smallest_size() {
  local geometry width height
  geometry=$(window_size "$1")
  width=${geometry%x*} height=${geometry#*x}
  timeout 10 xdotool mousemove --window "$1" $((width - 2)) $((height - 2)) mousedown 1
  sleep 0.3
  timeout 10 xdotool mousemove --window "$1" 200 150
  sleep 0.3
  timeout 10 xdotool mousemove --window "$1" 150 100 mouseup 1
  sleep 2
  geometry=$(window_size "$1")
  width=${geometry%x*} height=${geometry#*x}
  echo "its corner dragged to 150,100, the window is ${width}x${height} (its client at the least $2)"
  ((width >= ${2%x*} && height >= ${2#*x})) || fail "the window went below its smallest size: ${width}x${height}"
  screenshot "$1" "$3" >/dev/null
  echo "picture: $3"
}
check_smallest_size "$window" 990x450 "$artifacts/maker-window-smallest-96dpi.png"
press "$window" alt+F4
expect_exit "$maker_pid" 0 alt+F4
expect_nothing_running "the maker closed"

echo "== the setup program it made installs the screensaver"
system=$(system_dir_for "$setup")
installed=$system/Holiday.scr
install_with_setup "$setup" "$installed"

find_temp_folder
clear_temp
# A show goes on where the last start of the same screensaver ended: this one starts afresh.
"$WINE" reg delete 'HKCU\Software\PictureSaver\Show order' /f >/dev/null 2>&1 || true
"$WINE" "$installed" /s &
saver_pid=$!
show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
picture=$artifacts/maker-window-show.png
colours=$(screenshot_until_colours "$picture" 2000)
((colours > 2000)) || fail "the screen shows only $colours colours, no photograph"
echo "picture: $picture ($colours colours)"
# The first photograph (4:3, as the screen) is stretched to fill the screen.
difference=$(fitted_difference "$samples/pictures/old.jpg" "$picture" "$(identify -format '%wx%h+0+0' "$picture")")
echo "difference from the first photograph: $difference (RMSE, 0 to 1)"
close_enough "$difference" ||
  fail "the show does not show the first photograph (difference $difference)"
# A new screensaver steers with Space, Left and Right; any other key ends the show.
press "$show" Escape
expect_exit "$saver_pid" 0 "Escape"
expect_nothing_running "the show ended"
rm -f "$installed"

echo "== at 144 DPI: the window at its first size and at its smallest"
desktop_key='HKCU\Control Panel\Desktop'
"$WINE" reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
"$WINE" reg delete 'HKCU\Software\PictureSaver\Screensaver Maker' /v WindowSize /f >/dev/null 2>&1 || true
"$WINE" "$maker" "$(windows_path "$photos/1 old.jpg")" "$(windows_path "$photos/2 new.jpg")" &
maker_pid=$!
window=$(wait_for_window '^Screensaver Maker$') || fail "no window captioned Screensaver Maker appeared at 144 DPI"
sleep 4
colours=$(screenshot "$window" "$artifacts/maker-window-144dpi.png")
echo "picture: $artifacts/maker-window-144dpi.png ($colours colours)"
check_smallest_size "$window" 1485x675 "$artifacts/maker-window-smallest-144dpi.png"
press "$window" alt+F4
expect_exit "$maker_pid" 0 alt+F4
"$WINE" reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
expect_nothing_running "the maker closed"
echo "PASS: the maker's window built a setup program from three photographs, and its show ran"
