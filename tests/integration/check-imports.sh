#!/usr/bin/env bash
# Fails unless each program is a 32-bit Windows GUI program that imports only DLLs that
# every Windows installation has.
# Usage: check-imports.sh PROGRAM...
set -euo pipefail

allowed=(KERNEL32 USER32 GDI32 SHELL32 ADVAPI32 COMCTL32 COMDLG32 OLE32 OLEAUT32 WINDOWSCODECS
         SHLWAPI WINMM VERSION MSVCRT)
objdump=i686-w64-mingw32-objdump

status=0
for program in "$@"; do
  if [[ ! -f $program ]]; then
    echo "FAIL: $program is missing; build the Windows programs first (scripts/build.sh)"
    status=1
    continue
  fi
  headers=$("$objdump" -p "$program")
  grep -q 'file format pei-i386' <<<"$headers" || { echo "FAIL: $program is not a 32-bit PE program"; status=1; }
  grep -Eq 'Subsystem[[:space:]]+00000002' <<<"$headers" || { echo "FAIL: $program is not a Windows GUI program"; status=1; }
  while read -r dll; do
    name=${dll%.*}
    if [[ " ${allowed[*]} " != *" ${name^^} "* ]]; then
      echo "FAIL: $program needs $dll, which a plain Windows lacks"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  echo "$program imports: $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
done
exit $status
