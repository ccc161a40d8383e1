// What the fourteen boxes do when they gain the focus, take a key, change and lose the focus,
// and how a box's text goes into the selected weapon.

#include <utility>

#include "app/key_rule.h"
#include "app/value_limit.h"
#include "data/text.h"
#include "forms/application.h"
#include "weapons/weapons.h"

namespace weapons {

void Weapons::Text_GotFocus(int i) {
  forms::TextBox& box = *Text[i];
  box.setText(std::string(data::trimRight(box.text())));
  memory_.savedText = box.text();
  memory_.lastBox = i;
}

void Weapons::Text_KeyPress(int i, int& key) {
  app::applyKeyRule(app(), *Text[i], i != kNameBox, key);
}

void Weapons::Text_Change(int i, forms::Origin origin) {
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

void Weapons::Text_LostFocus(int i) {
  forms::TextBox& box = *Text[i];
  box.setText(std::string(data::trim(box.text())));
  if (i == kNameBox) return;
  if (box.text().empty()) box.setText(memory_.savedText);
}

void Weapons::Form_MouseMove() {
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
    if (focusIs(forms::Kind::TextBox)) rebuildRow();
    return;
  }
  weapon.*kBoxField[i] = static_cast<std::int16_t>(data::digitsValue(Text[i]->text()));
}

void Weapons::markChanged() {
  state_.changes.markChanged();
  changed_.markChanged();
}

bool Weapons::focusIs(forms::Kind kind) const {
  const forms::Control* focus = focused();
  return focus != nullptr && focus->kind() == kind;
}

}  // namespace weapons
