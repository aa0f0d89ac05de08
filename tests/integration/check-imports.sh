#!/usr/bin/env bash
# Fails unless each program is a 32-bit Windows GUI program (a console program where its table
# row below says so) that imports only DLLs that every Windows installation has, and unless the
# manifests embedded in the products say what the table below asks of them.
# Usage: check-imports.sh PROGRAM...
set -euo pipefail

allowed=(KERNEL32 USER32 GDI32 SHELL32 ADVAPI32 COMCTL32 COMDLG32 OLE32 OLEAUT32
         SHLWAPI WINMM VERSION MSVCRT)
objdump=i686-w64-mingw32-objdump

# The products that are console programs, with the subsystem number their header states.
console_programs=(saver-maker.exe)

status=0
for program in "$@"; do
  subsystem=00000002 kind="GUI"
  if [[ " ${console_programs[*]} " == *" $(basename "$program") "* ]]; then subsystem=00000003 kind=console; fi
  if [[ ! -f $program ]]; then
    echo "FAIL: $program is missing; build the Windows programs first (scripts/build.sh)"
    status=1
    continue
  fi
  headers=$("$objdump" -p "$program")
  grep -q 'file format pei-i386' <<<"$headers" || { echo "FAIL: $program is not a 32-bit PE program"; status=1; }
  grep -Eq "Subsystem[[:space:]]+$subsystem" <<<"$headers" || { echo "FAIL: $program is not a Windows $kind program"; status=1; }
  while read -r dll; do
    name=${dll%.*}
    if [[ " ${allowed[*]} " != *" ${name^^} "* ]]; then
      echo "FAIL: $program needs $dll, which a plain Windows lacks"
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
