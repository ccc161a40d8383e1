#pragma once
// The unit editor's window as the layout table builds it: which index each control has, and
// which unit record field each box shows and edits.

#include <array>
#include <span>

#include "app/record_editor.h"
#include "app/window_help.h"
#include "data/records.h"

namespace units {

// The boxes Text(0) .. Text(37) and the drop-downs ListCombo(0) .. ListCombo(3).
inline constexpr int kBoxes = 38;
inline constexpr int kDropDowns = 4;
inline constexpr int kNumberBox = app::kNumberBox;
inline constexpr int kCostBox = 1;
inline constexpr int kNameBox = 7;
inline constexpr int kFirstApBox = 10;      // AP armour, facing f is box 9 + f
inline constexpr int kFirstHeatBox = 17;    // HEAT armour, facing f is box 16 + f
inline constexpr int kFirstAmmoBox = 24;    // HE and AP rounds of slot k are boxes 22 + 2k, 23 + 2k
inline constexpr int kFirstWeaponBox = 34;  // weapon number of slot k is box 33 + k

inline constexpr int kClassDrop = 0;
inline constexpr int kAvailableDrop = 1;
inline constexpr int kUnavailableDrop = 2;
inline constexpr int kNationalityDrop = 3;

// Buttons(0) .. Buttons(4) and the three frames.
inline constexpr int kWeaponsButton = 0;
inline constexpr int kFormationsButton = 1;
inline constexpr int kLoadButton = 2;
inline constexpr int kSaveButton = 3;
inline constexpr int kQuitButton = 4;
inline constexpr int kButtons = 5;
inline constexpr int kFrames = 3;

// The HelpLabel indices with a job of their own; the others are the boxes' captions.
inline constexpr int kFirstWeaponNameLabel = 5;  // the name of the unit's weapon k is 4 + k
inline constexpr int kApHeadingLabel = 201;
inline constexpr int kHeatHeadingLabel = 209;
inline constexpr int kTitleLabel = 500;
inline constexpr int kEditingLabel = 501;  // "Editing: " and the file

// Which unit record field each plain numeric box shows and edits; the other boxes (number,
// name, armour, weapons and their rounds) have rules of their own and no entry.
using UnitField = std::int16_t data::UnitRecord::*;
inline constexpr std::array<UnitField, kBoxes> kBoxField = [] {
  std::array<UnitField, kBoxes> field{};
  field[kCostBox] = &data::UnitRecord::Cost;
  field[2] = &data::UnitRecord::Men;
  field[3] = &data::UnitRecord::Size;
  field[4] = &data::UnitRecord::Speed;
  field[5] = &data::UnitRecord::Radio;
  field[6] = &data::UnitRecord::Graphic;
  field[8] = &data::UnitRecord::FireControl;
  field[9] = &data::UnitRecord::Side;
  field[32] = &data::UnitRecord::HeatAmmo;
  field[33] = &data::UnitRecord::HvapAmmo;
  return field;
}();

// The window (units_layout.cpp) and its help (units_help.cpp).
const app::EditorLayout& unitsLayout();
const app::WindowHelp& unitsHelp();

}  // namespace units
