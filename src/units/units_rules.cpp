// The unit editor's own editing rules: the HEAT armour rule, what each box and drop-down
// stores into the selected unit, and where its marks go. The rules of the boxes all three
// editors share are app::RecordEditor's.

#include <algorithm>
#include <cstdint>

#include "data/armor_rules.h"
#include "data/codes.h"
#include "data/text.h"
#include "units/units.h"

namespace units {

void Units::afterRefill() {
  raiseHeatBoxes();
}

// Works on the box texts, not the record. With AP 80 and HEAT 50 the HEAT box receives the text
// 80; boxes already high enough are left alone and raise no change.
void Units::raiseHeatBoxes() {
  for (int f = 1; f <= data::kFacings; ++f) {
    forms::TextBox& heat = *Text[kFirstHeatBox + f - 1];
    const std::int16_t shown = boxValue(kFirstHeatBox + f - 1);
    if (data::heatRaisedToAp(shown, boxValue(kFirstApBox + f - 1)) != shown)
      heat.setText(Text[kFirstApBox + f - 1]->text());
  }
}

// Slot n is used unchecked, so it must name a unit. The number box matches no branch and stores
// nothing.
void Units::storeInto(int n, int i) {
  data::UnitRecord& unit = session_.tables.units[n];
  const forms::TextBox& box = *Text[i];
  const std::int16_t value = boxValue(i);

  if (i == kNameBox) {
    unit.Name = data::padTo15(box.text());
    rebuildRow();
  } else if (i >= kFirstApBox && i < kFirstApBox + data::kFacings) {
    const int f = i - kFirstApBox + 1;
    unit.armorVsAp(f) = value;
    // The record is raised before the HEAT box is set, so the two already agree when that box
    // reports its change.
    if (const std::int16_t raised = data::heatRaisedToAp(unit.armorVsHeat(f), value);
        raised != unit.armorVsHeat(f)) {
      unit.armorVsHeat(f) = raised;
      Text[kFirstHeatBox + f - 1]->setText(box.text());
    }
  } else if (i >= kFirstHeatBox && i < kFirstHeatBox + data::kFacings) {
    unit.armorVsHeat(i - kFirstHeatBox + 1) = value;
  } else if (i >= kFirstWeaponBox && i < kFirstWeaponBox + data::kUnitWeapons) {
    const int k = i - kFirstWeaponBox + 1;
    // Numbers of 250 and above are kept; only negative ones become 0, no weapon.
    unit.weapon(k) = value > 0 ? value : std::int16_t{0};
    showWeaponName(k, value);
  } else if (i >= kFirstAmmoBox && i < kFirstAmmoBox + 2 * data::kUnitWeapons) {
    // Box 29 has offset 5: 5 / 2 + 1 is place 3, and the odd offset means AP rounds.
    const int k = (i - kFirstAmmoBox) / 2 + 1;
    ((i - kFirstAmmoBox) % 2 == 0 ? unit.heAmmo(k) : unit.apAmmo(k)) = value;
  } else if (kBoxField[i] != nullptr) {
    unit.*kBoxField[i] = value;
  }
}

void Units::ListCombo_Click(int k) {
  if (const int n = selectedSlot(); n != 0) {
    data::UnitRecord& unit = session_.tables.units[n];
    const int position = ListCombo[k]->selected();
    const auto code = [](int c) { return static_cast<std::int16_t>(c); };
    switch (k) {
      case kClassDrop:
        // Position -1 means no entry is selected, so the stored code stays.
        if (position >= 0) unit.UnitClass = code(position);
        break;
      case kAvailableDrop:
        unit.AvailableDate = code(data::dateCodeOfPosition(position));
        break;
      case kUnavailableDrop:
        unit.UnavailableDate = code(data::dateCodeOfPosition(position));
        break;
      case kNationalityDrop:
        if (position >= 0) unit.Nationality = code(position);
        rebuildRow();
        break;
      default:
        break;
    }
  }
  // Also runs when showUnit sets a drop-down; ListUnits_Click therefore restores the flag after
  // browsing.
  markChanged();
}

void Units::markChanged() {
  session_.changes.markChanged();
}

}  // namespace units
