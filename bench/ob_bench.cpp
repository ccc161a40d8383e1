// varnek-ob's export and import of a whole set, each against the raw reads and writes of the
// same bytes.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "data/ob_names.h"
#include "sample_set_run.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

testing_support::TempDir* gDir = nullptr;
const char* const kCsvFiles[] = {"units.csv", "weapons.csv", "formations.csv"};

Bytes rawRead(const std::string& file) {
  Bytes buffer(256 * 1024);
  const int fd = ::open(file.c_str(), O_RDONLY);
  const ssize_t n = ::read(fd, buffer.data(), buffer.size());
  ::close(fd);
  buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return buffer;
}

void rawReplace(const std::string& file, const Bytes& bytes, bool flush) {
  const std::string temp = file + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  if (flush) ::fsync(fd);
  ::close(fd);
  ::rename(temp.c_str(), file.c_str());
}

void BM_Export(benchmark::State& state) {
  std::ostringstream out, err;
  for (auto _ : state) {
    if (ob::runExport(*gDir / "OBPZ", *gDir / "csv", true, out, err) != 0) {
      state.SkipWithError("export failed");
    }
    out.str("");
  }
}

// Reading the OB file and writing the three CSV texts, each through a temporary.
void BM_RawExport(benchmark::State& state) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const char* name : kCsvFiles) {
    files.emplace_back((*gDir / "raw" / name).string(),
                       testing_support::readBytes(*gDir / "csv" / name));
  }
  const std::string ob = (*gDir / "OBPZ").string();
  for (auto _ : state) {
    benchmark::DoNotOptimize(rawRead(ob));
    for (const auto& [path, bytes] : files) rawReplace(path, bytes, false);
  }
}

// Two CSV sets that differ in one cell, imported in turn so that every import saves.
void BM_Import(benchmark::State& state) {
  std::ostringstream out, err;
  bool second = false;
  for (auto _ : state) {
    const fs::path csv = *gDir / (second ? "csv2" : "csv");
    second = !second;
    if (ob::runImport(csv, *gDir / "OBPZ", false, out, err) != 0) {
      state.SkipWithError(("import failed: " + err.str()).c_str());
    }
    out.str("");
  }
}

// Two CSV sets that differ in one weapon cell: every import writes all five files.
void BM_ImportWeapon(benchmark::State& state) {
  std::ostringstream out, err;
  bool second = false;
  for (auto _ : state) {
    const fs::path csv = *gDir / (second ? "csv3" : "csv");
    second = !second;
    if (ob::runImport(csv, *gDir / "OBPZ", false, out, err) != 0) {
      state.SkipWithError(("import failed: " + err.str()).c_str());
    }
    out.str("");
  }
}

// The checks alone: every cell read and compared, nothing written.
void BM_ImportDryRun(benchmark::State& state) {
  std::ostringstream out, err;
  for (auto _ : state) {
    if (ob::runImport(*gDir / "csv", *gDir / "OBPZ", true, out, err) != 0) {
      state.SkipWithError("dry run failed");
    }
    out.str("");
  }
}

// Reading the three CSV files and the OB file.
void BM_RawImportRead(benchmark::State& state) {
  std::vector<std::string> files;
  for (const char* name : kCsvFiles) files.push_back((*gDir / "csv" / name).string());
  files.push_back((*gDir / "OBPZ").string());
  for (auto _ : state) {
    for (const std::string& f : files) benchmark::DoNotOptimize(rawRead(f));
  }
}

// The same reads, then five whole-file writes, each flushed and renamed over its file.
void BM_RawImport(benchmark::State& state) {
  std::vector<std::string> reads;
  for (const char* name : kCsvFiles) reads.push_back((*gDir / "csv" / name).string());
  reads.push_back((*gDir / "OBPZ").string());
  std::vector<std::pair<std::string, Bytes>> writes;
  for (std::string_view name : data::kObFileNames) {
    writes.emplace_back((*gDir / "raw" / std::string(name)).string(),
                        testing_support::readBytes(*gDir / std::string(name)));
  }
  for (auto _ : state) {
    for (const std::string& f : reads) benchmark::DoNotOptimize(rawRead(f));
    for (const auto& [path, bytes] : writes) rawReplace(path, bytes, true);
  }
}

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDryRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawImportRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWeapon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawImport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_support::SampleSetRun run(argc, argv);
  const testing_support::TempDir& dir = run.dir;
  gDir = &run.dir;
  fs::create_directory(dir / "raw");
  std::ostringstream out, err;
  if (ob::runExport(dir / "OBPZ", dir / "csv", true, out, err) != 0) {
    std::fprintf(stderr, "export failed: %s", err.str().c_str());
    return 1;
  }
  // The second set: unit 1's cost one higher.
  fs::copy(dir / "csv", dir / "csv2");
  Bytes units = testing_support::readBytes(dir / "csv2" / "units.csv");
  std::string text(units.begin(), units.end());
  const std::size_t row = text.find("\n1,") + 1;
  const std::size_t end = text.find('\n', row);
  std::size_t cost = row;
  for (int comma = 0; comma < 36; ++comma) cost = text.find(',', cost) + 1;  // Cost is cell 37
  const std::size_t costEnd = text.find(',', cost);
  if (costEnd > end) return 1;
  text.replace(cost, costEnd - cost,
               std::to_string(std::stoi(text.substr(cost, costEnd - cost)) + 1));
  testing_support::writeBytes(dir / "csv2" / "units.csv", Bytes(text.begin(), text.end()));

  // The third set: weapon 1's range one higher, which goes into all five files.
  fs::copy(dir / "csv", dir / "csv3");
  Bytes weapons = testing_support::readBytes(dir / "csv3" / "weapons.csv");
  std::string wtext(weapons.begin(), weapons.end());
  const std::size_t wrow = wtext.find("\n1,") + 1;
  std::size_t range = wrow;
  for (int comma = 0; comma < 10; ++comma) range = wtext.find(',', range) + 1;  // Range: cell 11
  const std::size_t rangeEnd = wtext.find(',', range);
  wtext.replace(range, rangeEnd - range,
                std::to_string(std::stoi(wtext.substr(range, rangeEnd - range)) + 1));
  testing_support::writeBytes(dir / "csv3" / "weapons.csv", Bytes(wtext.begin(), wtext.end()));

  const bench_support::RatioReporter& reporter = run.run();
  reporter.printRatio("BM_ImportWeapon", "BM_RawImport", "within 1.5x, all five written");
  // The goals are for export and import; the dry run only shows what the checks alone cost.
  for (const auto& [ours, raw] :
       {std::pair{"BM_Export", "BM_RawExport"}, {"BM_Import", "BM_RawImport"}}) {
    reporter.printRatio(ours, raw, "within 20x");
    // A benchmark the filter left out has no time to show.
    if (reporter.time(ours) >= 0) {
      std::printf("  %s: %.3f ms (goal: under 5 ms)\n", ours, reporter.time(ours));
    }
  }
  reporter.printRatio("BM_ImportDryRun", "BM_RawImportRead", "none, the checks alone");
  return 0;
}
