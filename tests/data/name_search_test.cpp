// Finding a record by part of its name.

#include "data/name_search.h"

#include <gtest/gtest.h>

#include <string>

#include "data/tables.h"

namespace {

using data::NameSearch;

// One search text and one stored name with the expected answer. The name member becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct MatchCase {
  const char* name;
  std::string text;
  std::string stored;
  bool found;
};

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, HoldsOrNot) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(NameSearch(c.text).matches(data::Name(c.stored)), c.found);
}

// The escapes are code page 437 bytes: 8E and 84 are the two cases of one letter, as are 99 and
// 94, and E4 and E5, while 83 has no capital there and must not match a plain A. An escape takes
// in each hex digit that follows, so the letter after it must not be one of a to f.
INSTANTIATE_TEST_SUITE_P(
    Names, Matching,
    ::testing::Values(MatchCase{"part_of_the_name", "stug", "StuG III", true},
                      MatchCase{"case_does_not_matter", "PZ IV", "Pz IVH", true},
                      MatchCase{"accented_capital_finds_small", "\x8E", "Pz K\x84mpfer", true},
                      MatchCase{"accented_small_finds_capital", "\x94l", "\x99L Truck", true},
                      MatchCase{"greek_sigma", "\xE5", "\xE4 gun", true},
                      MatchCase{"no_partner_no_match", "\x83", "A gun", false},
                      MatchCase{"runs_of_blanks_in_the_name", "pz iv", "Pz    IV", true},
                      MatchCase{"runs_of_blanks_in_the_text", "pz    iv", "Pz IV", true},
                      MatchCase{"blanks_at_the_ends_of_the_text", "  tiger  ", "Tiger I", true},
                      MatchCase{"a_blank_is_still_a_blank", "pz iv", "PzIV", false},
                      MatchCase{"longer_than_the_name", "Tiger I Ausf E", "Tiger I", false},
                      MatchCase{"a_whole_15_byte_name", "123456789012345", "123456789012345", true},
                      MatchCase{"blank_name", "a", "", false},
                      MatchCase{"empty_text_finds_nothing", "   ", "Anything", false}),
    [](const auto& info) { return std::string(info.param.name); });

class NextAfter : public ::testing::Test {
 protected:
  // A name never assigned holds NUL bytes, so each slot gets a blank name first, and then three
  // get a text.
  NextAfter() {
    for (int s = 1; s <= data::kWeaponSlots; ++s) table[s].Name = "";
    table[3].Name = "75mm L/48";
    table[10].Name = "75mm L/70";
    table[200].Name = "7.5cm KwK";
  }
  int next(const char* text, int from) const { return NameSearch(text).nextAfter(table, from); }
  data::WeaponTable table;
};

TEST_F(NextAfter, FindsTheNextMatchAfterTheSelectedAndWrapsToItLast) {
  EXPECT_EQ(next("75mm", 3), 10);
  EXPECT_EQ(next("75mm", 4), 10);
  // Slots 11 to 249 have no match, so the search goes on at 1 and stops at 3.
  EXPECT_EQ(next("75mm", 10), 3) << "wraps at the end";
  EXPECT_EQ(next("l/70", 10), 10) << "the selected record itself comes last";
  EXPECT_EQ(next("kwk", 249), 200);
  EXPECT_EQ(next("kwk", 0), 200) << "nothing selected: from the first slot";
  EXPECT_EQ(next("75mm", 0), 3);
}

// 0 can mean no match because slots start at 1.
TEST_F(NextAfter, NoneIsZero) {
  EXPECT_EQ(next("Flak", 3), 0);
  EXPECT_EQ(next("", 3), 0);
  EXPECT_EQ(next("  ", 0), 0);
}

}  // namespace
