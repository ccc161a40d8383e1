#pragma once
// A benchmark program's run over the sample set, written to a temporary directory first, with
// the times kept for the ratios the program prints at the end.

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace bench_support {

class SampleSetRun {
 public:
  SampleSetRun(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testing_support::writeSampleSet(dir.path());
  }
  SampleSetRun(const SampleSetRun&) = delete;
  SampleSetRun& operator=(const SampleSetRun&) = delete;

  // Runs the benchmarks the command line asks for; the reporter then holds their times.
  const RatioReporter& run() {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter;
  }

  testing_support::TempDir dir;
  RatioReporter reporter;
};

}  // namespace bench_support
