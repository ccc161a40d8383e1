#pragma once
// Turning the bytes of an OB file into the three tables.

#include <cstdint>
#include <span>

#include "data/tables.h"

namespace data {

// Decodes the first kObFileSize bytes into `into`, overwriting every field of every slot (the
// tables need not be fresh): Number set to the slot, names ended at their first NUL, scaled
// armour multiplied back, zero HEAT bytes filled from the AP value of the same facing.
// Throws std::invalid_argument on a shorter buffer, leaving `into` as it was.
void decodeObFile(std::span<const std::uint8_t> bytes, Tables& into);
Tables decodeObFile(std::span<const std::uint8_t> bytes);

// The tables decodeObTables decodes.
struct TableChoice {
  bool units = true;
  bool weapons = true;
  bool formations = true;
};
// As decodeObFile for the chosen tables only; the others are left as they are.
void decodeObTables(std::span<const std::uint8_t> bytes, Tables& into, TableChoice which);

// The field-by-field decoder that the vector one must equal; decodeObFile uses it where the
// machine has no vector path.
void decodeObFileScalar(std::span<const std::uint8_t> bytes, Tables& into);

// True where decodeObFile decodes the contiguous runs with vector instructions.
bool hasVectorDecoder();

}  // namespace data
