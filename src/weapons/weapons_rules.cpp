// The weapon editor's own editing rules: how a box's text goes into the selected weapon, and
// where its marks go. The rules of the boxes all three editors share are app::RecordEditor's.

#include "data/text.h"
#include "forms/application.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::storeInto(int slot, int i) {
  data::WeaponRecord& weapon = session_.tables.weapons[slot];
  if (i == kNameBox) {
    weapon.Name = Text[kNameBox]->text();
    if (focusIs(forms::Kind::TextBox)) rebuildRow();
    return;
  }
  weapon.*kBoxField[i] = boxValue(i);
}

void Weapons::markChanged() {
  session_.changes.markChanged();
  changed_.markChanged();
}

}  // namespace weapons
