/*
 * Defines three Units methods with empty bodies; calling them changes nothing.
 */
#include "units/units.h"

namespace units {

void Units::copyUnit() {}
void Units::pasteUnit() {}
void Units::deleteUnit() {}

}  // namespace units
