#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine. Idempotent: when every
# package is already there it returns at once. Runs apt-get as root (through sudo otherwise).
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets.
# plasma-workspace-wallpapers holds the photographs the demo screensaver carries
# (samples/demo/make-demo-pictures.sh). libturbojpeg turns JPEG pictures upright without
# re-encoding them; libheif (with libde265, its HEVC decoder) and libwebp let the maker read
# phone photos; libheif-examples makes the HEIC seeds of the fuzz corpus (heif-enc).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  mingw-w64 g++-mingw-w64-i686 binutils-mingw-w64-i686
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libpng-dev libturbojpeg0-dev
  libheif-dev libde265-0 libwebp-dev libheif-examples
  wine wine32:i386 wine64 fonts-wine
  xvfb xauth xdotool x11-apps imagemagick libx11-dev libxfixes-dev
  ffmpeg
  plasma-workspace-wallpapers
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
