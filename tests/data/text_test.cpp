/*
 * Checks the text helpers against fixed inputs; the tests share no state. Trimming takes off
 * blanks alone and padding gives exactly 15 characters. Both number readers answer 0 when no digit
 * leads the text and stop at INT_MAX for a number too large.
 */
#include "data/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace std::string_literals;

TEST(Text, TrimsBlanksOnly) {
  EXPECT_EQ(data::trimLeft("  a b  "), "a b  ");
  EXPECT_EQ(data::trimRight("  a b  "), "  a b");
  EXPECT_EQ(data::trim("  a b  "), "a b");
  EXPECT_EQ(data::trim("     "), "");
  EXPECT_EQ(data::trim(""), "");
  // Tabs and NULs are bytes of a name, not blanks.
  EXPECT_EQ(data::trim("\tx\0"s), "\tx\0"s);
}

TEST(Text, PadTo15CutsOrFills) {
  EXPECT_EQ(data::padTo15("Tank"), "Tank           ");
  EXPECT_EQ(data::padTo15("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(data::padTo15(""), std::string(15, ' '));
}

// Reading stops at the first non-digit after the leading blanks: "12 3" gives 12, and "-5" gives 0
// because of its minus.
TEST(Text, LeadingNumber) {
  struct Case {
    std::string text;
    int value;
  };
  const Case cases[] = {
      {"", 0},   {"   ", 0}, {"120", 120}, {"  42", 42}, {"12 3", 12},
      {"7x", 7}, {"x7", 0},  {"007", 7},   {"-5", 0},    {"99999999999999", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(data::leadingNumber(c.text), c.value) << c.text;
}

// A blank between digits does not end the number here, so " 1 2 " gives 12; the x in "12x5" does.
TEST(Text, DigitsValueSkipsBlanksAndNuls) {
  struct Case {
    std::string text;
    int value;
  };
  const Case cases[] = {
      {"", 0},
      {std::string(15, '\0'), 0},
      {"12             ", 12},
      {" 1 2 ", 12},
      {"12x5", 12},
      {"x5", 0},
      {"254", 254},
      {"99999999999999", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(data::digitsValue(c.text), c.value) << c.text;
}

TEST(Text, Decimal) {
  EXPECT_EQ(data::decimal(0), "0");
  EXPECT_EQ(data::decimal(249), "249");
  EXPECT_EQ(data::decimal(-3), "-3");
}

}  // namespace
