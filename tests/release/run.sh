#!/bin/bash
# Checks the binaries of DIST as they ship: first that the strip check itself
# rejects what it must, then that every binary of DIST is stripped and has its
# symbols, then the exports and imports of the stripped Windows binaries (the
# operation tables of the x86 DLL read with the addresses of its symbols
# file). The Linux libraries' exports and imports are checked by
# tests/glibc/run.sh. Exits non-zero when any of them fails.
#
#   tests/release/run.sh DIST
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST" >&2; exit 2
fi
dist=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
status=0
echo "--- the strip check on binaries with known faults"
"$repo/tests/release/check_stripped_test.sh" || status=1
echo "--- the strip check of $dist"
"$repo/tests/release/check_stripped.sh" "$dist" || status=1
echo "--- exports and imports of the Windows binaries of $dist"
"$repo/tests/addin/inspect_dll.sh" x86_64-w64-mingw32- "$dist/rovanWin64_1_3.dll" || status=1
"$repo/tests/addin/inspect_dll.sh" i686-w64-mingw32- "$dist/rovanWin32_1_3.dll" \
  "$dist/symbols/rovanWin32_1_3.dll.debug" || status=1
"$repo/tests/utility/check_program.sh" i686-w64-mingw32-objdump "$dist/kesta.exe" \
  "$repo/utility/talvimar.def" 21 || status=1
exit $status
