#!/usr/bin/env bash
# The demo: installs what is missing, builds everything and runs the packed setup program in
# a real window under Wine. With a screen (DISPLAY set) the dialog appears there and waits for
# you; without one it runs on a virtual screen, a screenshot is saved to
# build/artifacts/demo-setup.png, and the dialog is closed with Esc ("&No").
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh
source scripts/wine-env.sh

export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-demo}
mkdir -p build/artifacts
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  echo "Preparing the Wine prefix (first run only)..."
  bash tests/integration/make-wine-prefix.sh "$WINEPREFIX"
fi

setup="$SAVER_DEMO/Setup.exe"
if [ -n "${DISPLAY:-}" ]; then
  echo "Starting $setup under Wine; answer the dialog to end the demo."
  "$WINE" "$setup"
  exit 0
fi

echo "No screen: running $setup on a virtual screen."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$WINE" "$1" &
  program=$!
  for _ in $(seq 60); do
    window=$(xdotool search --name "^Setup$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 1
  done
  if [ -z "${window:-}" ]; then echo "The Setup window did not appear." >&2; kill $program; exit 1; fi
  sleep 1
  import -window root build/artifacts/demo-setup.png
  echo "Screenshot: build/artifacts/demo-setup.png"
  xdotool windowactivate --sync "$window" key Escape 2>/dev/null || xdotool key Escape
  wait $program
' _ "$setup"
wineserver -w 2>/dev/null || true
