#include "data/rows.h"

#include "data/codes.h"
#include "data/text.h"

namespace data {

namespace {

// Room enough for what a row adds after its name part (an abbreviation, " #" and the slot):
// each list makes one row per slot, so each row is made in one piece.
constexpr std::size_t kRowTail = 16;

// The text followed by as many blanks as it lacks to 15 once its leading blanks are gone.
std::string namePart(std::string_view text) {
  const std::size_t visible = trimLeft(text).size();
  const std::size_t blanks = visible < 15 ? 15 - visible : 0;
  std::string out;
  out.reserve(text.size() + blanks + kRowTail);
  out.append(text).append(blanks, ' ');
  return out;
}

// A record's name: a blank name gives 15 blanks rather than 30.
std::string recordNamePart(const Name& name) {
  if (trimLeft(name.view()).empty()) return namePart({});
  return namePart(name.view());
}

std::string withAbbreviation(std::string namePart, int nationality, int slot) {
  namePart.append(" ").append(nationalityAbbreviation(nationality)).append(" #");
  return namePart.append(decimal(slot));
}

}  // namespace

std::string unitListRow(const UnitRecord& unit, int slot) {
  return withAbbreviation(recordNamePart(unit.Name), unit.Nationality, slot);
}

std::string weaponListRow(const WeaponRecord& weapon, int slot) {
  if (trimLeft(weapon.Name.view()).empty()) {
    std::string row;
    row.reserve(18 + kRowTail);
    return row.append(18, ' ').append("  #").append(decimal(slot));
  }
  return weaponRowFromNameText(weapon.Name.view(), slot);
}

std::string formationListRow(const FormationRecord& formation, int slot) {
  return withAbbreviation(recordNamePart(formation.Name), formation.Nationality, slot);
}

std::string unitRowFromNameText(std::string_view nameText, int nationality, int slot) {
  return withAbbreviation(namePart(nameText), nationality, slot);
}

std::string weaponRowFromNameText(std::string_view nameText, int slot) {
  return namePart(nameText).append("     #").append(decimal(slot));
}

std::string formationRowFromNameText(std::string_view nameText, int nationality, int slot) {
  return withAbbreviation(namePart(nameText), nationality, slot);
}

}  // namespace data
