#!/bin/bash
# Checks with the cross binutils the utility's built program: a Windows GUI
# program with its manifest, that imports system DLLs only, plus
# talvimar.dll, which it binds when it is loaded (without that file it does
# not start), under the plain names of the library's list, and with
# EXPECTED_COUNT given, exactly that many of them.
#
#   check_program.sh OBJDUMP PROGRAM DEF [EXPECTED_COUNT]
set -euo pipefail
objdump=$1
program=$2
def=$3
expected=${4:-}

# What a Windows installation always has; never a MinGW runtime DLL.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll crypt32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll "

headers=$("$objdump" -p "$program")
failures=0

if ! grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers"; then
  echo "FAIL: $program is not a Windows GUI program" >&2
  failures=$((failures + 1))
fi

# The application manifest: the common controls of version 6, and no
# requested execution level (Windows then keeps its file virtualisation).
if ! grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$program"; then
  echo "FAIL: $program has no manifest asking for the common controls of version 6" >&2
  failures=$((failures + 1))
fi
if grep -aq 'requestedExecutionLevel' "$program"; then
  echo "FAIL: $program's manifest requests an execution level" >&2
  failures=$((failures + 1))
fi

talvimar=0
while read -r dll; do
  lower=${dll,,}
  if [ "$lower" = talvimar.dll ]; then
    talvimar=1
  elif [[ "$system_dlls" != *" $lower "* ]]; then
    echo "FAIL: $program imports $dll, not a system DLL" >&2
    failures=$((failures + 1))
  fi
done < <(awk '/DLL Name:/ {print $3}' <<<"$headers")

if [ $talvimar -eq 0 ]; then
  echo "FAIL: $program does not import talvimar.dll" >&2
  failures=$((failures + 1))
elif ! "$(dirname "$0")/connection/check_imports.sh" "$objdump" "$program" "$def" $expected; then
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "$program: GUI program, manifest, system DLLs and talvimar.dll"
exit $((failures > 0))
