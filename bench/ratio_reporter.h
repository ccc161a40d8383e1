#pragma once
// A console reporter that keeps each benchmark's time per iteration, so that a program can
// print the ratios of its benchmarks against the raw calls at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      // With --benchmark_repetitions the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        fromMedian.insert(name);
      } else if (run.run_type == Run::RT_Iteration && !fromMedian.count(name)) {
        times[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Time per iteration of a benchmark, in its own unit; < 0 when it did not run.
  double time(const std::string& name) const {
    const auto it = times.find(name);
    return it == times.end() ? -1 : it->second;
  }

  // Prints "ours / raw = 3.20x (goal: ...)" when both ran.
  void printRatio(const std::string& ours, const std::string& raw, const char* goal) const {
    const double a = time(ours), b = time(raw);
    if (a < 0 || b <= 0) return;
    std::printf("%s / %s = %.2fx (goal: %s)\n", ours.c_str(), raw.c_str(), a / b, goal);
  }

  // Prints "ours: 7.10 us (goal: ...)" for a benchmark timed in nanoseconds.
  void printTime(const std::string& ours, const char* goal) const {
    const double a = time(ours);
    if (a < 0) return;
    std::printf("%s: %.2f us (goal: %s)\n", ours.c_str(), a / 1000, goal);
  }

  std::map<std::string, double> times;  // each in its benchmark's unit; pairs share a unit
  std::set<std::string> fromMedian;
};

}  // namespace bench_support
