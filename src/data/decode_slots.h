#pragma once
// The pieces both decoders share: one field of one slot from the field table, the walk over a
// table's slots, and the scaled armour of the six slots. Used by decode.cpp and
// decode_vector.cpp only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/armor_rules.h"
#include "data/decode.h"
#include "data/fields.h"
#include "data/tables.h"

namespace data::decoding {

// One field of slot s, element by element. Arrays are written out in full so that no loop is
// left for the short arrays of a record.
template <class Field, class Record>
void decodeField(const std::uint8_t* bytes, Record& r, int s) {
  if constexpr (kIsNameField<Field>) {
    (r.*Field::member)
        .assignEntry(
            std::span<const std::uint8_t, Name::kLength>(bytes + Field::offset(s), Name::kLength));
  } else if constexpr (Field::count == 1) {
    r.*Field::member = bytes[Field::offset(s)];
  } else {
    auto& to = r.*Field::member;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((to[I] = bytes[Field::offset(s, static_cast<int>(I) + 1)]), ...);
    }
    (std::make_index_sequence<Field::count>{});
    if constexpr (Field::stored == Stored::HeatArmor) {
      // Unscaled here; scaleArmour fills the six scaled slots again.
      for (std::size_t i = 0; i < to.size(); ++i) {
        to[i] = heatFromByte(static_cast<std::uint8_t>(to[i]), r.ArmorVsAp[i]);
      }
    }
  }
}

template <class Fields, std::size_t I>
using FieldAt = std::remove_cvref_t<std::tuple_element_t<I, Fields>>;

// Every slot of a table, the fields whose entry in `decoded` is true one slot at a time; `runs`
// decodes what else the caller decodes per slot.
template <class Fields, auto decoded, class Record, int N, class Runs>
void decodeSlots(const std::uint8_t* bytes, SlotTable<Record, N>& table, Runs runs) {
  const std::span<Record, N> records = table.records();
  for (int s = 1; s <= N; ++s) {
    Record& r = records[static_cast<std::size_t>(s - 1)];
    r.Number = static_cast<std::int16_t>(s);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      const auto one = [&]<std::size_t J>() {
        if constexpr (decoded[J]) decodeField<FieldAt<Fields, J>>(bytes, r, s);
      };
      (one.template operator()<I>(), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Fields>>{});
    runs(r, s);
  }
}

// The six slots whose ArmorVsAp is kept divided by a factor are multiplied back, and a zero
// HEAT byte of theirs takes the multiplied value. Runs after the slot walk of the units.
void scaleArmour(const std::uint8_t* bytes, UnitTable& units);

// Decodes the first kObFileSize bytes (checked by the caller) with vector instructions, where
// VARNEK_VECTOR_DECODER is set (decode_vector.h).
void decodeVector(const std::uint8_t* bytes, Tables& t, TableChoice which);

}  // namespace data::decoding
