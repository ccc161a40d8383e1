// Upper and lower case of the code page's letters.

#include "charset/case_map.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "charset/cp437.h"

namespace {

using charset::lowerCase;

struct Pair {
  std::uint8_t upper;
  std::uint8_t lower;
};

TEST(CaseMap, CapitalsOfTheCodePageFoldOntoTheirSmallLetters) {
  // A..Z, and every accented or Greek capital whose small letter the code page has.
  const Pair pairs[] = {{'A', 'a'},   {'Z', 'z'},   {0x80, 0x87}, {0x8E, 0x84},
                        {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91}, {0x99, 0x94},
                        {0x9A, 0x81}, {0xA5, 0xA4}, {0xE4, 0xE5}, {0xE8, 0xED}};
  for (const Pair& p : pairs) {
    EXPECT_EQ(lowerCase(p.upper), p.lower) << "byte " << int{p.upper};
    EXPECT_EQ(lowerCase(p.lower), p.lower) << "byte " << int{p.lower};
  }
}

TEST(CaseMap, EveryOtherByteIsItself) {
  int folded = 0;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (lowerCase(byte) == byte) continue;
    ++folded;
    // Only capitals fold, and only onto a letter that shows as their small letter.
    EXPECT_EQ(charset::cp437ToUnicode(lowerCase(byte)), charset::cp437ToUnicode(byte) + 0x20)
        << "byte " << b;
  }
  EXPECT_EQ(folded, 26 + 10) << "A..Z, eight accented capitals, Sigma and Phi";
  // Capitals without their small letter in the code page, and pictures of control bytes.
  for (std::uint8_t alone : {0xE2, 0xE9, 0xEA, 0xE1, 0x01, 0x1A, 0x20, 0x7F})
    EXPECT_EQ(lowerCase(alone), alone) << "byte " << int{alone};
}

}  // namespace
