// Loading one OB file and saving all five, each against the raw system calls of the same bytes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/codec.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/save.h"
#include "sample_set_run.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

testing_support::TempDir* gDir = nullptr;

// As the editor loads: into its table set, through its loader's buffer.
void BM_LoadObFile(benchmark::State& state) {
  const auto file = *gDir / "OBPZ";
  data::ObLoader loader;
  auto tables = std::make_unique<data::Tables>();
  for (auto _ : state) {
    loader.load(file, *tables);
    benchmark::ClobberMemory();
  }
}

// A fresh table set and buffer for every load.
void BM_LoadObFileFresh(benchmark::State& state) {
  const auto file = *gDir / "OBPZ";
  for (auto _ : state) benchmark::DoNotOptimize(data::loadObFile(file));
}

// The decoding alone, from bytes already in memory into a table set in use.
void BM_DecodeObFile(benchmark::State& state) {
  const auto bytes = testing_support::readBytes(*gDir / "OBPZ");
  auto tables = std::make_unique<data::Tables>();
  for (auto _ : state) {
    data::decodeObFile(bytes, *tables);
    benchmark::ClobberMemory();
  }
}

// The field-by-field decoder, for comparison.
void BM_DecodeObFileScalar(benchmark::State& state) {
  const auto bytes = testing_support::readBytes(*gDir / "OBPZ");
  auto tables = std::make_unique<data::Tables>();
  for (auto _ : state) {
    data::decodeObFileScalar(bytes, *tables);
    benchmark::ClobberMemory();
  }
}

// One open, one whole-file read, one close: the least a load can cost.
void BM_RawRead(benchmark::State& state) {
  const std::string file = (*gDir / "OBPZ").string();
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    benchmark::DoNotOptimize(n);
  }
}

// The raw read with the checks every load makes: that the path names a regular file, before
// opening it and again on the open descriptor.
void BM_RawReadChecked(benchmark::State& state) {
  const std::string file = (*gDir / "OBPZ").string();
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (auto _ : state) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    ::fstat(fd, &st);
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    benchmark::DoNotOptimize(n);
  }
}

// Patching all modelled bytes of one image in memory, as the save does for each file.
void BM_EncodeObFile(benchmark::State& state) {
  const data::Tables tables = data::loadObFile(*gDir / "OBPZ");
  auto bytes = testing_support::readBytes(*gDir / "OBPZ");
  for (auto _ : state) {
    benchmark::DoNotOptimize(data::encodeObFile(tables, bytes, true, true));
    benchmark::ClobberMemory();
  }
}

void BM_SaveObFiles(benchmark::State& state) {
  data::Tables tables = data::loadObFile(*gDir / "OBPZ");
  for (auto _ : state) {
    if (!data::saveObFiles(tables, gDir->path(), "OBPZ")) state.SkipWithError("save failed");
  }
}

using RawFiles = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// The bytes of the five files, each to be written beside them under a name of its own.
RawFiles rawFiles() {
  RawFiles files;
  for (std::string_view name : data::kObFileNames) {
    const auto path = *gDir / ("raw-" + std::string(name));
    files.emplace_back(path.string(), testing_support::readBytes(*gDir / std::string(name)));
  }
  return files;
}

// One whole-file write to path.tmp, flushed.
void writeFlushed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open((path + ".tmp").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fsync(fd);
  ::close(fd);
}

// Five whole-file writes to a temporary, each flushed and renamed over its file.
void BM_RawWriteFive(benchmark::State& state) {
  const RawFiles files = rawFiles();
  for (auto _ : state) {
    for (const auto& [path, bytes] : files) {
      writeFlushed(path, bytes);
      ::rename((path + ".tmp").c_str(), path.c_str());
    }
  }
}

// The same five writes with the flushes a save makes to survive a crash: a commit record
// flushed with its directory before the renames, the directory after them, and again when
// the record is removed.
void BM_RawWriteFiveCommitted(benchmark::State& state) {
  const RawFiles files = rawFiles();
  const std::string directory = gDir->path().string();
  const std::string record = (*gDir / "raw-commit").string();
  const std::vector<std::uint8_t> recordText(directory.begin(), directory.end());
  const auto syncDirectory = [&] {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
  };
  for (auto _ : state) {
    for (const auto& [path, bytes] : files) writeFlushed(path, bytes);
    writeFlushed(record, recordText);
    syncDirectory();
    for (const auto& [path, bytes] : files) ::rename((path + ".tmp").c_str(), path.c_str());
    syncDirectory();
    ::unlink((record + ".tmp").c_str());
    syncDirectory();
  }
}

BENCHMARK(BM_LoadObFile);
BENCHMARK(BM_LoadObFileFresh);
BENCHMARK(BM_RawRead);
BENCHMARK(BM_RawReadChecked);
BENCHMARK(BM_DecodeObFile);
BENCHMARK(BM_DecodeObFileScalar);
BENCHMARK(BM_EncodeObFile);
BENCHMARK(BM_SaveObFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFiveCommitted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_support::SampleSetRun run(argc, argv);
  gDir = &run.dir;
  const bench_support::RatioReporter& reporter = run.run();
  reporter.printRatio("BM_LoadObFile", "BM_RawRead", "within 1.5x");
  reporter.printRatio("BM_LoadObFile", "BM_RawReadChecked", "within 1.5x");
  reporter.printRatio("BM_SaveObFiles", "BM_RawWriteFive", "within 1.5x");
  reporter.printRatio("BM_SaveObFiles", "BM_RawWriteFiveCommitted", "within 1.5x");
  return 0;
}
