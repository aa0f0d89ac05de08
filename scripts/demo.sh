#!/usr/bin/env bash
# The demo: installs what is missing, builds everything, then under Wine runs the packed setup
# program, which installs the demo screensaver and hands it to the Display control panel. Wine
# has none, so the demo puts our stand-in (desk.cpl, built in wine-harness/desk-cpl) into its prefix:
# its "Display Properties" window names the screensaver, runs its miniature in a monitor
# picture, and offers "Settings" (the about window) and "Preview" (the full-screen show).
#
# With a screen (DISPLAY set) everything appears there for you: answer the "Setup" dialog, then
# click your way through the control panel; the demo ends when you have closed it.
# Without a screen the demo runs on a virtual screen of its own and walks the same road itself:
# it answers the dialog, checks the miniature in the control panel, starts the show with
# "Preview", keeps screenshots of each step in build/artifacts/, ends the show with a key, opens
# and closes the about window with "Settings", closes the control panel and checks that nothing
# is left running and no unpacked photograph is left behind.
set -euo pipefail
cd "$(dirname "$0")/.."

on_virtual_screen=false
if [[ ${1:-} == --on-virtual-screen ]]; then
  on_virtual_screen=true  # this script, started again by itself inside xvfb-run
else
  bash scripts/install-deps.sh
  bash scripts/build.sh
fi
FAIL_PREFIX="demo: "
source wine-harness/wine-helpers.sh
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-demo}
artifacts=$PWD/build/artifacts
setup=$SAVER_DEMO/Setup.exe
control_panel=$SAVER_WINBUILD/bin/desk.cpl
window_tree=$SAVER_WINBUILD/bin/WindowTree.exe
panel_caption='Display Properties'
mkdir -p "$artifacts"

# Puts the control panel stand-in where rundll32 looks for desk.cpl: the system directory of
# the programs' width (Wine has no desk.cpl of its own).
install_control_panel() {
  require_files "$control_panel"
  cp "$control_panel" "$(system_dir_for "$control_panel")/desk.cpl"
}

# Films the screen for ten seconds in the background, keeping only the frames that differ from
# the one before, each numbered by its place in the film; the first photograph appears, is held
# for two seconds, and the second comes in through "Appear and Contract to middle" (a fraction
# of a second). Started as soon as the show's window is there.
start_filming() {
  film=$(mktemp -d)
  local size
  size=$(xdotool getdisplaygeometry | tr ' ' x)
  ffmpeg -hide_banner -nostdin -v error -f x11grab -framerate 25 -video_size "$size" -i "$DISPLAY" -t 10 \
    -vf "settb=1/25,setpts=N,select='gt(scene,0.02)'" -fps_mode passthrough -frame_pts true "$film/%06d.png" &
  film_pid=$!
  trap 'kill "$film_pid" 2>/dev/null || true' EXIT
}

# Picks from the film the first run of at least three changed frames close together: a transition
# (the photograph's own appearance is one or two). A busy machine drops a captured frame now and
# then, so frames up to three apart still belong to one run. Its middle frame is the picture of
# the transition, its last the second photograph.
pick_transition() {
  wait "$film_pid" || true
  local frames=() run=() previous=-2 number frame
  for frame in "$film"/*.png; do
    [[ -f $frame ]] && frames+=("$frame")
  done
  for frame in "${frames[@]}" ""; do
    number=-10
    [[ -n $frame ]] && number=$((10#$(basename "$frame" .png)))
    if ((number > previous && number <= previous + 3)); then
      run+=("$frame")
    else
      ((${#run[@]} >= 3)) && break
      run=("$frame")
    fi
    previous=$number
  done
  if ((${#run[@]} >= 3)); then
    cp "${run[$(((${#run[@]} - 1) / 2))]}" "$artifacts/demo-show-transition.png"
    cp "${run[-1]}" "$artifacts/demo-show-second.png"
    echo "Screenshot of a transition: $artifacts/demo-show-transition.png"
    echo "Screenshot of the second photograph: $artifacts/demo-show-second.png"
  else
    echo "No transition was caught on film this time (the machine may be too busy)."
  fi
  rm -rf "$film"
}

# The unpacked files the screensaver leaves in the prefix's temporary folder ("$" + name). The
# about window keeps its unpacked files by design; the miniature, which unpacks the same names,
# deletes them when it ends, all but the list file, which only the about window's start wrote.
leftovers() {
  find "$WINEPREFIX/drive_c/users" -path '*/Temp/$*' -type f -not -name '$filelist.tmp' 2>/dev/null
}

# Waits up to 20 seconds for the miniature: a visible window captioned Preview, of the
# screensaver's process, inside the control panel's monitor screen. This Wine does not draw
# another process's child windows, so the screen stays black; the window tree tells.
wait_for_miniature() {
  local tree
  for ((tick = 0; tick < 40; tick++)); do
    tree=$("$WINE" "$window_tree" "$panel_caption" 2>/dev/null | tr -d '\r')
    grep -Eq '^window 2 [^ ]+ "Preview" visible 152x112 ' <<<"$tree" && return 0
    sleep 0.5
  done
  fail "the miniature is not running in the control panel's monitor"
}

drive_on_virtual_screen() {
  rm -f "$artifacts"/demo-*.png
  install_control_panel
  echo "== The setup program: $setup"
  "$WINE" "$setup" &
  local setup_pid=$!
  local dialog
  dialog=$(wait_for_window '^Setup$') || fail "the Setup dialog did not appear"
  sleep 1  # let the dialog paint itself
  screenshot "$dialog" "$artifacts/demo-setup.png" >/dev/null
  echo "Screenshot of the dialog: $artifacts/demo-setup.png"
  # "&Yes" hands the installed file to the Display control panel's installer: rundll32 with
  # desk.cpl, our stand-in.
  press "$dialog" Return
  expect_exit "$setup_pid" 0 "the answer \"&Yes\""
  local installed
  installed=$(system_dir_for "$setup")/Saver.scr
  [[ -f $installed ]] || fail "the setup program did not install $installed"
  echo "Installed: $installed"

  echo "== The control panel: the screensaver named, its miniature in the monitor"
  local panel
  panel=$(wait_for_window "^$panel_caption\$") || fail "the control panel's window did not appear"
  wait_for_miniature
  screenshot "$panel" "$artifacts/demo-control-panel.png" >/dev/null
  echo "Screenshot of the control panel: $artifacts/demo-control-panel.png"
  echo "(The miniature runs in the monitor's screen, but this Wine does not draw another program's"
  echo " window inside its own, so the screen stays black there; on Windows the miniature shows.)"

  echo "== \"Preview\": the full-screen show"
  press "$panel" alt+v
  local show
  show=$(wait_for_window '^Saver$') || fail "the show's window did not appear"
  start_filming
  local shot=$artifacts/demo-show-first.png
  (($(screenshot_until_colours "$shot" 5000 20) > 5000)) ||
    fail "no photograph appeared on the screen within 20 seconds (see $shot)"
  echo "Screenshot of the first photograph: $shot"
  pick_transition
  press "$show" space
  wait_for_no_window '^Saver$' || fail "a key did not end the show"
  wait_for_miniature
  echo "The show ended with a key; the miniature runs again."

  echo "== \"Settings\": the about window"
  local title about
  title=$(sed -n '7s/\r$//p' samples/demo/saver.dat)
  press "$panel" alt+t
  about=$(wait_for_window "^$title\$") || fail "the about window did not appear"
  sleep 1  # let it paint itself
  screenshot root "$artifacts/demo-about.png" >/dev/null
  echo "Screenshot of the about window: $artifacts/demo-about.png"
  press "$about" alt+F4
  wait_for_no_window "^$title\$" || fail "the about window did not close"

  # Esc ("Cancel"): Enter would press the button that has the focus, "Settings" again.
  echo "== Cancel closes the control panel, and the miniature with it"
  press "$panel" Escape
  wait_for_no_window "^$panel_caption\$" || fail "the control panel did not close"
  expect_nothing_running "the control panel closed"
  [[ -z $(leftovers) ]] || fail "unpacked files were left behind: $(leftovers | tr '\n' ' ')"
  echo "Nothing is left running, and no unpacked photograph is left behind."
}

if $on_virtual_screen; then
  drive_on_virtual_screen
  # Wine's own helper processes end a few seconds after the last program; the virtual screen
  # must outlive them.
  timeout 30 "$WINESERVER" -w || true
  exit 0
fi

# The prefix is a 64-bit one, in which both widths of the programs run; one made by an older
# demo as a 32-bit installation is made anew.
if ! grep -qs '^#arch=win64' "$WINEPREFIX/system.reg"; then
  echo "Preparing the Wine prefix (first run only)..."
  bash wine-harness/make-wine-prefix.sh "$WINEPREFIX"
fi

if [[ -n ${DISPLAY:-} ]]; then
  install_control_panel
  echo "Starting $setup under Wine: answer the Setup dialog; \"&Yes\" opens the control panel."
  "$WINE" "$setup" || true
  # The control panel (and whatever it started) runs on after the setup program; the demo ends
  # when the last of them has.
  "$WINESERVER" -w
  exit 0
fi

echo "No screen: the demo runs on a virtual screen and drives every step itself."
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/demo.sh --on-virtual-screen || status=$?
# Nothing of the demo may outlive it, whatever happened.
"$WINESERVER" -k 2>/dev/null || true
((status == 0)) || exit $status
echo "Screenshots: $(ls "$artifacts"/demo-*.png | tr '\n' ' ')"
