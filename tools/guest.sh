#!/bin/bash
# Boots the emulated x86-64 guest to run one command over this checkout, for
# the Windows x86 builds: wine in the guest runs 32-bit programs, which this
# machine's kernel cannot. Prints the command's output and exits with its
# exit code (124 when the time limit ends the guest).
#
#   tools/guest.sh [-t SECONDS] COMMAND [ARGS...]
#
# The checkout is shared with the guest at its own path, so the paths of the
# build tree hold inside; the command starts in the current directory if that
# lies in the checkout (else at its top). It runs as root with LC_ALL=ru_RU.UTF-8
# (ANSI code page 1251) and WINEARCH=win32, WINEPREFIX=KKT_GUEST_PREFIX=the
# guest's win32 prefix, whose graphics driver is the null one; one wine server
# serves all its wine programs. Files it writes in the checkout belong to root.
#
#   -t SECONDS        hard limit for the boot, command included (default 1800)
#   KKT_GUEST_ROOT    the guest's root (tools/guest-root.sh makes it once per machine)
#   KKT_GUEST_CPUS    virtual processors (default: half the machine's, 2 to 4);
#                     the command finds their number in CTEST_PARALLEL_LEVEL
#
# The root keeps the wine prefix, made in the first boot (about 2 minutes). One
# guest runs on a root at a time (the guest caches the root): a second run
# waits for the first.
set -euo pipefail

limit=1800
if [ "${1:-}" = -t ]; then
  limit=${2:?-t needs a number of seconds}
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-t SECONDS] COMMAND [ARGS...]" >&2; exit 2
fi
if ! command -v qemu-system-x86_64 >/dev/null 2>&1; then
  echo "guest: qemu-system-x86_64 is missing: install the package qemu-system-x86 (tools/setup.sh does)" >&2
  exit 1
fi

tools=$(cd "$(dirname "$0")" && pwd -P)
tree=$(dirname "$tools")
case $tree in
  *[[:space:],]*) echo "guest: the checkout's path must hold no blank or comma: $tree" >&2; exit 1 ;;
esac
here=$(pwd -P)
case $here/ in
  "$tree"/*) ;;
  *) here=$tree ;;
esac
root=$("$tools/guest-root.sh")

jobs_dir=$tree/build/guest
job=$jobs_dir/job-$$
rm -rf "$job"
mkdir -p "$job"
: > "$job/output"
{
  printf 'cd %q || exit 1\nexec' "$here"
  printf ' %q' "$@"
  printf '\n'
} > "$job/command.sh"

qemu=
cleanup() {
  [ -n "$qemu" ] && kill "$qemu" 2>/dev/null
  rm -rf "$job"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The guest caches its root: nothing changes the root while a guest runs.
exec 9>"$root.lock"
if ! flock -n 9; then
  echo "guest: waiting for another guest on $root" >&2
  flock 9
fi
install -m 755 "$tools/guest-init.sh" "$root/kkt-init"
# Each virtual processor is a thread of this machine: on 8 cores, four ran
# the win32 suites in 6 minutes, two in 9; on 2 cores, more than two were
# slower.
cpus=$(( $(nproc) / 2 ))
cpus=${KKT_GUEST_CPUS:-$(( cpus < 2 ? 2 : cpus > 4 ? 4 : cpus ))}
kernel=$(ls "$root"/boot/vmlinuz-* | tail -n 1)
initrd=$(ls "$root"/boot/initrd.img-* | tail -n 1)

timeout -k 10 "$limit" qemu-system-x86_64 \
  -machine q35 -accel tcg,thread=multi -cpu qemu64 -smp "$cpus" -m 4096 \
  -nic none -display none -monitor none -no-reboot \
  -kernel "$kernel" -initrd "$initrd" \
  -append "root=rootfs rw rootfstype=9p rootflags=trans=virtio,version=9p2000.L,msize=512000,cache=loose console=ttyS0 quiet init=/kkt-init panic=-1 kkt.tree=$tree kkt.job=$job" \
  -fsdev local,id=root,path="$root",security_model=passthrough -device virtio-9p-pci,fsdev=root,mount_tag=rootfs \
  -fsdev local,id=tree,path="$tree",security_model=none -device virtio-9p-pci,fsdev=tree,mount_tag=tree \
  -serial file:"$job/console" -serial file:"$job/output" </dev/null &
qemu=$!
tail -n +1 -f --pid="$qemu" "$job/output"
status=0
wait "$qemu" || status=$?
qemu=
if [ -f "$job/rc" ]; then
  exit "$(cat "$job/rc")"
fi
if [ "$status" -eq 124 ]; then
  echo "guest: time limit of $limit s reached" >&2
else
  echo "guest: the guest ended without finishing the command (qemu exit $status)" >&2
fi
tail -n 30 "$job/console" >&2 2>/dev/null || true
exit $((status == 124 ? 124 : 1))
