#!/usr/bin/env bash
# Draws the two demo pictures with ImageMagick: an "old" and a "new" picture, 1024 x 768, with
# shapes, text and a corner label so that a mirrored, shifted or scaled frame is easy to spot.
# The committed JPEGs are the reference; other ImageMagick versions may draw the plasma
# differently, so run this only to replace them on purpose.
set -euo pipefail
cd "$(dirname "$0")"

convert -size 1024x768 -seed 7 plasma:steelblue-navy -blur 0x2 \
  -fill 'rgba(255,255,255,0.85)' -draw 'roundrectangle 60,60 420,300 30,30' \
  -fill darkorange -draw 'circle 780,560 780,420' \
  -fill gold -draw 'polygon 100,700 300,420 500,700' \
  -font DejaVu-Sans-Bold -fill white -stroke black -strokewidth 3 -pointsize 160 \
  -gravity center -annotate +0+0 'OLD 1' \
  -gravity northwest -stroke none -fill navy -pointsize 48 -annotate +90+150 'top left' \
  -strip -quality 85 old.jpg

convert -size 1024x768 gradient:'#f6d365-#c0392b' \
  \( -size 1024x768 -seed 3 plasma:fractal -blur 0x6 -colorspace gray -normalize \) \
  -compose overlay -composite \
  -fill 'rgba(0,80,40,0.8)' -draw 'rectangle 600,80 960,340' \
  -fill 'rgba(20,20,120,0.85)' -draw 'ellipse 250,560 180,120 0,360' \
  -stroke white -strokewidth 12 -draw 'line 0,0 1023,767' -draw 'line 1023,0 0,767' -stroke none \
  -font DejaVu-Sans-Bold -fill white -stroke black -strokewidth 3 -pointsize 160 \
  -gravity center -annotate +0+0 'NEW 2' \
  -gravity southeast -stroke none -fill black -pointsize 48 -annotate +60+40 'bottom right' \
  -strip -quality 85 new.jpg
