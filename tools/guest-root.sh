#!/bin/bash
# Makes sure the root of the emulated x86-64 guest exists and is complete, and
# prints its path: Debian 12 with its amd64 kernel, wine with its 32-bit part,
# the Russian locale and ctest, for running the Windows x86 builds
# (tools/guest.sh boots it). Made once per machine and reused; an interrupted
# attempt leaves no marker and is redone from scratch. Holds the root's lock
# while it works, so it never changes a root that a guest runs on.
#
#   KKT_GUEST_ROOT  where the root lives (default /var/cache/kkt-build/guest-root)
#
# The mirror is the one this machine's apt already uses; it is not kept in
# the root, which never reaches a network.
set -euo pipefail
source "$(dirname "$0")/debian-root.sh"

root=${KKT_GUEST_ROOT:-/var/cache/kkt-build/guest-root}
packages=(linux-image-amd64 wine wine32:i386 fonts-wine locales cmake)
# The guest's root is a 9p share: its initrd needs these, and only these.
initrd_modules=(9p 9pnet 9pnet_virtio virtio virtio_ring virtio_pci netfs fscache)

# A command inside the root, with /proc mounted in a mount namespace of its
# own: nothing stays mounted if it is interrupted.
in_root() {
  unshare --mount --propagation private /bin/sh -c '
    root=$0
    mount -t proc proc "$root/proc"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C \
      DEBIAN_FRONTEND=noninteractive "$@"' "$root" "$@"
}

make_root() {
  debootstrap_root guest-root KKT_GUEST_ROOT "$root" bookworm --arch=amd64 --variant=minbase
  local log=$root.log
  step() {  # step DESCRIPTION COMMAND...: in the root, quiet unless it fails
    local what=$1; shift
    if ! in_root "$@" >"$log" 2>&1; then
      echo "guest-root: $what failed:" >&2
      tail -n 40 "$log" >&2
      rm -f "$log"
      exit 1
    fi
  }
  local install=(apt-get install -y -qq --no-install-recommends)
  step "adding i386" dpkg --add-architecture i386
  step "apt-get update" apt-get update -qq
  step "installing initramfs-tools" "${install[@]}" initramfs-tools
  printf '%s\n' "${initrd_modules[@]}" >> "$root/etc/initramfs-tools/modules"
  echo MODULES=list > "$root/etc/initramfs-tools/conf.d/kkt-guest"
  # One i386 install script cannot run in this chroot (the machine's kernel
  # runs no 32-bit program) and says so, without failing the install; wine
  # in the guest does without it.
  step "installing ${packages[*]}" "${install[@]}" "${packages[@]}"
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' "$root/etc/locale.gen"
  grep -q '^ru_RU.UTF-8 UTF-8' "$root/etc/locale.gen" || echo 'ru_RU.UTF-8 UTF-8' >> "$root/etc/locale.gen"
  step "locale-gen" locale-gen
  rm -f "$log"
  rm -rf "$root"/var/cache/apt/archives/*.deb "$root"/var/lib/apt/lists/*
  rm -f "$root/etc/apt/sources.list"
  if ! ls "$root"/boot/vmlinuz-* "$root"/boot/initrd.img-* >/dev/null 2>&1; then
    echo "guest-root: no kernel or initrd in $root/boot" >&2; exit 1
  fi
}

once_per_machine "$root" make_root
