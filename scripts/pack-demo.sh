#!/usr/bin/env bash
# Packs the demo programs from the bare ones:
#   build/demo*/Saver.scr  the screensaver carrying its settings (samples/demo/saver.dat first,
#                          then saver.pic) and eight photographs (1.jpg ... 7.jpg, 8.JPG), ten files
#   build/demo*/Setup.exe  the setup program carrying that screensaver
# The photographs are made from the desktop wallpapers into build/demo-pictures first
# (samples/demo/make-demo-pictures.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

pack=build/native/tools/pack-files
pictures=build/demo-pictures
bash samples/demo/make-demo-pictures.sh "$pictures" >/dev/null

carried=(samples/demo/saver.dat samples/demo/saver.pic)
for name in 1.jpg 2.jpg 3.jpg 4.jpg 5.jpg 6.jpg 7.jpg 8.JPG; do
  carried+=("$pictures/$name")
done

pack_demo() {
  local bin=$1 demo=$2
  mkdir -p "$demo"
  rm -f "$demo/Setup.exe" "$demo/Saver.scr"
  "$pack" append --exe "$bin/Saver.scr" --out "$demo/Saver.scr" "${carried[@]}"
  "$pack" list "$demo/Saver.scr"
  "$pack" append --exe "$bin/Setup.exe" --out "$demo/Setup.exe" "$demo/Saver.scr"
  "$pack" list "$demo/Setup.exe"
}

pack_demo build/windows/bin build/demo
pack_demo build/windows64/bin build/demo64
