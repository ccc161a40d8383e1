#include "data/rows.h"

#include "data/codes.h"
#include "data/text.h"

namespace data {

namespace {

// The text followed by as many blanks as it lacks to 15 once its leading blanks are gone.
std::string namePart(std::string_view text) {
  const auto visible = static_cast<int>(trimLeft(text).size());
  std::string out(text);
  if (visible < 15) out.append(static_cast<std::size_t>(15 - visible), ' ');
  return out;
}

// A record's name: a blank name gives 15 blanks rather than 30.
std::string recordNamePart(const Name& name) {
  if (trimLeft(name.view()).empty()) return std::string(15, ' ');
  return namePart(name.view());
}

std::string withAbbreviation(std::string namePart, int nationality, int slot) {
  return namePart + " " + nationalityAbbreviation(nationality) + " #" + decimal(slot);
}

}  // namespace

std::string unitListRow(const UnitRecord& unit, int slot) {
  return withAbbreviation(recordNamePart(unit.Name), unit.Nationality, slot);
}

std::string weaponListRow(const WeaponRecord& weapon, int slot) {
  if (trimLeft(weapon.Name.view()).empty()) return std::string(18, ' ') + "  #" + decimal(slot);
  return namePart(weapon.Name.view()) + "     #" + decimal(slot);
}

std::string formationListRow(const FormationRecord& formation, int slot) {
  return withAbbreviation(recordNamePart(formation.Name), formation.Nationality, slot);
}

std::string unitRowFromNameText(std::string_view nameText, int nationality, int slot) {
  return withAbbreviation(namePart(nameText), nationality, slot);
}

std::string weaponRowFromNameText(std::string_view nameText, int slot) {
  return namePart(nameText) + "     #" + decimal(slot);
}

std::string formationRowFromNameText(std::string_view nameText, int nationality, int slot) {
  return withAbbreviation(namePart(nameText), nationality, slot);
}

}  // namespace data
