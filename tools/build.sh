#!/bin/bash
# Builds every deliverable into dist/: the four add-in libraries and kesta.exe,
# stripped, with the symbols of each in dist/symbols/ (tools/strip-binary.sh);
# the unstripped binaries stay in build/. Installs what it needs on a fresh
# Debian 12 machine (run as root).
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
tools/strip-binary.sh x86_64-w64-mingw32- build/dist-win64/addin/rovanWin64_1_3.dll dist
tools/strip-binary.sh i686-w64-mingw32- build/dist-win32/addin/rovanWin32_1_3.dll dist
tools/strip-binary.sh i686-w64-mingw32- build/dist-win32/utility/kesta.exe dist

# Linux: built inside an older distribution's root, so that the libraries load
# on the glibc of the servers the platform runs on.
tools/build-linux-addin.sh "$root/build/dist-linux"
tools/strip-binary.sh "" build/dist-linux/rovanLin64_1_3.so dist
tools/strip-binary.sh "" build/dist-linux/rovanLin32_1_3.so dist

ls -l dist dist/symbols
