#!/usr/bin/env bash
# Builds varnek, writes an invented five-file OB set into sample/ and starts the editor there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -e sample/OBPZ ]; then
  build/tools/varnek-sample sample
fi
cd sample && exec ../build/src/varnek
