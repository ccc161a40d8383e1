// Which units carry a weapon and which formations hold a unit, and how the lists read.

#include "data/references.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/tables.h"

namespace {

using data::Membership;
using data::WeaponUse;

// Weapon 37 and unit 14 are each planted in several records, slots 249 and 199 among them, beside
// numbers one higher that a search must not return. GoogleTest builds a new fixture for each test,
// so a test may change the tables without affecting another.
class References : public ::testing::Test {
 protected:
  References() {
    tables.units[14].Name = "Pz IVH";
    tables.units[14].weapon(2) = 37;
    tables.units[3].weapon(1) = 37;
    tables.units[3].weapon(4) = 37;  // twice: two rows, one unit
    tables.units[249].weapon(3) = 37;
    tables.units[20].weapon(1) = 38;
    tables.formations[7].Name = "2nd Pz Div";
    tables.formations[7].member(3) = 14;
    // Set after formation 7 but expected before it: the result must follow the slots, not the
    // order of assignment.
    tables.formations[2].member(1) = 14;
    tables.formations[2].member(10) = 14;
    tables.formations[199].member(5) = 14;
    tables.formations[8].member(1) = 15;
  }
  data::Tables tables;
};

TEST_F(References, UnitsCarryingAWeaponInSlotThenPlaceOrder) {
  const std::vector<WeaponUse> uses = data::unitsCarrying(tables.units, 37);
  EXPECT_EQ(uses, (std::vector<WeaponUse>{{3, 1}, {3, 4}, {14, 2}, {249, 3}}));
  // Four rows but three units, 3, 14 and 249: the second place in unit 3 adds a row, not a unit.
  EXPECT_EQ(data::unitCount(uses), 3);
}

TEST_F(References, FormationsHoldingAUnitInSlotThenPlaceOrder) {
  const std::vector<Membership> held = data::formationsHolding(tables.formations, 14);
  EXPECT_EQ(held, (std::vector<Membership>{{2, 1}, {2, 10}, {7, 3}, {199, 5}}));
  EXPECT_EQ(data::formationCount(held), 3);
}

TEST_F(References, NumbersThatNameNoRecordAndEmptyPlacesFindNothing) {
  // Every weapon place of a fresh table holds 0, every member place 0: neither is a record.
  for (int none : {0, -1, 250, 255}) {
    // The number is stored in a place first, so an empty result means the number itself is turned
    // down, not that nothing matched.
    tables.units[5].weapon(1) = static_cast<std::int16_t>(none);
    tables.formations[5].member(1) = static_cast<std::int16_t>(none);
    EXPECT_TRUE(data::unitsCarrying(tables.units, none).empty()) << none;
    EXPECT_TRUE(data::formationsHolding(tables.formations, none).empty()) << none;
  }
  EXPECT_TRUE(data::unitsCarrying(tables.units, 36).empty());
  EXPECT_EQ(data::noUseMessage(36), "No unit carries weapon 36.");
  EXPECT_EQ(data::noMembershipMessage(16), "No formation holds unit 16.");
}

TEST_F(References, RowsNameTheRecordItsNationalityAndThePlace) {
  tables.units[14].Nationality = 0;
  tables.formations[7].Nationality = 0;
  // The number takes 5 columns, the name 16 and the nationality 5, so the place starts at index 26
  // for short and long slot numbers alike.
  EXPECT_EQ(data::weaponUseRow(tables.units, {14, 2}), "#14  Pz IVH          GE   Wpn 2");
  EXPECT_EQ(data::membershipRow(tables.formations, {7, 3}), "#7   2nd Pz Div      GE   Member 3");
  tables.units[249].Name = "123456789012345";
  EXPECT_EQ(data::weaponUseRow(tables.units, {249, 3}), "#249 123456789012345 GE   Wpn 3");
}

}  // namespace
