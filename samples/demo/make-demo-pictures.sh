#!/usr/bin/env bash
# Writes the eight pictures the demo screensaver carries, 1.jpg to 7.jpg and 8.JPG, into a
# folder: photographs from Debian's package plasma-workspace-wallpapers (the Plasma desktop's
# wallpapers, each under its own licence, named in the package's metadata.json files), scaled
# to at most 1920 x 1200 with their shape kept, as JPEG. They are made at build time and never
# committed. The choice is fixed: the eight wallpapers below, in this order; where a later
# version of the package lacks one, the next photographs in name order (JPEG, at least
# 2560 x 1600) take its place. A picture is made again only when its source is newer.
#
# Usage: make-demo-pictures.sh OUTPUT_DIR [WALLPAPER_DIR]
#   WALLPAPER_DIR: where the package installs them (default /usr/share/wallpapers)
set -euo pipefail

output=${1:?usage: make-demo-pictures.sh OUTPUT_DIR [WALLPAPER_DIR]}
wallpapers=${2:-/usr/share/wallpapers}
preferred=(EveningGlow FallenLeaf ColorfulCups Path Kite BytheWater OneStandsOut summer_1am)
# Wallpapers of the package that are drawings rather than photographs: never chosen.
drawings=" Autumn Flow Honeywave PastelHills SafeLanding Shell Volna "
names=(1.jpg 2.jpg 3.jpg 4.jpg 5.jpg 6.jpg 7.jpg 8.JPG)

[[ -d $wallpapers ]] ||
  { echo "make-demo-pictures: no $wallpapers; install the package plasma-workspace-wallpapers" >&2; exit 1; }

# The largest JPEG of a wallpaper (its images folder holds one file per size, most of them links).
largest_jpeg() {
  local folder=$wallpapers/$1/contents/images best="" best_pixels=0 file size
  [[ -d $folder ]] || return 0
  while IFS= read -r file; do
    size=$(identify -ping -quiet -format '%w %h' "$file[0]" 2>/dev/null) || continue
    read -r width height <<<"$size"
    if ((width >= 2560 && height >= 1600 && width * height > best_pixels)); then
      best=$file
      best_pixels=$((width * height))
    fi
  done < <(find "$folder" -maxdepth 1 -type f \( -name '*.jpg' -o -name '*.jpeg' \) | LC_ALL=C sort)
  echo "$best"
}

sources=()
for wallpaper in "${preferred[@]}"; do
  file=$(largest_jpeg "$wallpaper")
  [[ -n $file ]] && sources+=("$file")
done
if ((${#sources[@]} < 8)); then
  while IFS= read -r wallpaper; do
    ((${#sources[@]} < 8)) || break
    [[ " ${preferred[*]} " == *" $wallpaper "* || $drawings == *" $wallpaper "* ]] && continue
    file=$(largest_jpeg "$wallpaper")
    [[ -n $file ]] && sources+=("$file")
  done < <(find "$wallpapers" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
fi
if ((${#sources[@]} < 8)); then
  echo "make-demo-pictures: found only ${#sources[@]} photographs of 2560 x 1600 or more in $wallpapers" >&2
  exit 1
fi

mkdir -p "$output"
credits=$output/SOURCES.txt
: >"$credits.new"
for i in "${!names[@]}"; do
  source=${sources[$i]}
  target=$output/${names[$i]}
  if [[ ! -f $target || $source -nt $target ]]; then
    # "-resize 1920x1200>" only ever shrinks and keeps the shape; -strip drops the photograph's
    # metadata (and its colour profile, which the screensaver would not read anyway).
    convert -quiet "$source" -resize '1920x1200>' -strip -sampling-factor 2x2 -quality 88 "jpeg:$target.new"
    mv "$target.new" "$target"
  fi
  wallpaper=${source#"$wallpapers"/}
  wallpaper=${wallpaper%%/*}
  echo "${names[$i]} <- $source ($(identify -ping -quiet -format '%w x %h' "$target"), wallpaper $wallpaper)" >>"$credits.new"
done
mv "$credits.new" "$credits"
cat "$credits"
