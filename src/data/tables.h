#pragma once
// Fixed tables of records addressed by 1-based slot; slot 0 and N + 1 do not exist.

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "data/records.h"

namespace data {

template <typename Record, int N>
class SlotTable {
 public:
  static constexpr int kSlots = N;

  // True for 1..N: the only values that may index the table (file bytes reach 255).
  static constexpr bool isSlot(int slot) { return slot >= 1 && slot <= N; }

  Record& operator[](int slot) { return records_[index(slot)]; }
  const Record& operator[](int slot) const { return records_[index(slot)]; }
  Record& at(int slot) { return records_[index(slot)]; }
  const Record& at(int slot) const { return records_[index(slot)]; }

  static constexpr int size() { return N; }

  // All records in slot order (slot = index + 1), for walking a whole table without a check
  // per slot.
  std::span<Record, N> records() { return records_; }
  std::span<const Record, N> records() const { return records_; }

  friend bool operator==(const SlotTable&, const SlotTable&) = default;

 private:
  static std::size_t index(int slot) {
    if (!isSlot(slot)) {
      throw std::out_of_range("slot " + std::to_string(slot) + " outside 1.." + std::to_string(N));
    }
    return static_cast<std::size_t>(slot - 1);
  }

  std::array<Record, N> records_;  // the records' own initialisers zero every field
};

inline constexpr int kUnitSlots = 249;
inline constexpr int kWeaponSlots = 249;
inline constexpr int kFormationSlots = 199;

using UnitTable = SlotTable<UnitRecord, kUnitSlots>;
using WeaponTable = SlotTable<WeaponRecord, kWeaponSlots>;
using FormationTable = SlotTable<FormationRecord, kFormationSlots>;

// The whole content of one OB file; "reset" is assigning a fresh Tables{}.
struct Tables {
  UnitTable units;
  WeaponTable weapons;
  FormationTable formations;

  friend bool operator==(const Tables&, const Tables&) = default;
};

}  // namespace data
