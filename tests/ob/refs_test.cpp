// varnek-ob refs: the units carrying a weapon and the formations holding a unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/load.h"
#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

using namespace ob_test;

// Each test derives what it expects from the records loaded out of the same OBPZ that the command
// then reads, so the counts follow the sample set instead of being fixed here. The command runs in
// process, and its status separates three results: 0 with one line per place found, 1 when nothing
// refers to the number, 2 when the arguments or the file cannot be used.
class Refs : public ::testing::Test {
 protected:
  // The set has to be on disk before the load, which reads OBPZ from it.
  Refs() {
    testing_support::writeSampleSet(dir.path());
    tables = data::loadObFile(dir / "OBPZ");
  }
  Outcome refs(const std::string& kind, int n) {
    return runOb({"refs", (dir / "OBPZ").string(), kind, std::to_string(n)});
  }
  static int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  testing_support::TempDir dir;
  data::Tables tables;
};

TEST_F(Refs, WeaponListsEveryUnitAndPlaceThatCarriesIt) {
  const int weapon = tables.units[1].weapon(1);
  ASSERT_TRUE(data::WeaponTable::isSlot(weapon)) << "unit 1 of the sample carries a weapon";
  // Places are counted, not units: a unit with the weapon in two of its places adds 2 and must
  // give two lines.
  int places = 0;
  for (const data::UnitRecord& unit : tables.units.records())
    places += static_cast<int>(std::count(unit.Weapon.begin(), unit.Weapon.end(), weapon));

  const Outcome run = refs("weapon", weapon);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out), places);
  // rfind from position 0 matches only at the start, so unit 1 must head the list.
  EXPECT_EQ(run.out.rfind("#1   " + tables.units[1].Name.text() + " ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("Wpn 1\n"), std::string::npos) << run.out;
}

TEST_F(Refs, UnitListsTheFormationsAndPlacesThatHoldIt) {
  const int unit = tables.formations[1].member(1);
  ASSERT_TRUE(data::UnitTable::isSlot(unit)) << "formation 1 of the sample has a first member";
  int places = 0;
  for (const data::FormationRecord& f : tables.formations.records())
    places += static_cast<int>(std::count(f.Member.begin(), f.Member.end(), unit));

  const Outcome run = refs("unit", unit);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out), places);
  EXPECT_EQ(run.out.rfind("#1   " + tables.formations[1].Name.text() + " ", 0), 0u) << run.out;
  // The newline ends the match, so "Member 12" could not pass for "Member 1".
  EXPECT_NE(run.out.find("Member 1\n"), std::string::npos) << run.out;
}

TEST_F(Refs, NoneSaysSoAndEndsWithOne) {
  int unused = 0;
  // Searches down from the last slot and stops at the first weapon no unit carries; 0 is no slot,
  // so it can mean "none found".
  for (int w = data::kWeaponSlots; w >= 1 && unused == 0; --w) {
    const bool carried = std::any_of(
        tables.units.records().begin(), tables.units.records().end(), [w](const auto& unit) {
          return std::count(unit.Weapon.begin(), unit.Weapon.end(), w) > 0;
        });
    if (!carried) unused = w;
  }
  ASSERT_NE(unused, 0) << "the sample has a weapon no unit carries";
  const Outcome run = refs("weapon", unused);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No unit carries weapon " + std::to_string(unused) + ".\n");
}

TEST_F(Refs, WrongArgumentsAndAMissingFileEndWithTwo) {
  // An unknown kind and numbers outside the slots give 2, unlike a valid slot without references,
  // which gives 1.
  EXPECT_EQ(refs("tank", 3).status, 2);
  EXPECT_EQ(refs("weapon", 0).status, 2);
  EXPECT_EQ(refs("unit", 250).status, 2);
  const Outcome missing = runOb({"refs", (dir / "none").string(), "unit", "3"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("varnek-ob: ", 0), 0u) << missing.err;
}

}  // namespace
