/*
 * Fills the unit, weapon and formation tables from the raw bytes of an OB image. The public calls
 * check the size first, then pass a bare pointer to either decodeVector or decodeScalar, as the
 * build macro decides. In both, scaleArmour comes last for the units, because it overwrites armour
 * values that the slot walk stored unscaled.
 */
#include "data/decode.h"

#include <stdexcept>
#include <string>

#include "data/armor_rules.h"
#include "data/decode_slots.h"
#include "data/decode_vector.h"
#include "data/layout.h"

namespace data {

namespace decoding {

// The six slots whose ArmorVsAp is kept divided by a factor; a zero HEAT byte of theirs takes
// the multiplied value.
void scaleArmour(const std::uint8_t* bytes, UnitTable& units) {
  for (const ScaledSlot& scaled : kScaledSlots) {
    UnitRecord& u = units[scaled.slot];
    for (int f = 1; f <= kScaledFacings; ++f) {
      const float k = scaled.factors[static_cast<std::size_t>(f - 1)];
      // Facings without a factor keep what the slot walk stored.
      if (k == factor::kNone) continue;
      // Reads the file byte again, not the record, so the factor is never applied twice. AP is
      // stored before the HEAT line, which reads it back for a zero byte.
      u.armorVsAp(f) =
          static_cast<std::int16_t>(scaleUp(bytes[offset::armorVsAp(scaled.slot, f)], k));
      u.armorVsHeat(f) = heatFromByte(bytes[offset::armorVsHeat(scaled.slot, f)], u.armorVsAp(f));
    }
  }
}

}  // namespace decoding

namespace {

using namespace decoding;

// Must run before the first write to a table, so that a throw leaves the caller's tables
// untouched. Extra bytes are accepted and ignored.
void checkSize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kObFileSize) {
    throw std::invalid_argument("OB image shorter than " + std::to_string(kObFileSize) + " bytes");
  }
}

template <class Fields>
constexpr std::array<bool, std::tuple_size_v<Fields>> kEveryField = [] {
  std::array<bool, std::tuple_size_v<Fields>> all{};
  all.fill(true);
  return all;
}();

template <class Fields, class Record, int N>
void decodeEveryField(const std::uint8_t* bytes, SlotTable<Record, N>& table) {
  decodeSlots<Fields, kEveryField<Fields>>(bytes, table, [](Record&, int) {});
}

void decodeScalar(const std::uint8_t* bytes, Tables& t, TableChoice which = {}) {
  if (which.units) {
    decodeEveryField<decltype(kUnitFields)>(bytes, t.units);
    scaleArmour(bytes, t.units);
  }
  if (which.weapons) decodeEveryField<decltype(kWeaponFields)>(bytes, t.weapons);
  if (which.formations) decodeEveryField<decltype(kFormationFields)>(bytes, t.formations);
}

}  // namespace

void decodeObFileScalar(std::span<const std::uint8_t> bytes, Tables& into) {
  checkSize(bytes);
  decodeScalar(bytes.data(), into);
}

void decodeObFile(std::span<const std::uint8_t> bytes, Tables& into) {
  decodeObTables(bytes, into, {});
}

void decodeObTables(std::span<const std::uint8_t> bytes, Tables& into, TableChoice which) {
  // The only length check on the vector path: decodeVector gets no size.
  checkSize(bytes);
#if VARNEK_VECTOR_DECODER
  decodeVector(bytes.data(), into, which);
#else
  decodeScalar(bytes.data(), into, which);
#endif
}

Tables decodeObFile(std::span<const std::uint8_t> bytes) {
  Tables t;
  decodeObFile(bytes, t);
  return t;
}

bool hasVectorDecoder() {
  return VARNEK_VECTOR_DECODER;
}

}  // namespace data
