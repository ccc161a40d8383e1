// Inputs sized or shaped to hurt: a huge file to dump, CSV files of one endless row, of one
// endless cell and of a million bad rows, a FIFO where a file should be. Each costs bounded
// memory and a bounded report, and nothing is written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <streambuf>
#include <thread>

#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;

constexpr long kMiB = 1024 * 1024;

// The process's peak resident memory so far, in bytes.
long peakMemory() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024;
}

// Standard output that keeps only its size, its line count and its last line.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;
  std::size_t lines = 0;
  std::string lastLine, line;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char ch = static_cast<char>(c);
      xsputn(&ch, 1);
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::string_view chunk(s, static_cast<std::size_t>(n));
    bytes += chunk.size();
    const std::size_t ends = static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), '\n'));
    if (ends == 0) {
      line += chunk;
      return n;
    }
    lines += ends;
    const std::size_t last = chunk.rfind('\n');
    const std::size_t before = ends == 1 ? 0 : chunk.rfind('\n', last - 1) + 1;
    lastLine =
        (ends == 1 ? line : std::string()) + std::string(chunk.substr(before, last - before));
    line = chunk.substr(last + 1);
    return n;
  }
};

TEST(HostileInput, DumpOfAHugeSparseFileStreams) {
  TempDir dir;
  const fs::path file = dir / "huge";
  constexpr long kSize = 32 * kMiB;
  {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kSize), 0);  // a hole: no disk, all zero bytes
    ::close(fd);
  }
  CountingBuffer counted;
  std::ostream out(&counted);
  std::ostringstream err;
  const long before = peakMemory();
  const char* argv[] = {"varnek-ob", "dump", file.c_str()};
  EXPECT_EQ(ob::runCommandLine(3, argv, out, err), 0) << err.str();
  // Built whole in memory the output alone would be over 400 MiB.
  EXPECT_LT(peakMemory() - before, 16 * kMiB);
  EXPECT_EQ(counted.lines, static_cast<std::size_t>(kSize));
  EXPECT_EQ(counted.lastLine, std::to_string(kSize - 1) + " - 0");
}

// Until the thread `tid` of this process sits in an open call (Linux tells which call a
// thread is in; elsewhere, or after some seconds, it returns at once).
void awaitInOpen(long tid) {
#ifdef __linux__
  const std::string file = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  const std::vector<std::string> opens{std::to_string(SYS_openat), std::to_string(SYS_open)};
  for (int i = 0; i < 5000; ++i) {
    std::ifstream in(file);
    std::string call;
    in >> call;
    if (std::ranges::find(opens, call) != opens.end()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
#else
  static_cast<void>(tid);
#endif
}

// A FIFO with a writer waiting to open it: whoever opens it for reading lets the writer in, so
// the writer's one byte arrives only if varnek-ob left the FIFO unopened and this test is its
// first reader. varnek-ob runs only once the writer is waiting, as it runs in this process.
void expectFifoRefusedUnopened(const fs::path& fifo, const std::vector<std::string>& args,
                               int status = 1) {
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);
  ssize_t written = -1;
  std::atomic<long> writerId = 0;
  std::thread writer([&] {
    writerId = static_cast<long>(::syscall(SYS_gettid));
    writerId.notify_one();
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    written = ::write(fd, "x", 1);
    ::close(fd);
  });
  writerId.wait(0);
  awaitInOpen(writerId);
  const Outcome run = runOb(args);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  char byte = 0;
  EXPECT_EQ(::read(reader, &byte, 1), 1) << "varnek-ob opened the FIFO";
  ::close(reader);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(run.status, status);
  EXPECT_NE(run.err.find(fifo.string() + ": is not a regular file"), std::string::npos) << run.err;
}

TEST(HostileInput, AFifoIsRefusedWithoutBeingOpened) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  expectFifoRefusedUnopened(dir / "fifo", {"dump", (dir / "fifo").string()});
  fs::create_directory(dir / "csv");
  expectFifoRefusedUnopened(dir / "csv" / "units.csv",
                            {"import", (dir / "csv").string(), (dir / "OBPZ").string()});
}

// check and diff read into buffers of their own: the same refusal before any open, as trouble.
TEST(HostileInput, CheckAndDiffRefuseAFifoWithoutOpeningIt) {
  TempDir dir;
  fs::create_directory(dir / "set");
  testing_support::writeSampleSet(dir / "set");
  fs::remove(dir / "set" / "OBMA");
  expectFifoRefusedUnopened(dir / "set" / "OBMA", {"check", (dir / "set").string()}, 2);
  // Nor is one opened when check looks whether its operand is a set directory.
  expectFifoRefusedUnopened(dir / "lone", {"check", (dir / "lone").string()}, 2);
  expectFifoRefusedUnopened(dir / "fifo",
                            {"diff", (dir / "set" / "OBPZ").string(), (dir / "fifo").string()}, 2);
}

class HostileCsv : public ::testing::Test {
 protected:
  HostileCsv() {
    testing_support::writeSampleSet(dir.path());
    before = readSet(dir.path());
    fs::create_directory(dir / "csv");
  }

  // Imports csv/units.csv holding `text`; expects a refusal, nothing written and a report of
  // bounded size.
  Outcome importRefused(const std::string& text) {
    writeText(dir / "csv" / "units.csv", text);
    const Outcome run = runOb({"import", (dir / "csv").string(), (dir / "OBPZ").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readSet(dir.path()), before) << "a refused import wrote";
    EXPECT_LT(run.err.size(), 64u * 1024) << run.err.substr(0, 400);
    return run;
  }

  std::string at(int line) const {
    return (dir / "csv" / "units.csv").string() + ": line " + std::to_string(line) + ": ";
  }

  TempDir dir;
  std::map<std::string, Bytes> before;
};

TEST_F(HostileCsv, ARowOfMillionsOfCellsIsReadOnlyToOnePastTheHeader) {
  const std::size_t commas = 4 * kMiB;
  std::string text = "Slot,Cost\n5," + std::string(commas, ',') + "\n";
  const long before = peakMemory();
  const Outcome run = importRefused(text);
  // Kept cell by cell the row would take over 100 MiB.
  EXPECT_LT(peakMemory() - before, 32 * kMiB);
  EXPECT_EQ(run.err, at(2) + std::to_string(commas + 2) +
                         " cells, but the header has 2\n"
                         "varnek-ob: 1 error; nothing was written\n");
}

TEST_F(HostileCsv, AHeaderOfMillionsOfColumns) {
  const Outcome run = importRefused("Slot" + std::string(kMiB, ',') + "\n");
  EXPECT_EQ(run.err, at(1) + std::to_string(kMiB + 1) +
                         " columns, but units.csv has 42\n"
                         "varnek-ob: 1 error; nothing was written\n");
}

TEST_F(HostileCsv, AHugeCellIsQuotedByItsStartAndSize) {
  const std::size_t size = 8 * kMiB;
  const Outcome run = importRefused("Slot,Name\n5," + std::string(size, 'A') + "\n");
  EXPECT_EQ(run.err, at(2) + "Name: '" + std::string(40, 'A') + "'... (" + std::to_string(size) +
                         " bytes) is longer than 15 characters\n"
                         "varnek-ob: 1 error; nothing was written\n");
}

TEST_F(HostileCsv, AMillionBadRowsAreCountedNotAllShown) {
  std::string text = "Slot,Cost\n";
  constexpr int kRows = 1000000;
  for (int r = 0; r < kRows; ++r) text += "0,1\n";
  const Outcome run = importRefused(text);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 101);
  EXPECT_EQ(run.err.substr(0, at(2).size() + 26), at(2) + "Slot: 0 is outside 1..249\n");
  EXPECT_TRUE(
      run.err.ends_with("varnek-ob: 1000000 errors, the first 100 shown; nothing was "
                        "written\n"))
      << run.err.substr(run.err.size() - 200);
}

TEST_F(HostileCsv, SemicolonSeparatorsAndRowsSpanningLines) {
  EXPECT_EQ(importRefused("Slot;Name;Cost\n5;\"Pz\";99\n").err,
            at(1) +
                "the columns are separated by ';'; save the file with ',' separators\n"
                "varnek-ob: 1 error; nothing was written\n");
  // Cells copied out of a spreadsheet into a text file.
  EXPECT_EQ(importRefused("Slot\tName\tCost\r\n5\tPz\t99\r\n").err,
            at(1) +
                "the columns are separated by tabs; save the file with ',' separators\n"
                "varnek-ob: 1 error; nothing was written\n");
  // The same cells saved as "Unicode text": UTF-16 with its byte order mark.
  EXPECT_EQ(importRefused(std::string("\xFF\xFES\0l\0o\0t\0\t\0C\0o\0s\0t\0\r\0\n\0", 24)).err,
            at(1) +
                "the file is UTF-16 text; save it as CSV in UTF-8\n"
                "varnek-ob: 1 error; nothing was written\n");
  // The row starts on line 3; the stray quote is found on line 5.
  EXPECT_EQ(importRefused("Slot,Name,Cost\n4,Pz,9\n5,\"two\n lines\nend\"x,99\n").err,
            at(3) +
                "not valid CSV (a quote is out of place, seen on line 5)\n"
                "varnek-ob: 1 error; nothing was written\n");
  EXPECT_EQ(importRefused("Slot,Name,Cost\n\n5,\"never\nclosed,99\n").err,
            at(3) +
                "not valid CSV (a quoted cell is not closed, seen on line 4)\n"
                "varnek-ob: 1 error; nothing was written\n");
}

}  // namespace
