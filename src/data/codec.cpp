/*
 * Patches table values into an OB file image, and separately brings the tables in memory to what
 * the saved bytes would load as. Encoding walks each table's slots from 1 and turns scaled armour
 * and HEAT values into their stored form before the byte check. One Encoder serves all the tables,
 * so the error reported is the first one met, in the order units, formations, weapons.
 */
#include "data/codec.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "data/armor_rules.h"
#include "data/fields.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/text.h"

namespace data {

namespace {

// Writes bytes and keeps the first value that does not fit, described for the user.
class Encoder {
 public:
  explicit Encoder(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  // Must come before the record's first put: describe reads the name through this pointer, which
  // refers to the table's own record and is not a copy.
  void record(const char* kind, int slot, const Name& name) {
    kind_ = kind;
    slot_ = slot;
    name_ = &name;
  }

  // `element` is 0 for a field that is no array; `shown` is the value as the user sees it.
  void put(std::size_t at, int value, std::string_view field, int element, int shown) {
    if (fitsInByte(value)) {
      bytes_[at] = static_cast<std::uint8_t>(value);
    } else if (!error_) {
      // Only the first misfit is kept. Encoding still goes on, so later bytes may be written after
      // an error.
      error_ = describe(value, field, element, shown);
    }
  }

  void putName(std::size_t at, const Name& name) {
    const std::string_view text = name.view();
    std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  }

  std::optional<std::string> error() const { return error_; }

 private:
  std::string describe(int value, std::string_view field, int element, int shown) const {
    std::string what = std::string(kind_) + " " + std::to_string(slot_);
    const std::string_view name = trimRight(name_->view());
    if (!name.empty()) what += " (" + std::string(name) + ")";
    what += ": " + std::string(field);
    if (element != 0) what += "(" + std::to_string(element) + ")";
    what += " is " + std::to_string(shown);
    // The two differ for scaled armour, where the user sees the full value but the byte holds the
    // scaled-down one.
    if (shown != value) what += ", stored as " + std::to_string(value);
    return what + ", which does not fit in a byte (0.." + std::to_string(kByteMax) + ")";
  }

  std::span<std::uint8_t> bytes_;
  const char* kind_ = "";
  int slot_ = 0;
  const Name* name_ = nullptr;
  std::optional<std::string> error_;
};

template <class Record, class Field>
void encodeField(Encoder& e, const Record& r, int s, const Field& field) {
  if constexpr (kIsNameField<Field>) {
    e.putName(Field::offset(s), r.*Field::member);
  } else {
    for (int j = 1; j <= Field::count; ++j) {
      const int value = Field::at(r, j);
      int stored = value;
      if constexpr (Field::stored == Stored::ScaledArmor) {
        if (const float k = armorFactor(s, j); k != factor::kNone) stored = scaleDown(value, k);
      } else if constexpr (Field::stored == Stored::HeatArmor) {
        // Compares with the AP value in memory, not its scaled-down byte. HEAT 300 with AP 300 is
        // stored as 0; HEAT 300 with AP 280 stays 300 and is refused by put.
        stored = heatByteToSave(value, r.armorVsAp(j));
      }
      e.put(Field::offset(s, j), stored, field.name, Field::count == 1 ? 0 : j, value);
    }
  }
}

template <class Record, int N, class Fields>
void encodeTable(Encoder& e, const char* kind, const SlotTable<Record, N>& table,
                 const Fields& fields) {
  for (int s = 1; s <= N; ++s) {
    const Record& r = table[s];
    e.record(kind, s, r.Name);
    forEachField(fields, [&](const auto& field) { encodeField(e, r, s, field); });
  }
}

}  // namespace

Status encodeObFile(const Tables& tables, std::span<std::uint8_t> bytes, bool units, bool weapons) {
  // Checked before anything is written, as the Encoder does not check its offsets against the
  // size.
  if (bytes.size() < kObFileSize) return tooShort({}, bytes.size());
  Encoder e(bytes);
  if (units) {
    encodeTable(e, "unit", tables.units, kUnitFields);
    encodeTable(e, "formation", tables.formations, kFormationFields);
  }
  if (weapons) encodeTable(e, "weapon", tables.weapons, kWeaponFields);
  if (auto tooLarge = e.error()) return Error{ErrorKind::TooLarge, {}, std::move(*tooLarge)};
  return {};
}

void rescaleAfterSave(Tables& tables) {
  for (const ScaledSlot& scaled : kScaledSlots) {
    UnitRecord& u = tables.units[scaled.slot];
    for (int f = 1; f <= kScaledFacings; ++f) {
      const float k = scaled.factors[static_cast<std::size_t>(f - 1)];
      if (k == factor::kNone) continue;
      // Decided before the next line changes the AP value, or the equality would be lost. HEAT 200
      // equal to AP 200 does not follow: it fits its byte and reloads as 200 by itself.
      const bool followsAp = heatSavedAsZero(u.armorVsHeat(f), u.armorVsAp(f));
      // Scaling down and up again gives the value a reload would, which rounding can make
      // different from the one edited.
      u.armorVsAp(f) = static_cast<std::int16_t>(scaleUp(scaleDown(u.armorVsAp(f), k), k));
      if (followsAp) u.armorVsHeat(f) = u.armorVsAp(f);
    }
  }
}

}  // namespace data
