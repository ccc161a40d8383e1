/*
 * Defines Units methods with empty bodies: calls return at once, and displayUnit ignores its
 * argument.
 */
#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "units/units.h"

namespace units {

void Units::displayUnit(int) {}
void Units::ListUnits_Click() {}
void Units::selectByNumber() {}
void Units::rebuildUnitRow() {}
void Units::showWeaponSlots() {}
void Units::refreshWeaponSide() {}

}  // namespace units
