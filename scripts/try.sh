#!/usr/bin/env bash
# Builds the editor and varnek-sample (nothing else), writes an invented five-file OB set into
# sample/ and starts the editor on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target varnek varnek-sample
if [ ! -e sample/OBPZ ]; then
  build/tools/varnek-sample sample
fi
exec build/src/varnek sample
