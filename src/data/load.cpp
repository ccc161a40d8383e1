#include "data/load.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "data/layout.h"
#include "data/posix_file.h"

namespace data {

namespace {

// The 15-byte name entry at an offset.
std::span<const std::uint8_t, Name::kLength> nameEntry(std::span<const std::uint8_t> bytes,
                                                       std::size_t at) {
  return bytes.subspan(at).first<Name::kLength>();
}

// Consecutive bytes into an array field, written out in full so that the compiler keeps no
// loop for the short arrays of a record (4 to 10 elements, read about 1,500 times a load).
template <std::size_t N>
void widen(const std::uint8_t* from, std::array<std::int16_t, N>& to, std::size_t step = 1) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((to[I] = from[I * step]), ...);
  }
  (std::make_index_sequence<N>{});
}

}  // namespace

Tables decodeObFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kObFileSize) {
    throw std::invalid_argument("OB image shorter than " + std::to_string(kObFileSize) + " bytes");
  }
  const auto at = [&](std::size_t offset) -> std::int16_t { return bytes[offset]; };
  Tables t;

  for (int s = 1; s <= kUnitSlots; ++s) {
    UnitRecord& u = t.units[s];
    u.Number = static_cast<std::int16_t>(s);
    u.Name.assignEntry(nameEntry(bytes, offset::unitName(s)));
    u.UnitClass = at(offset::unitClass(s));
    u.Graphic = at(offset::graphic(s));
    u.Size = at(offset::size(s));
    u.Men = at(offset::men(s));
    u.Speed = at(offset::speed(s));
    // Unscaled here; the six scaled slots are multiplied back below.
    const std::uint8_t* armour = bytes.data() + offset::armorVsAp(s, 1);
    widen(armour, u.ArmorVsAp);
    widen(armour + kFacings, u.ArmorVsHeat);
    for (std::size_t i = 0; i < kFacings; ++i) {
      if (u.ArmorVsHeat[i] == 0) u.ArmorVsHeat[i] = u.ArmorVsAp[i];
    }
    u.Radio = at(offset::radio(s));
    u.AvailableDate = at(offset::unitAvailableDate(s));
    u.UnavailableDate = at(offset::unitUnavailableDate(s));
    u.Cost = at(offset::cost(s));
    u.Nationality = at(offset::unitNationality(s));
    u.Side = at(offset::side(s));
    const std::uint8_t* weapons = bytes.data() + offset::unitWeapon(s, 1);
    const std::uint8_t* ammo = bytes.data() + offset::heAmmo(s, 1);
    widen(weapons, u.Weapon);
    widen(ammo, u.HeAmmo, 2);
    widen(ammo + 1, u.ApAmmo, 2);
    u.FireControl = at(offset::fireControl(s));
    u.HvapAmmo = at(offset::hvapAmmo(s));
    u.HeatAmmo = at(offset::heatAmmo(s));
  }
  // A zero HEAT byte stands for the AP value of its facing after that is scaled.
  for (const ScaledSlot& scaled : kScaledSlots) {
    UnitRecord& u = t.units[scaled.slot];
    for (int f = 1; f <= kScaledFacings; ++f) {
      const float k = scaled.factors[static_cast<std::size_t>(f - 1)];
      if (k == factor::kNone) continue;
      u.armorVsAp(f) =
          static_cast<std::int16_t>(scaleUp(bytes[offset::armorVsAp(scaled.slot, f)], k));
      if (bytes[offset::armorVsHeat(scaled.slot, f)] == 0) u.armorVsHeat(f) = u.armorVsAp(f);
    }
  }

  for (int s = 1; s <= kWeaponSlots; ++s) {
    WeaponRecord& w = t.weapons[s];
    w.Number = static_cast<std::int16_t>(s);
    w.Name.assignEntry(nameEntry(bytes, offset::weaponName(s)));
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
    g.Name.assignEntry(nameEntry(bytes, offset::formationName(s)));
    const std::uint8_t* members = bytes.data() + offset::member(s, 1);
    widen(members, g.Member);
    g.Nationality = at(offset::formationNationality(s));
    g.AvailableDate = at(offset::formationAvailableDate(s));
    g.UnavailableDate = at(offset::formationUnavailableDate(s));
    g.FormationType = at(offset::formationType(s));
  }
  return t;
}

Tables loadObFile(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = readRegularFile(file).bytes;
  if (bytes.size() < kObFileSize) throw ObFileError(file, tooShortReason(bytes.size()));
  return decodeObFile(bytes);
}

std::string tooShortReason(std::uintmax_t size) {
  return "is too short to be an OB file (" + std::to_string(size) + " bytes, at least " +
         std::to_string(kObFileSize) + " needed)";
}

}  // namespace data
