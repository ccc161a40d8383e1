#pragma once
// Every field of the three records that an OB file stores: its own name, the member that holds
// it and the offset function of its bytes. Loading, saving and the text tools all walk these
// tables, so each field is described here once.
//
// A table is a std::tuple of entries, walked with forEachField; each entry offers
//   name             the field's own name ("Cost", "ArmorVsAp")
//   count            1 for a number or a name, the element count of an array
//   offset(s, j)     the file offset of element j (1-based) of slot s
//   at(record, j)    the element j of the member, to read or write
//   stored           how the file keeps it (only armour differs from a plain byte)
// Number is not stored in a file: it is always the record's own slot.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "data/layout.h"
#include "data/records.h"

namespace data {

// How the bytes of a numeric field become its value, beyond one byte per element.
enum class Stored {
  Byte,         // the byte as it is
  ScaledArmor,  // ArmorVsAp: multiplied back by its slot's factor (armorFactor)
  HeatArmor,    // ArmorVsHeat: a zero byte stands for the loaded ArmorVsAp of its facing
};

namespace detail {
template <class MemberPointer>
struct MemberOf;
template <class Record, class Member>
struct MemberOf<Member Record::*> {
  using RecordType = Record;
  using MemberType = Member;
};
}  // namespace detail

// The member and the offset function are template arguments, so that walking a table compiles
// to the plain loads and stores a hand-written decoder would have.

// The 15-byte name entry of a slot.
template <auto kMember, std::size_t (*kEntry)(int slot)>
struct NameField {
  using Record = typename detail::MemberOf<decltype(kMember)>::RecordType;
  std::string_view name;

  static constexpr int count = 1;
  static constexpr Stored stored = Stored::Byte;
  static constexpr auto member = kMember;
  static constexpr std::size_t offset(int slot, int = 1) { return kEntry(slot); }
  static Name& at(Record& r, int = 1) { return r.*kMember; }
  static const Name& at(const Record& r, int = 1) { return r.*kMember; }
};

// A number kept in one byte of its slot's entry.
template <auto kMember, std::size_t (*kByte)(int slot)>
struct NumberField {
  using Record = typename detail::MemberOf<decltype(kMember)>::RecordType;
  std::string_view name;

  static constexpr int count = 1;
  static constexpr Stored stored = Stored::Byte;
  static constexpr auto member = kMember;
  static constexpr std::size_t offset(int slot, int = 1) { return kByte(slot); }
  static std::int16_t& at(Record& r, int = 1) { return r.*kMember; }
  static const std::int16_t& at(const Record& r, int = 1) { return r.*kMember; }
};

// An array of numbers, element j (1-based) in its own byte.
template <auto kMember, std::size_t (*kByte)(int slot, int element), Stored kStored = Stored::Byte>
struct ArrayField {
  using Record = typename detail::MemberOf<decltype(kMember)>::RecordType;
  std::string_view name;

  static constexpr int count =
      static_cast<int>(std::tuple_size_v<typename detail::MemberOf<decltype(kMember)>::MemberType>);
  static constexpr Stored stored = kStored;
  static constexpr auto member = kMember;
  static constexpr std::size_t offset(int slot, int element) { return kByte(slot, element); }
  // j outside 1..count throws std::out_of_range, as the records' own accessors do.
  static std::int16_t& at(Record& r, int j) { return detail::element(r.*kMember, j); }
  static const std::int16_t& at(const Record& r, int j) { return detail::element(r.*kMember, j); }
};

template <class Field>
inline constexpr bool kIsNameField = false;
template <auto kMember, std::size_t (*kEntry)(int)>
inline constexpr bool kIsNameField<NameField<kMember, kEntry>> = true;

// The name of element j of a field as one column: "Cost", "ArmorVsAp3" (arrays only).
template <class Field>
std::string columnName(const Field& field, int j) {
  if (field.count == 1) return std::string(field.name);
  return std::string(field.name) + std::to_string(j);
}

// Calls visit(entry) for every entry of a table, in table order; the calls are unrolled.
template <class Table, class Visit>
constexpr void forEachField(const Table& table, Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, table);
}

// In record order, Number left out (it is the slot). The vector decoder relies on the order:
// neighbouring numbers in a table are neighbouring members of the record.
inline constexpr std::tuple kUnitFields{
    NameField<&UnitRecord::Name, offset::unitName>{"Name"},
    NumberField<&UnitRecord::UnitClass, offset::unitClass>{"UnitClass"},
    NumberField<&UnitRecord::Graphic, offset::graphic>{"Graphic"},
    NumberField<&UnitRecord::Size, offset::size>{"Size"},
    NumberField<&UnitRecord::Men, offset::men>{"Men"},
    ArrayField<&UnitRecord::Weapon, offset::unitWeapon>{"Weapon"},
    ArrayField<&UnitRecord::HeAmmo, offset::heAmmo>{"HeAmmo"},
    ArrayField<&UnitRecord::ApAmmo, offset::apAmmo>{"ApAmmo"},
    NumberField<&UnitRecord::Speed, offset::speed>{"Speed"},
    ArrayField<&UnitRecord::ArmorVsAp, offset::armorVsAp, Stored::ScaledArmor>{"ArmorVsAp"},
    ArrayField<&UnitRecord::ArmorVsHeat, offset::armorVsHeat, Stored::HeatArmor>{"ArmorVsHeat"},
    NumberField<&UnitRecord::Radio, offset::radio>{"Radio"},
    NumberField<&UnitRecord::AvailableDate, offset::unitAvailableDate>{"AvailableDate"},
    NumberField<&UnitRecord::UnavailableDate, offset::unitUnavailableDate>{"UnavailableDate"},
    NumberField<&UnitRecord::Cost, offset::cost>{"Cost"},
    NumberField<&UnitRecord::Nationality, offset::unitNationality>{"Nationality"},
    NumberField<&UnitRecord::Side, offset::side>{"Side"},
    NumberField<&UnitRecord::FireControl, offset::fireControl>{"FireControl"},
    NumberField<&UnitRecord::HvapAmmo, offset::hvapAmmo>{"HvapAmmo"},
    NumberField<&UnitRecord::HeatAmmo, offset::heatAmmo>{"HeatAmmo"},
};

inline constexpr std::tuple kWeaponFields{
    NameField<&WeaponRecord::Name, offset::weaponName>{"Name"},
    NumberField<&WeaponRecord::WeaponClass, offset::weaponClass>{"WeaponClass"},
    NumberField<&WeaponRecord::WeaponSize, offset::weaponSize>{"WeaponSize"},
    NumberField<&WeaponRecord::ProjectileSize, offset::projectileSize>{"ProjectileSize"},
    NumberField<&WeaponRecord::HePenetration, offset::hePenetration>{"HePenetration"},
    NumberField<&WeaponRecord::ApPenetration, offset::apPenetration>{"ApPenetration"},
    NumberField<&WeaponRecord::HeatPenetration, offset::heatPenetration>{"HeatPenetration"},
    NumberField<&WeaponRecord::HvapPenetration, offset::hvapPenetration>{"HvapPenetration"},
    NumberField<&WeaponRecord::Accuracy, offset::accuracy>{"Accuracy"},
    NumberField<&WeaponRecord::Range, offset::range>{"Range"},
    NumberField<&WeaponRecord::HvapRange, offset::hvapRange>{"HvapRange"},
    NumberField<&WeaponRecord::HeSoftAttack, offset::heSoftAttack>{"HeSoftAttack"},
    NumberField<&WeaponRecord::ApSoftAttack, offset::apSoftAttack>{"ApSoftAttack"},
};

inline constexpr std::tuple kFormationFields{
    NameField<&FormationRecord::Name, offset::formationName>{"Name"},
    ArrayField<&FormationRecord::Member, offset::member>{"Member"},
    NumberField<&FormationRecord::Nationality, offset::formationNationality>{"Nationality"},
    NumberField<&FormationRecord::AvailableDate, offset::formationAvailableDate>{"AvailableDate"},
    NumberField<&FormationRecord::UnavailableDate, offset::formationUnavailableDate>{
        "UnavailableDate"},
    NumberField<&FormationRecord::FormationType, offset::formationType>{"FormationType"},
};

}  // namespace data
