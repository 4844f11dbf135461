#!/bin/bash
# Runs a Windows x86 test program under wine inside the emulated x86-64 guest
# (tools/guest.sh), in the guest's win32 prefix with its one wine server. This
# machine's kernel runs no 32-bit program: outside the guest it only says how
# to run the tests.
#
# The program's output goes through a file: wine's helper processes (services,
# the desktop), started by whichever program needs them first, inherit its
# output and keep it open until the guest ends, so a pipe (ctest's) would
# never reach its end.
#
# A library test's install folders (KKT_LIBRARY_DIR) go to the guest's memory
# instead of the shared build tree: every test places a fresh copy of the fake
# there, which through the share took a fifth of the suite's time.
set -u
if [ -z "${KKT_GUEST_PREFIX:-}" ]; then
  echo "$0: Windows x86 programs run only in the emulated guest:" >&2
  echo "  tools/guest.sh ctest --test-dir BUILD_DIR -L guest" >&2
  exit 1
fi
if [ -n "${KKT_LIBRARY_DIR:-}" ]; then
  KKT_LIBRARY_DIR=/tmp/kkt-library/$(basename "$KKT_LIBRARY_DIR")
  mkdir -p "$KKT_LIBRARY_DIR" || exit 1
  export KKT_LIBRARY_DIR
fi
export WINEPREFIX=$KKT_GUEST_PREFIX WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all}"
output=$(mktemp /tmp/kkt-output.XXXXXX) || exit 1
wine "$@" >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
exit "$status"
