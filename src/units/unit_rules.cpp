/*
 * Defines Units handlers and helpers with empty bodies; Text_KeyPress takes its key by reference
 * but leaves it unchanged.
 */
#include "units/units.h"

namespace units {

void Units::Text_GotFocus(int) {}
void Units::Text_KeyPress(int, int&) {}
void Units::Text_Change(int, forms::Origin) {}
void Units::Text_LostFocus(int) {}
void Units::ListCombo_Click(int) {}
void Units::leaveBoxCheck(int) {}
void Units::mouseMoveCheck() {}
void Units::raiseHeatBoxes() {}
void Units::store(int) {}

}  // namespace units
