#!/bin/bash
# Loads the two Linux add-in libraries of DIST on the Debian 11 root's
# glibc 2.31: builds a small platform host there with the root's own g++
# (64- and 32-bit), runs it with chroot (lin64) and qemu-i386 -L ROOT (lin32,
# the kernel runs no 32-bit programs), and checks that each run used the
# root's C library.
#
#   tests/glibc/load_test.sh DIST
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST" >&2; exit 2
fi
dist=$(cd "$1" && pwd) || exit 1
repo=$(cd "$(dirname "$0")/../.." && pwd)
root=$("$repo/tools/bullseye-root.sh") || exit 1

# A folder of this run inside the root, removed at the end.
work=$(mktemp -d "$root/tmp/kkt-load.XXXXXX") || exit 1
trap 'rm -rf --one-file-system "$work"' EXIT
inside=${work#"$root"}

cp "$repo/tests/model/platform_model.h" "$repo/tests/model/platform_model.cpp" \
   "$repo/tests/glibc/load_addin.cpp" "$work/" || exit 1
cp "$dist/rovanLin64_1_3.so" "$dist/rovanLin32_1_3.so" "$work/" || exit 1

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LC_ALL=C "$@"
}

# Upstream version of a package of the root: "2.31-13+deb11u11" gives 2.31.
root_glibc() {
  in_root dpkg-query -W -f='${Version}' "$1" | sed 's/-.*//'
}

build() {  # build OUTPUT FLAGS...
  local out=$1; shift
  if ! in_root g++ "$@" -std=c++17 -O1 -Wall -Wextra -Werror -DKKT_ADDIN_DEFAULT='""' \
       -o "$inside/$out" "$inside/load_addin.cpp" "$inside/platform_model.cpp" \
       -static-libstdc++ -static-libgcc -ldl >"$work/build.log" 2>&1; then
    echo "load test: building the $out host in the root failed:"
    cat "$work/build.log"
    return 1
  fi
}

status=0
# check NAME EXPECTED-GLIBC COMMAND...: runs the host, shows its output and
# fails on a failed step or on a C library other than the root's.
check() {
  local name=$1 expected=$2; shift 2
  local output rc
  output=$("$@" 2>&1); rc=$?
  echo "$name:"
  sed 's/^/  /' <<<"$output"
  local used
  used=$(sed -n 's/^glibc //p' <<<"$output" | head -n 1)
  if [ "$used" != "$expected" ]; then
    echo "  FAIL: ran with glibc '${used}', not the root's $expected"
    status=1
  fi
  if [ $rc -ne 0 ]; then
    echo "  FAIL: the host exited with $rc"
    status=1
  fi
}

build load_addin64 || exit 1
build load_addin32 -m32 || exit 1
check lin64 "$(root_glibc libc6)" in_root "$inside/load_addin64" "$inside/rovanLin64_1_3.so"
# The root's /lib/ld-linux.so.2 is an absolute link, which would lead qemu to
# this machine's loader: start the root's loader by its real name instead.
check lin32 "$(root_glibc libc6-i386)" \
  qemu-i386 -L "$root" "$root/lib32/ld-linux.so.2" "$inside/load_addin32" "$inside/rovanLin32_1_3.so"
exit $status
