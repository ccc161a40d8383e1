#!/usr/bin/env bash
# Cross-builds the Windows programs (varnek.exe, varnek-sample.exe, varnek-ob.exe) and their
# tests with MinGW-w64 into build-windows/, warnings as errors.
#   bash scripts/build-windows.sh          then: (cd build-windows && cpack -G ZIP)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps-windows.sh
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVARNEK_WERROR=ON \
  ${CMAKE_ARGS:-} >/dev/null
cmake --build build-windows -j "$(nproc)"
