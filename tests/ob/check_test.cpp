// varnek-ob check: each kind of finding in a small change of the sample set that has it, none
// of them an error in the sample itself, the codes to ignore, the CSV table and the statuses.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/layout.h"
#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;
namespace o = data::offset;

// Warnings alone leave the status at 0; in these tests 1 means that an error was found and 2 that
// the check could not be carried out.
TEST(Check, TheSampleSetHasNoFindingItsFlawsOnRequestAreFound) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const Outcome run = runOb({"check", dir.path().string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0 errors, 0 warnings\n");

  // The flawed set is written over the plain one in the same directory, so the second run sees
  // only the flawed files; it is given one file, not the directory.
  testing_support::writeSampleSet(dir.path(), sample::kDefaultSeed, sample::Flaws::Included);
  const Outcome flawed = runOb({"check", (dir / "OBPZ").string()});
  EXPECT_EQ(flawed.status, 0);
  const std::string pz = (dir / "OBPZ").string() + ": ";
  const std::string lines[] = {
      "W007 warning: ", pz + "unit 14 \"IS-2\" ArmorVsHeat2: 65 is below ArmorVsAp2 (261)\n",
      "W008 warning: ", pz + "weapon 3 \"LMG\" Name: \"LMG\" has 1 byte after its end\n",
      "W010 warning: ", pz + "unit 9 \"Panther A\" AvailableDate: 5 is no date code\n"};
  for (const std::string& line : lines) {
    EXPECT_NE(flawed.out.find(line), std::string::npos) << line << flawed.out.substr(0, 3000);
  }
}

// Each case starts from a fresh sample set, changes bytes of one file and runs the check three
// times: before the change, where the line must be absent, after it, and with the code ignored.
TEST(Check, FindsEachKindWhereItIs) {
  struct Case {
    const char* code;
    const char* file;  // the file changed
    std::function<void(Bytes&)> change;
    // A leading slash ties the text to the end of the path, so it pins the file as well as the
    // finding; the other cases leave the file open.
    std::string line;  // a part of the finding's line
    // 1 for an error, 0 for a warning; it also selects the severity word looked for beside the
    // code.
    int status;
  };
  const Case cases[] = {
      {"W001", "OBBR", [](Bytes& b) { b[o::range(3)] = 99; },
       "/OBBR: weapon 3 \"LMG\" Range: 99 where OBJA, OBMA, OBPZ, OBUS hold 10", 1},
      {"W002", "OBPZ", [](Bytes& b) { b[o::unitWeapon(1, 2)] = 200; },
       " Weapon2: 200 is a blank weapon slot", 1},
      {"W002", "OBPZ", [](Bytes& b) { b[o::unitWeapon(1, 3)] = 252; },
       " Weapon3: 252 is no weapon slot", 1},
      {"W003", "OBPZ",
       [](Bytes& b) {
         b[o::unitWeapon(1, 4)] = 0;
         b[o::heAmmo(1, 4)] = 5;
       },
       " HeAmmo4: 5 rounds for a place without a weapon", 0},
      {"W004", "OBPZ", [](Bytes& b) { b[o::member(1, 1)] = 248; },
       " Member1: 248 is an empty unit slot", 1},
      {"W004", "OBPZ", [](Bytes& b) { b[o::member(1, 2)] = 252; }, " Member2: 252 is no unit slot",
       1},
      {"W005", "OBPZ", [](Bytes& b) { b[o::formationNationality(1)] = 17; },
       ", German, not Yuoslavian", 0},
      {"W006", "OBPZ",
       [](Bytes& b) {
         // Date codes read as the month times ten plus the year's last digit: 124 is month 12 of
         // 1944 and 10 is month 1 of 1940, so the unit would appear after it is gone. By the same
         // reading 130, used further down, would be month 13.
         b[o::unitAvailableDate(1)] = 124;
         b[o::unitUnavailableDate(1)] = 10;
       },
       " AvailableDate: Dec    1944 is after the UnavailableDate Jan    1940", 1},
      {"W007", "OBPZ",
       [](Bytes& b) {
         b[o::armorVsAp(1, 1)] = 100;
         b[o::armorVsHeat(1, 1)] = 50;
       },
       " ArmorVsHeat1: 50 is below ArmorVsAp1 (100)", 0},
      {"W008", "OBPZ",
       [](Bytes& b) {
         // The length 15 is passed because a view made from the literal alone would stop at the
         // first NUL and lose the tail. Three bytes, abc, follow that NUL; the NULs after them are
         // not counted.
         putName(b, o::unitName(1), std::string_view("Tank\0abc\0\0\0\0\0\0\0", 15));
       },
       "/OBPZ: unit 1 \"Tank\" Name: \"Tank\" has 3 bytes after its end", 0},
      {"W009", "OBPZ",
       [](Bytes& b) {
         // Unit 2 takes all 15 name bytes of unit 1 and its nationality, since a name counts as
         // repeated only within one nation. The finding falls on the later unit and points back to
         // the earlier one.
         std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(o::unitName(1)), 15,
                     b.begin() + static_cast<std::ptrdiff_t>(o::unitName(2)));
         b[o::unitNationality(2)] = b[o::unitNationality(1)];
       },
       " Name: \"Pz IVF2\" is the name of unit 1 too", 0},
      {"W010", "OBPZ", [](Bytes& b) { b[o::unitUnavailableDate(2)] = 130; },
       "/OBPZ: unit 2 \"T-34/76\" UnavailableDate: 130 is no date code", 0},
      {"W010", "OBPZ", [](Bytes& b) { b[o::formationAvailableDate(3)] = 9; },
       " AvailableDate: 9 is no date code", 0},
  };
  for (Case c : cases) {
    // A line that starts at the file's name names it after the system's separator.
    if (c.line.starts_with('/')) {
      c.line[0] = static_cast<char>(std::filesystem::path::preferred_separator);
    }
    SCOPED_TRACE(c.line);
    TempDir dir;
    testing_support::writeSampleSet(dir.path());
    const Outcome before = runOb({"check", dir.path().string()});
    // Without this a line the sample already gives would pass for the effect of the change.
    ASSERT_EQ(before.out.find(c.line), std::string::npos);
    Bytes bytes = testing_support::readBytes(dir / c.file);
    c.change(bytes);
    testing_support::writeBytes(dir / c.file, bytes);
    const Outcome run = runOb({"check", dir.path().string()});
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.out.find(std::string(c.code) + (c.status ? " error: " : " warning: ")),
              std::string::npos);
    // The added line end makes the text match up to the end of its line, so a longer finding does
    // not pass.
    EXPECT_NE(run.out.find(c.line + "\n"), std::string::npos) << run.out.substr(0, 2000);
    // Left out with its code, the finding is gone and the status follows.
    const Outcome ignored = runOb({"check", "--ignore", c.code, dir.path().string()});
    EXPECT_EQ(ignored.out.find(c.line), std::string::npos);
    EXPECT_EQ(ignored.status, 0);
  }
}

// The count of bytes after a name's end wherever its first NUL falls, never reaching into the
// next entry; and names alike once decoded (a NUL end or blanks) are one name, per nation.
TEST(Check, NameTailsAtEveryEndAndNamesAlikeOnceDecoded) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  Bytes bytes = testing_support::readBytes(dir / "OBPZ");
  std::vector<std::string> expected;
  const std::string pz = (dir / "OBPZ").string() + ": ";
  // Slots 2 to 16 get their first NUL at bytes 0 to 14. The names start with a letter from slot 3
  // on, so a count running past its 15 bytes would take in the next entry and come out too high.
  for (int end = 0; end < 15; ++end) {
    const int slot = end + 2;
    std::string entry, name;
    int after = 0;
    for (int i = 0; i < 15; ++i) {
      char c = static_cast<char>('A' + i);
      if (i == end) c = '\0';
      // NULs are mixed into the tail so that only the other bytes count: with the NUL at 5, bytes
      // 6, 9 and 12 are NUL and the remaining six are x, giving 6 bytes.
      if (i > end) c = i % 3 == 0 ? '\0' : 'x';
      after += i > end && c != '\0' ? 1 : 0;
      if (i < end) name += c;
      entry += c;
    }
    putName(bytes, o::unitName(slot), entry);
    // True for slot 16 alone, whose NUL is the last byte and leaves no room for a tail.
    if (after == 0) continue;
    const std::string quoted = "\"" + name + "\"";
    expected.push_back(pz + "unit " + std::to_string(slot) + " " + quoted + " Name: " + quoted +
                       " has " + std::to_string(after) + (after == 1 ? " byte" : " bytes") +
                       " after its end\n");
  }
  // Three entries that decode to Twin: 30 by its NUL, 31 and 32 by their blanks. Only 31 shares
  // the nation of 30, so only 31 is reported.
  putName(bytes, o::unitName(30), std::string_view("Twin\0tail\0\0\0\0\0\0", 15));
  putName(bytes, o::unitName(31), "Twin           ");
  putName(bytes, o::unitName(32), "Twin           ");
  bytes[o::unitNationality(31)] = bytes[o::unitNationality(30)];
  bytes[o::unitNationality(32)] = static_cast<std::uint8_t>(bytes[o::unitNationality(30)] + 1);
  testing_support::writeBytes(dir / "OBPZ", bytes);

  const Outcome run = runOb({"check", (dir / "OBPZ").string()});
  for (const std::string& line : expected) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out.substr(0, 3000);
  }
  // Slot 16's name fills its entry: no NUL, no finding.
  EXPECT_EQ(run.out.find(pz + "unit 16 "), std::string::npos);
  EXPECT_NE(run.out.find(pz + "unit 31 \"Twin\" Name: \"Twin\" is the name of unit 30 too\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("unit 32 \"Twin\" Name: \"Twin\" is the name"), std::string::npos);
}

// A weapon finding is named in each file that has it, whether the weapon sections of the set
// are alike in all five files, in some, or in none but the first.
TEST(Check, WeaponFindingsOfEachFileOfASet) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const auto change = [&](const char* file, std::size_t at, std::string_view entry) {
    Bytes bytes = testing_support::readBytes(dir / file);
    putName(bytes, at, entry);
    testing_support::writeBytes(dir / file, bytes);
  };
  const std::string_view tail("LMG\0x\0\0\0\0\0\0\0\0\0\0", 15);
  for (std::string_view name : data::kObFileNames)
    change(std::string(name).c_str(), o::weaponName(3), tail);
  // OBJA alone has a second one, and a blank weapon slot that unit 1 of every file names; the
  // three after it are alike with OBBR again.
  change("OBJA", o::weaponName(5), std::string_view("Gun\0yz\0\0\0\0\0\0\0\0\0", 15));
  for (std::string_view name : data::kObFileNames) {
    const std::string file(name);
    // Weapon 6 gets a name and unit 1 of each file uses it, so blanking it in OBJA afterwards
    // makes the reference bad there and nowhere else.
    change(file.c_str(), o::weaponName(6), "Probe          ");
    change(file.c_str(), o::unitName(1), "Prober         ");
    Bytes bytes = testing_support::readBytes(dir / file);
    bytes[o::unitWeapon(1, 4)] = 6;
    testing_support::writeBytes(dir / file, bytes);
  }
  change("OBJA", o::weaponName(6), "               ");
  const Outcome run = runOb({"check", dir.path().string()});
  // Gives the tail findings on weapons of one file in the order printed, without the path; the
  // filter keeps out other findings on weapons, such as W001.
  const auto lines = [&](const char* file) {
    std::vector<std::string> found;
    std::istringstream in(run.out);
    const std::string start = (dir / file).string() + ": weapon ";
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with(start) && line.find(" after its end") != std::string::npos) {
        found.push_back(line.substr(start.size()));
      }
    }
    return found;
  };
  const std::vector<std::string> one{"3 \"LMG\" Name: \"LMG\" has 1 byte after its end"};
  const std::vector<std::string> two{one[0], "5 \"Gun\" Name: \"Gun\" has 2 bytes after its end"};
  EXPECT_EQ(lines("OBBR"), one) << run.out;
  EXPECT_EQ(lines("OBJA"), two);
  for (const char* file : {"OBMA", "OBPZ", "OBUS"}) EXPECT_EQ(lines(file), one) << file;
  EXPECT_NE(run.out.find("W001 error: "), std::string::npos);
  for (std::string_view name : data::kObFileNames) {
    const std::string blank = (dir / std::string(name)).string() +
                              ": unit 1 \"Prober\" Weapon4: 6 is a blank weapon slot\n";
    // Both directions in one: the line must be there for OBJA and absent for the other four.
    EXPECT_EQ(run.out.find(blank) != std::string::npos, name == "OBJA") << name << run.out;
  }
}

TEST(Check, CsvTableFileArgumentsAndTrouble) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  Bytes bytes = testing_support::readBytes(dir / "OBPZ");
  bytes[o::unitWeapon(1, 2)] = 200;
  testing_support::writeBytes(dir / "OBPZ", bytes);
  const Outcome csv = runOb({"check", "--csv", (dir / "OBPZ").string()});
  EXPECT_EQ(csv.status, 1);
  // The match runs from the first character, so the header comes first and the W002 row right
  // after it.
  EXPECT_TRUE(csv.out.starts_with(
      "File,Code,Severity,Record,Slot,Name,Field,Value,Finding\n" + (dir / "OBPZ").string() +
      ",W002,error,unit,1,Pz IVF2,Weapon2,200,is a blank weapon slot\n"))
      << csv.out.substr(0, 400);

  const Outcome missing = runOb({"check", (dir / "none").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "varnek-ob: " + (dir / "none").string() + ": No such file or directory\n");
  const Outcome badCode = runOb({"check", "--ignore", "W999", (dir / "OBPZ").string()});
  EXPECT_EQ(badCode.status, 2);
  EXPECT_EQ(badCode.err, "varnek-ob: 'W999' is not a check code (W001 to W010)\n");
}

}  // namespace
