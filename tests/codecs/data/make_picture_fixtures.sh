#!/bin/sh
# Regenerates the small picture files the loader tests read, with ImageMagick.
#
# The bitmaps are 3 x 2 pixels, so that every row needs padding and a wrong row order shows:
#   top row:    red, green, blue          bottom row: white, black, (128, 64, 32)
# mono1.bmp has two colours only: top row red, blue, blue; bottom row blue, red, red.
# The JPEG pictures are 16 x 16 with four 8 x 8 quadrants: red, green / blue, white.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'P3\n3 2\n255\n255 0 0  0 255 0  0 0 255\n255 255 255  0 0 0  128 64 32\n' >"$work/six.ppm"
printf 'P3\n3 2\n255\n255 0 0  0 0 255  0 0 255\n0 0 255  255 0 0  255 0 0\n' >"$work/two.ppm"
convert "$work/six.ppm" BMP3:rgb24.bmp
convert "$work/six.ppm" -type Palette BMP3:indexed4.bmp
convert "$work/two.ppm" -type Palette BMP3:mono1.bmp
convert "$work/six.ppm" BMP:rgb24_v5.bmp
convert "$work/six.ppm" -alpha on BMP:bitfields32_v5.bmp

convert -size 8x8 xc:red xc:lime +append \( -size 8x8 xc:blue xc:white +append \) -append "$work/quad.png"
convert "$work/quad.png" -quality 95 -sampling-factor 1x1 quad.jpg
convert "$work/quad.png" -quality 95 -sampling-factor 1x1 -interlace Plane quad_progressive.jpg
convert "$work/quad.png" -colorspace Gray -quality 95 quad_gray.jpg
convert "$work/quad.png" -colorspace CMYK -quality 95 quad_cmyk.jpg

# 32 x 16 with four 16 x 8 quadrants (red, green / blue, white), for the EXIF orientations:
# its shape shows which way it was turned.
convert -size 16x8 xc:red xc:lime +append \( -size 16x8 xc:blue xc:white +append \) -append "$work/quad_wide.png"
convert "$work/quad_wide.png" -quality 95 -sampling-factor 1x1 -strip quad_wide.jpg

# A HEIC photo with an EXIF item (a date taken and a description): heif-enc keeps the EXIF block
# of the JPEG file it encodes.
python3 - quad.jpg "$work/dated.jpg" <<'PY'
import struct, sys
jpeg = open(sys.argv[1], 'rb').read()
date, description = b'2022:06:01 09:10:11\0', b'Heic harbour\0'
exif_at = 8 + 2 + 24 + 4
data_at = exif_at + 2 + 12 + 4
tiff = (b'II' + struct.pack('<HI', 42, 8) + struct.pack('<H', 2) +
        struct.pack('<HHII', 0x10E, 2, len(description), data_at + len(date)) +
        struct.pack('<HHII', 0x8769, 4, 1, exif_at) + b'\0\0\0\0' + struct.pack('<H', 1) +
        struct.pack('<HHII', 0x9003, 2, len(date), data_at) + b'\0\0\0\0' + date + description)
block = b'Exif\0\0' + tiff
open(sys.argv[2], 'wb').write(jpeg[:2] + b'\xff\xe1' + struct.pack('>H', len(block) + 2) + block + jpeg[2:])
PY
heif-enc -q 50 -o dated.heic "$work/dated.jpg"
