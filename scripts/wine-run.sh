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

# A test program is one run with --gtest_filter. Under a busy machine Wine now and then ends in
# its own start-up, before the program runs, with status 1 and not a byte of output; a test
# program always prints its filter line first. So such a start is tried again (a test that
# fails prints, and is never run twice), and a run that ends with status 0 but without the test
# framework's verdict (Wine's server gone mid-test ends the program with 0) is a failure.
gtest_run=
for arg in "$@"; do
  case $arg in
    --gtest_list_tests) gtest_run= ; break ;;
    --gtest_filter=*) gtest_run=yes ;;
  esac
done
[ -n "$gtest_run" ] || exec wine "$@"
said=$(mktemp)
trap 'rm -f "$said"' EXIT
for start in 1 2 3; do
  status=0
  wine "$@" >"$said" 2>&1 || status=$?
  [ "$status" -ne 0 ] && [ ! -s "$said" ] || break
  echo "wine-run.sh: Wine ended before the program started (status $status, no output); start $start of 3" >&2
done
cat "$said"
if [ "$status" -eq 0 ] && ! grep -qE '^\[  (PASSED  |SKIPPED )\]' "$said"; then
  echo "wine-run.sh: the program ended with status 0 but without a test verdict" >&2
  exit 1
fi
exit "$status"
