// What the fourteen boxes do when they gain the focus, take a key, change and lose the focus,
// and how a box's text goes into the selected weapon.

#include <utility>

#include "app/key_rule.h"
#include "app/select_by_number.h"
#include "app/value_limit.h"
#include "data/text.h"
#include "forms/application.h"
#include "weapons/weapon_fields.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::TextGotFocus(int i) {
  forms::TextBox& box = *Text[i];
  box.setText(std::string(data::trimRight(box.text())));
  memory_.savedText = box.text();
  memory_.lastBox = i;
}

void Weapons::TextKeyPress(int i, int& key) {
  app::applyKeyRule(app(), *Text[i], i != kNameBox, key);
}

void Weapons::TextChange(int i, forms::Origin origin) {
  forms::TextBox& box = *Text[i];
  const bool savedWasEmpty = memory_.savedText.empty();
  // The limit holds for what the user types; what the program puts in (a shown or pasted 255
  // from a file byte, a refill, the refusal itself) is taken as it is.
  if (i != kNameBox && origin == forms::Origin::User)
    app::refuseAboveLimit(app(), box, data::digitsValue(box.text()), memory_.savedText);
  box.setText(std::string(data::trimLeft(box.text())));
  // With nothing saved, only what the user types goes in: the program's own fillings
  // (showing, deleting) must not mark a weapon that was merely browsed.
  if (savedWasEmpty && origin == forms::Origin::Program) return;
  if (i != kNumberBox) markChanged();
  storeBox(i);
}

void Weapons::TextLostFocus(int i) {
  forms::TextBox& box = *Text[i];
  box.setText(std::string(data::trim(box.text())));
  if (i == kNameBox) return;
  if (box.text().empty()) box.setText(memory_.savedText);
}

void Weapons::refillLastBox() {
  const int k = memory_.lastBox;
  if (k == kNameBox || k < 0 || k >= kBoxes) return;
  if (Text[k]->text().empty()) Text[k]->setText(memory_.savedText);
}

void Weapons::storeBox(int i) {
  if (i == kNumberBox) {
    selectByNumber();
    return;
  }
  const int slot = selectedSlot();
  if (slot == 0) return;
  data::WeaponRecord& weapon = state_.tables.weapons[slot];
  if (i == kNameBox) {
    weapon.Name = Text[kNameBox]->text();
    if (textBoxHasFocus()) rebuildRow(slot);
    return;
  }
  weapon.*kBoxField[i] = static_cast<std::int16_t>(data::digitsValue(Text[i]->text()));
}

void Weapons::selectByNumber() {
  if (!textBoxHasFocus()) return;
  // A number that names no slot (0, empty, 250 and above) keeps the shown weapon.
  app::selectRowByNumber(*ListWeapons, data::digitsValue(Text[kNumberBox]->text()));
}

}  // namespace weapons
