#!/usr/bin/env bash
# The screensaver password under Wine, one case per call:
#   change   /a 1234 calls PwdChangePasswordA in Wine's own mpr.dll, which only reports its
#            arguments ("SCRSAVE", the handle 0x4D2, 0, 0); the program ends with exit code 0
#   non-nt   Wine reports an older, non-NT Windows to the screensaver and the control panel, and
#            the password setting is on: a password set through the control panel's "Password..."
#            and password.cpl's setter (stored only as a salted hash); a key brings the prompt; a
#            wrong password keeps the show running with the pointer shown; the right one ends it
#            and the unpacked files go
#   nt       Wine's default NT platform with the password setting on: a key ends the show at once,
#            no prompt
# Installs the stand-ins password.cpl and desk.cpl into the prefix's system folder for its run
# (putting back any it found there) and takes the stored password, the password setting and the
# version settings away again.
#
# Runs inside an X server (xvfb-run).
# Usage: password-under-wine.sh CASE PREFIX ARTIFACT_DIR [DEMO_DIR] [PROGRAM_DIR] [CURSOR_PROBE]
#   DEMO_DIR holds the packed Saver.scr, PROGRAM_DIR the bare programs with desk.cpl and
#   password.cpl; by default the ones wine-harness/wine-env.sh picks for this machine's Wine.
#   CURSOR_PROBE (cursor_probe.cpp) says whether the pointer shows; without it the pointer is not
#   checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
case_name=$1
export WINEPREFIX=$2
artifacts=$3
demo=${4:-$SAVER_DEMO}
programs=${5:-$SAVER_WINBUILD/bin}
cursor_probe=${6:-}
saver=$demo/Saver.scr
component=$programs/password.cpl
control_panel=$programs/desk.cpl
store_key='HKCU\Software\PictureSaver\ScreenSaverPassword'
desktop_key='HKCU\Control Panel\Desktop'
version_key='HKCU\Software\Wine\AppDefaults\Saver.scr'
panel_version_key='HKCU\Software\Wine\AppDefaults\rundll32.exe'
right_password='Ch3ck-me'
wrong_password='guess'

require_files "$saver" "$component" "$control_panel"
require_prefix
find_temp_folder
# The system folder of the programs' width, where the screensaver and the control panel look for
# the stand-ins.
system_folder=$(system_dir_for "$component")

reg() { timeout 30 "$WINE" reg "$@" >/dev/null 2>&1; }
clean_up() {
  "$WINESERVER" -k 2>/dev/null || true
  reg delete "$version_key" /f || true
  reg delete "$panel_version_key" /f || true
  reg delete "$store_key" /f || true
  reg delete "$desktop_key" /v ScreenSaveUsePassword /f || true
  for name in password.cpl desk.cpl; do
    if [[ -f $kept/$name ]]; then mv -f "$kept/$name" "$system_folder/$name"; else rm -f "$system_folder/$name"; fi
  done
  rm -rf "$kept"
}
# The prefix's own stand-ins, if it has any, come back at the end.
kept=$(mktemp -d)
for name in password.cpl desk.cpl; do
  if [[ -f $system_folder/$name ]]; then cp "$system_folder/$name" "$kept/"; fi
done
trap clean_up EXIT

# Whether this very prompt window (by its id) is still on the screen.
prompt_shown() { xdotool search --onlyvisible --name '^Screensaver password$' 2>/dev/null | grep -qx "$1"; }

# Fails unless the pointer (over the show) is $1: shown or hidden.
expect_pointer() {
  [[ -x $cursor_probe ]] || return 0
  local now
  for _ in $(seq 10); do
    now=$("$cursor_probe")
    [[ $now == "$1" ]] && return 0
    sleep 0.2
  done
  fail "the pointer is $now $2, not $1"
}

picture() { screenshot root "$artifacts/password-$1.png" >/dev/null; }

# The registry's export of the store, without line breaks.
stored_values() { timeout 30 "$WINE" reg query "$store_key" 2>/dev/null | tr -d '\r'; }

start_show() {
  clear_temp
  xdotool mousemove 600 300  # the pointer rests over the show, which hides it
  "$WINE" "$saver" /s &
  saver_pid=$!
  show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
  sleep 2  # the first photograph comes in
}

case $case_name in
  change)
    log=$(mktemp)
    WINEDEBUG=-all,fixme+mpr "$WINE" "$saver" /a 1234 2>"$log" &
    expect_exit $! 0 "/a 1234"
    cat "$log"
    grep -Eq 'PwdChangePasswordA "SCRSAVE" 0*4D2 0 0+\b' "$log" ||
      fail "Wine's mpr.dll did not report PwdChangePasswordA(\"SCRSAVE\", 0x4D2, 0, 0)"
    rm -f "$log"
    ;;

  non-nt)
    cp "$component" "$system_folder/password.cpl"
    reg add "$version_key" /v Version /d win98 /f || fail "cannot set Wine's version for Saver.scr"
    reg add "$desktop_key" /v ScreenSaveUsePassword /t REG_DWORD /d 1 /f || fail "cannot turn the password on"

    # The password is set where a user sets it: the control panel's "Password...", which it shows
    # on a non-NT platform only, opens password.cpl's setter, which asks for it twice.
    cp "$control_panel" "$system_folder/desk.cpl"
    reg add "$panel_version_key" /v Version /d win98 /f || fail "cannot set Wine's version for rundll32.exe"
    "$WINE" rundll32.exe desk.cpl,InstallScreenSaver "$(windows_path "$saver")" &
    panel_pid=$!
    panel=$(wait_for_window '^Display Properties$') || fail "the control panel did not appear"
    sleep 1
    press "$panel" alt+p
    setter=$(wait_for_window '^Set screensaver password$' 20) || fail "the control panel's Password... opened no setter"
    focus "$setter"
    xdotool type --delay 40 "$right_password"
    xdotool key Tab
    type_into "$setter" "$right_password"
    for _ in $(seq 50); do
      window_shown '^Set screensaver password$' || break
      sleep 0.2
    done
    press "$panel" Escape
    expect_exit "$panel_pid" 0 "leaving the control panel" 20
    values=$(stored_values)
    echo "the store holds:"
    echo "$values"
    grep -Eq 'Salt +REG_BINARY +[0-9A-F]{32}$' <<<"$values" || fail "no 16-byte salt stored"
    grep -Eq 'Hash +REG_BINARY +[0-9A-F]{64}$' <<<"$values" || fail "no 32-byte hash stored"
    clear_hex=$(printf %s "$right_password" | od -An -tx1 | tr -d ' \n')
    if grep -rqiF -e "$right_password" -e "$clear_hex" "$WINEPREFIX"/*.reg; then
      fail "the password stands in the registry in clear text"
    fi

    start_show
    expect_pointer hidden "during the show"
    press "$show" space
    prompt=$(wait_for_window '^Screensaver password$' 20) || fail "a key brought no password prompt"
    sleep 0.5
    picture prompt
    echo "picture of the prompt over the show: $artifacts/password-prompt.png"
    expect_pointer shown "over the prompt"
    type_into "$prompt" "$wrong_password"
    # The prompt goes once the typed password's hash is known not to match. Enter's release then
    # reaches the show, which asks again with a new prompt.
    started=$SECONDS
    for _ in $(seq 75); do
      prompt_shown "$prompt" || break
      sleep 0.2
    done
    prompt_shown "$prompt" && fail "the prompt stays after a wrong password"
    echo "the prompt went $((SECONDS - started)) s after the wrong password"
    sleep 1
    kill -0 "$saver_pid" 2>/dev/null || fail "a wrong password ended the show"
    window_shown '^Saver$' || fail "the show's window is gone after a wrong password"
    [[ -n $(unpacked) ]] || fail "a wrong password deleted the unpacked files"
    expect_pointer shown "after the wrong password"
    picture wrong
    echo "picture after the wrong password: $artifacts/password-wrong.png"

    window_shown '^Screensaver password$' || press "$show" space
    prompt=$(wait_for_window '^Screensaver password$' 20) || fail "the next key brought no password prompt"
    type_into "$prompt" "$right_password"
    expect_exit "$saver_pid" 0 "the right password"
    expect_nothing_running "the show ended"
    [[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
    ;;

  nt)
    cp "$component" "$system_folder/password.cpl"
    reg add "$desktop_key" /v ScreenSaveUsePassword /t REG_DWORD /d 1 /f || fail "cannot turn the password on"
    start_show
    press "$show" space
    for _ in $(seq 50); do
      window_shown '^Screensaver password$' && fail "the NT platform asked for a password"
      kill -0 "$saver_pid" 2>/dev/null || break
      sleep 0.2
    done
    expect_exit "$saver_pid" 0 "a key on the NT platform"
    expect_nothing_running "the show ended"
    [[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS"
