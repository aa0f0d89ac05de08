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
#   WindowTree.exe); by default the ones scripts/wine-env.sh picks for this machine's Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
case_name=$1
export WINEPREFIX=$2
artifacts=$3
demo=${4:-$SAVER_DEMO}
programs=${5:-$SAVER_WINBUILD/bin}
wineserver=$(dirname "$WINE")/wineserver
setup=$demo/Setup.exe
saver=$demo/Saver.scr
control_panel=$programs/desk.cpl
window_tree=$programs/WindowTree.exe
caption='Display Properties'

fail() {
  echo "FAIL: $*"
  exit 1
}
for file in "$setup" "$saver" "$control_panel" "$window_tree"; do
  [[ -f $file ]] || fail "$file is missing; build and pack first (scripts/build.sh)"
done
[[ -f $WINEPREFIX/system.reg ]] || fail "no Wine prefix at $WINEPREFIX"
mkdir -p "$artifacts"

# The machine field of a PE file's header: 014c for 32-bit x86, 8664 for x86-64.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# The system directory as a program of file $1's width sees it (a 32-bit program in a win64
# prefix is shown syswow64 under that name).
system_dir() {
  if [[ $(pe_machine "$1") == 014c ]] && grep -q '^#arch=win64' "$WINEPREFIX/system.reg"; then
    echo "$WINEPREFIX/drive_c/windows/syswow64"
  else
    echo "$WINEPREFIX/drive_c/windows/system32"
  fi
}
installed_control_panel=$(system_dir "$control_panel")/desk.cpl
# The control panel lives in the prefix for this test only; the setup program's own test
# expects none there.
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -f "$installed_control_panel"
}
trap cleanup EXIT
cp "$control_panel" "$installed_control_panel"

temp=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 4 -type d -name Temp -not -path '*/Public/*' | head -n1)
[[ -d $temp ]] || fail "no temporary folder in $WINEPREFIX"
clear_temp() { rm -f "$temp"/\$*; }
unpacked() { find "$temp" -maxdepth 1 -name '$*' -printf '%f\n' | LC_ALL=C sort | tr '\n' ' '; }

wait_for_window() {
  timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

wait_for_no_window() {
  for _ in $(seq 100); do
    [[ -z $(xdotool search --onlyvisible --name "$1" 2>/dev/null) ]] && return 0
    sleep 0.2
  done
  return 1
}

press() {
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers "$2"
}

# Keeps a picture of window $1 (or "root") as control-panel-$2.png and prints its number of colours.
picture() {
  local file=$artifacts/control-panel-$2.png
  import -window "$1" "$file"
  identify -format %k "$file"
}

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

expect_nothing_running() {
  timeout 30 "$wineserver" -w || fail "Wine processes still run after $1"
}

# The chosen screensaver as the desktop setting records it (a Windows path).
chosen_screensaver() {
  "$WINE" reg query 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *SCRNSAVE.EXE *REG_SZ *//p'
}

case $case_name in
  setup)
    "$WINE" reg delete 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE /f >/dev/null 2>&1 || true
    installed=$(system_dir "$setup")/Saver.scr
    rm -f "$installed"
    clear_temp
    "$WINE" "$setup" &
    setup_pid=$!
    dialog=$(wait_for_window '^Setup$') || fail "no window captioned Setup appeared"
    sleep 1
    press "$dialog" Return
    panel=$(wait_for_window "^$caption\$") || fail "\"&Yes\" opened no window captioned $caption"
    wait "$setup_pid" || fail "the setup program ended with an error"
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
    installed=$(system_dir "$control_panel")/Saver.scr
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
    for _ in $(seq 50); do
      colours=$(picture root show)
      ((colours > 5000)) && break
      sleep 0.2
    done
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
    status=0
    wait "$panel_pid" || status=$?
    ((status == 0)) || fail "rundll32 ended with exit code $status"
    expect_nothing_running "the control panel closed"
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS"
