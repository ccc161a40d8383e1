#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $BUILD), and with "run SECONDS"
# runs each of them for that long on a copy of its seed corpus; any crash, leak or sanitizer
# report fails.
#   bash fuzz/build.sh            build only
#   bash fuzz/build.sh run 60     build, then run each target for 60 s
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build fuzz
build=${BUILD:-build-fuzz}
targets=(loader commit decoder editor)

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEK_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

[ "${1:-}" = run ] || exit 0
seconds=${2:-60}
for t in "${targets[@]}"; do
  # New inputs the run finds go to a scratch copy; the committed seeds stay as they are.
  work="$build/corpus/$t"
  rm -rf "$work" "$build/artifacts/$t"
  mkdir -p "$work" "$build/artifacts/$t"
  cp fuzz/corpus/"$t"/* "$work"/
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
    -artifact_prefix="$build/artifacts/$t/")
  # fuzz/<target>.options: more libFuzzer flags, one a line.
  [ -f fuzz/"$t".options ] && mapfile -t -O "${#options[@]}" options < fuzz/"$t".options
  echo "fuzz_$t: ${seconds} s"
  "$build/fuzz/fuzz_$t" "${options[@]}" "$work" 2>"$build/fuzz_$t.log" ||
    { tail -n 60 "$build/fuzz_$t.log" >&2; echo "fuzz_$t: a finding, see $build/artifacts/$t/" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz_$t.log" | tail -n 2
done
