#!/bin/bash
# Inspects a built Windows add-in DLL with the cross binutils:
#   - it exports exactly GetClassNames, GetClassObject and DestroyObject,
#     undecorated;
#   - it imports only DLLs that every Windows has (no MinGW runtime DLLs);
#   - 32-bit only: every entry of the component's operation tables points to
#     a function that removes its own arguments (ret $N with N = 4 bytes for
#     the object pointer plus 4 per argument), and the destructor entries
#     are thiscall (ret $4: only the flags travel on the stack).
# Exits non-zero, naming every failed check. The addresses of the functions
# come from the symbol table of SYMBOLS: the DLL itself unless given; for a
# stripped DLL, its unstripped copy (the code is read from the DLL).
#
#   inspect_dll.sh TOOL_PREFIX DLL [SYMBOLS]   e.g. i686-w64-mingw32- rovanWin32_1_3.dll
set -euo pipefail

if [ $# -ne 2 ] && [ $# -ne 3 ]; then
  echo "usage: $0 TOOL_PREFIX DLL [SYMBOLS]" >&2
  exit 2
fi
prefix=$1
dll=$2
symbol_file=${3:-$dll}
objdump=${prefix}objdump
nm=${prefix}nm
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ -f "$dll" ] || { echo "FAIL: no such file: $dll" >&2; exit 1; }
headers=$("$objdump" -p "$dll")
format=$(awk '/file format/ {print $NF; exit}' <<<"$headers")

# Exports: the names of the export name table.
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {t = 1; next}
               t && /^[ \t]*\[ *[0-9]+\]/ {print $NF; next}
               t {exit}' <<<"$headers" | sort | tr '\n' ' ')
if [ "$exports" != "DestroyObject GetClassNames GetClassObject " ]; then
  fail "exports are '${exports}', expected exactly DestroyObject GetClassNames GetClassObject"
fi

# Imports: system DLLs only.
imports=$(awk '/DLL Name:/ {print $NF}' <<<"$headers")
[ -n "$imports" ] || fail "no import table found"
for name in $imports; do
  case "${name,,}" in
    kernel32.dll | advapi32.dll | msvcrt.dll | user32.dll | ntdll.dll) ;;
    *) fail "imports $name, which is not a DLL of every Windows" ;;
  esac
done

if [ "$format" != "pei-i386" ]; then
  echo "inspected $dll ($format): exports [${exports% }], imports [$(echo $imports)]"
  [ "$failures" -eq 0 ] || exit 1
  exit 0
fi
# ---- 32-bit: the operation tables ----------------------------------------

symbols=$("$nm" -n "$symbol_file" 2>/dev/null || true)
[ -n "$symbols" ] || { echo "FAIL: $symbol_file has no symbol table (stripped?)" >&2; exit 1; }
vtable=$(awk '$NF ~ /^_*_ZTV11CAddInrovan$/ {print $1; exit}' <<<"$symbols")
[ -n "$vtable" ] || { echo "FAIL: no operation table symbol of CAddInrovan in $symbol_file" >&2; exit 1; }

# Hexadecimal text to a number, for awk programs (mawk has no strtonum).
awk_hex='function hex(s,  i, n) { n = 0; s = tolower(s)
  for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return n }'
# End of the function at an address: the next symbol's address.
function_end() {
  awk -v a=$(($1)) "$awk_hex"' {v = hex($1); if (v > a) {printf "%d\n", v; exit}}' <<<"$symbols"
}
symbol_at() {
  awk -v a=$(($1)) "$awk_hex"' {if (hex($1) == a) {print $NF; exit}}' <<<"$symbols"
}

# Byte counts of every "ret" of the function at an address, following a
# function made of a jump (an adjusting thunk) to its target.
ret_sizes() {
  local address=$(($1)) depth=${2:-0} end listing rets target
  end=$(function_end $address)
  [ -n "$end" ] || return 0
  listing=$("$objdump" -d --no-show-raw-insn --start-address=$address --stop-address=$end "$dll")
  rets=$(awk "$awk_hex"' $2 ~ /^ret/ {n = ($3 == "") ? 0 : hex(substr($3, 4)); print n}' <<<"$listing")
  if [ -z "$rets" ] && [ "$depth" -lt 3 ]; then
    # "jmp 62e82840 <name>", or "jmp 0x62e82840" in a DLL without symbols.
    target=$(awk '$2 == "jmp" && $3 ~ /^(0x)?[0-9a-f]+$/ {t = $3; sub(/^0x/, "", t)} END {print t}' <<<"$listing")
    if [ -n "$target" ]; then
      ret_sizes 0x$target $((depth + 1))
      return 0
    fi
  fi
  echo $(tr " " "\n" <<<"$rets" | sort -un)
}

# The words of the component's table, little-endian 32-bit, as hex text.
max_words=96
start=$((0x$vtable))
from=$((start & ~15))
to=$(((start + 4 * max_words + 15) & ~15))
mapfile -t words < <("$objdump" -s --start-address=$from --stop-address=$to "$dll" |
  awk -v skip=$(((start - from) / 4)) -v n=$max_words '
    $1 ~ /^[0-9a-f]+$/ && NF >= 5 {
      for (i = 2; i <= 5; i++) {
        w = $i
        le = substr(w, 7, 2) substr(w, 5, 2) substr(w, 3, 2) substr(w, 1, 2)
        if (k >= skip && k < skip + n) print le
        k++
      }
    }')
[ "${#words[@]}" -ge 8 ] || { echo "FAIL: could not read the operation table" >&2; exit 1; }

# MinGW lays the table out in the Itanium way: per base, offset-to-top and
# type information, then the entries. The platform reaches IInitDoneBase at
# the object's start (offset-to-top 0), ILanguageExtenderBase one table
# pointer further (-4) and LocaleBase two (-8); in each, the entries that it
# calls, in order, with the bytes that the function must remove. The first
# group goes on with entries of g++'s own that the platform never uses.
groups=(
  "00000000 dtor:4 Init:8 setMemManager:8 GetInfo:4 Done:4"
  "fffffffc dtor:4 RegisterExtensionAs:8 GetNProps:4 FindProp:8 GetPropName:12 GetPropVal:12 SetPropVal:12
   IsPropReadable:8 IsPropWritable:8 GetNMethods:4 FindMethod:8 GetMethodName:12 GetNParams:8
   GetParamDefValue:16 HasRetVal:8 CallAsProc:16 CallAsFunc:20"
  "fffffff8 dtor:4 SetLocale:8"
)
typeinfo=${words[1]}
checked=0
index=0
for g in "${groups[@]}"; do
  set -- $g
  marker=$1
  shift
  # The group starts at its offset-to-top word followed by the type information.
  while [ $index -lt $((${#words[@]} - 1)) ] &&
        ! { [ "${words[index]}" = "$marker" ] && [ "${words[index + 1]}" = "$typeinfo" ]; }; do
    index=$((index + 1))
  done
  if [ $index -ge $((${#words[@]} - 1)) ]; then
    fail "operation table: no group with offset-to-top 0x$marker"
    break
  fi
  index=$((index + 2))
  for entry in "$@"; do
    name=${entry%%:*}
    bytes=${entry##*:}
    address=0x${words[index]:-0}
    index=$((index + 1))
    label="0x$marker $name (entry at $address, $(symbol_at $address))"
    sizes=$(ret_sizes $address)
    if [ -z "$sizes" ]; then
      fail "$label: no return found"
      continue
    fi
    for n in $sizes; do
      if [ "$n" -ne "$bytes" ]; then
        fail "$label: returns with ret \$$n, expected ret \$$bytes"
      fi
    done
    checked=$((checked + 1))
  done
done
[ $checked -eq 24 ] || fail "checked $checked operation table entries, expected 24"

echo "inspected $dll ($format): exports [${exports% }], imports [$(echo $imports)], $checked operation table entries"
[ "$failures" -eq 0 ] || exit 1
