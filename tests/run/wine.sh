#!/bin/bash
# Runs a Windows test program under wine64 in the build's own prefix, headless.
# The first run creates the prefix; concurrent runs wait for it.
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix of the build}"
export WINEPREFIX WINEDEBUG="${WINEDEBUG:--all}"
WINE=/usr/lib/wine/wine64
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.kkt-ready" ]; then
    # wine's own tools are started from a folder without .exe files.
    (cd / && "$WINE" wineboot -i >/dev/null 2>&1 || true
     cd / && "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
     /usr/bin/wineserver -w || true)
    touch "$WINEPREFIX/.kkt-ready"
  fi
) 9>"$WINEPREFIX.lock"
exec "$WINE" "$@"
