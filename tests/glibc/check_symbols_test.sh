#!/bin/bash
# Shows that check_symbols.sh rejects what it must: it is run on small
# libraries built with one fault each (and on a sound pair, which it must
# accept). Builds them in the Debian 11 root, except the one that needs this
# machine's newer glibc.
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
root=$("$repo/tools/bullseye-root.sh") || exit 1
work=$(mktemp -d "$root/tmp/kkt-checks.XXXXXX") || exit 1
trap 'rm -rf --one-file-system "$work"' EXIT
inside=${work#"$root"}

cat >"$work/fixture.cpp" <<'SOURCE'
#include <dlfcn.h>
#include <string>
#define EXPORT extern "C" __attribute__((visibility("default")))
static std::string text(const char* s) { return std::string(s) + "!"; }
EXPORT const void* GetClassNames() { return text("n").c_str(); }
EXPORT long GetClassObject(const void*, void**) { return static_cast<long>(text("o").size()); }
EXPORT long DestroyObject(void**) { return 0; }
#ifndef NO_CAPABILITIES
EXPORT int SetPlatformCapabilities(int) { return 1; }
#endif
#ifdef EXTRA_EXPORT
EXPORT int Extra() { return 2; }
#endif
#ifdef LOADER
EXPORT void* Load() { return dlopen("x", RTLD_NOW); }
#endif
SOURCE
# The export list of the add-in itself, and one that lets a fifth name out.
cp "$repo/addin/exports.map" "$work/exports.map" || exit 1
sed 's/^\( *\)global:/&\n\1  Extra;/' "$work/exports.map" >"$work/extra.map"
grep -q 'Extra;' "$work/extra.map" || { echo "cannot extend the export list"; exit 1; }

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LC_ALL=C "$@"
}

# fixture CASE WHERE MAP FLAGS...: builds CASE/rovanLin64_1_3.so and
# CASE/rovanLin32_1_3.so with g++ of WHERE (root or host) and the export
# list MAP.map.
fixture() {
  local name=$1 where=$2 map=$3; shift 3
  local dir=$work/$name dir_seen
  mkdir -p "$dir"
  local bits out
  for bits in 64 32; do
    out=rovanLin${bits}_1_3.so
    if [ "$where" = root ]; then
      dir_seen=$inside/$name
      in_root g++ -m$bits -shared -fPIC -fvisibility=hidden -Wl,--version-script="$inside/$map.map" \
        -o "$dir_seen/$out" "$inside/fixture.cpp" "$@" -ldl
    else
      g++ -m$bits -shared -fPIC -fvisibility=hidden -Wl,--version-script="$work/$map.map" \
        -o "$dir/$out" "$work/fixture.cpp" "$@" -ldl
    fi || { echo "building fixture $name failed"; return 1; }
  done
}

static=(-static-libstdc++ -static-libgcc)
status=0
# expect CASE accept|REASON: check_symbols.sh must accept CASE, or reject it
# with a failure line that matches the extended pattern REASON.
expect() {
  local name=$1 reason=$2 want=reject got output
  [ "$reason" = accept ] && want=accept
  output=$("$repo/tests/glibc/check_symbols.sh" "$work/$name" 2>&1) && got=accept || got=reject
  if [ "$got" = "$want" ] && { [ "$want" = accept ] || grep -qE "FAIL: .*$reason" <<<"$output"; }; then
    echo "ok: $name: ${got}ed"
  else
    if [ "$want" = accept ]; then
      echo "FAIL: $name: rejected, must be accepted"
    else
      echo "FAIL: $name: ${got}ed, must be rejected for /$reason/"
    fi
    sed 's/^/  /' <<<"$output"
    status=1
  fi
}

# Each check of check_symbols.sh must fire on its own fault.
# case            where  map      flags                          expected
cases=(
  "sound          root   exports  ${static[*]}                   accept"
  "cxx_needed     root   exports  -static-libgcc                 needs.libstdc\+\+\.so\.6"
  "cxx_versions   root   exports  -static-libgcc                 GLIBCXX_3\.4"
  "cxx_abi        root   exports  -static-libgcc                 CXXABI_1\.3"
  "libgcc_s       root   exports  -static-libstdc++              GCC_[0-9]"
  "extra_export   root   extra    ${static[*]} -DEXTRA_EXPORT    defines.5.symbols"
  "missing_export root   exports  ${static[*]} -DNO_CAPABILITIES defines.3.symbols"
  "newer_glibc    host   exports  ${static[*]} -DLOADER          needs.GLIBC_2\.3[4-9]:.*dlopen"
)
for row in "${cases[@]}"; do
  read -r -a f <<<"$row"
  name=${f[0]} where=${f[1]} want=${f[-1]}
  fixture "$name" "$where" "${f[2]}" "${f[@]:3:${#f[@]}-4}" || { status=1; continue; }
  expect "$name" "$want"
done

# A 32-bit library under the 64-bit name.
mkdir -p "$work/swapped"
cp "$work/sound/rovanLin32_1_3.so" "$work/swapped/rovanLin64_1_3.so"
cp "$work/sound/rovanLin32_1_3.so" "$work/swapped/rovanLin32_1_3.so"
expect swapped "not.elf64-x86-64"

# Stripped as they ship (tools/strip-binary.sh): the exports are read from the
# dynamic symbol table, which stripping keeps.
for row in "sound accept" "extra_export defines.5.symbols"; do
  read -r name want <<<"$row"
  for bits in 64 32; do
    "$repo/tools/strip-binary.sh" "" "$work/$name/rovanLin${bits}_1_3.so" "$work/stripped_$name" \
      || { echo "FAIL: cannot strip $name"; status=1; }
  done
  expect "stripped_$name" "$want"
done

exit $status
