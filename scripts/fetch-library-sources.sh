#!/usr/bin/env bash
# The sources the Windows programs build their libraries from, each Debian's source package of the
# version the native build links: libjpeg-turbo (every Windows program), and for the maker alone
# libpng (zlib comes from Debian's libz-mingw-w64-dev), libheif with its HEVC decoder libde265,
# and libwebp, and the songs' libraries libogg, libvorbis, libFLAC and libmpg123; and stb_vorbis, the songs' decoder, which every build compiles from this source,
# the native ones too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/fetch-debian-source.sh libjpeg62-turbo-dev libjpeg-turbo
bash scripts/fetch-debian-source.sh libpng-dev libpng --same-upstream
bash scripts/fetch-debian-source.sh libde265-dev libde265 --same-upstream
bash scripts/fetch-debian-source.sh libheif-dev libheif --same-upstream
bash scripts/fetch-debian-source.sh libwebp-dev libwebp --same-upstream
bash scripts/fetch-debian-source.sh libogg-dev libogg --same-upstream
bash scripts/fetch-debian-source.sh libvorbis-dev libvorbis --same-upstream
bash scripts/fetch-debian-source.sh libflac-dev flac --same-upstream
bash scripts/fetch-debian-source.sh libmpg123-dev mpg123 --same-upstream
bash scripts/fetch-debian-source.sh libstb-dev libstb
