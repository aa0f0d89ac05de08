#!/usr/bin/env bash
# Creates the Wine prefix that the integration tests share, afresh for every test run.
#
# A 64-bit prefix, as today's Windows: 64-bit programs see drive_c/windows/system32 as their
# system directory, 32-bit programs (the products) the 32-bit layer's syswow64 under that name.
# Both widths of the programs run in it.
#
# Usage: make-wine-prefix.sh PREFIX
set -euo pipefail
prefix=$1
source "$(dirname "$0")/wine-env.sh"
export WINEPREFIX=$prefix

"$WINESERVER" -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
# No screen is needed to create a prefix.
DISPLAY= timeout 300 "$WINE64" wineboot --init
# The tests' X servers run no window manager: Wine draws the window frames itself.
"$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
# This Wine does not look for its own fonts (package fonts-wine) in its data folder, but it
# finds them in the prefix's font folder; without them dialogs fall back to other faces.
if compgen -G '/usr/share/wine/fonts/*' >/dev/null; then
  cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
fi
"$WINESERVER" -w
[[ -d $prefix/drive_c/windows/syswow64 ]] || [[ $SAVER_WINE_WIDTH == 64 ]] ||
  { echo "FAIL: the prefix has no 32-bit system folder (syswow64)"; exit 1; }
echo "Wine prefix ready: $prefix ($WINEARCH; the programs run under $WINE)"
