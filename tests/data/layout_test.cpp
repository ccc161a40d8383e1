/*
 * Checks the byte layout of an OB file from two sides: the armour factors with their rounding, and
 * the positions the encoder writes. The factor tests call armorFactor, scaleUp and scaleDown
 * directly with fixed numbers. The position test encodes whole tables over a marked image and
 * counts the changed bytes, so a field added to the format needs new counts and ranges here.
 */
#include "data/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/codec.h"
#include "data/tables.h"

namespace {

TEST(Layout, FactorsAreTheNearestSinglePrecisionNumbers) {
  const std::pair<float, double> cases[] = {
      {data::factor::k1_01, 1.01}, {data::factor::k1_02, 1.02}, {data::factor::k1_04, 1.04},
      {data::factor::k1_07, 1.07}, {data::factor::k1_10, 1.1},  {data::factor::k1_15, 1.15},
      {data::factor::k1_22, 1.22}, {data::factor::k1_31, 1.31}, {data::factor::k1_41, 1.41},
      {data::factor::k1_56, 1.56}, {data::factor::k1_74, 1.74}, {data::factor::k2_92, 2.92}};
  for (auto [factor, decimal] : cases) EXPECT_EQ(factor, static_cast<float>(decimal)) << decimal;
}

TEST(Layout, ScalingExamples) {
  struct Case {
    int slot, facing, value, expected;
    bool up;
  };
  // Slot 14 facing 1 has the factor 1.74: 100 goes up to 174, and 100 goes down to 57.47, stored
  // as 57. Slot 25 facing 1 doubles, so going down it meets exact halves, which go to the even
  // neighbour: 15 gives 7.5 and then 8, 13 gives 6.5 and then 6.
  const Case cases[] = {
      {14, 1, 100, 174, true}, {14, 1, 174, 100, false}, {14, 1, 100, 57, false},
      {14, 1, 57, 99, true},   {25, 6, 255, 745, true},  {25, 6, 745, 255, false},
      {25, 1, 7, 14, true},    {25, 1, 14, 7, false},    {25, 1, 15, 8, false},
      {25, 1, 13, 6, false},   {25, 4, 255, 510, true},  {14, 1, 150, 261, true},
  };
  for (const Case& c : cases) {
    const float k = data::armorFactor(c.slot, c.facing);
    EXPECT_EQ(c.up ? data::scaleUp(c.value, k) : data::scaleDown(c.value, k), c.expected)
        << "slot " << c.slot << " facing " << c.facing << " value " << c.value;
  }
}

TEST(Layout, UnscaledFacings) {
  EXPECT_EQ(data::armorFactor(26, 2), data::factor::kNone);  // Side Hull
  EXPECT_EQ(data::armorFactor(29, 3), data::factor::kNone);
  EXPECT_EQ(data::armorFactor(14, 7), data::factor::kNone);  // Top
  EXPECT_EQ(data::armorFactor(15, 1), data::factor::kNone);
  EXPECT_EQ(data::armorFactor(14, 0), data::factor::kNone);
  int scaled = 0;
  for (int slot = 0; slot <= 250; ++slot) {
    for (int f = 1; f <= 7; ++f) scaled += data::armorFactor(slot, f) != data::factor::kNone;
  }
  EXPECT_EQ(scaled, 31);
}

TEST(Layout, EveryByteSurvivesScalingUpAndDown) {
  for (const data::ScaledSlot& s : data::kScaledSlots) {
    for (float k : s.factors) {
      if (k == data::factor::kNone) continue;
      // Going up is off by at most a half, and dividing by a factor above 1 makes that less than a
      // half, so rounding finds b again.
      for (int b = 0; b <= 255; ++b) ASSERT_EQ(data::scaleDown(data::scaleUp(b, k), k), b) << k;
    }
  }
}

// The modelled positions are found by writing zeroed tables over an image of a byte no field
// produces; overlapping formulas would write fewer positions.
TEST(Layout, ModelledPositionsAreDistinctAndLeaveTheRestAlone) {
  // The 100 bytes past the file size show that the encoder stops at the end of the format.
  std::vector<std::uint8_t> image(data::kObFileSize + 100, 0xEE);
  data::Tables t;
  for (int s = 1; s <= 249; ++s) t.units[s].Name = "U";
  for (int s = 1; s <= 249; ++s) t.weapons[s].Name = "W";
  for (int s = 1; s <= 199; ++s) t.formations[s].Name = "F";
  ASSERT_TRUE(data::encodeObFile(t, image, true, true));

  std::vector<std::size_t> written;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (image[i] != 0xEE) written.push_back(i);
  }
  // Weapons, units and formations in turn, each with 15 name bytes: a formation adds 10 members
  // and 4 single fields, which makes 29.
  EXPECT_EQ(written.size(), 249u * (15 + 12) + 249u * (15 + 11 + 14 + 12 + 3) + 199u * (15 + 14));
  EXPECT_EQ(written.back(), 38499u);

  const std::pair<std::size_t, std::size_t> untouched[] = {
      {0, 14},        {7000, 9249},   {9250, 9264},   {20750, 23999}, {25750, 25999},
      {26750, 32499}, {32500, 32514}, {38100, 38299}, {38500, 38599}};
  for (auto [from, to] : untouched) {
    for (std::size_t i = from; i <= to; ++i) ASSERT_EQ(image[i], 0xEE) << i;
  }
  for (int s = 0; s <= 249; ++s) {
    EXPECT_EQ(image[4000 + static_cast<std::size_t>(s)], 0xEE);
    EXPECT_EQ(image[data::offset::side(s) + 1], 0xEE);
  }
  // Slot 0 has offsets by formula but no record in the tables, so nothing may be written there.
  const std::size_t slotZero[] = {data::offset::weaponClass(0),  data::offset::unitClass(0),
                                  data::offset::armorVsAp(0, 1), data::offset::armorVsHeat(0, 7),
                                  data::offset::member(0, 10),   data::offset::formationType(0),
                                  data::offset::heatAmmo(0)};
  for (std::size_t at : slotZero) EXPECT_EQ(image[at], 0xEE) << at;
}

}  // namespace
