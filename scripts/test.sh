#!/usr/bin/env bash
# Builds varnek and runs every test: unit, headless window and tmux end-to-end tests, and the
# package checks.
#   bash scripts/test.sh            release build in build/
#   BUILD=build-asan CMAKE_ARGS=-DVARNEK_SANITIZE=ON bash scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build test package
build=${BUILD:-build}
cmake -S . -B "$build" -DVARNEK_WERROR=ON -DBUILD_TESTING=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
