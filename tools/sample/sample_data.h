#pragma once
// The invented units, weapons and formations the sample set is built from.

#include <array>
#include <string_view>
#include <vector>

namespace sample {

struct WeaponTemplate {
  const char* name;
  int weaponClass;
  int size;
  int penetration;
  int range;
  int soft;
};

struct UnitTemplate {
  const char* name;
  int unitClass;
  int size;
  int men;
  int speed;
  int armour;  // front AP armour; sides and rear get half
  int cost;
  std::array<const char*, 4> weapons;  // weapon names, nullptr for an empty place
};

// The nationalities of one OB file and which side each fights on.
struct FileTheme {
  std::vector<int> nations;
  std::vector<int> secondSide;  // nations with Side 1; the others have 0
  int side(int nation) const;
};

const std::vector<WeaponTemplate>& weaponTemplates();
// The 1-based weapon slot of a weapon name, 0 for nullptr; throws for an unknown name.
int weaponSlot(const char* name);
const std::vector<UnitTemplate>& unitTemplates(int nationality);
const std::vector<const char*>& formationNames();
// Throws std::invalid_argument for a name that is not one of the five.
const FileTheme& fileTheme(std::string_view fileName);

}  // namespace sample
