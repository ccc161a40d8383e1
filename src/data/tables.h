#pragma once
// Fixed tables of records addressed by 1-based slot; slot 0 and N + 1 do not exist.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "data/records.h"

namespace data {

// Where a table's writes stood at one moment: which table, and how many writable accesses it
// had given out. Lets a reader that keeps a copy skip the records that cannot have changed.
struct WriteMark {
  std::uint64_t table = 0;  // 0 is no table
  std::uint64_t writes = 0;
};

// Every table object has its own number, never reused, so a mark of one table never passes for
// another, nor for a table made later at the same address.
inline std::uint64_t newTableNumber() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <typename Record, int N>
class SlotTable {
 public:
  static constexpr int kSlots = N;

  SlotTable() = default;
  // A copy is a table of its own: it keeps the records, not the other's marks.
  SlotTable(const SlotTable& other) : records_(other.records_) {}
  SlotTable& operator=(const SlotTable& other) {
    records_ = other.records_;
    writtenWhole();
    return *this;
  }
  ~SlotTable() = default;

  // True for 1..N: the only values that may index the table (file bytes reach 255).
  static constexpr bool isSlot(int slot) { return slot >= 1 && slot <= N; }

  // Every writable access counts as a write of what it gives out, whether or not the caller
  // writes: so a record no writable access reached since a mark is provably unchanged.
  Record& operator[](int slot) { return written(index(slot)); }
  const Record& operator[](int slot) const { return records_[index(slot)]; }
  Record& at(int slot) { return written(index(slot)); }
  const Record& at(int slot) const { return records_[index(slot)]; }

  static constexpr int size() { return N; }

  // All records in slot order (slot = index + 1), for walking a whole table without a check
  // per slot.
  std::span<Record, N> records() {
    writtenWhole();
    return records_;
  }
  std::span<const Record, N> records() const { return records_; }

  WriteMark mark() const { return {number_, writes_}; }
  // False only when no writable access reached `slot` since `since` was taken of this table.
  bool mayHaveChanged(int slot, const WriteMark& since) const {
    if (since.table != number_) return true;
    const std::uint64_t last = std::max(wholeAt_, slotAt_[index(slot)]);
    return last > since.writes;
  }
  // Calls f(slot) for each slot that may have changed since `since`, in slot order.
  template <class F>
  void eachSlotChangedSince(const WriteMark& since, F&& f) const {
    if (since.table != number_ || wholeAt_ > since.writes) {
      for (int s = 1; s <= N; ++s) f(s);
      return;
    }
    if (writes_ <= since.writes) return;
    for (std::size_t i = 0; i < slotAt_.size(); ++i)
      if (slotAt_[i] > since.writes) f(static_cast<int>(i) + 1);
  }

  friend bool operator==(const SlotTable& a, const SlotTable& b) {
    return a.records_ == b.records_;
  }

 private:
  Record& written(std::size_t i) {
    slotAt_[i] = ++writes_;
    return records_[i];
  }
  void writtenWhole() { wholeAt_ = ++writes_; }

  static std::size_t index(int slot) {
    if (!isSlot(slot)) {
      throw std::out_of_range("slot " + std::to_string(slot) + " outside 1.." + std::to_string(N));
    }
    return static_cast<std::size_t>(slot - 1);
  }

  std::array<Record, N> records_;  // the records' own initialisers zero every field
  std::uint64_t number_ = newTableNumber();
  std::uint64_t writes_ = 0;               // writable accesses given out so far
  std::uint64_t wholeAt_ = 0;              // the last access that could reach every record
  std::array<std::uint64_t, N> slotAt_{};  // the last access to each record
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
