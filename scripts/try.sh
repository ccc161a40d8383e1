#!/usr/bin/env bash
# Installs only what building needs, builds the editor, varnek-sample and varnek-ob (no tests),
# writes an invented five-file OB set into sample/ and starts the editor on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
# A build tree configured before (by scripts/test.sh, say) keeps its settings.
options=()
[ -e build/CMakeCache.txt ] || options=(-DBUILD_TESTING=OFF)
cmake -S . -B build "${options[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target varnek varnek-sample varnek-ob
if [ ! -e sample/OBPZ ]; then
  build/tools/varnek-sample sample
fi
exec build/src/varnek sample
