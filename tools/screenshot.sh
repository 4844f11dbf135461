#!/bin/bash
# Saves a screenshot of the utility's window for each of its four pages:
# builds the window program of the win64 build, starts it under a virtual X
# display and wine, and takes the screen with imagemagick.
#   tools/screenshot.sh [BUILD_DIR] [OUTPUT_DIR]
# BUILD_DIR: a configured win64 build (default build/win64);
# OUTPUT_DIR: where page0.png .. page3.png go (default BUILD_DIR/screenshots).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/win64}")
out=$(realpath -m "${2:-$build/screenshots}")
mkdir -p "$out"

cmake --build "$build" --target kesta_window_shot >/dev/null
program="$build/tests/utility/shot/kesta_window_shot.exe"

# A prefix of its own with wine's X11 driver (the tests' prefix has none).
export WINEPREFIX="$build/wineprefix-display" WINEDEBUG=-all LC_ALL=ru_RU.UTF-8
WINE=/usr/lib/wine/wine64

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

if [ ! -f "$WINEPREFIX/.kkt-ready" ]; then
  (cd / && "$WINE" wineboot -i >/dev/null 2>&1 || true; /usr/bin/wineserver -w || true)
  touch "$WINEPREFIX/.kkt-ready"
fi

for page in 0 1 2 3; do
  (cd "$(dirname "$program")" && "$WINE" "$program" "$page" 6000) &
  running=$!
  sleep 4
  import -window root "$out/page$page.png"
  wait "$running" || true
  echo "$out/page$page.png"
done
/usr/bin/wineserver -k || true
