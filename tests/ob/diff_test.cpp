// The diff of two OB files: field by field, then the bytes no changed field accounts for.

#include <gtest/gtest.h>

#include "data/layout.h"
#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;

class Diff : public ::testing::Test {
 protected:
  Diff() {
    testing_support::writeSampleSet(dir.path());
    original = testing_support::readBytes(dir / "OBPZ");
  }
  fs::path a() const { return dir / "OBPZ"; }
  fs::path b() const { return dir / "edited"; }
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
  for (const bool csv : {false, true}) {
    const Outcome run = diff(original, csv);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, csv ? "Record,Slot,Name,Field,Before,After\n" : "");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(Diff, NamesExactlyTheEditsAsTheyAreShown) {
  Bytes edited = original;
  edited[o::cost(5)] = 99;
  edited[o::unitNationality(6)] = 0;  // Soviet -> German
  edited[o::armorVsAp(14, 1)] = 57;   // scaled: shown as 99, and its HEAT value follows
  std::copy_n("Flak 38 \\x", 10, edited.begin() + o::weaponName(3));
  edited[o::member(2, 1)] = 0;
  edited[o::formationAvailableDate(3)] = 5;  // no date has this code
  edited[7000] ^= 1;                         // not modelled
  edited[7001] ^= 1;
  edited[o::weaponClass(0)] ^= 1;  // slot 0: not modelled either
  const Outcome run = diff(edited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "unit 5 \"Pz IIIJ\" Cost: 54 -> 99\n"
            "unit 6 \"T-34/85\" Nationality: Soviet -> German\n"
            "unit 14 \"IS-2\" ArmorVsAp1: 438 -> 99\n"
            "unit 14 \"IS-2\" ArmorVsHeat1: 438 -> 99\n"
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
  std::copy_n("Name\0xyz", 8, ended.begin() + o::unitName(7));
  testing_support::writeBytes(a(), ended);
  edited.push_back(1);
  edited.push_back(2);
  const Outcome run = diff(edited);
  EXPECT_EQ(run.status, 1);
  const std::string name = std::to_string(o::unitName(7));
  const std::string size = std::to_string(original.size());
  EXPECT_EQ(run.out, "bytes " + std::to_string(o::unitName(7) + 5) + "-" +
                         std::to_string(o::unitName(7) + 7) +
                         " differ (unit 7 Name, same value)\n"
                         "bytes " +
                         size + "-" + std::to_string(original.size() + 1) +
                         " differ (only in B)\n");
}

TEST_F(Diff, CsvRows) {
  Bytes edited = original;
  edited[o::cost(5)] = 99;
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
  testing_support::writeBytes(b(), Bytes(100, 0));
  const Outcome shortFile = runOb({"diff", a().string(), b().string()});
  EXPECT_EQ(shortFile.status, 2);
  EXPECT_NE(shortFile.err.find("is too short to be an OB file"), std::string::npos);
}

}  // namespace
