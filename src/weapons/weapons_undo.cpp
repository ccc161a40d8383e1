// What the weapon editor shows of a step undone or redone.

#include "data/rows.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::showStep(const app::Step& step) {
  if (step.weapons.empty()) return;
  for (const auto& change : step.weapons)
    ListWeapons->setItem(change.slot - 1,
                         data::weaponListRow(session_.tables.weapons[change.slot], change.slot));
  // The unit editor shows the weapons anew when this window closes.
  changed_.markChanged();
  const int shown = selectedSlot();
  const bool shownChanged = app::changesSlot(step.weapons, shown);
  if (shownChanged)
    showWeapon(shown);
  else if (step.editor == app::Editor::Weapons)
    ListWeapons->setSelected(step.weapons.front().slot - 1);  // its click shows the weapon
  reenterFocusedBox();
}

}  // namespace weapons
