// varnek-ob over whole sets: check a set, diff two sets, merge three, each against reading the
// files involved; and one call of the real program diffing two alike files against cmp.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "data/layout.h"
#include "data/ob_names.h"
#include "sample_set_run.h"
#include "support/file_bytes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

testing_support::TempDir* gDir = nullptr;

fs::path set(const char* name) {
  return *gDir / name;
}

// The reference reads into one buffer kept for the whole run, as a reader of many files would;
// clearing a fresh 256 KB at every call would make the reference, not the work, slower.
void rawReadSets(std::initializer_list<const char*> sets) {
  static std::vector<std::uint8_t> buffer(256 * 1024);
  for (const char* s : sets) {
    for (std::string_view name : data::kObFileNames) {
      const int fd = ::open((set(s) / std::string(name)).c_str(), O_RDONLY);
      benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
      ::close(fd);
    }
  }
}

void BM_CheckSet(benchmark::State& state) {
  std::ostringstream out, err;
  for (auto _ : state) {
    ob::runCheck({set("base").string()}, {}, false, out, err);
    out.str("");
  }
}

void BM_RawReadOneSet(benchmark::State& state) {
  for (auto _ : state) rawReadSets({"base"});
}

void BM_DiffSets(benchmark::State& state) {
  std::ostringstream out, err;
  for (auto _ : state) {
    if (ob::runDiff(set("base"), set("ours"), {}, out, err) != 1) {
      state.SkipWithError("the sets should differ");
    }
    out.str("");
  }
}

void BM_RawReadTwoSets(benchmark::State& state) {
  for (auto _ : state) rawReadSets({"base", "ours"});
}

// Merged into a set that already holds the merge: everything is read, merged and compared,
// and the save finds no file to replace.
void BM_MergeSets(benchmark::State& state) {
  std::ostringstream out, err;
  for (auto _ : state) {
    if (ob::runMerge(set("base"), set("ours"), set("theirs"), set("merged"), ob::Settle::No, out,
                     err) != 0) {
      state.SkipWithError(("merge failed: " + err.str()).c_str());
    }
    out.str("");
  }
}

void BM_RawReadFourSets(benchmark::State& state) {
  for (auto _ : state) rawReadSets({"base", "ours", "theirs", "merged"});
}

// One run of a program to its end, output thrown away.
int runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_DiffAlikeProgram(benchmark::State& state) {
  const std::string a = (set("base") / "OBPZ").string(), b = (set("copy") / "OBPZ").string();
  for (auto _ : state) {
    if (runProgram({VARNEK_OB_PROGRAM, "diff", a, b}) != 0) state.SkipWithError("diff failed");
  }
}

void BM_CmpProgram(benchmark::State& state) {
  const std::string a = (set("base") / "OBPZ").string(), b = (set("copy") / "OBPZ").string();
  for (auto _ : state) {
    if (runProgram({"/usr/bin/cmp", "-s", a, b}) != 0) state.SkipWithError("cmp failed");
  }
}

BENCHMARK(BM_CheckSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadOneSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadTwoSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFourSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffAlikeProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmpProgram)->Unit(benchmark::kMillisecond);

// A copy of the sample set with a byte of `file` changed at each offset.
void writeChangedSet(const fs::path& from, const fs::path& to, const char* file,
                     std::initializer_list<std::size_t> offsets) {
  fs::create_directory(to);
  for (std::string_view name : data::kObFileNames) {
    Bytes bytes = testing_support::readBytes(from / std::string(name));
    if (name == file) {
      for (std::size_t at : offsets) bytes[at] = static_cast<std::uint8_t>(bytes[at] + 1);
    }
    testing_support::writeBytes(to / std::string(name), bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench_support::SampleSetRun run(argc, argv);
  gDir = &run.dir;
  const fs::path base = set("base");
  fs::create_directory(base);
  for (std::string_view name : data::kObFileNames) {
    fs::rename(*gDir / std::string(name), base / std::string(name));
  }
  fs::copy(base, set("copy"));
  namespace o = data::offset;
  writeChangedSet(base, set("ours"), "OBPZ", {o::cost(5), o::speed(7), 7000});
  writeChangedSet(base, set("theirs"), "OBBR", {o::cost(9), o::men(3), 20800});
  std::ostringstream out, err;
  if (ob::runMerge(base, set("ours"), set("theirs"), set("merged"), ob::Settle::No, out, err) !=
      0) {
    std::fprintf(stderr, "merge failed: %s", err.str().c_str());
    return 1;
  }

  const bench_support::RatioReporter& reporter = run.run();
  for (const auto& [ours, raw] : {std::pair{"BM_CheckSet", "BM_RawReadOneSet"},
                                  {"BM_DiffSets", "BM_RawReadTwoSets"},
                                  {"BM_MergeSets", "BM_RawReadFourSets"}}) {
    reporter.printRatio(ours, raw, "within 3x");
    if (reporter.time(ours) >= 0) {
      std::printf("  %s: %.3f ms (goal: under 10 ms)\n", ours, reporter.time(ours));
    }
  }
  reporter.printRatio("BM_DiffAlikeProgram", "BM_CmpProgram", "within 1.5x");
  return 0;
}
