/*
 * Serves both cross-reference lists by one route: the entries found in the tables become rows of
 * text in a shared helper, and the index picked leads back to the entry and its record number. The
 * titles count records while the list has a row for each entry, so a title can give a smaller
 * number than there are rows.
 */
#include "app/cross_references.h"

#include <optional>
#include <vector>

#include "app/reference_list.h"
#include "data/references.h"
#include "data/text.h"

namespace app {

namespace {

std::string counted(int n, const char* one, const char* many) {
  return data::decimal(n) + " " + (n == 1 ? one : many);
}

// The record of the row picked from the entries' rows, or 0; `noneTitle` and `none` say that
// there are none.
template <typename Entry, typename RowOf>
int pick(forms::Application& app, const std::vector<Entry>& entries, const std::string& title,
         const char* noneTitle, const std::string& none, RowOf rowOf, int Entry::*record) {
  if (entries.empty()) {
    app.messageBox(noneTitle, none, forms::MessageButtons::Ok);
    return 0;
  }
  // Rows stand in the order of the entries, so the index picked is the entry's index too.
  std::vector<std::string> rows;
  rows.reserve(entries.size());
  for (const Entry& entry : entries) rows.push_back(rowOf(entry));
  const std::optional<int> row = pickReference(app, title, rows);
  // `record` names the member to return, which lets one helper serve both kinds of entry; 0 is
  // free to mean no pick because slots start at 1.
  return row ? entries.at(static_cast<std::size_t>(*row)).*record : 0;
}

}  // namespace

std::string usedByTitle(int units) {
  return "USED BY " + counted(units, "UNIT", "UNITS");
}

std::string inFormationsTitle(int formations) {
  return "IN " + counted(formations, "FORMATION", "FORMATIONS");
}

int pickUnitCarrying(forms::Application& app, const data::Tables& tables, int weapon) {
  const std::vector<data::WeaponUse> uses = data::unitsCarrying(tables.units, weapon);
  return pick(
      app, uses, usedByTitle(data::unitCount(uses)), "NOT USED!", data::noUseMessage(weapon),
      [&](const data::WeaponUse& use) { return data::weaponUseRow(tables.units, use); },
      &data::WeaponUse::unit);
}

int pickFormationHolding(forms::Application& app, const data::Tables& tables, int unit) {
  const std::vector<data::Membership> held = data::formationsHolding(tables.formations, unit);
  return pick(
      app, held, inFormationsTitle(data::formationCount(held)), "NOT IN A FORMATION!",
      data::noMembershipMessage(unit),
      [&](const data::Membership& m) { return data::membershipRow(tables.formations, m); },
      &data::Membership::formation);
}

}  // namespace app
