#pragma once
// Where each modelled field lives in an OB file, and the armour scaling of six unit slots.
// Every value is one byte at a fixed offset; s is the slot, j/f/m the 1-based element.

#include <array>
#include <bit>
#include <cstddef>

namespace data {

inline constexpr std::size_t kObFileSize = 38500;

namespace offset {

// Weapon section.
constexpr std::size_t weaponName(int s) {
  return 15 * s;
}
constexpr std::size_t weaponClass(int s) {
  return 3750 + s;
}
constexpr std::size_t weaponSize(int s) {
  return 4250 + s;
}
constexpr std::size_t projectileSize(int s) {
  return 4500 + s;
}
constexpr std::size_t hePenetration(int s) {
  return 4750 + 2 * s;
}
constexpr std::size_t apPenetration(int s) {
  return 4750 + 2 * s + 1;
}
constexpr std::size_t heSoftAttack(int s) {
  return 5250 + 2 * s;
}
constexpr std::size_t apSoftAttack(int s) {
  return 5250 + 2 * s + 1;
}
constexpr std::size_t accuracy(int s) {
  return 5750 + s;
}
constexpr std::size_t range(int s) {
  return 6000 + s;
}
constexpr std::size_t hvapRange(int s) {
  return 6250 + s;
}
constexpr std::size_t hvapPenetration(int s) {
  return 6500 + s;
}
constexpr std::size_t heatPenetration(int s) {
  return 6750 + s;
}

// Unit section.
constexpr std::size_t unitName(int s) {
  return 9250 + 15 * s;
}
constexpr std::size_t unitClass(int s) {
  return 13000 + s;
}
constexpr std::size_t graphic(int s) {
  return 13250 + s;
}
constexpr std::size_t size(int s) {
  return 13500 + s;
}
constexpr std::size_t men(int s) {
  return 13750 + s;
}
constexpr std::size_t unitWeapon(int s, int j) {
  return 14000 + 4 * s + (j - 1);
}
constexpr std::size_t heAmmo(int s, int j) {
  return 15000 + 8 * s + 2 * (j - 1);
}
constexpr std::size_t apAmmo(int s, int j) {
  return 15000 + 8 * s + 2 * (j - 1) + 1;
}
constexpr std::size_t speed(int s) {
  return 17000 + s;
}
constexpr std::size_t armorVsAp(int s, int f) {
  return 17250 + 14 * s + (f - 1);
}
constexpr std::size_t armorVsHeat(int s, int f) {
  return 17250 + 14 * s + 7 + (f - 1);
}
constexpr std::size_t radio(int s) {
  return 24000 + s;
}
constexpr std::size_t unitAvailableDate(int s) {
  return 24250 + s;
}
constexpr std::size_t unitUnavailableDate(int s) {
  return 24500 + s;
}
constexpr std::size_t cost(int s) {
  return 24750 + s;
}
constexpr std::size_t unitNationality(int s) {
  return 25000 + s;
}
constexpr std::size_t side(int s) {
  return 25250 + 2 * s;
}
constexpr std::size_t fireControl(int s) {
  return 26000 + s;
}
constexpr std::size_t hvapAmmo(int s) {
  return 26250 + s;
}
constexpr std::size_t heatAmmo(int s) {
  return 26500 + s;
}

// Formation section.
constexpr std::size_t formationName(int s) {
  return 32500 + 15 * s;
}
constexpr std::size_t formationNationality(int s) {
  return 35500 + s;
}
constexpr std::size_t member(int s, int m) {
  return 35700 + 10 * s + (m - 1);
}
constexpr std::size_t formationAvailableDate(int s) {
  return 37700 + s;
}
constexpr std::size_t formationUnavailableDate(int s) {
  return 37900 + s;
}
constexpr std::size_t formationType(int s) {
  return 38300 + s;
}

}  // namespace offset

// The game's factors are single-precision numbers; only these exact values round-trip.
namespace factor {
inline constexpr float k1_01 = std::bit_cast<float>(0x3F8147AEu);
inline constexpr float k1_02 = std::bit_cast<float>(0x3F828F5Cu);
inline constexpr float k1_04 = std::bit_cast<float>(0x3F851EB8u);
inline constexpr float k1_07 = std::bit_cast<float>(0x3F88F5C3u);
inline constexpr float k1_10 = std::bit_cast<float>(0x3F8CCCCDu);
inline constexpr float k1_15 = std::bit_cast<float>(0x3F933333u);
inline constexpr float k1_22 = std::bit_cast<float>(0x3F9C28F6u);
inline constexpr float k1_31 = std::bit_cast<float>(0x3FA7AE14u);
inline constexpr float k1_41 = std::bit_cast<float>(0x3FB47AE1u);
inline constexpr float k1_56 = std::bit_cast<float>(0x3FC7AE14u);
inline constexpr float k1_74 = std::bit_cast<float>(0x3FDEB852u);
inline constexpr float k2_92 = std::bit_cast<float>(0x403AE148u);
inline constexpr float k2 = 2.0f;  // exact, and saved with halves to even
inline constexpr float kNone = 0.0f;
}  // namespace factor

// ArmorVsAp facings 1..6 may be scaled; the Top facing and all of ArmorVsHeat never are.
inline constexpr int kScaledFacings = 6;

// One unit slot whose ArmorVsAp facings are kept divided by a factor; kNone = unscaled.
struct ScaledSlot {
  int slot;
  std::array<float, kScaledFacings> factors;
};

inline constexpr std::array<ScaledSlot, 6> kScaledSlots{{
    {14,
     {factor::k1_74, factor::k1_31, factor::k1_31, factor::k1_10, factor::k1_10, factor::k1_10}},
    {16,
     {factor::k1_56, factor::k1_10, factor::k1_15, factor::k1_01, factor::k1_07, factor::k1_07}},
    {25, {factor::k2, factor::k1_04, factor::k1_04, factor::k2, factor::k1_31, factor::k2_92}},
    {26,
     {factor::k1_41, factor::kNone, factor::k1_02, factor::k1_56, factor::k1_15, factor::k1_22}},
    {27,
     {factor::k1_74, factor::kNone, factor::k1_10, factor::k1_74, factor::k1_15, factor::k1_22}},
    {29,
     {factor::k1_56, factor::kNone, factor::kNone, factor::k1_04, factor::k1_10, factor::kNone}},
}};

// The factor of ArmorVsAp facing f of a unit slot, or factor::kNone when it is stored as is.
constexpr float armorFactor(int unitSlot, int facing) {
  if (facing < 1 || facing > kScaledFacings) return factor::kNone;
  for (const ScaledSlot& s : kScaledSlots) {
    if (s.slot == unitSlot) return s.factors[static_cast<std::size_t>(facing - 1)];
  }
  return factor::kNone;
}

// File byte to field: floor(byte * k + 0.5), exactly 2 * byte for the factor 2.
int scaleUp(int byte, float factor);
// Field to file byte: floor(value / k + 0.5); for the factor 2, value / 2 with halves to even.
int scaleDown(int value, float factor);

}  // namespace data
