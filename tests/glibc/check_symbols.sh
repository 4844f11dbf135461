#!/bin/bash
# Checks what the two Linux add-in libraries in DIST ask of the system that
# loads them:
#   - no symbol version of glibc above 2.17, no GLIBC_PRIVATE;
#   - no version of the C++ runtime or of libgcc_s (GLIBCXX_, CXXABI_, GCC_);
#   - NEEDED names only glibc's own libraries;
#   - the dynamic symbol table defines exactly the four exports;
#   - each file is the ELF kind its name promises.
# Prints the highest glibc version each library needs.
#
#   tests/glibc/check_symbols.sh DIST
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST" >&2; exit 2
fi
dist=$1
limit=2.17
exports="DestroyObject GetClassNames GetClassObject SetPlatformCapabilities"
glibc_libraries=" libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 libutil.so.1 libresolv.so.2
                  ld-linux-x86-64.so.2 ld-linux.so.2 "
status=0

problem() {
  echo "  FAIL: $*"
  status=1
}

# version_above A B: A is a later version than B.
version_above() {
  [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

check() {  # check FILE ELF-FORMAT
  local file=$1 format=$2
  echo "$(basename "$file"):"
  if [ ! -f "$file" ]; then
    problem "missing"; return
  fi
  local symbols private
  if ! symbols=$(objdump -T "$file" 2>&1) || ! private=$(objdump -p "$file" 2>&1); then
    problem "objdump cannot read it: $symbols"; return
  fi

  grep -q "file format $format\$" <<<"$symbols" || problem "not $format"

  # Versions named by the symbols and by the version references.
  local versions highest=""
  versions=$(grep -ohE '\b(GLIBC|GLIBCXX|CXXABI|GCC)_[A-Z0-9._]+' <<<"$symbols"$'\n'"$private" | sort -u)
  local v
  for v in $versions; do
    case $v in
      GLIBC_[0-9]*)
        v=${v#GLIBC_}
        if [ -z "$highest" ] || version_above "$v" "$highest"; then highest=$v; fi
        version_above "$v" "$limit" && problem "needs GLIBC_$v:" \
          "$(grep -F "(GLIBC_$v)" <<<"$symbols" | awk '{print $NF}' | sort -u | tr '\n' ' ')"
        ;;
      GLIBC_PRIVATE) problem "uses glibc's private symbols" ;;
      *) problem "needs the C++ runtime or libgcc_s: $v:" \
           "$(grep -F "$v" <<<"$symbols" | awk '{print $NF}' | sort -u | head -n 5 | tr '\n' ' ')" ;;
    esac
  done
  echo "  highest glibc version: GLIBC_${highest:-none}"

  local needed lib
  needed=$(awk '$1 == "NEEDED" {print $2}' <<<"$private")
  for lib in $needed; do
    [[ $glibc_libraries == *" $lib "* ]] || problem "needs $lib"
  done
  echo "  needs: $(echo $needed)"

  # Defined dynamic symbols: every entry whose section is not *UND*.
  local defined count
  defined=$(sed -n 's/^[0-9a-f]\{8,16\} .\{7\} \([^\t]*\)\t.* \([^ ]\+\)$/\1 \2/p' <<<"$symbols" \
            | awk '$1 != "*UND*" {print $2}' | sort)
  count=$(grep -c . <<<"$defined")
  defined=$(echo $defined)
  if [ "$defined" != "$exports" ]; then
    problem "defines $count symbols instead of [$exports]: $(cut -c 1-300 <<<"$defined")"
  fi
}

check "$dist/rovanLin64_1_3.so" elf64-x86-64
check "$dist/rovanLin32_1_3.so" elf32-i386
exit $status
