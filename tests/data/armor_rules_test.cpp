#include <gtest/gtest.h>

#include <cstdint>

#include "data/armor_rules.h"

namespace {

// Every HEAT value that loads from a byte, raised while editing or not, saves to a byte that
// loads back as the same value: the load, edit and save rules agree with each other.
TEST(ArmorRules, LoadEditAndSaveOfHeatAgree) {
  for (int ap = 0; ap <= 600; ap += 3) {
    const auto apValue = static_cast<std::int16_t>(ap);
    for (int byte = 0; byte <= data::kByteMax; ++byte) {
      const std::int16_t loaded = data::heatFromByte(static_cast<std::uint8_t>(byte), apValue);
      const std::int16_t edited = data::heatRaisedToAp(loaded, apValue);
      ASSERT_GE(edited, apValue);
      for (const std::int16_t heat : {loaded, edited}) {
        if (!data::heatCanBeSaved(heat, ap)) {
          // Only a HEAT value of its own above a byte cannot be kept.
          ASSERT_GT(heat, data::kByteMax);
          ASSERT_NE(heat, ap);
          continue;
        }
        const int saved = data::heatByteToSave(heat, ap);
        ASSERT_TRUE(data::fitsInByte(saved)) << heat << " " << ap;
        ASSERT_EQ(data::heatFromByte(static_cast<std::uint8_t>(saved), apValue), heat)
            << "byte " << byte << ", AP " << ap;
      }
    }
  }
}

TEST(ArmorRules, FitsInByteIsZeroTo255) {
  EXPECT_FALSE(data::fitsInByte(-1));
  EXPECT_TRUE(data::fitsInByte(0));
  EXPECT_TRUE(data::fitsInByte(255));
  EXPECT_FALSE(data::fitsInByte(256));
}

}  // namespace
