#!/usr/bin/env bash
# Which archive URIs apt_archive_uris (scripts/apt-sources.sh) takes from sample apt sources in
# both formats: the one-line sources.list and deb822 .sources files. Prints one line per case
# and ends with the count of passed and failed cases.
set -euo pipefail
source "$(dirname "$0")/apt-sources.sh"

samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT

cat >"$samples/sources.list" <<'LIST'
# deb http://commented.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/a b.gpg] http://mirror.example/debian bookworm main contrib
deb-src http://sources-only.example/debian bookworm main
deb http://mirror.example/debian bookworm-updates main  # the same archive again
  deb http://second.example/debian/ bookworm main
deb http://security.example/debian-security bookworm-security main
LIST

cat >"$samples/debian.sources" <<'SOURCES'
Types: deb
# URIs: http://commented.example/debian
URIs: http://company.example/debian http://company-backup.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 Suites: bookworm
 -----END PGP PUBLIC KEY BLOCK-----

types: deb-src
URIs: http://sources-only.example/debian
Suites: bookworm

Types: deb deb-src
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Enabled: no
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
SOURCES

passed=0 failed=0
check() {  # name, expected URIs (one per line), then apt_archive_uris's arguments
  local name=$1 expected=$2 found
  shift 2
  found=$(apt_archive_uris "$@")
  if [[ $found == "$expected" ]]; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAIL: $name: found [${found//$'\n'/ }], expected [${expected//$'\n'/ }]"
  fi
}

check "one-line: binary sources of the suite, options and comments left out" \
  $'http://mirror.example/debian\nhttp://second.example/debian/' bookworm "$samples/sources.list"
check "one-line: the security suite" \
  http://security.example/debian-security bookworm-security "$samples/sources.list"
check "deb822: every URI of an enabled binary stanza; continuation lines and comments are no fields" \
  $'http://company.example/debian\nhttp://company-backup.example/debian' bookworm "$samples/debian.sources"
check "deb822: a stanza of both types" \
  http://security.example/debian-security bookworm-security "$samples/debian.sources"
check "a suite no source names" "" bookworm-backports "$samples/sources.list" "$samples/debian.sources"
check "both formats together, each URI once, in the order of the files" \
  $'http://security.example/debian-security' bookworm-security "$samples/debian.sources" "$samples/sources.list"

echo "$passed passed, $failed failed"
((failed == 0))
