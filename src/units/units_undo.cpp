// What the unit editor shows of a step undone or redone in any editor.

#include "data/rows.h"
#include "units/units.h"

namespace units {

void Units::showStep(const app::Step& step) {
  for (const auto& change : step.units)
    ListUnits->setItem(change.slot - 1,
                       data::unitListRow(session_.tables.units[change.slot], change.slot));
  if (!step.weapons.empty()) refreshWeaponSide();
  const int shown = selectedSlot();
  const bool shownChanged = app::changesSlot(step.units, shown);
  if (step.editor == app::Editor::Units && !step.units.empty() && !shownChanged) {
    ListUnits->setSelected(step.units.front().slot - 1);  // its click shows the unit
  } else if (shownChanged) {
    showUnit(shown);
  }
  reenterFocusedBox();
}

}  // namespace units
