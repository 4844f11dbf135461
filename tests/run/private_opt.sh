#!/bin/bash
# Runs a program in a private mount namespace in which /opt/qm/talvimar is the
# given folder of the build tree, so that a test can place or remove the
# register-manager library at its fixed path without touching the machine's
# real /opt. A tmpfs over /opt inside the namespace holds the mount point, so
# not even that is created in the real /opt. Needs root (CI runs as root).
#
#   private_opt.sh FOLDER PROGRAM [ARGS...]
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 FOLDER PROGRAM [ARGS...]" >&2
  exit 2
fi
folder=$1
shift
mkdir -p "$folder"
folder=$(cd "$folder" && pwd -P)
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "$0: cannot make a private mount namespace (unshare -m needs root)" >&2
  exit 1
fi
exec unshare --mount --propagation private /bin/sh -c '
  set -e
  mount -t tmpfs -o size=1m,mode=0755 kkt-opt /opt
  mkdir -p /opt/qm/talvimar
  mount --bind "$0" /opt/qm/talvimar
  exec "$@"' "$folder" "$@"
