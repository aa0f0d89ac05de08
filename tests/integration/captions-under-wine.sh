#!/usr/bin/env bash
# A screensaver made by saver-maker with captions and steering keys, under Wine: three demo
# photographs, each with a caption typed in the list and the first with a date taken in its
# EXIF block. The show writes the caption and the date in the screen's lower left corner; Right
# goes on to the second photograph, Left back to the first (compared with the first picture of
# the show); Space holds it past its hold time with a pause mark; Escape ends the show, leaving
# nothing running. Keeps the pictures (captions-*.png) in the artifact folder.
#
# Runs inside an X server (xvfb-run).
# Usage: captions-under-wine.sh MAKER PREFIX ARTIFACT_DIR WORK_DIR [PROGRAM_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
maker=$1
export WINEPREFIX=$2
artifacts=$3
work=$4
programs=${5:-$SAVER_WINBUILD/bin}
pictures=$root/build/demo-pictures

[[ -f $pictures/1.jpg ]] || fail "no demo photographs in $pictures; build and pack first (scripts/build.sh)"
require_prefix
stop_wine_on_exit
find_temp_folder
mkdir -p "$artifacts" "$work"

# The first photograph with an EXIF block giving the date it was taken (DateTimeOriginal).
python3 - "$pictures/1.jpg" "$work/1.jpg" <<'PY'
import struct, sys
jpeg = open(sys.argv[1], 'rb').read()
date = b'2023:07:14 18:30:00\0'
exif_at = 8 + 2 + 12 + 4
tiff = b'II' + struct.pack('<HI', 42, 8) + struct.pack('<H', 1) + struct.pack('<HHII', 0x8769, 4, 1, exif_at) + \
    b'\0\0\0\0' + struct.pack('<H', 1) + struct.pack('<HHII', 0x9003, 2, len(date), exif_at + 2 + 12 + 4) + \
    b'\0\0\0\0' + date
block = b'Exif\0\0' + tiff
open(sys.argv[2], 'wb').write(jpeg[:2] + b'\xff\xe1' + struct.pack('>H', len(block) + 2) + block + jpeg[2:])
PY
cp "$pictures/2.jpg" "$pictures/3.jpg" "$work/"
printf '1.jpg\n#: Gr\xc3\xbc\xc3\x9fe vom See\n2.jpg\n#: The second photograph\n3.jpg\n#: The third\n' >"$work/captions.txt"

saver=$work/Captions.scr
rm -f "$saver"
# Still pictures: the screen is compared with the photographs as they stand.
"$maker" build "$work/1.jpg" "$work/2.jpg" "$work/3.jpg" --title Captions --scr-only --out "$saver" \
  --list "$work/captions.txt" --captions both --keys steer --order first --hold 8 --motion still \
  --screensaver-program "$programs/Saver.scr" || fail "saver-maker failed"
"$maker" list "$saver" | grep -q 'taken 2023:07:14 18:30:00; caption' || fail "the list does not show the date taken"

clear_temp
wine_logging_faults "$artifacts/captions-faults.log" "$saver" /s
saver_pid=$!
show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
read -r width height < <(xdotool getdisplaygeometry)
fitted_height=$((width * 1200 / 1920))
top=$(((height - fitted_height) / 2))
# The upper part of the photograph, which no caption covers.
upper="${width}x$((fitted_height / 2))+0+$top"
# The lower left corner, where the caption stands.
corner="$((width / 2))x$((height / 6))+0+$((height - height / 6))"

# How far the upper part of the screen picture $2 is from the upper half of photograph $1.
upper_difference() {
  picture_difference \( "$1" -crop 1920x600+0+0 +repage -resize "${upper%%+*}!" \) \( "$2" -crop "$upper" +repage \)
}

# The share of the corner's pixels that are near white.
light_share() { convert "$1" -crop "$corner" +repage -colorspace Gray -threshold 85% -format '%[fx:mean]' info:; }

sleep 3  # the first photograph is in at once; its caption fades in over a second
screenshot root "$artifacts/captions-first.png" >/dev/null
share=$(light_share "$artifacts/captions-first.png")
echo "caption: $artifacts/captions-first.png (near-white share of the lower left corner: $share)"
awk -v s="$share" 'BEGIN { exit !(s > 0.01) }' || fail "no caption in the lower left corner (share $share)"
difference=$(upper_difference "$pictures/1.jpg" "$artifacts/captions-first.png")
close_enough "$difference" || fail "the show does not start with the first photograph (difference $difference)"

press "$show" Right
sleep 1.5
screenshot root "$artifacts/captions-right.png" >/dev/null
difference=$(upper_difference "$pictures/2.jpg" "$artifacts/captions-right.png")
echo "after Right, difference from 2.jpg: $difference"
close_enough "$difference" || fail "Right did not bring the second photograph (difference $difference)"

press "$show" Left
sleep 1.5
screenshot root "$artifacts/captions-left.png" >/dev/null
difference=$(picture_difference \( "$artifacts/captions-first.png" -crop "$upper" +repage \) \
  \( "$artifacts/captions-left.png" -crop "$upper" +repage \))
echo "after Left, difference from the show's first picture: $difference"
close_enough "$difference" || fail "Left did not bring back the first photograph (difference $difference)"

press "$show" space
sleep 10  # past the hold of eight seconds
screenshot root "$artifacts/captions-paused.png" >/dev/null
difference=$(picture_difference \( "$artifacts/captions-left.png" -crop "$upper" +repage \) \
  \( "$artifacts/captions-paused.png" -crop "$upper" +repage \))
echo "paused ten seconds, difference from before: $difference ($artifacts/captions-paused.png)"
close_enough "$difference" || fail "Space did not hold the photograph past its hold time (difference $difference)"
kill -0 "$saver_pid" 2>/dev/null || fail "the show ended on Left, Right or Space"

press "$show" Escape
expect_exit "$saver_pid" 0 "Escape"
expect_no_fault_let_pass "$artifacts/captions-faults.log" "the show"
expect_nothing_running "the show ended"
[[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
echo "PASS"
