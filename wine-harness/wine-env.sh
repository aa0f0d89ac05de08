# Sourced by the scripts and tests that run the Windows programs under Wine.
#
# The products are 32-bit programs, and they run as they ship: under Wine's 32-bit loader, in a
# 64-bit prefix, as on today's 64-bit Windows (the 32-bit layer, with its redirected system
# folder). Where the kernel refuses 32-bit executables, scripts/enable-32bit-wine.sh has registered
# qemu's user-mode emulator for them, and the same loader starts through it. Where Wine's 32-bit
# loader cannot start at all, the 64-bit twins of the programs, built from the same sources, run
# under wine64 instead. SAVER_WINE_WIDTH=64 chooses the twins on any machine (their own short
# test run, the Windows benchmarks).
#
# Sets:
#   WINE           the Wine loader to use
#   WINE64         the 64-bit loader (for the twins and whatever else must be 64-bit)
#   WINESERVER     the Wine server control (wineserver -k, -w)
#   WINEARCH       win64: every prefix is a 64-bit one
#   SAVER_WINBUILD the build folder of the programs that loader runs (build/windows or build/windows64)
#   SAVER_DEMO     the folder of the packed demo programs for it (build/demo or build/demo64)
#   SAVER_WINE_WIDTH 32 or 64: which of the two the loader runs
#   SAVER_WINE_EMULATED 1 where 32-bit executables run through qemu's emulation (timing them would
#                  measure the emulator), else 0
# and the Wine settings that keep installer dialogs and debug output away.

saver_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
if [[ ${SAVER_WINE_WIDTH:-} != 64 ]] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
  WINE=/usr/lib/wine/wine
  SAVER_WINE_WIDTH=32
  SAVER_WINBUILD=$saver_root/build/windows
  SAVER_DEMO=$saver_root/build/demo
else
  WINE=$WINE64
  SAVER_WINE_WIDTH=64
  SAVER_WINBUILD=$saver_root/build/windows64
  SAVER_DEMO=$saver_root/build/demo64
fi
SAVER_WINE_EMULATED=0
if grep -qs '^interpreter .*qemu-i386' /proc/sys/fs/binfmt_misc/*; then SAVER_WINE_EMULATED=1; fi
export WINE WINE64 WINESERVER SAVER_WINBUILD SAVER_DEMO SAVER_WINE_WIDTH SAVER_WINE_EMULATED
export WINEARCH=win64
export WINEDEBUG=-all
# desk.cpl: the tests' and the demo's stand-in, copied into the prefix's system folder, is the
# only one (this Wine has none of its own; a later one's would not install a screensaver).
export WINEDLLOVERRIDES="mscoree,mshtml=;desk.cpl=n"
