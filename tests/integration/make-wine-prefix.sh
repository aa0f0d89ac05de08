#!/usr/bin/env bash
# Creates the Wine prefix that the integration tests share, afresh for every test run.
#
# Prefix architecture: where Wine's 32-bit loader works, a win32 prefix, whose system
# directory is plainly drive_c/windows/system32. Where only the 64-bit loader works (and the
# 64-bit twins of the programs run), a win64 prefix; there a 64-bit program's system
# directory is system32, and a 32-bit program's would be syswow64.
#
# Usage: make-wine-prefix.sh PREFIX
set -euo pipefail
prefix=$1
source "$(dirname "$0")/../../scripts/wine-env.sh"
wineserver=$(dirname "$WINE")/wineserver
export WINEPREFIX=$prefix
if [[ $WINE == */wine64 ]]; then export WINEARCH=win64; else export WINEARCH=win32; fi

"$wineserver" -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
# No screen is needed to create a prefix.
DISPLAY= timeout 300 "$WINE" wineboot --init
# The tests' X servers run no window manager: Wine draws the window frames itself.
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
# This Wine does not look for its own fonts (package fonts-wine) in its data folder, but it
# finds them in the prefix's font folder; without them dialogs fall back to other faces.
if compgen -G '/usr/share/wine/fonts/*' >/dev/null; then
  cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
fi
"$wineserver" -w
echo "Wine prefix ready: $prefix ($WINEARCH, $WINE)"
