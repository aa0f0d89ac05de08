#!/usr/bin/env bash
# The packed setup program under Wine, as a user meets it: it unpacks the screensaver it
# carries into the system directory and shows the "Setup" dialog; Esc deletes the file
# again, closing by the title bar (the system menu's Close, Alt+F4) leaves it, Enter
# ("&Yes") closes the dialog without an error. Keeps a picture of the dialog.
#
# Runs inside an X server (xvfb-run).
# Usage: setup-under-wine.sh PREFIX ARTIFACT_DIR [DEMO_DIR] [PROGRAM_DIR]
#   DEMO_DIR holds the packed Setup.exe, PROGRAM_DIR the bare programs; by default the ones
#   wine-harness/wine-env.sh picks for this machine's Wine.
set -euo pipefail
source "$(dirname "$0")/../../wine-harness/wine-helpers.sh"
export WINEPREFIX=$1
artifacts=$2
demo=${3:-$SAVER_DEMO}
setup=$demo/Setup.exe
# The screensaver the demo setup program carries: the packed demo screensaver.
carried=$demo/Saver.scr

require_files "$setup" "$carried"
require_prefix
stop_wine_on_exit

# The system directory as the program sees it: a 32-bit program in a 64-bit prefix writes into
# the 32-bit layer's folder.
target=$(system_dir_for "$setup")/Saver.scr

start_setup() {
  rm -f "$target"
  "$WINE" "$setup" &
  setup_pid=$!
  dialog=$(wait_for_window '^Setup$') || fail "no window captioned Setup appeared"
  # The file is written before the dialog is shown.
  cmp -s "$target" "$carried" || fail "the carried screensaver was not unpacked to $target"
}

echo "== $setup under $WINE; the file goes to $target"

echo "== Esc deletes the unpacked file"
start_setup
sleep 1  # let the dialog paint itself
screenshot "$dialog" "$artifacts/setup-dialog.png" >/dev/null
echo "picture of the dialog: $artifacts/setup-dialog.png"
press "$dialog" Escape
expect_exit "$setup_pid" 0 Esc
[[ ! -e $target ]] || fail "Esc left $target"

echo "== closing by the title bar leaves it"
start_setup
press "$dialog" alt+F4
expect_exit "$setup_pid" 0 "closing by the title bar"
[[ -e $target ]] || fail "closing by the title bar deleted $target"

echo "== Enter closes the dialog without an error box"
start_setup
press "$dialog" Return
expect_exit "$setup_pid" 0 Enter

echo "PASS"
