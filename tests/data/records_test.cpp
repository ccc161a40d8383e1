/*
 * Checks the values the tables are built from: names of 15 bytes, record arrays counted from 1,
 * and slot tables with their bounds. A name is filled by assignment, which pads or cuts a text, or
 * by assignEntry, which ends at the first NUL and pads with blanks. Accessors and tables throw
 * std::out_of_range for an index outside their range.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "data/name.h"
#include "data/tables.h"

namespace {

using namespace std::string_literals;

TEST(Name, AssignmentPadsOrCutsTo15) {
  data::Name name;
  EXPECT_EQ(name.text(), std::string(15, '\0'));
  // 15 NULs are not blanks, so a name never assigned does not count as blank, while an assigned
  // empty text does.
  EXPECT_FALSE(name.isBlank());

  name = "ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(name.text(), "ABCDEFGHIJKLMNO");
  name = "Pz";
  EXPECT_EQ(name.text(), "Pz" + std::string(13, ' '));
  EXPECT_FALSE(name.isBlank());
  name = "";
  EXPECT_TRUE(name.isBlank());
  // Raw code page 437 bytes pass unchanged.
  name = "\xDB\x01 x"s;
  EXPECT_EQ(name.text().substr(0, 4), "\xDB\x01 x"s);
}

// A file's entry ends at its first NUL wherever that is; bytes that look like a NUL to a
// word-wise search (0x01 after a zero, 0x80 and up) stay as they are before it.
TEST(Name, EntryEndsAtItsFirstNul) {
  // The literal is split because a hex escape takes in each hex digit after it: joined, FF and the
  // A and B behind it would be read as one escape.
  const std::string full =
      "\x01\x80\xFF"
      "AB\x01"
      "CDEFGHIJK";
  ASSERT_EQ(full.size(), 15u);
  // The last round, 15, puts in no NUL and expects the entry whole. With a NUL at 3 the result is
  // the first three bytes and 12 blanks.
  for (std::size_t nul = 0; nul <= 15; ++nul) {
    std::array<std::uint8_t, 15> entry{};
    for (std::size_t i = 0; i < 15; ++i) entry[i] = static_cast<std::uint8_t>(full[i]);
    if (nul < 15) {
      entry[nul] = 0;
      // After the NUL: another NUL and a 0x01, which must not end the name earlier.
      if (nul + 1 < 15) entry[nul + 1] = 0x01;
      if (nul + 2 < 15) entry[nul + 2] = 0;
    }
    data::Name name;
    name.assignEntry(entry);
    EXPECT_EQ(name.text(), full.substr(0, nul) + std::string(15 - nul, ' ')) << "NUL at " << nul;
  }
}

TEST(Records, ArrayAccessorsAreOneBased) {
  data::UnitRecord u;
  u.weapon(1) = 11;
  u.weapon(4) = 44;
  u.armorVsAp(7) = 70;
  u.armorVsHeat(1) = 5;
  u.heAmmo(2) = 2;
  u.apAmmo(3) = 3;
  EXPECT_EQ(u.Weapon[0], 11);
  EXPECT_EQ(u.Weapon[3], 44);
  EXPECT_EQ(u.ArmorVsAp[6], 70);
  EXPECT_EQ(u.ArmorVsHeat[0], 5);
  EXPECT_EQ(u.HeAmmo[1], 2);
  EXPECT_EQ(u.ApAmmo[2], 3);
  EXPECT_THROW(u.weapon(0), std::out_of_range);
  EXPECT_THROW(u.weapon(5), std::out_of_range);
  EXPECT_THROW(u.armorVsAp(8), std::out_of_range);

  data::FormationRecord g;
  g.member(10) = 249;
  EXPECT_EQ(g.Member[9], 249);
  EXPECT_THROW(g.member(0), std::out_of_range);
  EXPECT_THROW(g.member(11), std::out_of_range);
}

// n must be the table's own size: slots 1 and n are written and read through both [] and at, and
// the indexes just outside them must throw.
template <typename Table>
void expectSlotsOneToN(Table& table, int n) {
  EXPECT_EQ(Table::size(), n);
  EXPECT_THROW(table[0], std::out_of_range);
  EXPECT_THROW(table.at(n + 1), std::out_of_range);
  EXPECT_THROW(table[-1], std::out_of_range);
  EXPECT_THROW(table[255], std::out_of_range);
  table[1].Number = 1;
  table.at(n).Number = static_cast<std::int16_t>(n);
  EXPECT_EQ(table.at(1).Number, 1);
  EXPECT_EQ(table[n].Number, n);
  EXPECT_TRUE(Table::isSlot(1));
  EXPECT_TRUE(Table::isSlot(n));
  EXPECT_FALSE(Table::isSlot(0));
  EXPECT_FALSE(Table::isSlot(n + 1));
}

TEST(Tables, SlotsRunFromOneToN) {
  data::Tables t;
  expectSlotsOneToN(t.units, 249);
  expectSlotsOneToN(t.weapons, 249);
  expectSlotsOneToN(t.formations, 199);
}

TEST(Tables, ResetIsAFreshValue) {
  data::Tables t;
  t.units[3].Cost = 9;
  t.weapons[249].Name = "Gun";
  t.formations[199].member(1) = 4;
  t = data::Tables{};
  EXPECT_EQ(t, data::Tables{});
  EXPECT_EQ(t.units[3].Cost, 0);
  EXPECT_EQ(t.weapons[249].Name.text(), std::string(15, '\0'));
}

}  // namespace
