#!/usr/bin/env bash
# Draws the about window's built-in banner with ImageMagick: a 320 x 200 evening sky with a
# sun, soft hills and the program's name. The committed JPEG is the reference that the build
# embeds; other ImageMagick versions may draw it slightly differently, so run this only to
# replace it on purpose.
set -euo pipefail
cd "$(dirname "$0")"

convert -size 320x200 gradient:'#1d2b64-#f8cdda' \
  \( -size 320x200 xc:none -fill 'rgba(255,214,120,0.9)' -draw 'circle 230,120 230,92' -blur 0x4 \) \
  -compose over -composite \
  \( -size 320x200 xc:none -fill 'rgba(40,60,110,0.85)' -draw 'ellipse 80,215 150,60 0,360' \
     -fill 'rgba(25,40,80,0.95)' -draw 'ellipse 260,225 170,55 0,360' -blur 0x2 \) \
  -compose over -composite \
  -font DejaVu-Sans-Bold -pointsize 26 -gravity north \
  -fill 'rgba(0,0,0,0.35)' -annotate +2+32 'Picture Screensaver' \
  -fill white -annotate +0+30 'Picture Screensaver' \
  -strip -sampling-factor 4:2:0 -quality 80 banner.jpg
