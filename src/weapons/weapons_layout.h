#pragma once
// The weapon editor's window as the layout table builds it: which index each box has, and
// which weapon record field each value box shows and edits.

#include <array>
#include <span>

#include "app/record_editor.h"
#include "app/window_help.h"
#include "data/records.h"

namespace weapons {

// Boxes Text(0) (the slot number) .. Text(13); Text(1) is the name, the rest are values.
inline constexpr int kBoxes = 14;
inline constexpr int kNumberBox = app::kNumberBox;
inline constexpr int kNameBox = 1;
inline constexpr int kFirstValueBox = 2;

// Which weapon record field each value box Text(2) .. Text(13) shows and edits; the number
// and the name box have no entry.
using WeaponField = std::int16_t data::WeaponRecord::*;
inline constexpr std::array<WeaponField, kBoxes> kBoxField = {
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

// The window (weapons_layout.cpp) and its help (weapons_help.cpp).
const app::EditorLayout& weaponsLayout();
const app::WindowHelp& weaponsHelp();

}  // namespace weapons
