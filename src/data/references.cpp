/*
 * Answers who uses a record by scanning the whole table on each call; no index is kept, so a list
 * made before an edit can be out of date. The scans give slot and place pairs in rising slot
 * order, which the counts rely on. The row builders look the record up again by its slot for the
 * name and nationality.
 */
#include "data/references.h"

#include "data/codes.h"
#include "data/text.h"

namespace data {

namespace {

// "#14 " and the rest of the row: the slot in a column of three digits, the name, the
// nationality, then the place.
std::string row(int slot, const Name& name, int nationality, const std::string& place) {
  std::string text = "#" + decimal(slot);
  // Pads "#7" to "#7   " and "#14" to "#14  ", so the names line up; a number of five digits would
  // lose its last.
  text.resize(5, ' ');
  return text + name.text() + " " + nationalityAbbreviation(nationality) + "  " + place;
}

// How many different records the entries name; they come in slot order, so the places of
// one record stand together.
template <typename Entry>
int distinct(std::span<const Entry> entries, int Entry::*record) {
  int count = 0;
  // Slots start at 1, so 0 differs from the first entry. Units 3, 3, 7 count as 2; unsorted, 3, 7,
  // 3 would count as 3.
  int last = 0;
  for (const Entry& entry : entries) {
    if (entry.*record != last) ++count;
    last = entry.*record;
  }
  return count;
}

}  // namespace

std::vector<WeaponUse> unitsCarrying(const UnitTable& units, int weapon) {
  std::vector<WeaponUse> uses;
  // Without this, a number outside the slots would still match places that hold it.
  if (!WeaponTable::isSlot(weapon)) return uses;
  for (int slot = 1; slot <= UnitTable::kSlots; ++slot) {
    const UnitRecord& unit = units[slot];
    for (int place = 1; place <= kUnitWeapons; ++place)
      if (unit.weapon(place) == weapon) uses.push_back({slot, place});
  }
  return uses;
}

int unitCount(std::span<const WeaponUse> uses) {
  return distinct(uses, &WeaponUse::unit);
}

int formationCount(std::span<const Membership> memberships) {
  return distinct(memberships, &Membership::formation);
}

std::vector<Membership> formationsHolding(const FormationTable& formations, int unit) {
  std::vector<Membership> held;
  if (!UnitTable::isSlot(unit)) return held;
  for (int slot = 1; slot <= FormationTable::kSlots; ++slot) {
    const FormationRecord& formation = formations[slot];
    for (int place = 1; place <= kMembers; ++place)
      if (formation.member(place) == unit) held.push_back({slot, place});
  }
  return held;
}

std::string weaponUseRow(const UnitTable& units, const WeaponUse& use) {
  const UnitRecord& unit = units[use.unit];
  return row(use.unit, unit.Name, unit.Nationality, "Wpn " + decimal(use.place));
}

// The formation number is used as an index unchecked here; formationsHolding gives only valid
// slots.
std::string membershipRow(const FormationTable& formations, const Membership& membership) {
  const FormationRecord& formation = formations[membership.formation];
  return row(membership.formation, formation.Name, formation.Nationality,
             "Member " + decimal(membership.place));
}

std::string noUseMessage(int weapon) {
  return "No unit carries weapon " + decimal(weapon) + ".";
}

std::string noMembershipMessage(int unit) {
  return "No formation holds unit " + decimal(unit) + ".";
}

}  // namespace data
