#!/bin/sh
# Regenerates the phone-format photos the maker's tests read, with ImageMagick and heif-enc
# (Debian's libheif-examples).
#
# quad.webp and quad.heic are 32 x 16 with four 16 x 8 quadrants: red, green above; blue,
# white below. two_images.heic holds that picture as its primary image and a 16 x 16 blue one
# after it. quad_irot1.heic and quad_irot3.heic are quad.heic with the rotation property a
# phone gives a photo taken sideways: a quarter turn anticlockwise, and three (turn_heif.py).
# huge_grid.heic, kept as the fuzzer found it (not made here), states a grid of 28009 x 28005.
# The PNG files they are made from are true-colour: heif-enc misreads palette PNGs.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 16x8 xc:red xc:lime +append \( -size 16x8 xc:blue xc:white +append \) -append PNG24:"$work/quad.png"
convert -size 16x16 xc:blue PNG24:"$work/blue.png"
convert "$work/quad.png" -define webp:lossless=true quad.webp
heif-enc --quality 90 -o quad.heic "$work/quad.png" >/dev/null
heif-enc --quality 90 -o two_images.heic "$work/quad.png" "$work/blue.png" >/dev/null
python3 turn_heif.py quad.heic quad_irot1.heic 1
python3 turn_heif.py quad.heic quad_irot3.heic 3
