#pragma once
// Which unit record field each plain numeric box shows and edits; the other boxes (number,
// name, armour, weapons and their rounds) have rules of their own.

#include <array>
#include <cstdint>

#include "data/records.h"
#include "units/units.h"

namespace units {

using UnitField = std::int16_t data::UnitRecord::*;

inline constexpr std::array<UnitField, kBoxCount> kPlainBoxField = [] {
  std::array<UnitField, kBoxCount> field{};
  field[1] = &data::UnitRecord::Cost;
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

}  // namespace units
