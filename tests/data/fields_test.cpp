// The field tables: each column reaches its own member and its own byte of the file.

#include "data/fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/codec.h"
#include "data/decode.h"

namespace {

// Gives every numeric column of slot s its own value through the table's accessor, then checks
// that the encoded file holds each value at the column's offset and decodes back into the same
// column. A field pointing at a wrong member or byte, or two fields sharing one, fails here.
template <class Record, int N, class Fields>
void checkColumns(data::SlotTable<Record, N> data::Tables::*table, const Fields& fields, int s,
                  std::vector<std::string>& columns) {
  auto tables = std::make_unique<data::Tables>();
  int next = 1;
  std::set<const void*> members;
  data::forEachField(fields, [&]<class Field>(const Field& field) {
    for (int j = 1; j <= Field::count; ++j) {
      columns.push_back(data::columnName(field, j));
      if constexpr (!data::kIsNameField<Field>) {
        Field::at(((*tables).*table)[s], j) = static_cast<std::int16_t>(next++);
        EXPECT_TRUE(members.insert(&Field::at(((*tables).*table)[s], j)).second) << columns.back();
      }
    }
  });
  std::vector<std::uint8_t> image(data::kObFileSize, 0);
  ASSERT_TRUE(data::encodeObFile(*tables, image, true, true));
  auto decoded = std::make_unique<data::Tables>();
  data::decodeObFile(image, *decoded);
  next = 1;
  data::forEachField(fields, [&]<class Field>(const Field& field) {
    if constexpr (!data::kIsNameField<Field>) {
      for (int j = 1; j <= Field::count; ++j) {
        const int value = next++;
        EXPECT_EQ(image[Field::offset(s, j)], value) << data::columnName(field, j);
        EXPECT_EQ(Field::at(((*decoded).*table)[s], j), value) << data::columnName(field, j);
      }
    }
  });
}

TEST(Fields, EveryColumnHasItsOwnMemberAndByte) {
  std::vector<std::string> units, weapons, formations;
  checkColumns(&data::Tables::units, data::kUnitFields, 7, units);  // an unscaled slot
  checkColumns(&data::Tables::weapons, data::kWeaponFields, 249, weapons);
  checkColumns(&data::Tables::formations, data::kFormationFields, 199, formations);
  EXPECT_EQ(units.size(), 1u + 4 + 3 * 4 + 1 + 2 * 7 + 9);
  EXPECT_EQ(weapons.size(), 13u);
  EXPECT_EQ(formations.size(), 1u + 10 + 4);
  // Arrays are numbered from 1 in their columns; single fields keep their own name.
  EXPECT_EQ(units[0], "Name");
  EXPECT_EQ(units[5], "Weapon1");
  EXPECT_EQ(units[8], "Weapon4");
  EXPECT_EQ(units.back(), "HeatAmmo");
  EXPECT_EQ(formations[10], "Member10");
  const std::set<std::string> distinct(units.begin(), units.end());
  EXPECT_EQ(distinct.size(), units.size());
}

TEST(Fields, ArrayAccessRefusesElementsOutsideTheArray) {
  data::UnitRecord u;
  const auto& armour = std::get<9>(data::kUnitFields);
  ASSERT_EQ(armour.name, "ArmorVsAp");
  EXPECT_EQ(armour.stored, data::Stored::ScaledArmor);
  EXPECT_THROW(armour.at(u, 0), std::out_of_range);
  EXPECT_THROW(armour.at(u, 8), std::out_of_range);
  armour.at(u, 7) = 9;
  EXPECT_EQ(u.armorVsAp(7), 9);
}

}  // namespace
