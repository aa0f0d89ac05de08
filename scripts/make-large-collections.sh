#!/usr/bin/env bash
# Writes the large collections the start-up measurements use: folders photos-10, photos-360 and
# photos-2000 of the demo's eight photographs (1920 x 1200 at most, about 440 KB each), taken in
# turn and named 0001.jpg, 0002.jpg, ... as hard links, so that 2,000 photographs cost no disk
# space. At that size a screensaver of 2,000 of them is about 880 MB, below the container's
# limit of 2 GiB (the demo's photographs fitted to 4K would pass it).
#
# Usage: make-large-collections.sh OUTPUT_DIR [DEMO_PICTURES_DIR]
#   DEMO_PICTURES_DIR: the demo's photographs (default build/demo-pictures, made there by
#   samples/demo/make-demo-pictures.sh when missing)
set -euo pipefail

output=${1:?usage: make-large-collections.sh OUTPUT_DIR [DEMO_PICTURES_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
demo=${2:-$root/build/demo-pictures}
[[ -f $demo/1.jpg ]] || bash "$root/samples/demo/make-demo-pictures.sh" "$demo"

sources=("$demo/1.jpg" "$demo/2.jpg" "$demo/3.jpg" "$demo/4.jpg" "$demo/5.jpg" "$demo/6.jpg" "$demo/7.jpg" "$demo/8.JPG")
for count in 10 360 2000; do
  folder=$output/photos-$count
  rm -rf "$folder"
  mkdir -p "$folder"
  for ((k = 0; k < count; k++)); do
    source=${sources[k % ${#sources[@]}]}
    name=$(printf '%04d.jpg' $((k + 1)))
    # A hard link where the folders share a file system, a copy otherwise.
    ln "$source" "$folder/$name" 2>/dev/null || cp "$source" "$folder/$name"
  done
  echo "$folder: $count photographs, $(du -shl "$folder" | cut -f1)"
done
