#!/usr/bin/env bash
# Makes Wine's 32-bit loader start on a machine whose kernel refuses 32-bit executables, so that
# the 32-bit products run under Wine as they ship: qemu's user-mode emulator for 32-bit x86,
# version 10 (Debian's bookworm-backports), registered with the kernel's binfmt_misc for 32-bit
# x86 ELF executables. qemu 7.2, bookworm's own, is not enough: it misreports fault trap numbers
# to Wine, whose programs then die of an "illegal instruction".
#
# Idempotent, and does nothing where the loader already starts (32-bit support in the kernel, or
# the emulation registered before). Where the registration cannot be made (not root, no
# binfmt_misc), it says so once and the Wine scripts run the 64-bit twins (wine-harness/wine-env.sh).
set -euo pipefail
source "$(dirname "$0")/apt-sources.sh"

loader=/usr/lib/wine/wine
binfmt=/proc/sys/fs/binfmt_misc
entry=saver-i386
qemu=/usr/bin/qemu-i386
backports=/etc/apt/sources.list.d/bookworm-backports.sources

loader_starts() { "$loader" --version >/dev/null 2>&1; }
give_up() {
  echo "Note: $*; Wine's 32-bit loader cannot start here, so the Wine tests and the demo run the"
  echo "      64-bit twins of the programs instead of the 32-bit products."
  exit 0
}

[[ -x $loader ]] || give_up "Wine's 32-bit loader ($loader, package wine32:i386) is not installed"
loader_starts && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root() { "$@"; }
elif sudo -n true 2>/dev/null; then
  as_root() { sudo "$@"; }
else
  give_up "registering the 32-bit emulation needs root"
fi

qemu_major() { "$qemu" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\).*/\1/p'; }
if [[ $(qemu_major) -lt 10 ]] 2>/dev/null || [[ -z $(qemu_major) ]]; then
  echo "Installing qemu's user-mode emulator 10 from bookworm-backports (for Wine's 32-bit loader)"
  if ! grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # Backports come from the archive the machine takes bookworm from.
    archives=$(apt_archive_uris bookworm | tr '\n' ' ')
    [[ -n $archives ]] || give_up "no apt source of this machine names Debian bookworm, so bookworm-backports has no archive"
    as_root tee "$backports" >/dev/null <<SOURCES
Types: deb
URIs: ${archives% }
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends -t bookworm-backports qemu-user
  [[ $(qemu_major) -ge 10 ]] || give_up "qemu 10 could not be installed (found: $("$qemu" --version | head -n1))"
fi

if [[ ! -e $binfmt/register ]]; then
  as_root mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || give_up "the kernel's binfmt_misc cannot be mounted"
fi
# An older registration for the same executables (another qemu's) would take precedence.
for old in "$binfmt"/*; do
  [[ -f $old && $(basename "$old") != register && $(basename "$old") != status ]] || continue
  if grep -q '^magic 7f454c4601010100' "$old" && grep -q '0300$' <(grep '^magic' "$old"); then
    echo -1 | as_root tee "$old" >/dev/null
  fi
done
# Magic and mask: an ELF file, 32-bit, little-endian, version 1, any OS ABI, an executable or a
# shared object (e_type 2 or 3), for the 386 (e_machine 3). F: the kernel opens the emulator
# now, so it runs in any mount namespace and chroot.
printf '%s' ":$entry:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$qemu:F" |
  as_root tee "$binfmt/register" >/dev/null || give_up "the emulation could not be registered with binfmt_misc"
loader_starts || give_up "Wine's 32-bit loader does not start even with the emulation registered"
echo "Wine's 32-bit loader starts through qemu $(qemu_major)'s user-mode emulation."
