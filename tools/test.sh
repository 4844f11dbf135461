#!/bin/bash
# Runs every test: builds the deliverables (tools/build.sh), then the tests of
# each target, the checks of the shipped binaries and the fuzzers.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

tools/build.sh || { echo "build failed"; echo "suites: 0 passed, 1 failed"; exit 1; }

passed=0
failed=0
failures=()
suite() {  # suite NAME COMMAND...
  local name=$1; shift
  echo "=== $name"
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$name"); fi
}

# ctest_target PRESET [ADDIN]: build the preset's tests and run them; ADDIN,
# when given, is the add-in binary the tests load instead of the one built.
ctest_target() {
  local preset=$1 addin=${2:-}
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build "build/$preset" -j "$jobs" >/dev/null || { cmake --build "build/$preset" 2>&1 | tail -40; return 1; }
  if [ -n "$addin" ]; then
    KKT_ADDIN="$addin" ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure
  else
    ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure
  fi
}

suite "lin64 with sanitizers" ctest_target lin64-asan
suite "lin64 shipped library" ctest_target lin64 "$root/dist/rovanLin64_1_3.so"
suite "lin32 shipped library (qemu-i386)" ctest_target lin32 "$root/dist/rovanLin32_1_3.so"
suite "win64 (wine64)" ctest_target win64
suite "win32 (built and inspected)" ctest_target win32
suite "shipped binaries stripped, with their symbols" tests/release/run.sh "$root/dist"
suite "Linux libraries on an older glibc" tests/glibc/run.sh "$root/dist"
suite "fuzzing" tests/fuzz/run.sh

if [ ${#failures[@]} -gt 0 ]; then
  printf 'failed suite: %s\n' "${failures[@]}"
fi
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
