#!/usr/bin/env bash
# Regenerates the seed corpora of the fuzz targets (corpus/<target>/) from files our own tools
# make: programs packed by pack-files, frames written by transition-render's bitmap writer,
# the loader tests' small pictures, the demo's settings files, and typical command lines and
# frame descriptions. The seeds are committed (a few hundred bytes each) so that the test run
# needs no tool of its own and every run starts from the same inputs.
#
# Usage: tests/fuzz/make-corpus.sh BUILD_DIR   (a build with pack-files and transition-render)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: make-corpus.sh BUILD_DIR}" && pwd)
pack="$build/tools/pack-files"
render="$build/tools/transition-render"
corpus="$here/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$corpus"
mkdir -p "$corpus"/{container,bmp,jpeg,settings,command_line,draw_frame,heif,webp,photo_metadata,song}

# Containers behind a small stand-in program (any file that is no PE image is taken whole).
printf 'MZ stand-in program\n' >"$work/program.exe"
cp "$root/samples/demo/saver.dat" "$root/samples/demo/saver.pic" "$work/"
printf 'two\r\nlines\r\n' >"$work/filelist.txt"
: >"$work/empty.bin"
"$pack" append --exe "$work/program.exe" --out "$corpus/container/settings.exe" "$work/saver.dat" "$work/saver.pic"
"$pack" append --exe "$work/program.exe" --out "$corpus/container/one.exe" "Saver.scr=$work/filelist.txt"
"$pack" append --exe "$work/program.exe" --out "$corpus/container/empty-entry.exe" "$work/empty.bin" \
  "$work/filelist.txt"
"$pack" append --exe "$work/program.exe" --out "$corpus/container/no-entries.exe"
cp "$work/program.exe" "$corpus/container/no-container.exe"

# Bitmaps: the loader tests' variants (palette, bit fields, V5 header) and frames written by
# our own writer (24 bits, bottom-up), down to 1 x 1.
cp "$root"/tests/codecs/data/*.bmp "$corpus/bmp/"
"$render" --old "$root/tests/codecs/data/rgb24.bmp" --new "$root/tests/codecs/data/mono1.bmp" \
  --style 1 --progress 50 --out-dir "$work/frames" >/dev/null
cp "$work/frames/001-050.bmp" "$corpus/bmp/written-3x2.bmp"
"$render" --old "$root/tests/codecs/data/quad.jpg" --new "$root/tests/codecs/data/quad_gray.jpg" \
  --style 41 --progress 30 --out-dir "$work/frames16" >/dev/null
cp "$work/frames16"/*.bmp "$corpus/bmp/written-16x16.bmp"

# JPEG: baseline, progressive, grayscale and CMYK pictures of the loader tests, and one given an
# EXIF block (big-endian, orientation 6: a quarter turn) as cameras write it.
cp "$root"/tests/codecs/data/*.jpg "$corpus/jpeg/"
{
  head -c 2 "$root/tests/codecs/data/quad_wide.jpg"
  printf '\xff\xe1\x00\x2eExif\x00\x00MM\x00\x2a\x00\x00\x00\x08\x00\x02'
  printf '\x01\x0f\x00\x02\x00\x00\x00\x02X\x00\x00\x00'
  printf '\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
  tail -c +3 "$root/tests/codecs/data/quad_wide.jpg"
} >"$corpus/jpeg/quad_wide_exif6.jpg"

# HEIC and WebP: the maker tests' phone photos (made by heif-enc and ImageMagick).
cp "$root"/tests/maker/core/data/*.heic "$corpus/heif/"
cp "$root"/tests/maker/core/data/*.webp "$corpus/webp/"

# Photo metadata: EXIF blocks, an XMP packet, and JPEG and WebP files carrying both.
python3 "$here/photo-metadata-seeds.py" "$corpus/photo_metadata" "$root/tests/codecs/data/quad.jpg"
# Songs: a tenth of a second of Ogg Vorbis in stereo and in mono at the lowest rate the show plays.
song() { ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=$1:sample_rate=$2:duration=0.1" "${@:3}"; }
song 440 44100 -ac 2 -c:a libvorbis -q:a 0 "$corpus/song/stereo-44k.ogg"
song 220 8000 -ac 1 -c:a libvorbis -q:a 0 "$corpus/song/mono-8k.ogg"
# and the damaged streams the fuzzer found faults of the decoder with.
cp "$root"/tests/support/songs/damaged/*.ogg "$corpus/song/"

# Settings files: the demo's, and one of each field kind gone wrong.
cp "$root/samples/demo/saver.dat" "$root/samples/demo/saver.pic" "$corpus/settings/"
printf '1\n$FFFF\n-768\n0x10\n 1\nX1F\n\n\n\n-2147483648\n2147483647' >"$corpus/settings/numbers.dat"
printf '4\r\n10\r\nRandom\r\n\r\n\r\n100\r\n-5\r\nexpand from center\r\n\r' >"$corpus/settings/records.pic"

# Command lines as the system starts the screensaver.
printf '"C:\\WINDOWS\\SYSTEM\\Saver.scr" /s' >"$corpus/command_line/show"
printf 'C:\\WINDOWS\\SYSTEM\\SAVER.SCR /p 1234' >"$corpus/command_line/preview"
printf '"C:\\Program Files\\Saver.scr" /c:5678' >"$corpus/command_line/configure"
printf 'Saver.scr -a 42 ""  "x y"\t/L' >"$corpus/command_line/password"

# Frames: style, progress, step (2 bytes), flags, width, height, seed (4 bytes), pixel bytes.
frame() { printf "$2" >"$corpus/draw_frame/$1"; }
frame rectangle-half '\x01\x32\x04\x00\x00\x10\x0c\x00\x00\x00\x01\x11\x22\x33\x44'
frame one-by-one '\x05\x4b\x04\x00\x08\x01\x01\x00\x00\x00\x02\xff'
frame empty '\x2a\x32\x04\x00\x7f\x00\x07\x00\x00\x00\x03'
frame pixel-style '\x6e\x19\x0a\x00\x02\x14\x0f\x12\x34\x56\x78\x80\x40\x20'
frame beyond-table '\xc8\x50\x64\x00\x10\x09\x09\x00\x00\x00\x00'
frame random-pattern '\x50\x46\x04\x00\x20\x1e\x14\xde\xad\xbe\xef\x01\x02'
frame swap-custom '\x00\x32\x01\x00\x38\x05\x03\x00\x00\x00\x00\x09'

ls -l "$corpus"/*
