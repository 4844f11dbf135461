#!/bin/bash
# Puts a stripped copy of a built binary into DIST and its symbols into
# DIST/symbols/NAME.debug, the file that the stripped copy's debug link names
# (with its CRC), so that a crash address from the field can still be read.
# ELF: the symbol table and debug sections (objcopy --only-keep-debug), and
# the shared library keeps its dynamic symbols. PE: the whole unstripped file.
# TOOL_PREFIX chooses the binutils that match the file ("" for this machine's).
#
#   tools/strip-binary.sh TOOL_PREFIX FILE DIST
#   e.g. tools/strip-binary.sh i686-w64-mingw32- build/dist-win32/utility/kesta.exe dist
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 TOOL_PREFIX FILE DIST" >&2; exit 2
fi
prefix=$1
file=$2
dist=$3
objcopy=${prefix}objcopy
name=$(basename "$file")
symbols=$dist/symbols/$name.debug

mkdir -p "$dist/symbols"
format=$("${prefix}objdump" -f "$file" | awk '/file format/ {print $NF; exit}')
case $format in
  elf*) "$objcopy" --only-keep-debug "$file" "$symbols"; strip=--strip-unneeded ;;
  pe*)  cp "$file" "$symbols"; strip=--strip-all ;;
  *)    echo "strip-binary: $file: no ELF or PE file (format '$format')" >&2; exit 1 ;;
esac
chmod 644 "$symbols"
"$objcopy" "$strip" --add-gnu-debuglink="$symbols" "$file" "$dist/$name"
