#include "columns.h"

#include "data/layout.h"

namespace ob {

namespace o = data::offset;
using data::FormationRecord;
using data::UnitRecord;
using data::WeaponRecord;

// A single value: its member and its offset function.
#define OB_SINGLE(Record, member, kind, offsetOf)                                            \
  Field<Record> {                                                                            \
#member, kind, 1,                                                                        \
        [](Record & r, int) { return &r.member; }, [](int s, int) { return o::offsetOf(s); } \
  }
// An array: its element accessor and its two-argument offset function.
#define OB_ARRAY(Record, member, count, accessor, offsetOf)                                       \
  Field<Record> {                                                                                 \
#member, Kind::Number, count,                                                                 \
        [](Record & r, int e) { return &r.accessor(e); }, [](int s,                               \
                                                             int e) { return o::offsetOf(s, e); } \
  }

const std::vector<Field<UnitRecord>>& unitFields() {
  static const std::vector<Field<UnitRecord>> fields{
      {"Name", Kind::Name, 1, nullptr, [](int s, int) { return o::unitName(s); }},
      OB_SINGLE(UnitRecord, UnitClass, Kind::UnitClass, unitClass),
      OB_SINGLE(UnitRecord, Graphic, Kind::Number, graphic),
      OB_SINGLE(UnitRecord, Size, Kind::Number, size),
      OB_SINGLE(UnitRecord, Men, Kind::Number, men),
      OB_ARRAY(UnitRecord, Weapon, data::kUnitWeapons, weapon, unitWeapon),
      OB_ARRAY(UnitRecord, HeAmmo, data::kUnitWeapons, heAmmo, heAmmo),
      OB_ARRAY(UnitRecord, ApAmmo, data::kUnitWeapons, apAmmo, apAmmo),
      OB_SINGLE(UnitRecord, Speed, Kind::Number, speed),
      {"ArmorVsAp", Kind::ArmorVsAp, data::kFacings,
       [](UnitRecord& r, int f) { return &r.armorVsAp(f); },
       [](int s, int f) { return o::armorVsAp(s, f); }},
      {"ArmorVsHeat", Kind::ArmorVsHeat, data::kFacings,
       [](UnitRecord& r, int f) { return &r.armorVsHeat(f); },
       [](int s, int f) { return o::armorVsHeat(s, f); }},
      OB_SINGLE(UnitRecord, Radio, Kind::Number, radio),
      OB_SINGLE(UnitRecord, AvailableDate, Kind::Date, unitAvailableDate),
      OB_SINGLE(UnitRecord, UnavailableDate, Kind::Date, unitUnavailableDate),
      OB_SINGLE(UnitRecord, Cost, Kind::Number, cost),
      OB_SINGLE(UnitRecord, Nationality, Kind::Nationality, unitNationality),
      OB_SINGLE(UnitRecord, Side, Kind::Number, side),
      OB_SINGLE(UnitRecord, FireControl, Kind::Number, fireControl),
      OB_SINGLE(UnitRecord, HvapAmmo, Kind::Number, hvapAmmo),
      OB_SINGLE(UnitRecord, HeatAmmo, Kind::Number, heatAmmo),
  };
  return fields;
}

const std::vector<Field<WeaponRecord>>& weaponFields() {
  static const std::vector<Field<WeaponRecord>> fields{
      {"Name", Kind::Name, 1, nullptr, [](int s, int) { return o::weaponName(s); }},
      OB_SINGLE(WeaponRecord, WeaponClass, Kind::Number, weaponClass),
      OB_SINGLE(WeaponRecord, WeaponSize, Kind::Number, weaponSize),
      OB_SINGLE(WeaponRecord, ProjectileSize, Kind::Number, projectileSize),
      OB_SINGLE(WeaponRecord, HePenetration, Kind::Number, hePenetration),
      OB_SINGLE(WeaponRecord, ApPenetration, Kind::Number, apPenetration),
      OB_SINGLE(WeaponRecord, HeatPenetration, Kind::Number, heatPenetration),
      OB_SINGLE(WeaponRecord, HvapPenetration, Kind::Number, hvapPenetration),
      OB_SINGLE(WeaponRecord, Accuracy, Kind::Number, accuracy),
      OB_SINGLE(WeaponRecord, Range, Kind::Number, range),
      OB_SINGLE(WeaponRecord, HvapRange, Kind::Number, hvapRange),
      OB_SINGLE(WeaponRecord, HeSoftAttack, Kind::Number, heSoftAttack),
      OB_SINGLE(WeaponRecord, ApSoftAttack, Kind::Number, apSoftAttack),
  };
  return fields;
}

const std::vector<Field<FormationRecord>>& formationFields() {
  static const std::vector<Field<FormationRecord>> fields{
      {"Name", Kind::Name, 1, nullptr, [](int s, int) { return o::formationName(s); }},
      OB_ARRAY(FormationRecord, Member, data::kMembers, member, member),
      OB_SINGLE(FormationRecord, Nationality, Kind::Nationality, formationNationality),
      OB_SINGLE(FormationRecord, AvailableDate, Kind::Date, formationAvailableDate),
      OB_SINGLE(FormationRecord, UnavailableDate, Kind::Date, formationUnavailableDate),
      OB_SINGLE(FormationRecord, FormationType, Kind::FormationType, formationType),
  };
  return fields;
}

#undef OB_SINGLE
#undef OB_ARRAY

namespace {

template <class Record>
std::vector<Column<Record>> expand(const std::vector<Field<Record>>& fields) {
  std::vector<Column<Record>> out;
  for (const Field<Record>& f : fields) {
    if (f.count == 1) {
      out.push_back({f.name, &f, 1});
    } else {
      for (int e = 1; e <= f.count; ++e) out.push_back({f.name + std::to_string(e), &f, e});
    }
  }
  return out;
}

}  // namespace

template <>
const std::vector<Column<UnitRecord>>& columns<UnitRecord>() {
  static const auto list = expand(unitFields());
  return list;
}
template <>
const std::vector<Column<WeaponRecord>>& columns<WeaponRecord>() {
  static const auto list = expand(weaponFields());
  return list;
}
template <>
const std::vector<Column<FormationRecord>>& columns<FormationRecord>() {
  static const auto list = expand(formationFields());
  return list;
}

}  // namespace ob
