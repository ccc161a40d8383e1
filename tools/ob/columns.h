#pragma once
// The fields of each record as the text tools see them: the data layer's field tables (each
// field's own name, member and offsets, in record order), with how each value reads as text.
// Export, import, diff and dump all read these lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/layout.h"
#include "data/tables.h"

namespace ob {

// How a field's value reads as a cell.
enum class Kind {
  Number,         // a byte, 0..255
  Name,           // the 15-byte name
  UnitClass,      // coded: the unit class table's text
  Nationality,    // coded: the nationality table's text
  Date,           // coded: the date table's text
  FormationType,  // coded: the formation type table's text
  ArmorVsAp,      // a number, shown scaled for the six scaled unit slots
  ArmorVsHeat,    // a number; above a byte only where it follows the AP value of its facing
};

// One field of Record: a single value (count 1) or an array of `count` elements (1-based).
template <class Record>
struct Field {
  std::string_view name;  // the field's own name: "Cost", "ArmorVsAp"
  Kind kind;
  int count;
  // The value of element e (1..count; ignored for a single value); nullptr for the Name.
  std::int16_t* (*value)(Record&, int e);
  // The file offset of element e of slot s; for the Name, its first byte.
  std::size_t (*offset)(int s, int e);
  std::vector<std::string> headers;  // the column of each element: "Cost", "ArmorVsAp1".."7"
};

// One column of a table's CSV: a field, or one element of an array field.
template <class Record>
struct Column {
  std::string header;  // "Cost", "ArmorVsAp1"
  const Field<Record>* field;
  int element;  // 1-based; 1 for a single value

  bool isName() const { return field->kind == Kind::Name; }
  std::int16_t& value(Record& r) const { return *field->value(r, element); }
  std::int16_t value(const Record& r) const {
    return *field->value(const_cast<Record&>(r), element);
  }
  std::size_t offset(int slot) const { return field->offset(slot, element); }
};

const std::vector<Field<data::UnitRecord>>& unitFields();
const std::vector<Field<data::WeaponRecord>>& weaponFields();
const std::vector<Field<data::FormationRecord>>& formationFields();

// The columns of each record after the leading Slot column: every field, arrays as numbered
// columns.
template <class Record>
const std::vector<Column<Record>>& columns();

// What the tools need of each table: its word in messages, its CSV file and its slots.
template <class Record>
struct TableTraits;

template <>
struct TableTraits<data::UnitRecord> {
  static constexpr const char* kRecord = "unit";
  static constexpr const char* kFile = "units.csv";
  static constexpr int kSlots = data::kUnitSlots;
  static data::UnitTable& of(data::Tables& t) { return t.units; }
  static const data::UnitTable& of(const data::Tables& t) { return t.units; }
};
template <>
struct TableTraits<data::WeaponRecord> {
  static constexpr const char* kRecord = "weapon";
  static constexpr const char* kFile = "weapons.csv";
  static constexpr int kSlots = data::kWeaponSlots;
  static data::WeaponTable& of(data::Tables& t) { return t.weapons; }
  static const data::WeaponTable& of(const data::Tables& t) { return t.weapons; }
};
template <>
struct TableTraits<data::FormationRecord> {
  static constexpr const char* kRecord = "formation";
  static constexpr const char* kFile = "formations.csv";
  static constexpr int kSlots = data::kFormationSlots;
  static data::FormationTable& of(data::Tables& t) { return t.formations; }
  static const data::FormationTable& of(const data::Tables& t) { return t.formations; }
};

// The weapon section: everything before the unit names, the same in all five files of a
// sound set.
inline constexpr std::size_t kWeaponSectionEnd = data::offset::unitName(0);

// Calls f(TableTraits-typed tag) for the three records in file order: units, weapons,
// formations.
template <class F>
void forEachRecord(F&& f) {
  f(static_cast<data::UnitRecord*>(nullptr));
  f(static_cast<data::WeaponRecord*>(nullptr));
  f(static_cast<data::FormationRecord*>(nullptr));
}

}  // namespace ob
