#!/bin/bash
# Checks that the shipped Linux add-in libraries in DIST load on older
# distributions: first that the symbol check itself rejects what it must,
# then the symbol check of DIST, then the load test on the Debian 11 root.
# Exits non-zero when any of them fails.
#
#   tests/glibc/run.sh DIST
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST" >&2; exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
status=0
echo "--- the symbol check on libraries with known faults"
"$here/check_symbols_test.sh" || status=1
echo "--- the symbol check of $1"
"$here/check_symbols.sh" "$1" || status=1
echo "--- loading $1 on the Debian 11 root"
"$here/load_test.sh" "$1" || status=1
exit $status
