/*
 * Supplies the fixed text tables for dates, unit classes, nationalities and formation types, and
 * turns a date's position into its numeric code. Each table is built once, on the first call, and
 * handed out by reference, so callers share one copy that lasts until the program ends. An entry
 * is known by its index alone: inserting or reordering entries changes what existing indexes mean.
 */
#include "data/codes.h"

namespace data {

namespace {

std::array<std::string, kDateCount> buildDates() {
  // Padded to seven characters, so the year starts in the same column in every entry, including
  // the two written out by hand.
  static constexpr const char* kMonths[12] = {"Jan    ", "Feb    ", "March  ", "April  ",
                                              "May    ", "June   ", "July   ", "August ",
                                              "Sept   ", "Oct    ", "Nov    ", "Dec    "};
  std::array<std::string, kDateCount> dates;
  dates[0] = "Sept   1939";
  for (int p = 1; p <= 60; ++p) {
    // Position 1 gives Jan 1940, 13 gives Jan 1941 and 60 gives Dec 1944.
    dates[static_cast<std::size_t>(p)] =
        std::string(kMonths[(p - 1) % 12]) + std::to_string(1940 + (p - 1) / 12);
  }
  dates[61] = "Jan+   1945";
  return dates;
}

}  // namespace

const std::array<std::string, kDateCount>& dateTable() {
  static const std::array<std::string, kDateCount> table = buildDates();
  return table;
}

const std::array<std::string, kUnitClassCount>& unitClassTable() {
  // A list shorter than kUnitClassCount still compiles and leaves empty names at the end; a longer
  // one does not.
  static const std::array<std::string, kUnitClassCount> table{
      "Fort",           "Infantry",      "Infantry-AT",   "Cavalry",
      "Machine Gun",    "Mortar",        "AT Gun",        "Infantry Gun",
      "FLAK",           "Howitzer",      "Artillery",     "Armored Car",
      "Light Tank",     "Medium Tank",   "Heavy Tank",    "CS Tank",
      "Infantry Tank",  "Flame Tank",    "Assault Tank",  "Tank Destroyer",
      "Engineer",       "SP-Artillery",  "SP-FLAK",       "APC",
      "Halftrack",      "Hvy Halftrack", "Light Truck",   "Medium Truck",
      "Heavy Truck",    "Hvy TD",        "Cruiser Tank",  "Rocket",
      "Command Tank",   "Amphibian",     "Hvy Amphibian", "Amphibian Tank",
      "Mine Clear Tnk", "Engineer Tank", "Hvy AT Gun",    "SP-Gun",
      "Hvy Infantry",   "Landing Barge", "Assault Boat",  "LCS",
      "Aircraft",       "Sniper",        "LCG",           "Heliocopter",
      "Barge-Carrier",  "Motorcycle",    "Atk Heliocpter"};
  return table;
}

namespace {
// Keeps a name and its abbreviation in one row, so both are found under the same code.
// Abbreviations are padded to three characters.
struct Nationality {
  const char* name;
  const char* abbreviation;
};
constexpr Nationality kNationalities[kNationalityCount] = {
    {"German", "GE "},    {"Finnish", "FIN"},    {"Italian", "IT "}, {"Rumanian", "RUM"},
    {"Hungarian", "HUN"}, {"Japanese", "JA "},   {"French", "FR "},  {"British", "BR "},
    {"Belgian", "BE "},   {"Dutch", "DUT"},      {"Polish", "PO "},  {"Soviet", "SO "},
    {"US Army", "USA"},   {"US Marines", "USM"}, {"Chinese", "CH "}, {"Greek", "GR "},
    {"Norwegian", "NOR"}, {"Yuoslavian", "YUG"}};
}  // namespace

const std::array<std::string, kNationalityCount>& nationalityTable() {
  static const std::array<std::string, kNationalityCount> table = [] {
    std::array<std::string, kNationalityCount> t;
    for (int i = 0; i < kNationalityCount; ++i)
      t[static_cast<std::size_t>(i)] = kNationalities[i].name;
    return t;
  }();
  return table;
}

const std::array<std::string, kFormationTypeCount>& formationTypeTable() {
  // Each label starts with its own index, so the order must stay as it is for number and position
  // to agree.
  static const std::array<std::string, kFormationTypeCount> table{
      "0 - None",     "1 - Mechanized", "2 - Infantry",
      "3 - Combined", "4 - Amphibious", "5 - Headquarters"};
  return table;
}

int dateCodeOfPosition(int position) {
  // Position 0, the 1939 entry, has code 0, as does anything outside the table.
  if (position < 1 || position > 61) return 0;
  const int month = (position - 1) % 12 + 1;
  const int year = (position - 1) / 12;
  // The last digit is the year counted from 1940, 0 to 5, and the digits before it are the month,
  // so no two positions share a code. Position 1 gives 10, position 60 gives 124 and position 61
  // gives 15.
  return 10 * month + year;
}

std::string nationalityAbbreviation(int code) {
  // An unknown code gets the same abbreviation as code 0, so the result does not show that the
  // code was out of range.
  if (code < 0 || code >= kNationalityCount) return "GE ";
  return kNationalities[code].abbreviation;
}

}  // namespace data
