// Showing a unit: the record is put into the boxes and drop-downs, whose change and click
// handlers store each value back. The display keeps what those handlers would otherwise alter.

#include <algorithm>

#include "data/armor_rules.h"
#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "units/units.h"

namespace units {
namespace {

// The date list position that shows a stored date code; an invalid code shows the last entry.
int datePosition(int code) {
  return data::datePositionOfCode(code).value_or(data::kDateCount - 1);
}

}  // namespace

void Units::showUnit(int n) {
  if (!data::UnitTable::isSlot(n)) return;
  data::UnitRecord& unit = session_.tables.units[n];

  // A code without an entry survives the display: each pick's click stores the code of the
  // entry shown, so the stored value is put back right after.
  const auto showCode = [](forms::DropDown& drop, std::int16_t& field, int position) {
    const std::int16_t stored = field;
    drop.setSelected(position);
    field = stored;
  };
  const int nationality = unit.Nationality;
  showCode(*ListCombo[kNationalityDrop], unit.Nationality,
           nationality >= 0 && nationality < data::kNationalityCount ? nationality : -1);
  showCode(*ListCombo[kAvailableDrop], unit.AvailableDate, datePosition(unit.AvailableDate));
  showCode(*ListCombo[kUnavailableDrop], unit.UnavailableDate, datePosition(unit.UnavailableDate));
  const int unitClass = unit.UnitClass;
  showCode(*ListCombo[kClassDrop], unit.UnitClass,
           unitClass >= 0 && unitClass < data::kUnitClassCount ? unitClass : 0);

  Text[kNumberBox]->setText(data::decimal(unit.Number));
  // The plain boxes first (each stores only its own field), then the boxes with rules.
  for (int i = 0; i < kBoxes; ++i)
    if (kBoxField[i] != nullptr) Text[i]->setText(data::decimal(unit.*kBoxField[i]));
  Text[kNameBox]->setText(std::string(data::trimLeft(unit.Name.view())));
  // Stored again even when the box already showed this text, so the name always loses its
  // leading blanks and the row always shows the displayed unit.
  storeBox(kNameBox);
  // AP before HEAT: storing an AP value raises a lower HEAT value of its facing, which the HEAT
  // boxes then show.
  for (int f = 1; f <= data::kFacings; ++f) {
    Text[kFirstApBox + f - 1]->setText(data::decimal(unit.armorVsAp(f)));
    // Also when the box already showed this value and raised no change.
    unit.armorVsHeat(f) = data::heatRaisedToAp(unit.armorVsHeat(f), unit.armorVsAp(f));
  }
  for (int f = 1; f <= data::kFacings; ++f)
    Text[kFirstHeatBox + f - 1]->setText(data::decimal(unit.armorVsHeat(f)));
  showWeaponSlots(n);
  for (int k = 1; k <= data::kUnitWeapons; ++k) {
    Text[kFirstAmmoBox + 2 * (k - 1)]->setText(data::decimal(unit.heAmmo(k)));
    Text[kFirstAmmoBox + 2 * (k - 1) + 1]->setText(data::decimal(unit.apAmmo(k)));
  }
}

void Units::showWeaponSlots(int n) {
  if (!data::UnitTable::isSlot(n)) return;
  data::UnitRecord& unit = session_.tables.units[n];
  for (int k = 1; k <= data::kUnitWeapons; ++k) {
    // A negative number is shown and kept as no weapon.
    unit.weapon(k) = std::max(unit.weapon(k), std::int16_t{0});
    const int weapon = unit.weapon(k);
    Text[kFirstWeaponBox + k - 1]->setText(data::decimal(weapon));
    showWeaponName(k, weapon);
  }
}

void Units::showWeaponName(int k, int weapon) {
  // 250 and above name no weapon slot: the number is kept, the label stays empty.
  HelpLabel[kFirstWeaponNameLabel + k - 1]->setCaption(
      data::WeaponTable::isSlot(weapon) ? session_.tables.weapons[weapon].Name.text()
                                        : std::string());
}

void Units::showSelected() {
  ListUnits_Click();
}

void Units::ListUnits_Click() {
  // Browsing is no edit: the flag comes out as it went in.
  const app::KeepChangesFlag keep(session_.changes);
  showUnit(ListUnits->selected() + 1);
  ListUnits->setForeground(forms::Black);
}

void Units::rebuildRow() {
  const int n = selectedSlot();
  if (n == 0) return;
  ListUnits->setItem(n - 1, data::unitRowFromNameText(Text[kNameBox]->text(),
                                                      session_.tables.units[n].Nationality, n));
}

void Units::refreshWeaponSide() {
  const auto shown = display();
  ListWeapons->clear();
  for (int s = 1; s <= data::kWeaponSlots; ++s)
    ListWeapons->addItem(data::weaponListRow(session_.tables.weapons[s], s));
  showWeaponSlots(selectedSlot());
}

}  // namespace units
