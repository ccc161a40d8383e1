/*
 * Checks the fixed code tables: dates, nationality abbreviations, unit classes, nationalities and
 * formation types. A date is tested as text by position, as code by position, and from the code
 * back to the position. Table texts are compared letter for letter.
 */
#include "data/codes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Codes, DateTableTexts) {
  const auto& dates = data::dateTable();
  // The month is padded to seven characters and the year takes four, so "May" is followed by four
  // blanks.
  for (const std::string& d : dates) EXPECT_EQ(d.size(), 11u) << d;
  EXPECT_EQ(dates[0], "Sept   1939");
  EXPECT_EQ(dates[1], "Jan    1940");
  EXPECT_EQ(dates[5], "May    1940");
  EXPECT_EQ(dates[8], "August 1940");
  EXPECT_EQ(dates[12], "Dec    1940");
  EXPECT_EQ(dates[13], "Jan    1941");
  EXPECT_EQ(dates[60], "Dec    1944");
  EXPECT_EQ(dates[61], "Jan+   1945");
  // A set drops duplicates, so a size of 62 means no two positions share a text.
  EXPECT_EQ(std::set<std::string>(dates.begin(), dates.end()).size(), 62u);
}

TEST(Codes, DateCodeOfPosition) {
  // From position 1 on, the code is the month times ten plus the year's last digit: position 12,
  // December 1940, gives 120 and position 13, January 1941, gives 11. Position 0 has code 0, which
  // positions out of range get as well.
  const std::pair<int, int> cases[] = {{0, 0},    {1, 10},  {12, 120}, {13, 11}, {49, 14},
                                       {60, 124}, {61, 15}, {-1, 0},   {62, 0},  {1000, 0}};
  for (auto [position, code] : cases)
    EXPECT_EQ(data::dateCodeOfPosition(position), code) << position;
}

TEST(Codes, EveryPositionRoundTripsAndOtherCodesHaveNoPosition) {
  std::set<int> valid;
  for (int p = 0; p < data::kDateCount; ++p) {
    const int code = data::dateCodeOfPosition(p);
    valid.insert(code);
    EXPECT_EQ(data::datePositionOfCode(code), p) << code;
  }
  EXPECT_EQ(valid.size(), 62u);
  for (int code = -300; code <= 300; ++code) {
    if (!valid.count(code)) {
      EXPECT_FALSE(data::datePositionOfCode(code).has_value()) << code;
    }
  }
  // Near misses of that rule: 5 and 9 have no month, 125 would be December 1945, past the last
  // position, and 130 would be month 13.
  for (int code : {5, 9, 16, 125, 130}) EXPECT_FALSE(data::datePositionOfCode(code)) << code;
}

TEST(Codes, NationalityAbbreviationsAreThreeBytesWithGermanFallback) {
  EXPECT_EQ(data::nationalityAbbreviation(0), "GE ");
  EXPECT_EQ(data::nationalityAbbreviation(1), "FIN");
  EXPECT_EQ(data::nationalityAbbreviation(2), "IT ");
  EXPECT_EQ(data::nationalityAbbreviation(13), "USM");
  EXPECT_EQ(data::nationalityAbbreviation(17), "YUG");
  for (int code : {18, -1, 255, 32767}) EXPECT_EQ(data::nationalityAbbreviation(code), "GE ");
  for (int code = 0; code < data::kNationalityCount; ++code) {
    EXPECT_EQ(data::nationalityAbbreviation(code).size(), 3u);
  }
}

TEST(Codes, NamedTables) {
  EXPECT_EQ(data::unitClassTable()[0], "Fort");
  EXPECT_EQ(data::unitClassTable()[19], "Tank Destroyer");
  EXPECT_EQ(data::unitClassTable()[36], "Mine Clear Tnk");
  EXPECT_EQ(data::unitClassTable()[50], "Atk Heliocpter");
  EXPECT_EQ(data::nationalityTable()[12], "US Army");
  EXPECT_EQ(data::nationalityTable()[17], "Yuoslavian");
  EXPECT_EQ(data::formationTypeTable()[0], "0 - None");
  EXPECT_EQ(data::formationTypeTable()[5], "5 - Headquarters");
  for (int i = 0; i < data::kFormationTypeCount; ++i) {
    EXPECT_EQ(data::formationTypeTable()[static_cast<std::size_t>(i)][0], '0' + i);
  }
}

}  // namespace
