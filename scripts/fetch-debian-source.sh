#!/usr/bin/env bash
# Fetches the source of a library that the Windows programs are built with: Debian's source
# package of exactly the version of BINARY_PACKAGE installed for the native build, so that every
# build decodes the same pixels. Unpacked with Debian's patches into build/third-party/FOLDER/
# (never committed); the Windows configure reads it from there.
#
#   scripts/fetch-debian-source.sh BINARY_PACKAGE FOLDER [--same-upstream]
#
# --same-upstream: where the source of the installed Debian revision cannot be downloaded (a
# security update whose source the mirror lacks), the newest other Debian revision of the same
# upstream version is taken instead. For a library whose output is defined to the bit (a lossless
# format) that gives the same pixels; libjpeg-turbo is always fetched in its exact version.
#
# Adds a deb-src entry for the installed Debian suite, from the archives the machine's own apt
# sources name, when apt knows no source for that version (needs root, or sudo). apt checks the
# downloaded files against the signed source index; the checksums the .dsc lists are checked
# here again before unpacking. Idempotent: a finished unpacking of the same version returns at
# once.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt-sources.sh

if [ $# -lt 2 ] || [ $# -gt 3 ] || { [ $# -eq 3 ] && [ "$3" != --same-upstream ]; }; then
  echo "usage: $0 BINARY_PACKAGE FOLDER [--same-upstream]" >&2
  exit 2
fi
same_upstream=${3:-}
binary_package=$1
third_party=build/third-party
target="$third_party/$2"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

version=$(dpkg-query -W -f='${Version}' "$binary_package" 2>/dev/null) || {
  echo "fetch-debian-source: $binary_package is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
source_package=$(dpkg-query -W -f='${source:Package}' "$binary_package")

# .installed-version names the installed version the unpacked source was fetched for.
# (an unpacking of before it has only .debian-version, the same).
fetched_for=$(cat "$target/.installed-version" 2>/dev/null || cat "$target/.debian-version" 2>/dev/null || true)
if [ "$fetched_for" = "$version" ]; then
  exit 0
fi

# Whether apt can name the source files of this exact version.
source_known() { apt-get source --print-uris -qq "$source_package=$version" 2>/dev/null | grep -q '\.dsc'; }

if ! source_known; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  list=/etc/apt/sources.list.d/picture-saver-sources.sources
  # The sources come from the archives the machine installs its packages from.
  archives=$(apt_archive_uris "$suite" | tr '\n' ' ')
  security_archives=$(apt_archive_uris "$suite-security" | tr '\n' ' ')
  if [ -z "$archives" ]; then
    echo "fetch-debian-source: no apt source of this machine names Debian $suite, so its source has no archive" >&2
    exit 1
  fi
  echo "fetch-debian-source: adding a deb-src entry for Debian $suite ($list)"
  {
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "${archives% }" "$suite" "$suite"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [ -n "$security_archives" ]; then
      printf '\nTypes: deb-src\nURIs: %s\nSuites: %s-security\nComponents: main\n' "${security_archives% }" "$suite"
      printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
  } | as_root tee "$list" >/dev/null
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  if ! source_known; then
    echo "fetch-debian-source: apt offers no source package $source_package=$version" >&2
    exit 1
  fi
fi

mkdir -p "$third_party"
download=$(mktemp -d "$third_party/download.XXXXXX")
trap 'rm -rf "$download"' EXIT
candidates=("$version")
if [ -n "$same_upstream" ]; then
  upstream=${version%-*}
  while read -r other; do
    [ "$other" != "$version" ] && [ "${other%-*}" = "$upstream" ] && candidates+=("$other")
  done < <(apt-cache showsrc "$source_package" | awk '/^Version:/ { print $2 }' | sort -rV | uniq)
fi
fetched=
for candidate in "${candidates[@]}"; do
  rm -f "$download"/*
  if (cd "$download" && apt-get source --download-only -qq "$source_package=$candidate" >/dev/null 2>&1); then
    fetched=$candidate
    break
  fi
  echo "fetch-debian-source: downloading the source package $source_package=$candidate failed" >&2
done
[ -n "$fetched" ] || exit 1

# The .dsc lists the SHA-256 of every other file of the source package.
dsc=$(ls "$download"/*.dsc)
listed=$(awk '/^Checksums-Sha256:/ { inside = 1; next } /^[^ ]/ { inside = 0 } inside && NF == 3 { print $1 "  " $3 }' "$dsc")
if [ -z "$listed" ]; then
  echo "fetch-debian-source: $dsc lists no SHA-256 checksums" >&2
  exit 1
fi
(cd "$download" && echo "$listed" | sha256sum --check --quiet --strict) || {
  echo "fetch-debian-source: a file of the source package does not match the checksum in $(basename "$dsc")" >&2
  exit 1
}

rm -rf "$target" "$download/unpacked"
dpkg-source --no-check -x "$dsc" "$download/unpacked" >/dev/null
mv "$download/unpacked" "$target"
echo "$fetched" > "$target/.debian-version"
echo "$version" > "$target/.installed-version"
echo "fetch-debian-source: $source_package $fetched unpacked into $target"
