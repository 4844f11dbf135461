# Routines of the scripts that make a Debian root once per machine
# (tools/bullseye-root.sh, tools/guest-root.sh). Sourced, not run.

# First archive address of the machine's apt sources (the security archive
# has no base system to install from).
apt_mirror() {
  local uris
  uris=$( { sed -n 's/^[[:space:]]*URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null
            sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
              /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null; } \
          | tr ' \t' '\n\n' | grep -E '^(https?|ftp|file):' | grep -v -- '-security' || true)
  printf '%s\n' "$uris" | head -n 1
}

# remove_unfinished ROOT NAME VARIABLE: deletes an unfinished root, and
# refuses to delete anything that is not one: a path named by the caller
# could be anything, and a mount inside it would be deleted through. NAME
# starts the messages; VARIABLE is the setting that chooses the place.
remove_unfinished() {
  local root=$1 name=$2 variable=$3
  [ -e "$root" ] || return 0
  if [ "$(readlink -f "$root")" = / ]; then
    echo "$name: refusing to remove $root" >&2; exit 1
  fi
  if [ -n "$(ls -A "$root" 2>/dev/null)" ] && [ ! -e "$root/debootstrap" ] && [ ! -e "$root/etc/debian_version" ]; then
    echo "$name: $root exists and is not a Debian root; remove it or choose another $variable" >&2
    exit 1
  fi
  # An interrupted debootstrap can leave /proc or /sys mounted inside.
  local real mounts m
  real=$(readlink -f "$root")
  mounts=$(awk -v r="$real/" 'index($2, r) == 1 {print $2}' /proc/mounts | sort -r)
  for m in $mounts; do umount -l "$m" 2>/dev/null || true; done
  if awk -v r="$real/" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/mounts; then
    echo "$name: something is still mounted inside $root; unmount it first" >&2; exit 1
  fi
  rm -rf --one-file-system "$root"
}

# debootstrap_root NAME VARIABLE ROOT SUITE [DEBOOTSTRAP OPTIONS...]: makes ROOT
# anew with debootstrap from the machine's mirror, after removing what an
# interrupted earlier attempt left there. Installs debootstrap if this
# machine lacks it. Exits with the tail of the logs if it fails.
debootstrap_root() {
  local name=$1 variable=$2 root=$3 suite=$4
  shift 4
  if ! command -v debootstrap >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    { apt-get update -qq && apt-get install -y -qq debootstrap; } >/dev/null 2>&1 \
      || { echo "$name: could not install debootstrap" >&2; exit 1; }
  fi
  local mirror
  mirror=$(apt_mirror)
  if [ -z "$mirror" ]; then
    echo "$name: no Debian mirror found in the apt sources" >&2; exit 1
  fi
  remove_unfinished "$root" "$name" "$variable"
  mkdir -p "$root"
  local log=$root.log
  if ! debootstrap "$@" "$suite" "$root" "$mirror" >"$log" 2>&1; then
    echo "$name: debootstrap from $mirror failed:" >&2
    tail -n 30 "$log" >&2
    [ -f "$root/debootstrap/debootstrap.log" ] && tail -n 30 "$root/debootstrap/debootstrap.log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  # Nothing needs the package caches.
  rm -rf "$root"/var/cache/apt/archives/*.deb
}

# once_per_machine ROOT COMMAND...: runs COMMAND to make ROOT unless ROOT is
# complete, and prints ROOT. Takes ROOT's lock for the rest of the calling
# script: a root is made by one script at a time, and never changed while
# another holds the lock (a running guest does).
once_per_machine() {
  local root=$1
  shift
  mkdir -p "$(dirname "$root")"
  exec 9>"$root.lock"
  flock 9
  if [ ! -f "$root/.kkt-root-complete" ]; then
    "$@"
    date -u +%FT%TZ > "$root/.kkt-root-complete"
  fi
  echo "$root"
}
