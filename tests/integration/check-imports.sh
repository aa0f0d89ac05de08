#!/usr/bin/env bash
# Fails unless each program is a Windows program of the given machine (32-bit unless told
# --64), a GUI or console program as its row below says, that imports only the DLLs its row
# allows, and unless the manifests embedded in the products say what the table below asks of
# them.
# Usage: check-imports.sh [--64] PROGRAM...
set -euo pipefail

format=pei-i386 objdump=i686-w64-mingw32-objdump bits=32
if [[ ${1:-} == --64 ]]; then
  format=pei-x86-64 objdump=x86_64-w64-mingw32-objdump bits=64
  shift
fi

# Each product: its subsystem and the DLLs it may import, all of them part of every Windows
# installation. A row names only what the program calls: a DLL it pulls in without need fails
# the check, as does a program without a row. The common dialogs' libraries (comdlg32, ole32)
# are loaded by the maker window when it first shows one, so no program imports them. The
# screensaver plays its music through WINMM's wave output, there in every Windows since 95.
products=(
  'Setup.exe          | GUI     | KERNEL32 USER32 GDI32 ADVAPI32 SHELL32 COMCTL32 MSVCRT'
  'Saver.scr          | GUI     | KERNEL32 USER32 GDI32 ADVAPI32 SHELL32 COMCTL32 MSVCRT WINMM'
  'SaverMaker.exe     | GUI     | KERNEL32 USER32 GDI32 ADVAPI32 SHELL32 COMCTL32 MSVCRT'
  'TransitionDemo.exe | GUI     | KERNEL32 USER32 GDI32 ADVAPI32 SHELL32 COMCTL32 MSVCRT'
  'saver-maker.exe    | console | KERNEL32 SHELL32 MSVCRT'
)

# The row of a program: "SUBSYSTEM|DLLS" with the spaces around the fields taken away.
row_of() {  # program name
  local row name kind dlls
  for row in "${products[@]}"; do
    IFS='|' read -r name kind dlls <<<"$row"
    if [[ $(xargs <<<"$name") == "$1" ]]; then
      echo "$(xargs <<<"$kind")|$(xargs <<<"$dlls")"
      return 0
    fi
  done
  return 1
}

status=0
for program in "$@"; do
  name=$(basename "$program")
  if [[ ! -f $program ]]; then
    echo "FAIL: $program is missing; build the Windows programs first (scripts/build.sh)"
    status=1
    continue
  fi
  if ! row=$(row_of "$name"); then
    echo "FAIL: $name has no row in the products table of $(basename "$0"): say which DLLs it may import"
    status=1
    continue
  fi
  IFS='|' read -r kind allowed <<<"$row"
  if [[ $kind == console ]]; then subsystem=00000003; else subsystem=00000002; fi
  headers=$("$objdump" -p "$program" 2>/dev/null) || headers=""
  grep -q "file format $format" <<<"$headers" || { echo "FAIL: $program is not a $bits-bit PE program"; status=1; }
  grep -Eq "Subsystem[[:space:]]+$subsystem" <<<"$headers" || { echo "FAIL: $program is not a Windows $kind program"; status=1; }
  while read -r dll; do
    if [[ " $allowed " != *" $(tr '[:lower:]' '[:upper:]' <<<"${dll%.*}") "* ]]; then
      echo "FAIL: $program imports $dll, which its row does not allow ($allowed)"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  echo "$program imports: $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
done

# What a product's embedded manifest must say, or must not say: PROGRAM|PATTERN|must or must-not.
# The show draws every physical pixel of a scaled high-DPI screen; the setup dialog keeps its
# designed metrics (the system scales it); a screensaver needs no administrator, the setup does.
manifest_rules=(
  'Saver.scr|<dpiAwareness[^>]*>PerMonitorV2|must'
  'Saver.scr|<dpiAware[^>]*>true/pm<|must'
  'Saver.scr|level="asInvoker"|must'
  'Setup.exe|level="requireAdministrator"|must'
  'Setup.exe|dpiAware|must-not'
)
for program in "$@"; do
  name=$(basename "$program")
  [[ -f $program ]] || continue
  for rule in "${manifest_rules[@]}"; do
    IFS='|' read -r rule_program pattern kind <<<"$rule"
    [[ $rule_program == "$name" ]] || continue
    if grep -aEq "$pattern" "$program"; then found=must; else found=must-not; fi
    if [[ $found != "$kind" ]]; then
      echo "FAIL: the manifest of $name does not match the rule: $kind say $pattern"
      status=1
    fi
  done
done
exit $status
