// "Used By..." in the weapon editor: the units that carry the shown weapon, and a
// pick that closes the window to show that unit in the unit editor.

#include "app/cross_references.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::usedBy() {
  const int slot = selectedSlot();
  if (slot == 0) return;
  const int unit = app::pickUnitCarrying(app(), session_.tables, slot);
  if (unit == 0) return;
  // The unit editor shows the unit once this window has closed, as File > Close closes it.
  session_.unitToShow = unit;
  closeWindow(Closed::ByMenu);
}

}  // namespace weapons
