#!/bin/bash
# Shows that check_stripped.sh rejects what it must: five small binaries of
# the shipped names and kinds, built with debug information, are shipped with
# tools/strip-binary.sh (which the check must accept), then each case breaks
# one of them in one way (which the check must name at that file, and nothing
# else).
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

cat >"$work/fixture.c" <<'SOURCE'
int fixture_value(int x) { return x + VALUE; }
#ifdef PROGRAM
int main(void) { return fixture_value(0); }
#endif
SOURCE

# name                tool prefix ("-": this machine's)  compiler and flags
binaries=(
  "rovanLin64_1_3.so   -                    gcc -m64 -shared -fPIC"
  "rovanLin32_1_3.so   -                    gcc -m32 -shared -fPIC"
  "rovanWin64_1_3.dll  x86_64-w64-mingw32-  x86_64-w64-mingw32-gcc-posix -shared"
  "rovanWin32_1_3.dll  i686-w64-mingw32-    i686-w64-mingw32-gcc-posix -shared"
  "kesta.exe           i686-w64-mingw32-    i686-w64-mingw32-gcc-posix -DPROGRAM"
)
declare -A prefix
# Each binary twice, from builds that differ (built/ and other/), and each
# build shipped as the build script ships it (sound/ and other-dist/).
for row in "${binaries[@]}"; do
  read -r -a f <<<"$row"
  name=${f[0]}
  prefix[$name]=${f[1]#-}
  for build in built:1 other:2; do
    mkdir -p "$work/${build%:*}"
    "${f[@]:2}" -g -DVALUE="${build#*:}" -o "$work/${build%:*}/$name" "$work/fixture.c" \
      || { echo "building fixture $name failed"; exit 1; }
  done
  "$repo/tools/strip-binary.sh" "${prefix[$name]}" "$work/built/$name" "$work/sound" \
    && "$repo/tools/strip-binary.sh" "${prefix[$name]}" "$work/other/$name" "$work/other-dist" \
    || { echo "shipping fixture $name failed"; exit 1; }
done

# relink DIR NAME LINK: DIR/NAME's debug link names DIR/symbols/LINK instead.
relink() {
  local objcopy=${prefix[$2]}objcopy
  "$objcopy" --remove-section=.gnu_debuglink "$1/$2" \
    && "$objcopy" --add-gnu-debuglink="$1/symbols/$3" "$1/$2"
}

# fault KIND DIR NAME: breaks the shipped DIR/NAME or its symbols file.
fault() {
  local kind=$1 dir=$2 name=$3
  local objcopy=${prefix[$name]}objcopy link="--add-gnu-debuglink=$2/symbols/$3.debug"
  case $kind in
    unstripped)      "$objcopy" "$link" "$work/built/$name" "$dir/$name" ;;
    debug_sections)  "$objcopy" --strip-all --keep-section='.debug_*' "$link" "$work/built/$name" "$dir/$name" ;;
    missing)         rm "$dir/$name" ;;
    not_a_binary)    echo "text" >"$dir/$name" ;;
    text_symbols)    echo "text" >"$dir/symbols/$name.debug" && relink "$dir" "$name" "$name.debug" ;;
    no_symbols_file) rm "$dir/symbols/$name.debug" ;;
    stale_symbols)   cp "$work/other-dist/symbols/$name.debug" "$dir/symbols/" ;;
    no_link)         "$objcopy" --remove-section=.gnu_debuglink "$dir/$name" ;;
    wrong_name)      cp "$dir/symbols/$name.debug" "$dir/symbols/other.debug" && relink "$dir" "$name" other.debug ;;
    empty_symbols)   "$objcopy" --strip-all "$dir/symbols/$name.debug" && relink "$dir" "$name" "$name.debug" ;;
    *)               echo "unknown fault $kind"; return 1 ;;
  esac
}

status=0
# expect CASE FILE REASON: check_stripped.sh must accept CASE (REASON
# "accept"), or reject it with a failure line of FILE that matches the
# extended pattern REASON and no failure of any other file.
expect() {
  local case=$1 file=$2 reason=$3 output rc here others
  output=$("$repo/tests/release/check_stripped.sh" "$work/cases/$case" 2>&1); rc=$?
  here=$(awk -v n="$file:" '/^[^ ]/ {f = ($0 == n)} f && /FAIL: /' <<<"$output")
  others=$(awk -v n="$file:" '/^[^ ]/ {f = ($0 != n)} f && /FAIL: /' <<<"$output")
  if [ "$reason" = accept ] && [ $rc -eq 0 ] && ! grep -q 'FAIL: ' <<<"$output"; then
    echo "ok: $case: accepted"
  elif [ "$reason" != accept ] && [ $rc -ne 0 ] && grep -qE "FAIL: .*$reason" <<<"$here" && [ -z "$others" ]; then
    echo "ok: $case: rejected"
  else
    echo "FAIL: $case: exit $rc, expected $([ "$reason" = accept ] && echo "acceptance" || echo "/$reason/ at $file only")"
    sed 's/^/  /' <<<"$output"
    status=1
  fi
}

# case                 file                fault            reason (extended pattern)
cases=(
  "sound               -                   -                accept"
  "unstripped_elf      rovanLin64_1_3.so   unstripped       not stripped: [0-9]+ symbols"
  "unstripped_pe       kesta.exe           unstripped       not stripped: [0-9]+ symbols"
  "debug_sections_elf  rovanLin32_1_3.so   debug_sections   not stripped: sections .*\.debug_info"
  "debug_sections_pe   rovanWin64_1_3.dll  debug_sections   not stripped: sections .*\.debug_info"
  "missing             rovanWin32_1_3.dll  missing          missing"
  "not_a_binary_elf    rovanLin64_1_3.so   not_a_binary     nm cannot read it"
  "not_a_binary_pe     kesta.exe           not_a_binary     i686-w64-mingw32-nm cannot read it"
  "text_symbols        rovanWin32_1_3.dll  text_symbols     nm cannot read symbols/rovanWin32_1_3\.dll\.debug"
  "no_symbols_file     rovanLin32_1_3.so   no_symbols_file  no symbols file symbols/rovanLin32_1_3\.so\.debug"
  "stale_symbols_elf   rovanLin64_1_3.so   stale_symbols    CRC 0x[0-9a-f]+, but symbols/rovanLin64_1_3\.so\.debug has"
  "stale_symbols_pe    rovanWin32_1_3.dll  stale_symbols    CRC 0x[0-9a-f]+, but symbols/rovanWin32_1_3\.dll\.debug has"
  "no_link_elf         rovanLin32_1_3.so   no_link          no debug link"
  "no_link_pe          rovanWin64_1_3.dll  no_link          no debug link"
  "wrong_name          kesta.exe           wrong_name       debug link names 'other\.debug', not kesta\.exe\.debug"
  "empty_symbols_elf   rovanLin64_1_3.so   empty_symbols    symbols/rovanLin64_1_3\.so\.debug has no symbol table"
  "empty_symbols_pe    rovanWin64_1_3.dll  empty_symbols    symbols/rovanWin64_1_3\.dll\.debug has no symbol table"
)
for row in "${cases[@]}"; do
  read -r -a f <<<"$row"
  case=${f[0]} file=${f[1]} kind=${f[2]} reason=${f[*]:3}
  mkdir -p "$work/cases"
  cp -r "$work/sound" "$work/cases/$case"
  if [ "$kind" != - ]; then
    fault "$kind" "$work/cases/$case" "$file" || { echo "FAIL: $case: cannot make the fault"; status=1; continue; }
  fi
  expect "$case" "$file" "$reason"
done
exit $status
