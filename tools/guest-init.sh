#!/bin/sh
# The first process of the emulated guest (tools/guest.sh installs it in the
# root as /kkt-init). Mounts what programs need and the checkout named by
# kkt.tree= on the kernel line at that same path, makes wine's win32 prefix
# if the root has none yet, and runs the job of the folder named by kkt.job=:
# its command.sh, with the output on the second serial port (a file of the
# host) and the exit code written to rc in that folder. Then powers off.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
# The initrd has moved some of these over already.
mounted() { mountpoint -q "$1"; }
mounted /proc || mount -t proc proc /proc
mounted /sys || mount -t sysfs sys /sys
mounted /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mounted /dev/pts || mount -t devpts devpts /dev/pts
mount -t tmpfs shm /dev/shm
mount -t tmpfs tmp /tmp
mount -t tmpfs run /run

tree=
job=
for word in $(cat /proc/cmdline); do
  case $word in
    kkt.tree=*) tree=${word#kkt.tree=} ;;
    kkt.job=*) job=${word#kkt.job=} ;;
  esac
done

prefix=/var/lib/kkt-guest/wineprefix
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 WINEARCH=win32 WINEPREFIX=$prefix KKT_GUEST_PREFIX=$prefix
export WINEDEBUG=-all CTEST_PARALLEL_LEVEL=$(nproc)
# Changes whenever the settings below change, so that a kept prefix is redone.
prefix_settings="graphics=null crash-dialog=0"

run_job() {
  # Through the page cache (cache=loose): uncached, wine's large reads of a
  # program's sections came back short, and code past the first half
  # megabyte of a program was zeros.
  mkdir -p "$tree" &&
    mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=loose tree "$tree" || {
    echo "guest: cannot mount the checkout at $tree"
    return
  }
  if [ "$(cat "$prefix/.kkt-ready" 2>/dev/null)" != "$prefix_settings" ]; then
    echo "guest: making the win32 wine prefix (once)"
    rm -f "$prefix/.kkt-ready"
    mkdir -p "$prefix"
    # wine's own tools are started from a folder without .exe files. No
    # display; a program that crashes gets its backtrace printed and ends,
    # with no crash dialog waiting for a click.
    (cd / && wine wineboot -i >/dev/null 2>&1
     wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 &&
     wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
     wineserver -w) && echo "$prefix_settings" > "$prefix/.kkt-ready"
    if [ ! -f "$prefix/.kkt-ready" ]; then
      echo "guest: making the wine prefix failed"
      echo 1 > "$job/rc"
      return
    fi
  fi
  # One server for every wine program of the job: each would otherwise pay
  # for starting one.
  wineserver -p >/dev/null 2>&1
  bash "$job/command.sh" </dev/null
  echo $? > "$job/rc"
  # The kept server would outlive the job otherwise.
  wineserver -k >/dev/null 2>&1
}

# Through a pipe: wine's console output to a terminal comes with cursor
# escapes around every character.
run_job 2>&1 | cat > /dev/ttyS1
sync
echo o > /proc/sysrq-trigger
sleep 60
