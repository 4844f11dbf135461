#!/bin/bash
# Checks with the cross binutils that a Windows program imports the
# register-manager library's functions from talvimar.dll under their plain
# names (no leading underscore, no @N), and only names of the library's list.
#
#   check_imports.sh OBJDUMP PROGRAM DEF [EXPECTED_COUNT]
set -euo pipefail
objdump=$1
program=$2
def=$3
expected=${4:-}

mapfile -t allowed < <(awk '/^EXPORTS/ {e = 1; next} e && NF {print $1}' "$def")
mapfile -t imported < <("$objdump" -p "$program" | awk '
    /DLL Name:/ {t = (tolower($3) == "talvimar.dll"); next}
    t && /^[ \t]*[0-9a-f]+[ \t]+[0-9]+[ \t]+[^ ]+$/ {print $3; next}
    t && /^[ \t]*$/ {t = 0}')

failures=0
if [ ${#imported[@]} -eq 0 ]; then
  echo "FAIL: $program imports nothing from talvimar.dll" >&2
  exit 1
fi
for name in "${imported[@]}"; do
  found=0
  for a in "${allowed[@]}"; do [ "$name" = "$a" ] && found=1; done
  if [ $found -eq 0 ]; then
    echo "FAIL: imports '$name', not a plain name of $def" >&2
    failures=$((failures + 1))
  fi
done
if [ -n "$expected" ] && [ ${#imported[@]} -ne "$expected" ]; then
  echo "FAIL: ${#imported[@]} names imported from talvimar.dll, expected $expected" >&2
  for a in "${allowed[@]}"; do
    found=0
    for name in "${imported[@]}"; do [ "$name" = "$a" ] && found=1; done
    [ $found -eq 0 ] && echo "  not imported: $a" >&2
  done
  failures=$((failures + 1))
fi
[ $failures -eq 0 ] && echo "talvimar.dll: ${#imported[@]} plain names"
exit $((failures > 0))
