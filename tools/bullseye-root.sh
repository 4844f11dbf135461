#!/bin/bash
# Makes sure the Debian 11 root in which the Linux add-in is built exists and
# is complete, and prints its path. Made once per machine and reused; an
# interrupted debootstrap leaves no marker and is redone from scratch.
#
#   KKT_BULLSEYE_ROOT  where the root lives (default /var/cache/kkt-build/bullseye-root)
#
# The mirror is the one this machine's apt already uses.
set -euo pipefail
source "$(dirname "$0")/debian-root.sh"

root=${KKT_BULLSEYE_ROOT:-/var/cache/kkt-build/bullseye-root}
packages=g++,g++-multilib,cmake,make

make_root() {
  debootstrap_root bullseye-root KKT_BULLSEYE_ROOT "$root" bullseye --variant=minbase --include="$packages"
}

once_per_machine "$root" make_root
