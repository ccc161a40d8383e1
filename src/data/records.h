#pragma once
// The three record types of an OB file, field for field as the editors name them.
// Arrays are 1-based in meaning; the accessors hold the only "- 1" and refuse other indexes.

#include <array>
#include <cstdint>
#include <string_view>

#include "data/name.h"

namespace data {

namespace detail {
template <std::size_t N>
std::int16_t& element(std::array<std::int16_t, N>& a, int oneBased) {
  return a.at(static_cast<std::size_t>(oneBased - 1));
}
template <std::size_t N>
const std::int16_t& element(const std::array<std::int16_t, N>& a, int oneBased) {
  return a.at(static_cast<std::size_t>(oneBased - 1));
}
}  // namespace detail

inline constexpr int kUnitWeapons = 4;  // Weapon, HeAmmo, ApAmmo
inline constexpr int kFacings = 7;      // Front Hull .. Top
// The facings of ArmorVsAp and ArmorVsHeat in element order, as the unit editor names them.
inline constexpr std::array<std::string_view, kFacings> kFacingNames{
    "Front Hull", "Side Hull", "Rear Hull", "Front Turret", "Side Turret", "Rear Turret", "Top"};
inline constexpr int kMembers = 10;

struct UnitRecord {
  std::int16_t Number = 0;
  data::Name Name;
  std::int16_t UnitClass = 0;
  std::int16_t Graphic = 0;
  std::int16_t Size = 0;
  std::int16_t Men = 0;
  std::array<std::int16_t, kUnitWeapons> Weapon{};
  std::array<std::int16_t, kUnitWeapons> HeAmmo{};
  std::array<std::int16_t, kUnitWeapons> ApAmmo{};
  std::int16_t Speed = 0;
  std::array<std::int16_t, kFacings> ArmorVsAp{};
  std::array<std::int16_t, kFacings> ArmorVsHeat{};
  std::int16_t Radio = 0;
  std::int16_t AvailableDate = 0;
  std::int16_t UnavailableDate = 0;
  std::int16_t Cost = 0;
  std::int16_t Nationality = 0;
  std::int16_t Side = 0;
  std::int16_t FireControl = 0;
  std::int16_t HvapAmmo = 0;
  std::int16_t HeatAmmo = 0;

  // j = 1..4, f = 1..7; anything else throws std::out_of_range.
  std::int16_t& weapon(int j) { return detail::element(Weapon, j); }
  const std::int16_t& weapon(int j) const { return detail::element(Weapon, j); }
  std::int16_t& heAmmo(int j) { return detail::element(HeAmmo, j); }
  const std::int16_t& heAmmo(int j) const { return detail::element(HeAmmo, j); }
  std::int16_t& apAmmo(int j) { return detail::element(ApAmmo, j); }
  const std::int16_t& apAmmo(int j) const { return detail::element(ApAmmo, j); }
  std::int16_t& armorVsAp(int f) { return detail::element(ArmorVsAp, f); }
  const std::int16_t& armorVsAp(int f) const { return detail::element(ArmorVsAp, f); }
  std::int16_t& armorVsHeat(int f) { return detail::element(ArmorVsHeat, f); }
  const std::int16_t& armorVsHeat(int f) const { return detail::element(ArmorVsHeat, f); }

  friend bool operator==(const UnitRecord&, const UnitRecord&) = default;
};

struct WeaponRecord {
  std::int16_t Number = 0;
  data::Name Name;
  std::int16_t WeaponClass = 0;
  std::int16_t WeaponSize = 0;
  std::int16_t ProjectileSize = 0;
  std::int16_t HePenetration = 0;
  std::int16_t ApPenetration = 0;
  std::int16_t HeatPenetration = 0;
  std::int16_t HvapPenetration = 0;
  std::int16_t Accuracy = 0;
  std::int16_t Range = 0;
  std::int16_t HvapRange = 0;
  std::int16_t HeSoftAttack = 0;
  std::int16_t ApSoftAttack = 0;

  friend bool operator==(const WeaponRecord&, const WeaponRecord&) = default;
};

struct FormationRecord {
  std::int16_t Number = 0;
  data::Name Name;
  std::array<std::int16_t, kMembers> Member{};
  std::int16_t Nationality = 0;
  std::int16_t AvailableDate = 0;
  std::int16_t UnavailableDate = 0;
  std::int16_t FormationType = 0;

  // m = 1..10; a value below 1 is an empty place.
  std::int16_t& member(int m) { return detail::element(Member, m); }
  const std::int16_t& member(int m) const { return detail::element(Member, m); }

  friend bool operator==(const FormationRecord&, const FormationRecord&) = default;
};

}  // namespace data
