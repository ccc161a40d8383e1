// Showing a weapon: the slot's values are put into the boxes, whose change handlers store each
// value back; the list row follows the name.

#include "data/rows.h"
#include "data/text.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::showSelected() {
  ListWeapons_Click();
}

void Weapons::ListWeapons_Click() {
  showWeapon(selectedSlot());
}

void Weapons::showWeapon(int n) {
  if (!data::WeaponTable::isSlot(n)) return;
  const data::WeaponRecord& weapon = session_.tables.weapons[n];
  Text[kNumberBox]->setText(data::decimal(weapon.Number));
  Text[kNameBox]->setText(std::string(data::trimLeft(weapon.Name.view())));
  for (int i = kFirstValueBox; i < kBoxes; ++i)
    Text[i]->setText(data::decimal(weapon.*kBoxField[i]));
}

void Weapons::rebuildRow() {
  const int slot = selectedSlot();
  if (slot == 0) return;
  ListWeapons->setItem(slot - 1, data::weaponRowFromNameText(Text[kNameBox]->text(), slot));
}

}  // namespace weapons
