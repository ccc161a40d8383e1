// varnek-obdump FILE: one line per byte of an OB file, "offset field value", where field names
// the modelled field at that offset ("unit 14 ArmorVsAp 1") or is "-" for a byte the editor
// leaves alone. Diffing the dumps of a file before and after a save shows exactly which fields
// changed, by name.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/layout.h"
#include "data/tables.h"

namespace {

using Labels = std::vector<std::string>;

// An offset past the end of the file is dropped, so a file shorter than the layout still gets
// names for the bytes it has. Should two fields claim the same byte, the later call wins.
void label(Labels& labels, std::size_t offset, const std::string& text) {
  if (offset < labels.size()) labels[offset] = text;
}

// Gives one label per byte: each starts as "-", and the loops below overwrite those a field
// covers. The order of the loops doesn't follow the file's layout; only the offset functions
// decide where a label lands.
Labels modelledFields(std::size_t fileSize) {
  using namespace data::offset;
  Labels labels(fileSize, "-");
  // Ends in a space so that the field name can follow directly: slot("unit", 14) gives "unit 14 ",
  // and with a field "unit 14 Cost".
  const auto slot = [](const char* kind, int s) {
    return std::string(kind) + " " + std::to_string(s) + " ";
  };
  for (int s = 1; s <= data::kWeaponSlots; ++s) {
    const std::string w = slot("weapon", s);
    // Name characters are numbered from 1 but stored from 0: "Name 1" is the byte at weaponName(s)
    // itself.
    for (int i = 0; i < data::Name::kLength; ++i)
      label(labels, weaponName(s) + i, w + "Name " + std::to_string(i + 1));
    label(labels, weaponClass(s), w + "WeaponClass");
    label(labels, weaponSize(s), w + "WeaponSize");
    label(labels, projectileSize(s), w + "ProjectileSize");
    label(labels, hePenetration(s), w + "HePenetration");
    label(labels, apPenetration(s), w + "ApPenetration");
    label(labels, heSoftAttack(s), w + "HeSoftAttack");
    label(labels, apSoftAttack(s), w + "ApSoftAttack");
    label(labels, accuracy(s), w + "Accuracy");
    label(labels, range(s), w + "Range");
    label(labels, hvapRange(s), w + "HvapRange");
    label(labels, hvapPenetration(s), w + "HvapPenetration");
    label(labels, heatPenetration(s), w + "HeatPenetration");
  }
  for (int s = 1; s <= data::kUnitSlots; ++s) {
    const std::string u = slot("unit", s);
    for (int i = 0; i < data::Name::kLength; ++i)
      label(labels, unitName(s) + i, u + "Name " + std::to_string(i + 1));
    label(labels, unitClass(s), u + "UnitClass");
    label(labels, graphic(s), u + "Graphic");
    label(labels, data::offset::size(s), u + "Size");
    label(labels, men(s), u + "Men");
    // The three labels share j, so Weapon 2, HeAmmo 2 and ApAmmo 2 belong together. HvapAmmo and
    // HeatAmmo below exist once per unit and carry no number.
    for (int j = 1; j <= data::kUnitWeapons; ++j) {
      label(labels, unitWeapon(s, j), u + "Weapon " + std::to_string(j));
      label(labels, heAmmo(s, j), u + "HeAmmo " + std::to_string(j));
      label(labels, apAmmo(s, j), u + "ApAmmo " + std::to_string(j));
    }
    label(labels, speed(s), u + "Speed");
    for (int f = 1; f <= data::kFacings; ++f) {
      label(labels, armorVsAp(s, f), u + "ArmorVsAp " + std::to_string(f));
      label(labels, armorVsHeat(s, f), u + "ArmorVsHeat " + std::to_string(f));
    }
    label(labels, radio(s), u + "Radio");
    label(labels, unitAvailableDate(s), u + "AvailableDate");
    label(labels, unitUnavailableDate(s), u + "UnavailableDate");
    label(labels, cost(s), u + "Cost");
    label(labels, unitNationality(s), u + "Nationality");
    label(labels, side(s), u + "Side");
    label(labels, fireControl(s), u + "FireControl");
    label(labels, hvapAmmo(s), u + "HvapAmmo");
    label(labels, heatAmmo(s), u + "HeatAmmo");
  }
  for (int s = 1; s <= data::kFormationSlots; ++s) {
    const std::string g = slot("formation", s);
    for (int i = 0; i < data::Name::kLength; ++i)
      label(labels, formationName(s) + i, g + "Name " + std::to_string(i + 1));
    label(labels, formationNationality(s), g + "Nationality");
    for (int m = 1; m <= data::kMembers; ++m)
      label(labels, member(s, m), g + "Member " + std::to_string(m));
    label(labels, formationAvailableDate(s), g + "AvailableDate");
    label(labels, formationUnavailableDate(s), g + "UnavailableDate");
    label(labels, formationType(s), g + "FormationType");
  }
  return labels;
}

}  // namespace

// Exit status 2 means wrong usage, 1 a file that can't be opened, 0 a finished dump.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varnek-obdump FILE\n");
    return 2;
  }
  // Binary mode keeps a platform from translating line endings, which would shift the offsets
  // after them.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "varnek-obdump: cannot read %s\n", argv[1]);
    return 1;
  }
  // The extra parentheses around the first iterator stop the line from being parsed as a function
  // declaration. Stream buffer iterators also skip no whitespace, so bytes such as 32 or 10 are
  // kept.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  // Sized by the bytes actually read, so that labels[i] exists for each i in the loop.
  const Labels labels = modelledFields(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::printf("%zu %s %u\n", i, labels[i].c_str(), static_cast<unsigned>(bytes[i]));
  }
  return 0;
}
