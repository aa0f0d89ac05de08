#!/usr/bin/env bash
# Fetches the source of libjpeg-turbo that the Windows programs are built with: Debian's source
# package of exactly the version the native build links (libjpeg62-turbo-dev), so that every
# build decodes the same pixels. Unpacked with Debian's patches into
# build/third-party/libjpeg-turbo/ (never committed); the Windows configure reads it from there.
#
# Adds a deb-src entry for the installed Debian suite when apt knows no source for that version
# (needs root, or sudo). apt checks the downloaded files against the signed source index; the
# checksums the .dsc lists are checked here again before unpacking. Idempotent: a finished
# unpacking of the same version returns at once.
set -euo pipefail
cd "$(dirname "$0")/.."

binary_package=libjpeg62-turbo-dev
third_party=build/third-party
target="$third_party/libjpeg-turbo"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

version=$(dpkg-query -W -f='${Version}' "$binary_package" 2>/dev/null) || {
  echo "fetch-jpeg-source: $binary_package is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
source_package=$(dpkg-query -W -f='${source:Package}' "$binary_package")

if [ -f "$target/.debian-version" ] && [ "$(cat "$target/.debian-version")" = "$version" ]; then
  exit 0
fi

# Whether apt can name the source files of this exact version.
source_known() { apt-get source --print-uris -qq "$source_package=$version" 2>/dev/null | grep -q '\.dsc'; }

if ! source_known; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  list=/etc/apt/sources.list.d/picture-saver-sources.sources
  echo "fetch-jpeg-source: adding a deb-src entry for Debian $suite ($list)"
  as_root tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  if ! source_known; then
    echo "fetch-jpeg-source: apt offers no source package $source_package=$version" >&2
    exit 1
  fi
fi

mkdir -p "$third_party"
download=$(mktemp -d "$third_party/download.XXXXXX")
trap 'rm -rf "$download"' EXIT
(cd "$download" && apt-get source --download-only -qq "$source_package=$version" >/dev/null 2>&1) || {
  echo "fetch-jpeg-source: downloading the source package $source_package=$version failed" >&2
  exit 1
}

# The .dsc lists the SHA-256 of every other file of the source package.
dsc=$(ls "$download"/*.dsc)
listed=$(awk '/^Checksums-Sha256:/ { inside = 1; next } /^[^ ]/ { inside = 0 } inside && NF == 3 { print $1 "  " $3 }' "$dsc")
if [ -z "$listed" ]; then
  echo "fetch-jpeg-source: $dsc lists no SHA-256 checksums" >&2
  exit 1
fi
(cd "$download" && echo "$listed" | sha256sum --check --quiet --strict) || {
  echo "fetch-jpeg-source: a file of the source package does not match the checksum in $(basename "$dsc")" >&2
  exit 1
}

rm -rf "$target" "$download/unpacked"
dpkg-source --no-check -x "$dsc" "$download/unpacked" >/dev/null
mv "$download/unpacked" "$target"
echo "$version" > "$target/.debian-version"
echo "fetch-jpeg-source: $source_package $version unpacked into $target"
