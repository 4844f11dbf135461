#!/bin/bash
# Builds every deliverable into dist/: the four add-in libraries and kesta.exe.
# Installs what it needs on a fresh Debian 12 machine (run as root).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

tools/setup.sh
mkdir -p dist

# Windows: the MinGW cross compilers of this machine.
for target in win64 win32; do
  cmake --preset "$target" -B "build/dist-$target" -DKKT_TESTS=OFF >/dev/null
  cmake --build "build/dist-$target" -j "$jobs" >/dev/null
done
cp build/dist-win64/addin/rovanWin64_1_3.dll build/dist-win32/addin/rovanWin32_1_3.dll dist/
cp build/dist-win32/utility/kesta.exe dist/

# Linux: built inside an older distribution's root, so that the libraries load
# on the glibc of the servers the platform runs on.
tools/build-linux-addin.sh "$root/dist"

ls -l dist
