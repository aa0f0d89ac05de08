#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine. Idempotent: when every
# package is already there it installs nothing. Runs apt-get as root (through sudo otherwise).
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets.
# plasma-workspace-wallpapers holds the photographs the demo screensaver carries
# (samples/demo/make-demo-pictures.sh). The X server with the dummy video driver and xrandr give the
# two-monitor test its monitors; 32-bit Wine sees them only through the 32-bit RandR and Xinerama
# libraries. libturbojpeg turns JPEG pictures upright without re-encoding them; libheif (with
# libde265, its HEVC decoder) and libwebp let the maker read phone photos; libheif-examples makes
# HEIC photos for the tests and the fuzz corpus (heif-enc). nasm builds
# libjpeg-turbo's vector code for the Windows programs, whose source
# scripts/fetch-library-sources.sh fetches (dpkg-dev unpacks it) at the end, with the
# sources of libpng, libheif, libde265 and libwebp for the Windows maker; libz-mingw-w64-dev is
# zlib for that maker. libstb-dev names the version of stb_vorbis, the
# songs' decoder, whose source every build compiles; the native maker reads and encodes songs
# with libsndfile. libogg-dev, libvorbis-dev, libflac-dev and libmpg123-dev (which libsndfile
# links) name the versions of the song libraries the Windows maker is built with from source.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  mingw-w64 g++-mingw-w64-i686 binutils-mingw-w64-i686 libz-mingw-w64-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libpng-dev libturbojpeg0-dev nasm dpkg-dev
  libheif-dev libde265-dev libwebp-dev libheif-examples
  libstb-dev libsndfile1-dev libogg-dev libvorbis-dev libflac-dev libmpg123-dev
  wine wine32:i386 wine64 fonts-wine
  xvfb xauth xdotool x11-apps imagemagick libx11-dev libxfixes-dev
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils libxrandr2:i386 libxinerama1:i386
  ffmpeg
  plasma-workspace-wallpapers
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  apt() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
  apt update -qq
  apt install -y -qq --no-install-recommends "${missing[@]}"
fi

# The 32-bit products under Wine where the kernel refuses 32-bit executables (nothing to do, and
# quick, where they start already).
bash scripts/enable-32bit-wine.sh

bash scripts/fetch-library-sources.sh
