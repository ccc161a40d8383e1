// The cross-references of the unit editor: the units that carry one of the shown
// unit's weapons, the formations that hold the shown unit. All of it is browsing: no record
// changes, no step to undo, the flag as it was.

#include <optional>
#include <utility>

#include "app/beeps.h"
#include "app/cross_references.h"
#include "units/units.h"

namespace units {

int Units::focusedWeaponPlace() const {
  for (int k = 1; k <= data::kUnitWeapons; ++k)
    if (app().focused() == Text[kFirstWeaponBox - 1 + k]) return k;
  return 1;
}

void Units::usedBy() {
  const int slot = selectedSlot();
  const int weapon = slot == 0 ? 0 : session_.tables.units[slot].weapon(focusedWeaponPlace());
  // An empty weapon place carries nothing to ask about.
  if (!data::WeaponTable::isSlot(weapon)) {
    app::BeepRefused(app());
    return;
  }
  const int unit = app::pickUnitCarrying(app(), session_.tables, weapon);
  if (unit != 0) showFound(unit);
}

void Units::inFormations() {
  const int slot = selectedSlot();
  if (slot == 0) {
    app::BeepRefused(app());
    return;
  }
  const int formation = app::pickFormationHolding(app(), session_.tables, slot);
  if (formation != 0) openFormations(formation);
}

void Units::showHandedOverUnit() {
  // A window that closed from outside (quit, reload) hands over nothing that still counts.
  const std::optional<int> slot = std::exchange(session_.unitToShow, std::nullopt);
  if (slot && app().isShowing(*this)) showFound(*slot);
}

}  // namespace units
