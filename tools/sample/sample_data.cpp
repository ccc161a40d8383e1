/*
 * Supplies the invented contents of the sample set: weapons, units by nationality number,
 * formation names, and the nations of each OB file with their sides. The tables are built on first
 * use, kept for the rest of the program and handed out by const reference. They are tied together
 * by value: a file's theme lists nationality numbers, each of which must be a key of the unit
 * table, and units name their weapons as text, which weaponSlot turns into a slot number. A
 * misspelled weapon or an unlisted nationality therefore shows up as an exception at lookup, not
 * when compiling.
 */
#include "sample/sample_data.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace sample {

// A nation that isn't in secondSide gets 0, even one the file doesn't hold at all. For OBPZ,
// nations 11 and 6 give 1 while 0 and 3 give 0; a theme with an empty list puts every nation on
// side 0.
int FileTheme::side(int nation) const {
  return std::find(secondSide.begin(), secondSide.end(), nation) != secondSide.end() ? 1 : 0;
}

// The order is the numbering: an entry's position plus one is its weapon slot. Inserting or moving
// an entry renumbers those after it, while adding at the end leaves the present 40 slots as they
// are.
const std::vector<WeaponTemplate>& weaponTemplates() {
  static const std::vector<WeaponTemplate> weapons{
      {"Rifle", 1, 1, 1, 8, 4},
      {"SMG", 1, 1, 1, 3, 6},
      {"LMG", 2, 1, 1, 10, 8},
      {"HMG", 2, 2, 2, 14, 10},
      {"50cal MG", 2, 2, 6, 16, 10},
      {"Flamethrower", 3, 1, 5, 1, 20},
      {"AT Rifle", 4, 1, 8, 6, 1},
      {"Bazooka", 4, 1, 45, 3, 4},
      {"Panzerfaust", 4, 1, 60, 2, 4},
      {"PIAT", 4, 1, 40, 3, 3},
      {"50mm Mortar", 5, 2, 1, 20, 8},
      {"81mm Mortar", 5, 3, 2, 40, 14},
      {"120mm Mortar", 5, 4, 3, 60, 22},
      {"20mm AA", 6, 2, 10, 20, 8},
      {"37mm AT", 7, 3, 17, 20, 4},
      {"2pdr", 7, 3, 20, 24, 3},
      {"45mm L/46", 7, 3, 19, 24, 5},
      {"50mm L/60", 7, 4, 28, 30, 6},
      {"6pdr", 7, 4, 33, 30, 6},
      {"57mm M1", 7, 4, 33, 30, 6},
      {"75mm L/24", 8, 4, 19, 26, 14},
      {"75mm L/43", 8, 4, 42, 34, 14},
      {"75mm L/48", 8, 4, 46, 36, 14},
      {"75mm L/70", 8, 5, 69, 40, 14},
      {"75mm M3", 8, 4, 38, 32, 14},
      {"76mm L/41", 8, 4, 40, 32, 15},
      {"76mm M1", 8, 4, 55, 36, 15},
      {"85mm ZiS", 8, 5, 60, 40, 18},
      {"88mm L/56", 8, 5, 75, 44, 20},
      {"88mm L/71", 8, 6, 99, 50, 20},
      {"17pdr", 8, 5, 80, 44, 15},
      {"122mm D-25", 9, 6, 80, 44, 30},
      {"105mm How", 9, 6, 25, 60, 30},
      {"150mm How", 9, 7, 35, 80, 45},
      {"25pdr", 9, 5, 25, 60, 26},
      {"47mm Type 1", 7, 3, 24, 24, 5},
      {"57mm Type 97", 8, 4, 14, 20, 10},
      {"Knee Mortar", 5, 1, 1, 12, 6},
      {"47mm L/32", 7, 3, 22, 22, 5},
      {"37mm L/40", 7, 3, 16, 20, 4},
  };
  return weapons;
}

// Null stands for an empty mount and gives slot 0, which no weapon has, since real slots start at
// 1. "LMG" is found at index 2 and gives slot 3.
int weaponSlot(const char* name) {
  if (name == nullptr) return 0;
  const auto& weapons = weaponTemplates();
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    // Compares the text, as equal literals need not share an address. Case and spaces count, so
    // "lmg" isn't found.
    if (std::strcmp(weapons[i].name, name) == 0) return static_cast<int>(i) + 1;
  }
  // Thrown instead of returning 0, which would pass a misspelled name off as an empty mount.
  throw std::logic_error(std::string("unknown sample weapon ") + name);
}

namespace {

using W = std::array<const char*, 4>;

// Foot units every nation fields, under its own rifle and support weapons.
std::vector<UnitTemplate> withInfantry(std::vector<UnitTemplate> vehicles, const char* at) {
  // The anti-tank weapon passed as `at` becomes the first mount of the AT Team, so it has to be a
  // name from weaponTemplates. The other four units are the same for each nation.
  std::vector<UnitTemplate> all{
      {"Rifle Squad", 1, 1, 10, 4, 0, 12, W{"Rifle", "LMG", nullptr, nullptr}},
      {"MG Team", 4, 1, 5, 3, 0, 10, W{"HMG", "Rifle", nullptr, nullptr}},
      {"Mortar Team", 5, 1, 5, 3, 0, 14, W{"81mm Mortar", "Rifle", nullptr, nullptr}},
      {"AT Team", 2, 1, 4, 3, 0, 11, W{at, "Rifle", nullptr, nullptr}},
      {"Engineers", 20, 1, 8, 4, 0, 16, W{"Flamethrower", "SMG", "Rifle", nullptr}},
  };
  // Vehicles first in the list so that unit 1 of a file is a tank with a cost and weapons.
  vehicles.insert(vehicles.end(), all.begin(), all.end());
  // The parameter was taken by value, so the foot units were added to this function's own list and
  // not to the caller's.
  return vehicles;
}

// Keys are the nationality numbers used by fileTheme, here 0 to 17 without a gap. The order of the
// assignments has no effect, but the order within a list is kept.
std::map<int, std::vector<UnitTemplate>> buildUnits() {
  std::map<int, std::vector<UnitTemplate>> units;
  // Eight vehicles and the five foot units make 13 entries. The first, "Pz IVF2", names "75mm
  // L/43", "LMG", "LMG" and null, which weaponSlot turns into 22, 3, 3 and 0.
  units[0] =
      withInfantry({{"Pz IVF2", 13, 4, 5, 18, 50, 62, W{"75mm L/43", "LMG", "LMG", nullptr}},
                    {"Pz IIIJ", 13, 4, 5, 18, 50, 50, W{"50mm L/60", "LMG", "LMG", nullptr}},
                    {"Panther A", 13, 5, 5, 19, 80, 95, W{"75mm L/70", "LMG", "LMG", nullptr}},
                    {"Tiger IE", 14, 6, 5, 14, 100, 120, W{"88mm L/56", "LMG", "LMG", nullptr}},
                    {"StuG IIIG", 39, 4, 4, 18, 80, 70, W{"75mm L/48", "LMG", nullptr, nullptr}},
                    {"SdKfz 251/1", 24, 3, 12, 20, 12, 25, W{"LMG", "LMG", nullptr, nullptr}},
                    {"Puma", 11, 3, 4, 30, 30, 45, W{"50mm L/60", "LMG", nullptr, nullptr}},
                    {"Opel Blitz", 27, 3, 2, 24, 0, 8, W{nullptr, nullptr, nullptr, nullptr}}},
                   "Panzerfaust");
  units[11] =
      withInfantry({{"T-34/76", 13, 4, 4, 20, 45, 55, W{"76mm L/41", "LMG", "LMG", nullptr}},
                    {"T-34/85", 13, 5, 5, 20, 60, 70, W{"85mm ZiS", "LMG", "LMG", nullptr}},
                    {"KV-1", 14, 5, 5, 12, 75, 80, W{"76mm L/41", "LMG", "LMG", nullptr}},
                    {"IS-2", 14, 6, 4, 14, 120, 110, W{"122mm D-25", "HMG", "LMG", nullptr}},
                    {"T-70", 12, 3, 2, 22, 35, 30, W{"45mm L/46", "LMG", nullptr, nullptr}},
                    {"SU-76M", 21, 3, 4, 20, 25, 35, W{"76mm L/41", nullptr, nullptr, nullptr}}},
                   "AT Rifle");
  units[3] = withInfantry(
      {{"R-2", 12, 3, 3, 16, 25, 28, W{"37mm L/40", "LMG", nullptr, nullptr}},
       {"TACAM T-60", 19, 3, 3, 18, 15, 35, W{"76mm L/41", nullptr, nullptr, nullptr}}},
      "AT Rifle");
  units[6] = withInfantry(
      {{"Char B1 bis", 14, 5, 4, 10, 60, 60, W{"75mm L/24", "47mm L/32", "LMG", nullptr}},
       {"Somua S35", 13, 4, 3, 16, 55, 48, W{"47mm L/32", "LMG", nullptr, nullptr}},
       {"H-39", 12, 3, 2, 15, 45, 35, W{"37mm L/40", "LMG", nullptr, nullptr}}},
      "AT Rifle");
  units[7] =
      withInfantry({{"Cromwell IV", 30, 4, 5, 26, 64, 60, W{"75mm M3", "LMG", "LMG", nullptr}},
                    {"Churchill VII", 16, 5, 5, 10, 120, 90, W{"75mm M3", "LMG", "LMG", nullptr}},
                    {"Firefly VC", 13, 4, 4, 16, 50, 80, W{"17pdr", "50cal MG", nullptr, nullptr}},
                    {"Matilda II", 16, 4, 4, 9, 78, 55, W{"2pdr", "LMG", nullptr, nullptr}},
                    {"Universal Carr", 23, 2, 4, 26, 10, 15, W{"LMG", nullptr, nullptr, nullptr}},
                    {"6pdr AT Gun", 6, 2, 6, 2, 0, 24, W{"6pdr", nullptr, nullptr, nullptr}}},
                   "PIAT");
  // Foot units of a nation's own also go in through the vehicle list; being there only places them
  // ahead of the shared five.
  units[17] = withInfantry(
      {{"Partisan Band", 1, 1, 12, 5, 0, 9, W{"SMG", "Rifle", "LMG", nullptr}}}, "AT Rifle");
  units[8] = withInfantry(
      {{"T-13 Tank Dest", 19, 2, 3, 18, 10, 22, W{"47mm L/32", "LMG", nullptr, nullptr}}},
      "AT Rifle");
  units[12] = withInfantry(
      {{"M4A3 Sherman", 13, 4, 5, 20, 55, 60, W{"75mm M3", "50cal MG", "LMG", nullptr}},
       {"M4A3E8", 13, 4, 5, 22, 60, 72, W{"76mm M1", "50cal MG", "LMG", nullptr}},
       {"M10 Wolverine", 19, 4, 5, 20, 35, 58, W{"76mm M1", "50cal MG", nullptr, nullptr}},
       {"M5A1 Stuart", 12, 3, 4, 28, 40, 32, W{"37mm AT", "LMG", "LMG", nullptr}},
       {"M3 Halftrack", 24, 3, 12, 24, 10, 22, W{"50cal MG", nullptr, nullptr, nullptr}},
       {"M8 Greyhound", 11, 3, 4, 32, 20, 36, W{"37mm AT", "50cal MG", nullptr, nullptr}}},
      "Bazooka");
  units[2] = withInfantry(
      {{"M13/40", 13, 3, 4, 14, 40, 38, W{"47mm L/32", "LMG", "LMG", nullptr}},
       {"Semovente 75", 39, 3, 3, 16, 50, 45, W{"75mm L/24", nullptr, nullptr, nullptr}}},
      "AT Rifle");
  units[1] = withInfantry({{"Ski Troops", 1, 1, 10, 6, 0, 14, W{"SMG", "Rifle", nullptr, nullptr}}},
                          "AT Rifle");
  units[4] =
      withInfantry({{"Turan I", 13, 4, 5, 18, 50, 44, W{"47mm L/32", "LMG", nullptr, nullptr}},
                    {"Toldi IIA", 12, 3, 3, 20, 20, 25, W{"20mm AA", "LMG", nullptr, nullptr}}},
                   "AT Rifle");
  units[10] = withInfantry({{"7TP", 12, 3, 3, 16, 17, 26, W{"37mm L/40", "LMG", nullptr, nullptr}},
                            {"TKS", 12, 2, 2, 20, 10, 12, W{"HMG", nullptr, nullptr, nullptr}}},
                           "AT Rifle");
  units[14] = withInfantry(
      {{"Vickers 6-Ton", 12, 3, 3, 16, 17, 22, W{"47mm L/32", "LMG", nullptr, nullptr}}},
      "AT Rifle");
  // With no vehicles the list is just the five foot units, and "Rifle Squad" comes first. The
  // entry must still exist, or unitTemplates would throw for this nation.
  units[16] = withInfantry({}, "AT Rifle");
  units[15] = withInfantry({}, "AT Rifle");
  units[13] = withInfantry(
      {{"M4A2 Sherman", 13, 4, 5, 18, 55, 58, W{"75mm M3", "50cal MG", "LMG", nullptr}},
       {"LVT(A)-4", 35, 4, 6, 14, 12, 40, W{"75mm L/24", "50cal MG", nullptr, nullptr}},
       {"Raider Squad", 1, 1, 10, 5, 0, 16, W{"SMG", "Rifle", "LMG", nullptr}}},
      "Bazooka");
  units[5] = withInfantry(
      {{"Chi-Ha", 13, 3, 4, 16, 25, 30, W{"57mm Type 97", "LMG", "LMG", nullptr}},
       {"Ha-Go", 12, 2, 3, 20, 12, 20, W{"37mm L/40", "LMG", nullptr, nullptr}},
       {"Knee Mortars", 5, 1, 4, 4, 0, 10, W{"Knee Mortar", "Rifle", nullptr, nullptr}},
       {"47mm AT Gun", 6, 2, 5, 2, 0, 20, W{"47mm Type 1", nullptr, nullptr, nullptr}}},
      "AT Rifle");
  units[9] = withInfantry(
      {{"Marine Squad", 1, 1, 10, 4, 0, 12, W{"Rifle", "LMG", nullptr, nullptr}}}, "AT Rifle");
  return units;
}

}  // namespace

// The map is built by the first call and never changed afterwards, so returned references stay
// valid. A number without an entry makes at() throw std::out_of_range.
const std::vector<UnitTemplate>& unitTemplates(int nationality) {
  static const std::map<int, std::vector<UnitTemplate>> units = buildUnits();
  return units.at(nationality);
}

// The pointers refer to string literals, so they may be kept without copying the text.
const std::vector<const char*>& formationNames() {
  static const std::vector<const char*> names{
      "Tank Platoon", "HQ Section",    "Rifle Company", "Recon Troop",  "Assault Group",
      "Support Plat", "Armor Company", "Landing Group", "Weapons Plat", "Rear Guard"};
  return names;
}

// The name must match exactly: "OBPZ" is found, while "obpz" or a name with a directory in front
// throws.
const FileTheme& fileTheme(std::string_view fileName) {
  // The first list holds the file's nations, the second those of them on side 1. A nation may
  // appear in several files, as 6 does in OBPZ and OBMA, and draws on the same unit list in each.
  // std::less<> lets find take the string_view without building a std::string.
  static const std::map<std::string, FileTheme, std::less<>> themes{
      {"OBPZ", {{0, 11, 3, 6}, {11, 6}}},
      {"OBBR", {{7, 17, 8}, {}}},
      {"OBUS", {{12, 2, 1, 4, 10}, {2, 1, 4}}},
      {"OBMA", {{14, 16, 15, 10, 6, 12, 7}, {}}},
      {"OBJA", {{13, 5, 9}, {5}}},
  };
  const auto it = themes.find(fileName);
  if (it == themes.end())
    throw std::invalid_argument("not an OB file name: " + std::string(fileName));
  return it->second;
}

}  // namespace sample
