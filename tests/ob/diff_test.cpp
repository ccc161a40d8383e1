// The diff of two OB files: field by field, then the bytes no changed field accounts for.

#include <gtest/gtest.h>

#include "data/layout.h"
#include "data/load.h"
#include "data/save.h"
#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;

// Runs the diff command on OB files from a sample set in a temporary directory and compares its
// exit status and text with what is expected: 0 for no difference, 1 for differences, 2 for
// trouble. The first fixture keeps the sample OBPZ as side A and writes an altered copy of its
// bytes as side B. The second one edits values through the load and save functions instead, so its
// tests also meet bytes that a save changes without changing a value, and they compare whole set
// directories as well as single files.
class Diff : public ::testing::Test {
 protected:
  Diff() {
    testing_support::writeSampleSet(dir.path());
    original = testing_support::readBytes(dir / "OBPZ");
  }
  fs::path a() const { return dir / "OBPZ"; }
  fs::path b() const { return dir / "edited"; }
  // Overwrites B with the given bytes, then compares A with B in that order, so the Before value
  // is A's. The command reads A from disk and not from `original`, so a test may rewrite A first.
  Outcome diff(const Bytes& edited, bool csv = false) {
    testing_support::writeBytes(b(), edited);
    std::vector<std::string> args{"diff"};
    if (csv) args.push_back("--csv");
    args.push_back(a().string());
    args.push_back(b().string());
    return runOb(args);
  }

  TempDir dir;
  Bytes original;
};

TEST_F(Diff, AFileAgainstItselfIsEmpty) {
  // Equal files give no text in the plain form, but the CSV form still prints its header row.
  for (const bool csv : {false, true}) {
    const Outcome run = diff(original, csv);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, csv ? "Record,Slot,Name,Field,Before,After\n" : "");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(Diff, NamesExactlyTheEditsAsTheyAreShown) {
  Bytes edited = original;
  // The edits go in at raw offsets. The report has an order of its own: units, weapons,
  // formations, then leftover bytes by offset, so byte 3750, edited last, is listed before 7000.
  edited[o::cost(5)] = 99;
  edited[o::unitNationality(6)] = 0;  // Soviet -> German
  edited[o::armorVsAp(14, 1)] = 57;   // scaled: shown as 99, and its HEAT value follows
  // Copies ten characters and no NUL. The report doubles the stored backslash, so this name cannot
  // be mistaken for one holding a byte escape.
  std::copy_n("Flak 38 \\x", 10, edited.begin() + o::weaponName(3));
  edited[o::member(2, 1)] = 0;
  edited[o::formationAvailableDate(3)] = 5;  // no date has this code
  // Neighbouring bytes are joined into one range, 7000-7001, while the lone byte 3750 gets the
  // singular wording.
  edited[7000] ^= 1;                         // not modelled
  edited[7001] ^= 1;
  edited[o::weaponClass(0)] ^= 1;  // slot 0: not modelled either
  const Outcome run = diff(edited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "unit 5 \"Pz IIIJ\" Cost: 54 -> 99\n"
            "unit 6 \"T-34/85\" Nationality: Soviet -> German\n"
            "unit 14 \"IS-2\" ArmorVsAp1 (Front Hull): 438 -> 99\n"
            "unit 14 \"IS-2\" ArmorVsHeat1 (Front Hull): 438 -> 99\n"
            "weapon 3 \"LMG\" Name: \"LMG\" -> \"Flak 38 \\\\x\"\n"
            "formation 2 \"HQ\" Member1: 2 -> 0\n"
            "formation 3 \"Rifle Company\" AvailableDate: Nov    1941 -> 5\n"
            "byte 3750 differs (not modelled)\n"
            "bytes 7000-7001 differ (not modelled)\n");
}

TEST_F(Diff, BytesThatLoadAlikeAndBytesPastTheShorterEnd) {
  Bytes edited = original;
  // A name ended by a NUL: what follows it is not part of the name.
  std::copy_n("Name\0abc", 8, edited.begin() + o::unitName(7));
  Bytes ended = original;
  // The count of 8 is given because the literal holds a NUL: four letters, the NUL, then three
  // bytes of padding. Both names read as "Name" and differ at offsets 5 to 7 of the field, which
  // are the 3 bytes of the summary.
  std::copy_n("Name\0xyz", 8, ended.begin() + o::unitName(7));
  testing_support::writeBytes(a(), ended);
  // B grows by two bytes. Offsets count from 0 and a range includes its end, so for a file of N
  // bytes the part found only in B is N to N + 1.
  edited.push_back(1);
  edited.push_back(2);
  const std::string size = std::to_string(original.size());
  const std::string padding =
      std::to_string(o::unitName(7) + 5) + "-" + std::to_string(o::unitName(7) + 7);
  const std::string onlyInB =
      "bytes " + size + "-" + std::to_string(original.size() + 1) + " differ (only in B)\n";
  const Outcome run = diff(edited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "3 bytes changed without changing a value: name padding after the end; --bytes "
            "lists them\n" +
                onlyInB);
  testing_support::writeBytes(b(), edited);
  // With --bytes the summary line gives way to the range it counted, labelled with the unit and
  // field it lies in.
  const Outcome listed = runOb({"diff", "--bytes", a().string(), b().string()});
  EXPECT_EQ(listed.out, "bytes " + padding + " differ (unit 7 Name, same value)\n" + onlyInB);
}

TEST_F(Diff, CsvRows) {
  Bytes edited = original;
  edited[o::cost(5)] = 99;
  // A byte outside the fields still has to fit the six CSV columns: Slot is empty, the offset
  // stands under Field, and Before and After are empty.
  edited[7000] ^= 1;
  const Outcome run = diff(edited, true);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Record,Slot,Name,Field,Before,After\n"
            "unit,5,Pz IIIJ,Cost,54,99\n"
            "bytes,,not modelled,7000,,\n");
}

TEST_F(Diff, AFileThatCannotBeReadIsTroubleNotADifference) {
  const Outcome run = runOb({"diff", a().string(), (dir / "missing").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "varnek-ob: " + (dir / "missing").string() + ": No such file or directory\n");
  // This file can be read, but 100 bytes are too few, so the result is trouble and not a long list
  // of differences.
  testing_support::writeBytes(b(), Bytes(100, 0));
  const Outcome shortFile = runOb({"diff", a().string(), b().string()});
  EXPECT_EQ(shortFile.status, 2);
  EXPECT_NE(shortFile.err.find("is too short to be an OB file"), std::string::npos);

  // A set against a file, either way round: one line naming which is which.
  const std::string set = dir.path().string(), file = a().string();
  // The message names the directory first in both orders, so one expected text serves both runs.
  for (const auto& [first, second] : {std::pair{set, file}, std::pair{file, set}}) {
    const Outcome mixed = runOb({"diff", first, second});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(mixed.err, "varnek-ob: " + set + " is a directory and " + file +
                             " is not; give two OB files or two set directories\n");
    EXPECT_EQ(mixed.out, "");
  }
  const Outcome missing = runOb({"diff", set, (dir / "missing").string()});
  EXPECT_EQ(missing.err,
            "varnek-ob: " + (dir / "missing").string() + ": No such file or directory\n");
}

}  // namespace

namespace {

// The sample set, then saved by the editor's save with unit 1's Cost and Speed changed.
class ReviewAfterSave : public ::testing::Test {
 protected:
  // The old set stays as written; the new one is a copy that then goes through a save. The check
  // is an EXPECT because a gtest ASSERT returns from its function, which a constructor does not
  // allow.
  ReviewAfterSave() {
    testing_support::writeSampleSet((dir / "old").string());
    fs::copy(dir / "old", dir / "new");
    data::Tables t = data::loadObFile(dir / "new" / "OBPZ");
    t.units[1].Cost = static_cast<std::int16_t>(t.units[1].Cost + 1);
    t.units[1].Speed = static_cast<std::int16_t>(t.units[1].Speed + 1);
    EXPECT_TRUE(data::saveObFiles(t, dir / "new", "OBPZ"));
  }
  TempDir dir;
};

TEST_F(ReviewAfterSave, ShowsTheEditedFieldsAndOneSummaryLine) {
  const Outcome run =
      runOb({"diff", (dir / "old" / "OBPZ").string(), (dir / "new" / "OBPZ").string()});
  EXPECT_EQ(run.status, 1);
  const auto lines = std::count(run.out.begin(), run.out.end(), '\n');
  EXPECT_EQ(lines, 3) << run.out;
  EXPECT_NE(run.out.find("unit 1 \""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" Cost: "), std::string::npos);
  EXPECT_NE(run.out.find(" Speed: "), std::string::npos);
  EXPECT_NE(run.out.find(" bytes changed without changing a value: "), std::string::npos);
}

TEST_F(ReviewAfterSave, TwoSetsShowTheWeaponsOnceAndEachFileUnderItsName) {
  // A weapon changed in all five, a unit of OBBR too.
  data::Tables t = data::loadObFile(dir / "new" / "OBBR");
  // Takes 9, or 8 if the value is 9 already, so the edit is a real change whatever the sample
  // holds.
  t.weapons[2].Range = static_cast<std::int16_t>(t.weapons[2].Range == 9 ? 8 : 9);
  t.units[3].Men = static_cast<std::int16_t>(t.units[3].Men == 9 ? 8 : 9);
  ASSERT_TRUE(data::saveObFiles(t, dir / "new", "OBBR"));
  const Outcome run = runOb({"diff", (dir / "old").string(), (dir / "new").string()});
  EXPECT_EQ(run.status, 1);
  // Weapon 2 counts once although five files changed. With unit 3 of OBBR and the Cost and Speed
  // of OBPZ's unit 1 that makes four field lines, which leaves room for just one more.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 5) << run.out;
  EXPECT_NE(run.out.find("weapons of all five: weapon 2 \""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("OBBR: unit 3 \""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("OBPZ: unit 1 \""), std::string::npos) << run.out;
  EXPECT_EQ(runOb({"diff", (dir / "old").string(), (dir / "old").string()}).status, 0);

  // Once OBUS has a weapon section of its own, each file's weapons are shown under its name.
  Bytes us = testing_support::readBytes(dir / "new" / "OBUS");
  // Flips a bit straight in the file, because a save would carry the weapon change to the other
  // files and keep the five sections equal.
  us[o::range(7)] ^= 1;
  testing_support::writeBytes(dir / "new" / "OBUS", us);
  const Outcome apart = runOb({"diff", (dir / "old").string(), (dir / "new").string()});
  EXPECT_EQ(apart.out.find("weapons of all five"), std::string::npos) << apart.out;
  EXPECT_NE(apart.out.find("OBUS: weapon 7 \""), std::string::npos) << apart.out;
  // The test did not edit OBJA itself; its weapon 2 changed through the save of OBBR.
  EXPECT_NE(apart.out.find("OBJA: weapon 2 \""), std::string::npos) << apart.out;
}

}  // namespace
