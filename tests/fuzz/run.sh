#!/bin/bash
# Builds every fuzz target into build/fuzz/ with libFuzzer and the address and
# undefined-behaviour sanitizers, then runs each for a bounded time. Fails on
# a build failure or on any crash, leak or failed check.
#
#   KKT_FUZZ_SECONDS   run time of each target (default 60)
#   KKT_FUZZ_CXX       the compiler (default clang++-14)
#
# A new target is one more line at the end: fuzz_target NAME SOURCES...
# (paths from the repository root; an argument starting with - is passed to
# the compiler as it stands). Every target sees the include folders addin/,
# sdk/ and tests/fuzz/.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build/fuzz
seconds=${KKT_FUZZ_SECONDS:-60}
cxx=${KKT_FUZZ_CXX:-clang++-14}
mkdir -p "$out"

failed=()

fuzz_target() {  # fuzz_target NAME SOURCES...
  local name=$1; shift
  local args=()
  for a in "$@"; do
    case $a in -*) args+=("$a") ;; *) args+=("$root/$a") ;; esac
  done
  echo "--- $name: build"
  if ! "$cxx" -std=c++17 -g -O1 -Wall -Wextra -Werror \
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
      -I"$root/addin" -I"$root/sdk" -I"$root/tests/fuzz" \
      "${args[@]}" -o "$out/$name" -ldl; then
    failed+=("$name (build)")
    return
  fi
  echo "--- $name: run ${seconds}s"
  mkdir -p "$out/$name.corpus"
  if ! "$out/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$out/$name-" "$out/$name.corpus" >"$out/$name.log" 2>&1; then
    tail -40 "$out/$name.log"
    failed+=("$name")
    return
  fi
  tail -3 "$out/$name.log"
}

fuzz_target fuzz_utf8 tests/fuzz/fuzz_utf8.cpp addin/convert_utf.cpp addin/utf8_text.cpp
fuzz_target fuzz_callasfunc tests/fuzz/fuzz_callasfunc.cpp tests/fuzz/inprocess_binding.cpp addin/component.cpp addin/method_table.cpp addin/platform_values.cpp addin/operations_pattern.cpp addin/operations_information.cpp addin/operations_device.cpp addin/operations_checks.cpp addin/operations_reports.cpp addin/convert_utf.cpp addin/utf8_text.cpp

if [ ${#failed[@]} -gt 0 ]; then
  printf 'fuzz target failed: %s\n' "${failed[@]}"
  exit 1
fi
echo "fuzz targets passed"
