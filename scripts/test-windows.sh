#!/usr/bin/env bash
# Builds the Windows programs and runs their tests under Wine, in a Wine prefix made for this
# run in a temporary directory and removed after it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# One prefix made up front (about 10 s), so that the parallel tests do not each wait for it.
bash scripts/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1
ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
