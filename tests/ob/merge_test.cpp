// varnek-ob merge: clean merges exact to the byte over random sets, conflicts listed with
// nothing written, --ours and --theirs, and two sets merged into a new directory.

#include <gtest/gtest.h>

#include <map>

#include "byte_map.h"
#include "data/layout.h"
#include "data/tables.h"
#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;

// The group a byte's change belongs to: its field, a unit facing's AP and HEAT bytes together
// (a zero HEAT byte follows its AP value), or the byte itself where no field models it.
std::string groupOf(std::size_t at) {
  const ob::ByteOwner* owner = ob::ByteMap::instance().owner(at);
  if (owner == nullptr) return "byte " + std::to_string(at);
  std::string field(owner->header);
  if (field.starts_with("ArmorVsHeat")) field = "ArmorVsAp" + field.substr(11);
  return std::string(owner->record) + std::to_string(owner->slot) + field;
}

// Random edits of random bytes, each group edited by ours, by theirs, or alike by both; the
// expected merge has every edit.
struct ThreeFiles {
  Bytes base, ours, theirs, merged;
};

ThreeFiles randomEdits(std::mt19937& random) {
  ThreeFiles f;
  f.base = testing_support::randomObFile(random);
  f.ours = f.theirs = f.merged = f.base;
  std::map<std::string, int> side;  // group -> 0 ours, 1 theirs, 2 both alike
  std::uniform_int_distribution<std::size_t> offset(0, f.base.size() - 1);
  for (int edit = 0; edit < 300; ++edit) {
    const std::size_t at = offset(random);
    const auto [it, fresh] = side.emplace(groupOf(at), static_cast<int>(random() % 3));
    const auto value = static_cast<std::uint8_t>(random());
    if (it->second != 1) f.ours[at] = value;
    if (it->second != 0) f.theirs[at] = value;
    f.merged[at] = value;
  }
  return f;
}

// The sample set's OBPZ as all four, for changes made by hand.
ThreeFiles sampleFiles() {
  TempDir sample;
  testing_support::writeSampleSet(sample.path());
  ThreeFiles f;
  f.base = f.ours = f.theirs = f.merged = testing_support::readBytes(sample / "OBPZ");
  return f;
}

class Merge : public ::testing::Test {
 protected:
  Outcome merge(const ThreeFiles& f, std::vector<std::string> extra = {}) {
    testing_support::writeBytes(dir / "base", f.base);
    testing_support::writeBytes(dir / "ours", f.ours);
    testing_support::writeBytes(dir / "theirs", f.theirs);
    std::vector<std::string> args{"merge"};
    args.insert(args.end(), extra.begin(), extra.end());
    for (const char* name : {"base", "ours", "theirs"}) args.push_back((dir / name).string());
    args.push_back("-o");
    args.push_back((dir / "ours").string());
    return runOb(args);
  }
  TempDir dir;
};

TEST_F(Merge, CleanMergesAreExactToTheByte) {
  std::mt19937 random(21);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const ThreeFiles f = randomEdits(random);
    const Outcome run = merge(f);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(testing_support::readBytes(dir / "ours"), f.merged);
  }
}

TEST_F(Merge, ConflictsAreListedAndNothingIsWrittenUnlessSettled) {
  ThreeFiles f = sampleFiles();
  f.ours[o::cost(5)] = 60;
  f.theirs[o::cost(5)] = 70;
  f.ours[7000] = 1;
  f.theirs[7000] = 2;
  f.theirs[o::speed(6)] = 9;  // theirs alone: no conflict
  const Outcome run = merge(f);
  EXPECT_EQ(run.status, 1);
  const std::string ours = (dir / "ours").string();
  EXPECT_EQ(run.out, ours + ": unit 5 \"Pz IIIJ\" Cost: 54 -> ours 60 / theirs 70\n" + ours +
                         ": byte 7000 (not modelled): " + std::to_string(f.base[7000]) +
                         " -> ours 1 / theirs 2\n");
  EXPECT_EQ(run.err,
            "varnek-ob: 2 conflicts; nothing was written (--ours or --theirs settles them)\n");
  EXPECT_EQ(testing_support::readBytes(dir / "ours"), f.ours);

  for (const char* settle : {"--ours", "--theirs"}) {
    SCOPED_TRACE(settle);
    const bool theirs = std::string(settle) == "--theirs";
    const Outcome settled = merge(f, {settle});
    ASSERT_EQ(settled.status, 0);
    // The report names what was settled, and how.
    const std::string how = theirs ? " (settled: theirs)\n" : " (settled: ours)\n";
    EXPECT_EQ(settled.out, ours + ": unit 5 \"Pz IIIJ\" Cost: 54 -> ours 60 / theirs 70" + how +
                               ours + ": byte 7000 (not modelled): " +
                               std::to_string(f.base[7000]) + " -> ours 1 / theirs 2" + how +
                               "merged: 0 changed fields from ours, 1 from theirs, 2 conflicts "
                               "settled for " +
                               (theirs ? "theirs" : "ours") + "; wrote " + ours + "\n");
    const Bytes merged = testing_support::readBytes(dir / "ours");
    EXPECT_EQ(merged[o::cost(5)], theirs ? 70 : 60);
    EXPECT_EQ(merged[7000], theirs ? 2 : 1);
    EXPECT_EQ(merged[o::speed(6)], 9);
  }
}

// Under git OURS and OUT are temporary files: --name gives the report the file's own path,
// byte for byte, while the merge still reads and writes the files it was given.
TEST_F(Merge, TheReportCallsOursAndOutByTheNameGiven) {
  ThreeFiles f = sampleFiles();
  f.ours[o::cost(5)] = 60;
  f.theirs[o::cost(5)] = 70;
  const std::string name = "mods/Al's set \xe9/OBPZ";
  const Outcome conflict = merge(f, {"--name", name});
  EXPECT_EQ(conflict.status, 1);
  EXPECT_EQ(conflict.out, name + ": unit 5 \"Pz IIIJ\" Cost: 54 -> ours 60 / theirs 70\n");
  const Outcome settled = merge(f, {"--theirs", "--name", name});
  ASSERT_EQ(settled.status, 0) << settled.err;
  EXPECT_EQ(settled.out, name +
                             ": unit 5 \"Pz IIIJ\" Cost: 54 -> ours 60 / theirs 70 (settled: "
                             "theirs)\nmerged: 0 changed fields from ours, 0 from theirs, 1 "
                             "conflict settled for theirs; wrote " +
                             name + "\n");
  EXPECT_EQ(testing_support::readBytes(dir / "ours")[o::cost(5)], 70);
}

// Each changed field is counted once for its side, in every table and at both ends of each:
// a change on one side is found wherever it is, not only where the other side changed.
TEST_F(Merge, EachChangedFieldIsCountedForItsSide) {
  ThreeFiles f = sampleFiles();
  const auto change = [&](Bytes& side, std::size_t at) {
    side[at] = static_cast<std::uint8_t>(f.base[at] + 1);
    f.merged[at] = side[at];
  };
  change(f.ours, o::cost(1));
  change(f.ours, o::accuracy(data::kWeaponSlots));
  change(f.ours, o::formationType(data::kFormationSlots));  // the last modelled byte
  change(f.theirs, o::speed(data::kUnitSlots));
  change(f.theirs, o::weaponName(1));  // its first letter
  change(f.theirs, o::formationAvailableDate(data::kFormationSlots));
  change(f.ours, o::men(7));  // alike on both sides: counted for neither
  change(f.theirs, o::men(7));
  const Outcome run = merge(f);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "merged: 3 changed fields from ours, 3 from theirs; wrote " +
                         (dir / "ours").string() + "\n");
  EXPECT_EQ(testing_support::readBytes(dir / "ours"), f.merged);

  // Both sides made every change alike: none is counted for either.
  ThreeFiles same = f;
  same.ours = same.theirs = f.merged;
  const Outcome alike = merge(same);
  ASSERT_EQ(alike.status, 0) << alike.err;
  EXPECT_EQ(alike.out, "merged: 0 changed fields from ours, 0 from theirs; wrote " +
                           (dir / "ours").string() + "\n");
  EXPECT_EQ(testing_support::readBytes(dir / "ours"), f.merged);

  ThreeFiles one = sampleFiles();
  one.ours[o::cost(1)] = static_cast<std::uint8_t>(one.base[o::cost(1)] + 1);
  const Outcome single = merge(one);
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(single.out, "merged: 1 changed field from ours, 0 from theirs; wrote " +
                            (dir / "ours").string() + "\n");
}

TEST_F(Merge, TwoSetsIntoANewDirectory) {
  std::mt19937 random(5);
  for (const char* name : {"base", "ours", "theirs"}) fs::create_directory(dir / name);
  std::map<std::string, Bytes> expected;
  for (std::string_view name : data::kObFileNames) {
    const ThreeFiles f = randomEdits(random);
    testing_support::writeBytes(dir / "base" / std::string(name), f.base);
    testing_support::writeBytes(dir / "ours" / std::string(name), f.ours);
    testing_support::writeBytes(dir / "theirs" / std::string(name), f.theirs);
    expected[std::string(name)] = f.merged;
  }
  const Outcome run = runOb({"merge", (dir / "base").string(), (dir / "ours").string(),
                             (dir / "theirs").string(), "-o", (dir / "out").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing_support::readDirectory(dir / "out"),
            (std::map<std::string, Bytes>(expected.begin(), expected.end())));
  // Into a set that is there, the set is replaced as one through the save.
  const Outcome again = runOb({"merge", (dir / "base").string(), (dir / "ours").string(),
                               (dir / "theirs").string(), "-o", (dir / "ours").string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readSet(dir / "ours"), expected);
}

TEST_F(Merge, AWeaponConflictOfASetIsListedOnce) {
  TempDir sample;
  testing_support::writeSampleSet(sample.path());
  for (const char* name : {"base", "ours", "theirs"}) fs::copy(sample.path(), dir / name);
  const auto setByte = [&](const char* side, std::size_t at, std::uint8_t value) {
    for (std::string_view file : data::kObFileNames) {
      Bytes bytes = testing_support::readBytes(dir / side / std::string(file));
      bytes[at] = value;
      testing_support::writeBytes(dir / side / std::string(file), bytes);
    }
  };
  setByte("ours", o::range(3), 50);
  setByte("theirs", o::range(3), 60);
  const Outcome run = runOb({"merge", (dir / "base").string(), (dir / "ours").string(),
                             (dir / "theirs").string(), "-o", (dir / "ours").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "weapons of all five: weapon 3 \"LMG\" Range: 10 -> ours 50 / theirs 60\n");
  EXPECT_EQ(run.err,
            "varnek-ob: 1 conflict; nothing was written (--ours or --theirs settles them)\n");
}

TEST_F(Merge, ArgumentsAndFilesThatCannotBeRead) {
  const Outcome missing = runOb({"merge", (dir / "a").string(), (dir / "b").string(),
                                 (dir / "c").string(), "-o", (dir / "d").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "varnek-ob: " + (dir / "a").string() + ": No such file or directory\n");
  EXPECT_EQ(runOb({"merge", "--ours", "--theirs", "a", "b", "c", "-o", "d"}).status, 2);
  EXPECT_EQ(runOb({"merge", "a", "b", "c"}).status, 2);
  fs::create_directory(dir / "set");
  testing_support::writeBytes(dir / "file", Bytes(data::kObFileSize, 0));
  const Outcome mixed = runOb({"merge", (dir / "set").string(), (dir / "file").string(),
                               (dir / "set").string(), "-o", (dir / "d").string()});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_EQ(mixed.err, "varnek-ob: " + (dir / "set").string() + " and " + (dir / "set").string() +
                           " are directories and " + (dir / "file").string() +
                           " is not; give three OB files or three set directories\n");
  EXPECT_FALSE(fs::exists(dir / "d"));
}

}  // namespace
