#!/usr/bin/env bash
# Runs one Windows program under Wine, quietly, in $WINEPREFIX (made on first use, under a lock
# so that parallel tests share one). The cross build runs its tests through this.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix (scripts/test-windows.sh makes one)}"
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}
# No browser or .NET runtime in the prefix: the programs need neither, and nobody answers the
# offer to install them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/system.reg" ]; then
      wineboot --init >/dev/null 2>&1 </dev/null
      wineserver --wait
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
