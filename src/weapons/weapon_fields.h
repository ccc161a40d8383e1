#pragma once
// Which weapon record field each value box Text(2) .. Text(13) shows and edits.

#include <array>
#include <cstdint>

#include "data/records.h"

namespace weapons {

using WeaponField = std::int16_t data::WeaponRecord::*;

// Index 0 and 1 (the number and the name box) have no numeric field.
inline constexpr std::array<WeaponField, 14> kBoxField = {
    nullptr,
    nullptr,
    &data::WeaponRecord::WeaponClass,
    &data::WeaponRecord::WeaponSize,
    &data::WeaponRecord::ProjectileSize,
    &data::WeaponRecord::HePenetration,
    &data::WeaponRecord::ApPenetration,
    &data::WeaponRecord::HeatPenetration,
    &data::WeaponRecord::HvapPenetration,
    &data::WeaponRecord::Accuracy,
    &data::WeaponRecord::Range,
    &data::WeaponRecord::HvapRange,
    &data::WeaponRecord::HeSoftAttack,
    &data::WeaponRecord::ApSoftAttack,
};

inline constexpr int kFirstValueBox = 2;

}  // namespace weapons
