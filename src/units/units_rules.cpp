// The editing rules: which keys a box takes, the 254 limit, refilling an emptied box, the HEAT
// armour rule, and storing every change into the selected unit at once.

#include <algorithm>
#include <cstdint>

#include "app/key_rule.h"
#include "app/value_limit.h"
#include "data/armor_rules.h"
#include "data/codes.h"
#include "data/text.h"
#include "units/units.h"

namespace units {
namespace {

std::int16_t fieldValue(int value) {
  return static_cast<std::int16_t>(std::min(value, static_cast<int>(INT16_MAX)));
}

int boxValue(const forms::TextBox& box) {
  return data::leadingNumber(box.text());
}

}  // namespace

void Units::Text_GotFocus(int i) {
  Text[i]->setText(std::string(data::trimRight(Text[i]->text())));
  memory_.savedText = Text[i]->text();
  memory_.lastBox = i;
}

void Units::Text_KeyPress(int i, int& key) {
  app::applyKeyRule(app(), *Text[i], i != kNameBox, key);
  if (key != 0) markChanged();
}

void Units::Text_Change(int i, forms::Origin origin) {
  forms::TextBox& box = *Text[i];
  // Delete and the other editing keys change the box without a key press; they are edits
  // all the same.
  if (origin == forms::Origin::User) markChanged();
  // The limit holds for what the user types. Everything the program puts into a box (a shown
  // or pasted value, a refill, a HEAT value raised to its AP value) is taken as it is: above
  // 254 it can only come from the file or the scaled armour, and the save refuses, with a
  // message, what does not fit its byte.
  if (i != kNameBox && origin == forms::Origin::User)
    app::refuseAboveLimit(app(), box, boxValue(box), memory_.savedText);
  box.setText(std::string(data::trimLeft(box.text())));
  storeBox(i);
}

void Units::Text_LostFocus(int i) {
  forms::TextBox& box = *Text[i];
  box.setText(std::string(data::trim(box.text())));
  if (i == kNameBox) return;
  if (box.text().empty()) box.setText(memory_.savedText);
  raiseHeatBoxes();
}

void Units::Form_MouseMove() {
  const int i = memory_.lastBox;
  if (i == kNameBox || i < 0 || i >= kBoxes) return;
  if (Text[i]->text().empty()) Text[i]->setText(memory_.savedText);
  raiseHeatBoxes();
}

void Units::raiseHeatBoxes() {
  for (int f = 1; f <= data::kFacings; ++f) {
    forms::TextBox& ap = *Text[kFirstApBox + f - 1];
    forms::TextBox& heat = *Text[kFirstHeatBox + f - 1];
    const std::int16_t shown = fieldValue(boxValue(heat));
    if (data::heatRaisedToAp(shown, fieldValue(boxValue(ap))) != shown) heat.setText(ap.text());
  }
}

void Units::storeBox(int i) {
  if (i == kNumberBox) {
    selectByNumber();
    return;
  }
  const int n = selectedSlot();
  if (n == 0) return;
  data::UnitRecord& unit = state_.tables.units[n];
  const forms::TextBox& box = *Text[i];
  const std::int16_t value = fieldValue(boxValue(box));

  if (i == kNameBox) {
    unit.Name = data::padTo15(box.text());
    rebuildRow();
  } else if (i >= kFirstApBox && i < kFirstApBox + data::kFacings) {
    const int f = i - kFirstApBox + 1;
    unit.armorVsAp(f) = value;
    if (const std::int16_t raised = data::heatRaisedToAp(unit.armorVsHeat(f), value);
        raised != unit.armorVsHeat(f)) {
      unit.armorVsHeat(f) = raised;
      Text[kFirstHeatBox + f - 1]->setText(box.text());
    }
  } else if (i >= kFirstHeatBox && i < kFirstHeatBox + data::kFacings) {
    unit.armorVsHeat(i - kFirstHeatBox + 1) = value;
  } else if (i >= kFirstWeaponBox && i < kFirstWeaponBox + data::kUnitWeapons) {
    const int k = i - kFirstWeaponBox + 1;
    unit.weapon(k) = value > 0 ? value : std::int16_t{0};
    showWeaponName(k, value);
  } else if (i >= kFirstAmmoBox && i < kFirstAmmoBox + 2 * data::kUnitWeapons) {
    const int k = (i - kFirstAmmoBox) / 2 + 1;
    ((i - kFirstAmmoBox) % 2 == 0 ? unit.heAmmo(k) : unit.apAmmo(k)) = value;
  } else if (kBoxField[i] != nullptr) {
    unit.*kBoxField[i] = value;
  }
}

void Units::ListCombo_Click(int k) {
  if (const int n = selectedSlot(); n != 0) {
    data::UnitRecord& unit = state_.tables.units[n];
    const int position = ListCombo[k]->selected();
    switch (k) {
      case 0:
        if (position >= 0) unit.UnitClass = fieldValue(position);
        break;
      case 1:
        unit.AvailableDate = fieldValue(data::dateCodeOfPosition(position));
        break;
      case 2:
        unit.UnavailableDate = fieldValue(data::dateCodeOfPosition(position));
        break;
      case 3:
        if (position >= 0) unit.Nationality = fieldValue(position);
        rebuildRow();
        break;
      default:
        break;
    }
  }
  markChanged();
}

void Units::markChanged() {
  state_.changes.markChanged();
}

}  // namespace units
