// varnek-ob refs: the editors' "Used By" and "In Formations" lists without a screen.

#include <string>
#include <vector>

#include "charset/cp437.h"
#include "commands.h"
#include "data/load.h"
#include "data/references.h"
#include "file_bytes.h"

namespace ob {

int runRefs(const std::filesystem::path& obFile, RefsOf of, int number, std::ostream& out,
            std::ostream& err) {
  data::Tables tables;
  try {
    tables = data::decodeObFile(readObBytes(obFile));
  } catch (const data::ObFileError& e) {
    err << "varnek-ob: " << e.what() << "\n";
    return kTrouble;
  }
  std::vector<std::string> rows;
  std::string none;
  if (of == RefsOf::Weapon) {
    for (const data::WeaponUse& use : data::unitsCarrying(tables.units, number))
      rows.push_back(data::weaponUseRow(tables.units, use));
    none = data::noUseMessage(number);
  } else {
    for (const data::Membership& m : data::formationsHolding(tables.formations, number))
      rows.push_back(data::membershipRow(tables.formations, m));
    none = data::noMembershipMessage(number);
  }
  if (rows.empty()) {
    err << none << "\n";
    return kFailure;
  }
  // Names as their glyphs, so that no byte of a name acts on the terminal.
  std::string text;
  for (const std::string& row : rows) text += charset::cp437ToUtf8(row) + "\n";
  out << text;
  return kSuccess;
}

}  // namespace ob
