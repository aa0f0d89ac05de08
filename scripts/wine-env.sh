# Sourced by the scripts and tests that run the Windows programs under Wine.
# The products are 32-bit programs. Some machines (kernels without 32-bit support) cannot start
# Wine's 32-bit loader; there the 64-bit twins of the same programs, built from the same
# sources, run instead. Sets:
#   WINE           the Wine loader to use
#   SAVER_WINBUILD the build folder of the programs that loader runs (build/windows or build/windows64)
#   SAVER_DEMO     the folder of the packed demo programs for it (build/demo or build/demo64)
# and the Wine settings that keep installer dialogs and debug output away.

saver_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  WINE=/usr/lib/wine/wine
  SAVER_WINBUILD=$saver_root/build/windows
  SAVER_DEMO=$saver_root/build/demo
else
  WINE=/usr/lib/wine/wine64
  SAVER_WINBUILD=$saver_root/build/windows64
  SAVER_DEMO=$saver_root/build/demo64
fi
export WINE SAVER_WINBUILD SAVER_DEMO
export WINEDEBUG=-all
# desk.cpl: the tests' and the demo's stand-in, copied into the prefix's system folder, is the
# only one (this Wine has none of its own; a later one's would not install a screensaver).
export WINEDLLOVERRIDES="mscoree,mshtml=;desk.cpl=n"
