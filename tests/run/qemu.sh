#!/bin/bash
# Runs an i386 Linux test program under qemu-user. KKT_QEMU_ROOT, when set,
# is the folder that qemu consults first for every absolute path.
set -eu
exec qemu-i386 -L "${KKT_QEMU_ROOT:-/}" "$@"
