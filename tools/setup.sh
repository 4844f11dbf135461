#!/bin/bash
# Installs the Debian packages the build and the tests need, once.
set -euo pipefail

packages=(cmake make g++ g++-multilib g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
          binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
          wine64 qemu-user locales googletest libbenchmark-dev clang-14 libclang-rt-14-dev
          debootstrap xvfb imagemagick)
# Without the packages they recommend (the emulator's graphical front ends).
bare_packages=(qemu-system-x86)

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_bare < <(missing "${bare_packages[@]}")
if [ $(( ${#missing_packages[@]} + ${#missing_bare[@]} )) -gt 0 ]; then
  echo "Installing: ${missing_packages[*]} ${missing_bare[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [ ${#missing_packages[@]} -gt 0 ]; then
    apt-get install -y -qq "${missing_packages[@]}" >/dev/null
  fi
  if [ ${#missing_bare[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${missing_bare[@]}" >/dev/null
  fi
fi

# The utility's tests run with the Russian ANSI code page (1251).
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
