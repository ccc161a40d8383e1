#include "data/load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "data/layout.h"
#include "data/posix_file.h"

namespace data {

namespace {

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) throw ObFileError(file, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw ObFileError(file, std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  const int err =
      readAll(fd.get(), static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0), bytes);
  if (err != 0) throw ObFileError(file, std::strerror(err));
  return bytes;
}

// A name ends at its first NUL; the rest of the entry is ignored.
std::string_view nameAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  const char* entry = reinterpret_cast<const char*>(bytes.data() + at);
  std::size_t length = 0;
  while (length < Name::kLength && entry[length] != '\0') ++length;
  return std::string_view(entry, length);
}

// The factors of a scaled unit slot, nullptr for the other slots.
const std::array<float, 6>* scaledFactors(int unitSlot) {
  for (const ScaledSlot& scaled : kScaledSlots) {
    if (scaled.slot == unitSlot) return &scaled.factors;
  }
  return nullptr;
}

}  // namespace

Tables decodeObFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kObFileSize) throw std::invalid_argument("OB image shorter than 38500 bytes");
  const auto at = [&](std::size_t offset) -> std::int16_t { return bytes[offset]; };
  Tables t;

  for (int s = 1; s <= kUnitSlots; ++s) {
    UnitRecord& u = t.units[s];
    u.Number = static_cast<std::int16_t>(s);
    u.Name.assign(nameAt(bytes, offset::unitName(s)));
    u.UnitClass = at(offset::unitClass(s));
    u.Graphic = at(offset::graphic(s));
    u.Size = at(offset::size(s));
    u.Men = at(offset::men(s));
    u.Speed = at(offset::speed(s));
    // A zero HEAT byte stands for the AP value of its facing, after that is scaled.
    const std::uint8_t* armour = bytes.data() + offset::armorVsAp(s, 1);
    const std::array<float, 6>* factors = scaledFactors(s);
    for (std::size_t i = 0; i < kFacings; ++i) {
      const float k = factors && i < 6 ? (*factors)[i] : factor::kNone;
      const int ap = armour[i];
      u.ArmorVsAp[i] = static_cast<std::int16_t>(k == factor::kNone ? ap : scaleUp(ap, k));
      const std::int16_t heat = armour[kFacings + i];
      u.ArmorVsHeat[i] = heat == 0 ? u.ArmorVsAp[i] : heat;
    }
    u.Radio = at(offset::radio(s));
    u.AvailableDate = at(offset::unitAvailableDate(s));
    u.UnavailableDate = at(offset::unitUnavailableDate(s));
    u.Cost = at(offset::cost(s));
    u.Nationality = at(offset::unitNationality(s));
    u.Side = at(offset::side(s));
    const std::uint8_t* weapons = bytes.data() + offset::unitWeapon(s, 1);
    const std::uint8_t* ammo = bytes.data() + offset::heAmmo(s, 1);
    for (std::size_t i = 0; i < kUnitWeapons; ++i) {
      u.Weapon[i] = weapons[i];
      u.HeAmmo[i] = ammo[2 * i];
      u.ApAmmo[i] = ammo[2 * i + 1];
    }
    u.FireControl = at(offset::fireControl(s));
    u.HvapAmmo = at(offset::hvapAmmo(s));
    u.HeatAmmo = at(offset::heatAmmo(s));
  }

  for (int s = 1; s <= kWeaponSlots; ++s) {
    WeaponRecord& w = t.weapons[s];
    w.Number = static_cast<std::int16_t>(s);
    w.Name.assign(nameAt(bytes, offset::weaponName(s)));
    w.WeaponClass = at(offset::weaponClass(s));
    w.WeaponSize = at(offset::weaponSize(s));
    w.ProjectileSize = at(offset::projectileSize(s));
    w.HePenetration = at(offset::hePenetration(s));
    w.ApPenetration = at(offset::apPenetration(s));
    w.HeatPenetration = at(offset::heatPenetration(s));
    w.HvapPenetration = at(offset::hvapPenetration(s));
    w.Accuracy = at(offset::accuracy(s));
    w.Range = at(offset::range(s));
    w.HvapRange = at(offset::hvapRange(s));
    w.HeSoftAttack = at(offset::heSoftAttack(s));
    w.ApSoftAttack = at(offset::apSoftAttack(s));
  }

  for (int s = 1; s <= kFormationSlots; ++s) {
    FormationRecord& g = t.formations[s];
    g.Number = static_cast<std::int16_t>(s);
    g.Name.assign(nameAt(bytes, offset::formationName(s)));
    const std::uint8_t* members = bytes.data() + offset::member(s, 1);
    for (std::size_t i = 0; i < kMembers; ++i) g.Member[i] = members[i];
    g.Nationality = at(offset::formationNationality(s));
    g.AvailableDate = at(offset::formationAvailableDate(s));
    g.UnavailableDate = at(offset::formationUnavailableDate(s));
    g.FormationType = at(offset::formationType(s));
  }
  return t;
}

Tables loadObFile(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = readWholeFile(file);
  if (bytes.size() < kObFileSize) {
    throw ObFileError(file, "is too short to be an OB file (" + std::to_string(bytes.size()) +
                                " bytes, at least " + std::to_string(kObFileSize) + " needed)");
  }
  return decodeObFile(bytes);
}

}  // namespace data
