#!/usr/bin/env bash
# Writes two photos as a phone stores them into FOLDER, made from the sample pictures:
#   IMG_0001.heic  samples/pictures/old.jpg stored turned a quarter anticlockwise (768 x 1024),
#                  with the rotation property that turns it back upright (1024 x 768), as a phone
#                  held sideways stores it
#   IMG_0002.webp  samples/pictures/new.jpg as a lossy WebP photo, 1024 x 768
# Usage: make-phone-photos.sh FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$1
mkdir -p "$folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert "$root/samples/pictures/old.jpg" -rotate -90 "$work/sideways.png"
heif-enc --quality 90 -o "$work/sideways.heic" "$work/sideways.png" >/dev/null
# Three quarter turns anticlockwise undo the one the pixels were stored with.
python3 "$root/tests/maker/core/data/turn_heif.py" "$work/sideways.heic" "$folder/IMG_0001.heic" 3
convert "$root/samples/pictures/new.jpg" -quality 85 "$folder/IMG_0002.webp"
