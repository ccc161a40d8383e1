#!/usr/bin/env bash
# -DBUILD_TESTING=OFF configures (and with "build", builds) the programs on a machine without
# GoogleTest or Google Benchmark: the test libraries are hidden from every find_package.
#   programs_only_test.sh [build]    (VARNEK_SOURCE: the source tree; VARNEK_PROGRAMS_BUILD:
#                                     where to build, a temporary directory by default)
source "$(dirname "$0")/../support/script.sh"
: "${VARNEK_SOURCE:?the source tree}"
build=${VARNEK_PROGRAMS_BUILD:-$WORK/build}
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

# The check can fail: with the tests on, the hidden libraries stop the configure.
if cmake -S "$VARNEK_SOURCE" -B "$WORK/with-tests" "${hidden[@]}" >"$WORK/with-tests.log" 2>&1; then
  fail "the tests configured without GoogleTest; the libraries were not hidden"
fi

cmake -S "$VARNEK_SOURCE" -B "$build" -DBUILD_TESTING=OFF -DVARNEK_WERROR=ON "${hidden[@]}" \
  >"$WORK/configure.log" 2>&1 || fail "configure without the test libraries: $(cat "$WORK/configure.log")"
[[ ! -e $build/tests ]] || fail "BUILD_TESTING=OFF still configured tests/"
[[ ! -e $build/bench ]] || fail "BUILD_TESTING=OFF still configured the benchmarks"

if [[ ${1:-} == build ]]; then
  cmake --build "$build" -j "$(nproc)" >"$WORK/build.log" 2>&1 ||
    fail "build without the test libraries: $(tail -n 40 "$WORK/build.log")"
  for program in src/varnek tools/varnek-ob tools/varnek-sample; do
    [[ -x $build/$program ]] || fail "$program was not built"
  done
fi
echo "programs without the test libraries: ok"
