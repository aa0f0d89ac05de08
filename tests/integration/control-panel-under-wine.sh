#!/usr/bin/env bash
# The road from the setup program through the Display control panel stand-in (desk.cpl, copied
# into the prefix's system directory for the test) to the screensaver's modes, one case per call:
#   setup    the packed setup program, "&Yes": the control panel's window opens naming the
#            screensaver, with the miniature running in its monitor's screen; the desktop setting
#            names the installed file; leaving the window ends the miniature, which cleans up
#   buttons  "Preview" as soon as the window is there: the miniature goes, the full-screen show
#            shows a photograph, a key ends it and the miniature comes back; "Settings": the
#            about window
# This Wine does not draw a child window of another process, so the miniature is checked by the
# window tree inside the control panel's window (WindowTree.exe), not on the screen.
# Keeps pictures of each step in the artifact folder.
#
# Runs inside an X server (xvfb-run).
# Usage: control-panel-under-wine.sh CASE PREFIX ARTIFACT_DIR [DEMO_DIR] [PROGRAM_DIR]
#   DEMO_DIR holds the packed Setup.exe and Saver.scr, PROGRAM_DIR the bare programs (desk.cpl,
#   WindowTree.exe); by default the ones wine-harness/wine-env.sh picks for this machine's Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
case_name=$1
export WINEPREFIX=$2
artifacts=$3
demo=${4:-$SAVER_DEMO}
programs=${5:-$SAVER_WINBUILD/bin}
setup=$demo/Setup.exe
saver=$demo/Saver.scr
control_panel=$programs/desk.cpl
window_tree=$programs/WindowTree.exe
caption='Display Properties'

require_files "$setup" "$saver" "$control_panel" "$window_tree"
require_prefix
find_temp_folder

installed_control_panel=$(system_dir_for "$control_panel")/desk.cpl
# The control panel lives in the prefix for this test only; the setup program's own test
# expects none there.
cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  rm -f "$installed_control_panel"
}
trap cleanup EXIT
cp "$control_panel" "$installed_control_panel"

# Keeps a picture of window $1 (or "root") as control-panel-$2.png and prints its number of colours.
picture() { screenshot "$1" "$artifacts/control-panel-$2.png"; }

# The windows inside the control panel's window, one a line (see WindowTree.exe).
window_tree() {
  "$WINE" "$window_tree" "$caption" 2>/dev/null | tr -d '\r'
}

# The monitor's screen (depth 1, the control panel's own) holds a visible window captioned
# Preview of another process that fills it: the miniature. Waits up to 20 seconds for it.
expect_miniature() {
  local tree
  for _ in $(seq 40); do
    tree=$(window_tree)
    local screen_process
    screen_process=$(awk '$1 == "window" && $2 == 1 && $3 == "DisplayPropertiesScreen" && $5 == "visible" &&
                          $6 == "152x112" { print $7; exit }' <<<"$tree")
    if [[ -n $screen_process ]] &&
      awk -v own="$screen_process" '$1 == "window" && $2 == 2 && $4 == "\"Preview\"" && $5 == "visible" &&
                                    $6 == "152x112" && $7 != own { found = 1 } END { exit !found }' <<<"$tree"; then
      return 0
    fi
    sleep 0.5
  done
  echo "the control panel's window holds:"
  echo "$tree"
  fail "$1: no visible window captioned Preview of the screensaver's fills the monitor's screen"
}

expect_no_miniature() {
  if window_tree | grep -q '"Preview"'; then
    window_tree
    fail "$1: the miniature is still there"
  fi
}

# The chosen screensaver as the desktop setting records it (a Windows path).
chosen_screensaver() {
  "$WINE" reg query 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *SCRNSAVE.EXE *REG_SZ *//p'
}

case $case_name in
  setup)
    "$WINE" reg delete 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE /f >/dev/null 2>&1 || true
    installed=$(system_dir_for "$setup")/Saver.scr
    rm -f "$installed"
    clear_temp
    "$WINE" "$setup" &
    setup_pid=$!
    dialog=$(wait_for_window '^Setup$') || fail "no window captioned Setup appeared"
    sleep 1
    press "$dialog" Return
    panel=$(wait_for_window "^$caption\$") || fail "\"&Yes\" opened no window captioned $caption"
    expect_exit "$setup_pid" 0 '"&Yes"'
    expect_miniature "after \"&Yes\""
    colours=$(picture "$panel" setup)
    echo "picture of the control panel: $artifacts/control-panel-setup.png ($colours colours)"
    grep -q 'Screen saver:  Saver"' <<<"$(window_tree)" || fail "the control panel does not name the screensaver Saver"
    chosen=$(chosen_screensaver)
    [[ -n $chosen ]] || fail "the desktop setting names no screensaver"
    [[ $("$WINE" winepath -u "$chosen" 2>/dev/null | tr -d '\r') -ef $installed ]] ||
      fail "the desktop setting names $chosen, not the installed $installed"
    echo "the desktop setting names $chosen"
    press "$panel" Escape
    wait_for_no_window "^$caption\$" || fail "Esc did not close the control panel"
    expect_nothing_running "the control panel closed"
    [[ -z $(unpacked) ]] || fail "the miniature left unpacked files behind: $(unpacked)"
    ;;

  buttons)
    installed=$(system_dir_for "$control_panel")/Saver.scr
    cp "$saver" "$installed"
    clear_temp
    "$WINE" rundll32.exe desk.cpl,InstallScreenSaver "C:\\windows\\system32\\Saver.scr" &
    panel_pid=$!
    panel=$(wait_for_window "^$caption\$") || fail "no window captioned $caption appeared"

    # At once, while the miniature may still be starting: it must be gone before the show starts.
    echo "== Preview"
    press "$panel" alt+v
    show=$(wait_for_window '^Saver$') || fail "\"Preview\" started no full-screen show"
    expect_no_miniature "while the show runs"
    colours=$(screenshot_until_colours "$artifacts/control-panel-show.png" 5000)
    ((colours > 5000)) || fail "the show's screen shows only $colours colours, no photograph"
    echo "picture of the show: $artifacts/control-panel-show.png ($colours colours)"
    press "$show" space
    wait_for_no_window '^Saver$' || fail "a key did not end the show"
    expect_miniature "after the show"

    echo "== Settings"
    title=$(sed -n '7s/\r$//p' "$root/samples/demo/saver.dat")
    press "$panel" alt+t
    about=$(wait_for_window "^$title\$") || fail "\"Settings\" opened no about window captioned '$title'"
    sleep 1
    colours=$(picture root about)
    echo "picture of the about window: $artifacts/control-panel-about.png ($colours colours)"
    ((colours > 100)) || fail "the screen shows only $colours colours, no about window"
    press "$about" alt+F4
    wait_for_no_window "^$title\$" || fail "the about window did not close"

    press "$panel" Escape
    wait_for_no_window "^$caption\$" || fail "Esc did not close the control panel"
    expect_exit "$panel_pid" 0 "closing the control panel"
    expect_nothing_running "the control panel closed"
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS"
