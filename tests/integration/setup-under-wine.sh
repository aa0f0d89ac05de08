#!/usr/bin/env bash
# The packed setup program under Wine, as a user meets it: it unpacks the screensaver it
# carries into the system directory and shows the "Setup" dialog; Esc deletes the file
# again, closing by the title bar (the system menu's Close, Alt+F4) leaves it, Enter
# ("&Yes") closes the dialog without an error. Keeps a picture of the dialog.
#
# Runs inside an X server (xvfb-run).
# Usage: setup-under-wine.sh PREFIX ARTIFACT_DIR [DEMO_DIR] [PROGRAM_DIR]
#   DEMO_DIR holds the packed Setup.exe, PROGRAM_DIR the bare programs; by default the ones
#   scripts/wine-env.sh picks for this machine's Wine.
set -euo pipefail
source "$(dirname "$0")/../../scripts/wine-env.sh"
export WINEPREFIX=$1
artifacts=$2
demo=${3:-$SAVER_DEMO}
programs=${4:-$SAVER_WINBUILD/bin}
wineserver=$(dirname "$WINE")/wineserver
setup=$demo/Setup.exe
# The screensaver the demo setup program carries: the packed demo screensaver.
carried=$demo/Saver.scr

fail() {
  echo "FAIL: $*"
  exit 1
}
[[ -f $setup && -f $carried ]] || fail "$setup or $carried is missing; build and pack first (scripts/build.sh)"
[[ -f $WINEPREFIX/system.reg ]] || fail "no Wine prefix at $WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# The machine field of a PE file's header: 014c for 32-bit x86, 8664 for x86-64.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# The system directory as the program sees it: a 32-bit program in a win64 prefix is
# shown syswow64 under that name.
if [[ $(pe_machine "$setup") == 014c ]] && grep -q '^#arch=win64' "$WINEPREFIX/system.reg"; then
  target=$WINEPREFIX/drive_c/windows/syswow64/Saver.scr
else
  target=$WINEPREFIX/drive_c/windows/system32/Saver.scr
fi

start_setup() {
  rm -f "$target"
  "$WINE" "$setup" &
  setup_pid=$!
  dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Setup$' | head -n1) ||
    fail "no window captioned Setup appeared"
  # The file is written before the dialog is shown.
  cmp -s "$target" "$carried" || fail "the carried screensaver was not unpacked to $target"
}

press() {
  xdotool windowfocus --sync "$dialog"
  xdotool key --clearmodifiers "$1"
}

# The program must end by itself, with exit code 0, soon after the answer.
expect_exit() {
  for _ in $(seq 60); do
    kill -0 "$setup_pid" 2>/dev/null || break
    sleep 0.5
  done
  kill -0 "$setup_pid" 2>/dev/null && fail "the setup program still runs after $1"
  local status=0
  wait "$setup_pid" || status=$?
  [[ $status == 0 ]] || fail "the setup program ended with exit code $status after $1"
}

echo "== $setup under $WINE; the file goes to $target"

echo "== Esc deletes the unpacked file"
start_setup
mkdir -p "$artifacts"
sleep 1  # let the dialog paint itself
import -window "$dialog" "$artifacts/setup-dialog.png"
echo "picture of the dialog: $artifacts/setup-dialog.png"
press Escape
expect_exit Esc
[[ ! -e $target ]] || fail "Esc left $target"

echo "== closing by the title bar leaves it"
start_setup
press alt+F4
expect_exit "closing by the title bar"
[[ -e $target ]] || fail "closing by the title bar deleted $target"

echo "== Enter closes the dialog without an error box"
start_setup
press Return
expect_exit Enter

echo "PASS"
