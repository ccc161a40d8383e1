#pragma once
// Which records name a record: the units that carry a weapon, the formations that hold a
// unit. A weapon is shared by all five OB files, so before changing one the modder asks who
// carries it; before blanking a unit, which formations would lose it.

#include <span>
#include <string>
#include <vector>

#include "data/tables.h"

namespace data {

// Unit `unit` carries the weapon in its weapon place `place` (1..4).
struct WeaponUse {
  int unit = 0;
  int place = 0;
  friend bool operator==(const WeaponUse&, const WeaponUse&) = default;
};

// Formation `formation` holds the unit in its member place `place` (1..10).
struct Membership {
  int formation = 0;
  int place = 0;
  friend bool operator==(const Membership&, const Membership&) = default;
};

// In slot order, then place order: one entry per unit and place, so a unit that carries the
// weapon twice is there twice. None for a number that names no weapon slot.
std::vector<WeaponUse> unitsCarrying(const UnitTable& units, int weapon);
// How many units the uses are of (a unit counted once however many places it uses).
int unitCount(std::span<const WeaponUse> uses);
int formationCount(std::span<const Membership> memberships);
// In slot order, then place order. None for a number that names no unit slot.
std::vector<Membership> formationsHolding(const FormationTable& formations, int unit);

// "#14  Pz IVH          GE   Wpn 2": the unit's slot, its 15-byte name, its nationality and
// the weapon place.
std::string weaponUseRow(const UnitTable& units, const WeaponUse& use);
// "#7   2nd Pz Div      GE   Member 3".
std::string membershipRow(const FormationTable& formations, const Membership& membership);

// What is said when there is nothing to list.
std::string noUseMessage(int weapon);       // "No unit carries weapon 37."
std::string noMembershipMessage(int unit);  // "No formation holds unit 12."

}  // namespace data
