// A set whose save was cut off after its commit record and its first rename: the writers finish
// that save before they read the set, a save built on what the files held before it was
// finished writes nothing, and the readers say that the save was cut off.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "data/layout.h"
#include "data/load.h"
#include "data/save.h"
#include "data/save_image.h"
#include "data/system_files.h"
#include "ob_fixture.h"
#include "support/cut_off_save.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;
using Set = std::map<std::string, Bytes>;

// An old set and a copy of it whose save was cut off, with what that save would have left.
struct CutOffSet {
  CutOffSet() {
    testing_support::writeSampleSet(old.path());
    before = readSet(old.path());
    // The save that was cut off: unit 1's cost and weapon 1's name, as the editor saves them.
    data::Tables edited = data::loadObFile(old / "OBPZ");
    edited.units[1].Cost = static_cast<std::uint8_t>(edited.units[1].Cost + 7);
    edited.weapons[1].Name = "RifleQ";
    copySet(before, set.path());
    data::Tables copy = edited;
    EXPECT_TRUE(data::saveObFiles(copy, set.path(), "OBPZ"));
    committed = readSet(set.path());
    copySet(before, set.path());
    // Killed right after the first rename: the record, OBPZ new and four temporaries.
    const auto written = testing_support::cutOffSave(edited, set.path(), "OBPZ", true, 1);
    EXPECT_EQ(written.front().real.filename(), "OBPZ");
  }

  static void copySet(const Set& files, const fs::path& directory) {
    for (const auto& [name, bytes] : files) testing_support::writeBytes(directory / name, bytes);
  }

  // The set moved (on one file system) into the scratch directory, with what the save left.
  void move() {
    const fs::path moved = scratch / "moved";
    fs::rename(at, moved);
    at = moved;
  }

  // Every entry of the set directory, so that a temporary or record left behind shows.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(at)) {
      // The save's lock file stays where the system keeps it (on Windows).
      if (e.path().filename() == data::sys::kLockFileName) continue;
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The set holds `expected` whole and nothing else.
  void expectWhole(const Set& expected) const {
    EXPECT_EQ(entries(), (std::vector<std::string>{"OBBR", "OBJA", "OBMA", "OBPZ", "OBUS"}));
    const Set now = readSet(at);
    for (const auto& [name, bytes] : expected) EXPECT_EQ(now.at(name), bytes) << name;
  }

  TempDir old, set, scratch;
  fs::path at = set.path();  // where the set is now
  Set before, committed;
};

// Each case in the set's directory and in the set moved since.
constexpr bool kMovedOrNot[] = {false, true};

TEST(CutOffSave, TheWritersFinishItBeforeTheyRead) {
  // merge OLD SET THEIRS -o SET with THEIRS = OLD and unit 2's cost changed; an import of
  // unit 3's cost. Each gives the committed save whole with its own change.
  struct Case {
    const char* what;
    std::size_t unit;
    std::function<Outcome(CutOffSet&, std::uint8_t)> run;
  };
  const std::vector<Case> cases{
      {"merge", 2,
       [](CutOffSet& s, std::uint8_t cost) {
         Set theirs = s.before;
         theirs["OBPZ"][o::cost(2)] = cost;
         fs::create_directories(s.scratch / "theirs");
         CutOffSet::copySet(theirs, s.scratch / "theirs");
         return runOb({"merge", s.old.path().string(), s.at.string(),
                       (s.scratch / "theirs").string(), "-o", s.at.string()});
       }},
      {"import", 3,
       [](CutOffSet& s, std::uint8_t cost) {
         writeText(s.scratch / "units.csv", "Slot,Cost\n3," + std::to_string(cost) + "\n");
         return runOb({"import", s.scratch.path().string(), (s.at / "OBPZ").string()});
       }},
  };
  for (const Case& c : cases) {
    for (const bool moved : kMovedOrNot) {
      SCOPED_TRACE(testing::Message() << c.what << (moved ? " (moved)" : ""));
      CutOffSet s;
      if (moved) s.move();
      const auto cost = static_cast<std::uint8_t>(s.before["OBPZ"][o::cost(c.unit)] + 3);
      const Outcome run = c.run(s, cost);
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      Set expected = s.committed;
      expected["OBPZ"][o::cost(c.unit)] = cost;
      s.expectWhole(expected);
    }
  }
}

TEST(CutOffSave, ASaveBuiltOnTheFilesBeforeItWasFinishedWritesNothing) {
  CutOffSet s;
  std::vector<std::string> names{"OBPZ"};
  for (std::string_view n : data::kObFileNames) names.emplace_back(n);
  const std::vector<data::SavedFile> read = data::readSavedFiles(s.set.path(), "OBPZ", names);
  // The images and fingerprints of a tool that read the set as it lay: OBJA changed.
  data::ObFingerprints expected;
  std::vector<data::ObFileImage> images;
  for (const data::SavedFile& f : read) {
    for (const std::string& name : f.names) expected[name] = f.onDisk;
    Bytes bytes = f.bytes;
    if (f.entry == "OBJA") bytes[o::cost(4)] ^= 1;
    images.push_back({f.entry, bytes});
  }
  const data::SaveResult saved = data::saveObFileImages(s.set.path(), "OBPZ", images, &expected);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.failure().kind, data::ErrorKind::Changed) << saved.failure().text();
  // The cut-off save is finished; nothing of the images was written.
  s.expectWhole(s.committed);
}

TEST(CutOffSave, TheReadersSaySoAndLeaveItAsItIs) {
  for (const bool moved : kMovedOrNot) {
    SCOPED_TRACE(moved ? "moved" : "in place");
    CutOffSet s;
    if (moved) s.move();
    const std::vector<std::string> before = s.entries();
    const std::string set = s.at.string();
    const std::string obpz = (s.at / "OBPZ").string();
    // Each with the status of a file it cannot read.
    const std::vector<std::pair<std::vector<std::string>, int>> commands{
        {{"check", set}, 2},
        {{"check", obpz}, 2},
        {{"diff", s.old.path().string(), set}, 2},
        {{"show", obpz}, 1},
        {{"export", obpz, s.scratch.path().string()}, 1},
    };
    for (const auto& [args, status] : commands) {
      SCOPED_TRACE(args.front());
      const Outcome run = runOb(args);
      EXPECT_EQ(run.status, status) << run.out << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "varnek-ob: " + set +
                             ": a save there was cut off; opening the set in varnek, or a "
                             "varnek-ob command that writes it, finishes it\n");
      EXPECT_EQ(s.entries(), before);
    }
  }
}

// A copy of the set, whose temporaries are other files than the save wrote, cannot be finished
// there and is not undone: readers and writers alike refuse it and leave every file as it is.
TEST(CutOffSave, ACopiedSetIsRefusedAndLeftAsItIs) {
  CutOffSet s;
  const fs::path copy = s.scratch / "copy";
  testing_support::copyEntries(s.set.path(), copy);
  s.at = copy;
  const std::vector<std::string> names = s.entries();
  const std::map<std::string, Bytes> files = testing_support::readDirectory(copy);
  ASSERT_EQ(files.size(), 10u);  // the five, the record and four temporaries
  writeText(s.scratch / "units.csv", "Slot,Cost\n3,9\n");
  const std::string line = "varnek-ob: " + fs::canonical(copy).string() +
                           ": a save there was cut off, and the files it left are not the ones "
                           "it wrote (the set was copied since): nothing was changed; finish the "
                           "save where it was made, in " +
                           fs::canonical(s.set.path()).string() +
                           ", by opening or writing the set there, then copy the set again\n";
  const std::vector<std::tuple<std::vector<std::string>, int, std::string>> commands{
      {{"check", copy.string()}, 2, ""},
      {{"show", (copy / "OBPZ").string()}, 1, ""},
      {{"import", s.scratch.path().string(), (copy / "OBPZ").string()},
       1,
       "varnek-ob: nothing was written\n"},
      {{"merge", s.old.path().string(), copy.string(), s.old.path().string(), "-o", copy.string()},
       2,
       ""},
  };
  for (const auto& [args, status, more] : commands) {
    SCOPED_TRACE(args.front());
    const Outcome run = runOb(args);
    EXPECT_EQ(run.status, status) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, line + more);
    EXPECT_EQ(s.entries(), names);
    EXPECT_EQ(testing_support::readDirectory(copy), files);
  }
}

}  // namespace
