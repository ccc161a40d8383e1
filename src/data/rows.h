#pragma once
// The row texts of the unit, weapon and formation lists.

#include <string>
#include <string_view>

#include "data/records.h"

namespace data {

// Name part (15 blanks for a blank name, else the 15-byte name plus one blank per leading
// blank), " ", the nationality abbreviation, " #", the slot.
std::string unitListRow(const UnitRecord& unit, int slot);
// Name part (18 blanks + "  #" for a blank name, else the name as above + "     #"), the slot.
std::string weaponListRow(const WeaponRecord& weapon, int slot);
// As the unit row, from the formation's name and nationality.
std::string formationListRow(const FormationRecord& formation, int slot);

// The same rows rebuilt from a name box: its text followed by (15 - length of the text
// without leading blanks) blanks, then the rest as above.
std::string unitRowFromNameText(std::string_view nameText, int nationality, int slot);
std::string weaponRowFromNameText(std::string_view nameText, int slot);
std::string formationRowFromNameText(std::string_view nameText, int nationality, int slot);

}  // namespace data
