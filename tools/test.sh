#!/bin/bash
# Runs every test: builds the deliverables (tools/build.sh), then the tests of
# each target, the checks of the shipped binaries and the fuzzers. The
# Windows x86 suites run in the emulated guest (tools/guest.sh), beside the
# others: its root is made (once per machine) while the deliverables build.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
mkdir -p build

tools/setup.sh || { echo "set-up failed"; echo "suites: 0 passed, 1 failed"; exit 1; }
# Its errors, if any, come again when the guest suite asks for the root.
tools/guest-root.sh >/dev/null 2>&1 &
tools/build.sh || { echo "build failed"; echo "suites: 0 passed, 1 failed"; exit 1; }

passed=0
failed=0
failures=()
suite() {  # suite NAME COMMAND...
  local name=$1; shift
  echo "=== $name"
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$name"); fi
}
# beside NAME COMMAND...: starts a suite that runs beside the others; its
# output is kept and shown, and its result counted, by finish_beside.
beside_name=
beside_pid=
beside_log=build/beside-suite.log
beside() {
  beside_name=$1; shift
  "$@" >"$beside_log" 2>&1 &
  beside_pid=$!
}
finish_beside() {
  echo "=== $beside_name"
  local status=0
  wait "$beside_pid" || status=$?
  cat "$beside_log"
  if [ "$status" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$beside_name"); fi
}

build_preset() {  # build_preset PRESET
  cmake --preset "$1" >/dev/null || return 1
  cmake --build "build/$1" -j "$jobs" >/dev/null || { cmake --build "build/$1" 2>&1 | tail -40; return 1; }
}

# ctest_target PRESET [ADDIN]: build the preset's tests and run them; ADDIN,
# when given, is the add-in binary the tests load instead of the one built.
ctest_target() {
  local preset=$1 addin=${2:-}
  build_preset "$preset" || return 1
  if [ -n "$addin" ]; then
    KKT_ADDIN="$addin" ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure
  else
    ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure
  fi
}

# The win32 build: the inspections with the cross binutils here, every other
# test in one boot of the guest, loading the shipped add-in and starting the
# shipped kesta.exe.
win32_target() {
  build_preset win32 || return 1
  ctest --test-dir build/win32 -LE guest --output-on-failure || return 1
  tools/guest.sh -t 3600 env KKT_ADDIN="$root/dist/rovanWin32_1_3.dll" KKT_KESTA="$root/dist/kesta.exe" \
    ctest --test-dir build/win32 -L guest --timeout 1200 --output-on-failure
}

beside "win32 shipped add-in and kesta.exe (emulated guest)" win32_target
suite "lin64 with sanitizers" ctest_target lin64-asan
suite "lin64 shipped library" ctest_target lin64 "$root/dist/rovanLin64_1_3.so"
suite "lin32 shipped library (qemu-i386)" ctest_target lin32 "$root/dist/rovanLin32_1_3.so"
suite "win64 (wine64)" ctest_target win64
suite "shipped binaries stripped, with their symbols" tests/release/run.sh "$root/dist"
suite "Linux libraries on an older glibc" tests/glibc/run.sh "$root/dist"
suite "fuzzing" tests/fuzz/run.sh
finish_beside

if [ ${#failures[@]} -gt 0 ]; then
  printf 'failed suite: %s\n' "${failures[@]}"
fi
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
