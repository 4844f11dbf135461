#!/bin/bash
# Makes sure the Debian 11 root in which the Linux add-in is built exists and
# is complete, and prints its path. Made once per machine and reused; an
# interrupted debootstrap leaves no marker and is redone from scratch.
#
#   KKT_BULLSEYE_ROOT  where the root lives (default /var/cache/kkt-build/bullseye-root)
#
# The mirror is the one this machine's apt already uses.
set -euo pipefail

root=${KKT_BULLSEYE_ROOT:-/var/cache/kkt-build/bullseye-root}
marker=$root/.kkt-root-complete
packages=g++,g++-multilib,cmake,make

# First archive address of the machine's apt sources (the security archive
# has no base system to install from).
apt_mirror() {
  local uris
  uris=$( { sed -n 's/^[[:space:]]*URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null
            sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
              /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null; } \
          | tr ' \t' '\n\n' | grep -E '^(https?|ftp|file):' | grep -v -- '-security' || true)
  printf '%s\n' "$uris" | head -n 1
}

# Refuses to delete anything that is not an unfinished root of ours: a path
# named by the caller could be anything, and a mount inside it would be
# deleted through.
remove_unfinished() {
  [ -e "$root" ] || return 0
  if [ "$(readlink -f "$root")" = / ]; then
    echo "bullseye-root: refusing to remove $root" >&2; exit 1
  fi
  if [ -n "$(ls -A "$root" 2>/dev/null)" ] && [ ! -e "$root/debootstrap" ] && [ ! -e "$root/etc/debian_version" ]; then
    echo "bullseye-root: $root exists and is not a Debian root; remove it or choose another KKT_BULLSEYE_ROOT" >&2
    exit 1
  fi
  # An interrupted debootstrap can leave /proc or /sys mounted inside.
  local real mounts m
  real=$(readlink -f "$root")
  mounts=$(awk -v r="$real/" 'index($2, r) == 1 {print $2}' /proc/mounts | sort -r)
  for m in $mounts; do umount -l "$m" 2>/dev/null || true; done
  if awk -v r="$real/" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/mounts; then
    echo "bullseye-root: something is still mounted inside $root; unmount it first" >&2; exit 1
  fi
  rm -rf --one-file-system "$root"
}

make_root() {
  if ! command -v debootstrap >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    { apt-get update -qq && apt-get install -y -qq debootstrap; } >/dev/null 2>&1 \
      || { echo "bullseye-root: could not install debootstrap" >&2; exit 1; }
  fi
  local mirror
  mirror=$(apt_mirror)
  if [ -z "$mirror" ]; then
    echo "bullseye-root: no Debian mirror found in the apt sources" >&2; exit 1
  fi
  remove_unfinished
  mkdir -p "$root"
  local log
  log=$(mktemp)
  if ! debootstrap --variant=minbase --include="$packages" bullseye "$root" "$mirror" >"$log" 2>&1; then
    echo "bullseye-root: debootstrap from $mirror failed:" >&2
    tail -n 30 "$log" >&2
    [ -f "$root/debootstrap/debootstrap.log" ] && tail -n 30 "$root/debootstrap/debootstrap.log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  # Nothing in the build needs the package caches.
  rm -rf "$root"/var/cache/apt/archives/*.deb
  date -u +%FT%TZ > "$marker"
}

mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
[ -f "$marker" ] || make_root
echo "$root"
