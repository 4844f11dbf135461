#!/bin/bash
# Checks the five binaries of DIST as they ship:
#   - each is stripped: no symbol table, no debug sections;
#   - each has its symbols in DIST/symbols/NAME.debug, a file with a symbol
#     table;
#   - the binary's debug link names NAME.debug and holds that file's CRC.
# Each file is read with the binutils of its own kind.
#
#   tests/release/check_stripped.sh DIST
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST" >&2; exit 2
fi
dist=$1
status=0
faults=0

problem() {
  echo "  FAIL: $*"
  faults=$((faults + 1))
  status=1
}

# CRC-32 of a file as eight hex digits, the checksum a debug link holds; it is
# the one of the gzip format, whose last eight bytes are CRC and size.
crc32() {
  gzip -c <"$1" | tail -c 8 | od -An -N4 -tx4 --endian=little | tr -d ' '
}

# symbol_count NM FILE: entries of the file's symbol table; fails when NM
# cannot read the file.
symbol_count() {
  local listing
  listing=$("$1" "$2" 2>/dev/null) || return 1
  grep -c . <<<"$listing" || true
}

check() {  # check NAME TOOL_PREFIX
  local name=$1 prefix=$2
  local file=$dist/$name symbols=$dist/symbols/$name.debug
  echo "$name:"
  faults=0
  if [ ! -f "$file" ]; then
    problem "missing"; return
  fi

  local count debug
  if ! count=$(symbol_count "${prefix}nm" "$file"); then
    problem "${prefix}nm cannot read it"; return
  fi
  [ "$count" -eq 0 ] || problem "not stripped: $count symbols"
  debug=$("${prefix}objdump" -h "$file" | awk '$2 ~ /^\.debug/ {print $2}')
  [ -z "$debug" ] || problem "not stripped: sections" $debug

  local links link crc
  links=$("${prefix}objdump" --dwarf=links "$file" 2>/dev/null)
  link=$(sed -n 's/^ *Separate debug info file: //p' <<<"$links" | head -n 1)
  crc=$(sed -n 's/^ *CRC value: 0x\([0-9a-f]*\)$/\1/p' <<<"$links" | head -n 1)
  if [ -z "$link" ] || [ -z "$crc" ]; then
    problem "no debug link"
  elif [ "$link" != "$name.debug" ]; then
    problem "debug link names '$link', not $name.debug"
  fi

  if [ ! -f "$symbols" ]; then
    problem "no symbols file symbols/$name.debug"; return
  fi
  if ! count=$(symbol_count "${prefix}nm" "$symbols"); then
    problem "${prefix}nm cannot read symbols/$name.debug"
  elif [ "$count" -eq 0 ]; then
    problem "symbols/$name.debug has no symbol table"
  fi
  if [ -n "$crc" ]; then
    local want
    want=$(crc32 "$symbols")
    [ "$(printf '%08x' $((16#$crc)))" = "$want" ] \
      || problem "debug link CRC 0x$crc, but symbols/$name.debug has 0x$want"
  fi
  [ "$faults" -eq 0 ] && echo "  stripped, debug link to symbols/$name.debug ($count symbols)"
}

check rovanLin64_1_3.so ""
check rovanLin32_1_3.so ""
check rovanWin64_1_3.dll x86_64-w64-mingw32-
check rovanWin32_1_3.dll i686-w64-mingw32-
check kesta.exe i686-w64-mingw32-
exit $status
