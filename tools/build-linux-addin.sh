#!/bin/bash
# Builds the two Linux add-in libraries inside a Debian 11 root (g++ 10,
# glibc 2.31) so that they load on the older glibc of the servers the
# platform runs on, and copies them to DEST.
#
#   tools/build-linux-addin.sh DEST
#
# The root is made once per machine (tools/bullseye-root.sh, KKT_BULLSEYE_ROOT).
# Each run copies the sources into it and builds from scratch (a few seconds):
# a kept build folder could miss a source that came back with an older time.
# Quiet unless something fails.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DEST" >&2; exit 2
fi
dest=$1
repo=$(cd "$(dirname "$0")/.." && pwd)
root=$("$repo/tools/bullseye-root.sh")
work=/kkt-addin            # inside the root
jobs=$(nproc)

# One build at a time in this root.
exec 8>"$root.build.lock"
flock 8

log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() {
  echo "build-linux-addin: $1" >&2
  tail -n 60 "$log" >&2
  exit 1
}

rm -rf --one-file-system "${root:?}$work"
mkdir -p "$root$work/src"
for p in CMakeLists.txt cmake sdk addin; do
  cp -r "$repo/$p" "$root$work/src/"
done

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C "$@"
}

for target in lin64 lin32; do
  build=$work/build-$target
  in_root cmake -S "$work/src" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$work/src/cmake/$target.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKKT_TESTS=OFF >"$log" 2>&1 \
    || fail "configuring $target failed:"
  in_root cmake --build "$build" --target addin -j "$jobs" >"$log" 2>&1 \
    || fail "building $target failed:"
done

mkdir -p "$dest"
cp "$root$work/build-lin64/addin/rovanLin64_1_3.so" "$root$work/build-lin32/addin/rovanLin32_1_3.so" "$dest/"
