#pragma once
// The cross-reference lists of the editors: the units that carry a weapon ("Used By...") and
// the formations that hold a unit ("In Formations..."). Like finding, looking is browsing.

#include <string>

#include "data/tables.h"
#include "forms/application.h"

namespace app {

// "USED BY 12 UNITS", "IN 3 FORMATIONS" (a record counted once however many places).
std::string usedByTitle(int units);
std::string inFormationsTitle(int formations);

// Lists the units of the tables that carry weapon slot `weapon`, one row per unit and place;
// returns the unit slot of the row picked, or 0 when the list was closed without a pick. With
// nothing to list a message says so instead.
int pickUnitCarrying(forms::Application& app, const data::Tables& tables, int weapon);
// The same for the formations that hold unit slot `unit`: the formation slot picked, or 0.
int pickFormationHolding(forms::Application& app, const data::Tables& tables, int unit);

}  // namespace app
