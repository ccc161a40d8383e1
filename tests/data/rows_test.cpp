/*
 * Checks, character by character, the list rows of units, weapons and formations, built first from
 * whole records and then from the bare text of a name. For units the two ways are compared
 * directly and must agree. A name is padded to 15 characters; a space, a four-column nationality
 * code (blank in weapon rows) and '#' with the slot follow. Leading blanks in a name lengthen its
 * row.
 */
#include "data/rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

data::UnitRecord unit(const char* name, int nationality) {
  data::UnitRecord u;
  u.Name = name;
  u.Nationality = static_cast<std::int16_t>(nationality);
  return u;
}

TEST(Rows, UnitRows) {
  struct Case {
    const char* name;
    int nationality, slot;
    std::string row;
  };
  // Nationality 18 is expected to read GE, just as 0 does.
  const Case cases[] = {
      {"Tank", 0, 7, "Tank" + std::string(11, ' ') + " GE  #7"},
      {"", 3, 249, std::string(15, ' ') + " RUM #249"},
      {"  Tank", 0, 7, "  Tank" + std::string(9, ' ') + "  " + " GE  #7"},
      {"Ski Troops", 1, 2, "Ski Troops      FIN #2"},
      {"M13/40", 2, 3, "M13/40          IT  #3"},
      {"ABCDEFGHIJKLMNO", 18, 10, "ABCDEFGHIJKLMNO GE  #10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(data::unitListRow(unit(c.name, c.nationality), c.slot), c.row);
  EXPECT_EQ(data::unitListRow(unit("Tank", 0), 7).find('#'), 20u);
  // Two leading blanks move the '#' from 20 to 22: they stay in the name and are added once more
  // after its padding.
  EXPECT_EQ(data::unitListRow(unit("  Tank", 0), 7).size(),
            data::unitListRow(unit("Tank", 0), 7).size() + 2);
}

TEST(Rows, WeaponRows) {
  data::WeaponRecord w;
  w.Name = "Rifle";
  EXPECT_EQ(data::weaponListRow(w, 1), "Rifle" + std::string(10, ' ') + "     #1");
  EXPECT_EQ(data::weaponListRow(w, 1).find('#'), 20u);
  w.Name = "";
  EXPECT_EQ(data::weaponListRow(w, 12), std::string(20, ' ') + "#12");
  // One leading blank: 15 characters of name, 1 extra and 5 blank columns put the '#' at 21.
  w.Name = " 2pdr";
  EXPECT_EQ(data::weaponListRow(w, 5), " 2pdr" + std::string(10, ' ') + " " + "     #5");
}

TEST(Rows, FormationRows) {
  data::FormationRecord g;
  g.Name = "HQ";
  g.Nationality = 13;
  EXPECT_EQ(data::formationListRow(g, 2), "HQ" + std::string(13, ' ') + " USM #2");
  g.Name = "";
  EXPECT_EQ(data::formationListRow(g, 199), std::string(16, ' ') + "USM #199");
}

TEST(Rows, FromNameTextMatchTheRecordRowsAndPadTypedText) {
  data::UnitRecord u = unit("Pz IVF2", 0);
  EXPECT_EQ(data::unitRowFromNameText(u.Name.view(), 0, 1), data::unitListRow(u, 1));
  // A trimmed name box gives the same row as the padded record.
  EXPECT_EQ(data::unitRowFromNameText("Pz IVF2", 0, 1), data::unitListRow(u, 1));
  EXPECT_EQ(data::unitRowFromNameText("", 7, 4), std::string(15, ' ') + " BR  #4");
  EXPECT_EQ(data::unitRowFromNameText(" ab", 0, 4), " ab" + std::string(13, ' ') + " GE  #4");

  EXPECT_EQ(data::weaponRowFromNameText("Rifle", 1), "Rifle" + std::string(10, ' ') + "     #1");
  EXPECT_EQ(data::weaponRowFromNameText("", 3), std::string(20, ' ') + "#3");
  // The thirteen trailing blanks already fill the name to 15 and do not count as leading ones, so
  // the '#' stays at 20.
  EXPECT_EQ(data::weaponRowFromNameText("12" + std::string(13, ' '), 3),
            "12" + std::string(18, ' ') + "#3");

  EXPECT_EQ(data::formationRowFromNameText("", 5, 8), std::string(16, ' ') + "JA  #8");
  EXPECT_EQ(data::formationRowFromNameText("HQ", 0, 1), "HQ" + std::string(13, ' ') + " GE  #1");
}

}  // namespace
